#pragma once

#include <QDialog>

class QPlainTextEdit;
class QToolButton;

namespace karvelo {

// "Popravi vnos": one address-book entry's text in a multi-line box. "Shrani" confirms
// the text as it stands; "Prekliči" or the title bar's close button leaves it. Escape
// does nothing and Enter starts a new line.
class TAPopravi : public QDialog
{
    Q_OBJECT

public:
    // labelText: the entry's text, lines separated by CR LF.
    explicit TAPopravi(const QString &labelText, QWidget *parent = nullptr);

    // The box's text as a label text, lines separated by CR LF.
    QString labelText() const;

public slots:
    void sbShraniClick();
    void sbPrekliciClick();

private:
    QPlainTextEdit *m_mVnos;
    QToolButton *m_sbShrani;
    QToolButton *m_sbPreklici;
};

} // namespace karvelo
