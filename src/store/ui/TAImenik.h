#pragma once

#include "store/ui/AddressListModel.h"

#include <QDialog>
#include <QHeaderView>

class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

namespace karvelo {

class Database;

// The grid's row indicator: a narrow column that marks the current row with a
// triangle and shows no row numbers.
class RowIndicatorHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit RowIndicatorHeader(QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};

// "Imenik": the address book as a grid, oldest entry first, one entry per row in its
// one-line display form; the search box above it ("Išči:") keeps the entries that hold
// every typed word, and the line under it counts them. "Izberi" (or a double-click
// anywhere in the grid) chooses the current entry; "Popravi vnos" corrects its text in
// place; "Zbriši vnos" deletes it, or all the selected entries when there are several,
// after a question and lists the book afresh. Closing the window any other way does not
// choose.
class TAImenik : public QDialog
{
    Q_OBJECT

public:
    explicit TAImenik(Database &database, QWidget *parent = nullptr);

    // The current entry's key and full text; 0 and an empty text when the list is empty.
    int currentId() const;
    QString currentText() const;

signals:
    // "Popravi vnos" gave the entry with this key a new text.
    void entryCorrected(int id);

public slots:
    void sbIzberiClick();
    void sbZbrisiClick();
    void sbPopraviClick();
    void DBGridDblClick();
    void eIsciChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void LoadEntries();
    void showFirstEntry();
    const AddressEntry *currentEntry() const;
    std::vector<int> selectedIds() const;

    Database &m_database;
    AddressListModel *m_mem;
    QLineEdit *m_eIsci;
    QTableView *m_DBGrid;
    QLabel *m_lPrikazanih;
    QWidget *m_Panel;
    QToolButton *m_sbZbrisi;
    QToolButton *m_sbPopravi;
    QToolButton *m_sbIzberi;
};

} // namespace karvelo
