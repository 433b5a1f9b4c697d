#pragma once

#include "store/AddressImport.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QStandardItemModel;

namespace karvelo {

// "Uvoz naslovov": what a CSV file's rows will add to the address book, as the survey of
// the file found it. For each column of the file, its title (or its number when the
// first row is no header) and the label line it goes to, "1" to "8" or "Ne uporabi",
// first as recognised titles give them or, without titles, every column its own line;
// the first entries exactly as they will be stored, following every choice; the number
// of entries and, while the lines are the first ones offered, how many will be cut; how
// many will have letters written otherwise than in the file, for the columns chosen; the
// tick box "Prva vrstica je glava" (ticked when the first row looks like column titles);
// the tick box "Nadomesti vse naslove v imeniku" (off). "Uvozi" accepts, once the user
// confirmed the replace of a book that is not empty ("Ne" keeps the dialog open);
// "Prekliči" rejects.
class TAUvozNaslovov : public QDialog
{
    Q_OBJECT

public:
    // `bookEntries`: how many entries the address book holds, for the replace's question.
    TAUvozNaslovov(const AddressFileSurvey &survey, qint64 bookEntries, QWidget *parent = nullptr);

    // Whether the first row is ticked as the header (and is no entry).
    bool firstRowIsHeader() const;
    // Whether the file's entries take the place of all the book's.
    ImportMode mode() const;
    // The label line chosen for each column.
    const AddressColumns &columns() const { return m_columns; }

public slots:
    void cbGlavaClick();
    void sbUvoziClick();
    // The line chosen for the column (from 0) in its box.
    void cbStolpecSelect(int column);

private:
    void showColumns();
    void showEntries();

    const AddressFileSurvey &m_survey;
    qint64 m_bookEntries;
    AddressColumns m_columns;
    QGridLayout *m_gridStolpci;
    // The lines offered, one list for every column's box: the dialog's cost grows with the
    // number of columns alone.
    QStandardItemModel *m_lines = nullptr;
    QList<QComboBox *> m_cbStolpci;
    QListWidget *m_lbVzorec;
    QLabel *m_lStevilo;
    QLabel *m_lSkrajsanih;
    QLabel *m_lZamenjanih;
    QCheckBox *m_cbGlava;
    QCheckBox *m_cbNadomesti;
};

} // namespace karvelo
