#pragma once

#include <QDialog>
#include <QStringList>

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

namespace karvelo {

class AddressCheckModel;
class AddressSelection;

// "Izberi naslove": one line with a tick box per address-book entry, in the order given,
// each in its display form (line breaks as two spaces), and beside it how many labels the
// entry gives ("Kosov", edited in place). The search box ("Išči:") keeps the lines whose
// entries hold every typed word; "Označi vse" and "Počisti vse" (or Ctrl+A in the list)
// act on the lines shown, Space on the selected lines; "Počisti vse" with nothing typed
// unticks every entry and gives each one label again. Ticks stay with their entries
// while the search hides them. "Izberi" confirms; closing the window any other way
// cancels. There is no default button and no cancel key: Enter and Escape do not close it.
//
// Given an AddressSelection, the window opens with its search text, ticks and counts
// (other entries unticked, one label each), the list at the first ticked line shown, and
// leaves its own in it whenever it closes, confirmed or not, so that a selection is not
// made twice. Without one it opens with nothing ticked and keeps nothing.
class TANaslovi : public QDialog
{
    Q_OBJECT

public:
    // texts: the entries' full texts, lines separated by CR LF.
    explicit TANaslovi(const QStringList &texts, QWidget *parent = nullptr);
    // ids: the entries' keys, in the order of `texts`.
    TANaslovi(const QStringList &texts, const std::vector<int> &ids, AddressSelection &kept, QWidget *parent = nullptr);
    ~TANaslovi() override;

    void done(int result) override;

    // For every entry in the order given, how many labels it gives: its "Kosov" when
    // ticked, 0 otherwise.
    std::vector<int> labelCounts() const;

public slots:
    void sbIzberiClick();
    void sbOznaciVseClick();
    void sbPocistiVseClick();
    void eIsciChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TANaslovi(const QStringList &texts, const std::vector<int> &ids, AddressSelection *kept, QWidget *parent);
    void restoreKept();
    void showFirstTicked();
    void toggleSelected();
    void showCounts();

    std::vector<int> m_ids;
    AddressSelection *m_kept;
    bool m_shownOnce = false;
    AddressCheckModel *m_model;
    QLineEdit *m_eIsci;
    QGroupBox *m_gbNaslovi;
    QTableView *m_clbNaslovi;
    QLabel *m_lPrikazanih;
    QWidget *m_Panel;
    QToolButton *m_sbOznaciVse;
    QToolButton *m_sbPocistiVse;
    QLabel *m_lOznacenih;
    QToolButton *m_sbIzberi;
};

} // namespace karvelo
