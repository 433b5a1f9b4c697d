#pragma once

#include "store/AddressImport.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;

namespace karvelo {

// "Uvoz naslovov": what a CSV file's rows will add to the address book, as the survey of
// the file found it. Shows the first entries exactly as they will be stored, the number
// of entries and, when there are any, how many will be cut, and the tick box "Prva
// vrstica je glava" (ticked when the first row looks like column titles); "Uvozi"
// accepts, "Prekliči" rejects.
class TAUvozNaslovov : public QDialog
{
    Q_OBJECT

public:
    explicit TAUvozNaslovov(const AddressFileSurvey &survey, QWidget *parent = nullptr);

    // Whether the first row is ticked as the header (and is no entry).
    bool firstRowIsHeader() const;

public slots:
    void cbGlavaClick();

private:
    const AddressFileSurvey &m_survey;
    QListWidget *m_lbVzorec;
    QLabel *m_lStevilo;
    QLabel *m_lSkrajsanih;
    QCheckBox *m_cbGlava;
};

} // namespace karvelo
