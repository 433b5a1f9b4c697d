#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;

namespace karvelo {

// "Uvoz naslovov": what a CSV file's rows will add to the address book. Shows the first
// entries exactly as they will be stored, the number of entries, and the tick box "Prva
// vrstica je glava" (ticked when the first row looks like column titles); "Uvozi" accepts,
// "Prekliči" rejects.
class TAUvozNaslovov : public QDialog
{
    Q_OBJECT

public:
    explicit TAUvozNaslovov(const QList<QStringList> &rows, QWidget *parent = nullptr);

    // The entries to store, in file order: one per row, without the first row while it
    // is ticked as the header.
    QStringList entries() const;

public slots:
    void cbGlavaClick();

private:
    QStringList m_entries; // every row's entry, the first row's included
    QListWidget *m_lbVzorec;
    QLabel *m_lStevilo;
    QCheckBox *m_cbGlava;
};

} // namespace karvelo
