#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>

class QLabel;

namespace karvelo {

// The about box: the program's icon, name, purpose and version, the maker's notice and a
// link to the maker's web site. Shown modally by the main window's "Vizitka" menu item.
class TAVizitka : public QDialog
{
    Q_OBJECT

public:
    using UrlOpener = std::function<void(const QUrl &)>;

    explicit TAVizitka(QWidget *parent = nullptr);

    // The maker's site that the link opens (a build setting).
    static QUrl webSite();

    // Replaces the way the link hands its address to the desktop (the default browser).
    void setUrlOpener(UrlOpener opener);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void lLinkMouseMove();
    void lLinkMouseLeave();
    void lLinkClick();
    void setLinkColour(const QColor &colour);

    UrlOpener m_openUrl;

    QLabel *m_img;
    QLabel *m_Label1;
    QLabel *m_lVerzija;
    QLabel *m_Label2;
    QLabel *m_Label4;
    QLabel *m_lLink;
};

} // namespace karvelo
