#pragma once

#include <QDialog>
#include <QStringList>

#include <vector>

class QGroupBox;
class QListView;
class QToolButton;

namespace karvelo {

class AddressCheckModel;

// "Izberi naslove": one line with a tick box per address-book entry, in the order given,
// each in its display form (line breaks as two spaces), all unticked. "Izberi" confirms;
// closing the window any other way cancels. There is no default button and no cancel
// key: Enter and Escape do not close it.
class TANaslovi : public QDialog
{
    Q_OBJECT

public:
    // texts: the entries' full texts, lines separated by CR LF.
    explicit TANaslovi(const QStringList &texts, QWidget *parent = nullptr);
    ~TANaslovi() override;

    // Whether item i is ticked, for every item in list order.
    std::vector<bool> ticked() const;

public slots:
    void sbIzberiClick();

private:
    AddressCheckModel *m_model;
    QGroupBox *gbNaslovi;
    QListView *clbNaslovi;
    QWidget *Panel;
    QToolButton *sbIzberi;
};

} // namespace karvelo
