#pragma once

#include "sheet/PrinterCalibration.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace karvelo {

class MeasureField;
class TypedNumberField;

// "Umerjanje tiskalnika": the calibration of one installed printer, the default one
// selected at opening. Shows the stored values of the chosen printer (or none: no shift,
// 100 %, with a note under the fields when its stored value cannot be read), prints a
// test page with the values as typed and says so under the fields, works the values out
// from what the user measured on the test page ("Izračunaj"), and ends with "Shrani"
// (accepted: the caller stores calibration() for printerName()) or "Prekliči". Numbers
// show and take the decimal comma; a typed "." is the decimal comma too. The four fields
// keep any number as typed; "Shrani", the test page and "Izračunaj" from the typed values
// refuse one out of range, say so and put the focus in its field.
class TAUmerjanje : public QDialog
{
    Q_OBJECT

public:
    // The printer's value as the settings file holds it; none when it has none.
    using StoredCalibration = std::function<std::optional<QString>(const QString &printerName)>;
    // `printedTestPages`: the caller keeps it for the run of the program, so that the
    // measurements are worked out from what is on the paper even when the fields were
    // changed or the dialog closed since. `printerFeed`: see printCalibrationPage(); none
    // for real printers.
    TAUmerjanje(StoredCalibration stored, PrintedTestPages &printedTestPages, QWidget *parent = nullptr,
                const PrinterCalibration &printerFeed = {});

    QString printerName() const;
    // The values as typed, in tenths; in range once "Shrani" has accepted them.
    PrinterCalibration calibration() const;

public slots:
    void cbTiskalnikSelect();
    void sbPreizkusClick();
    void sbIzracunajClick();
    void sbShraniClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TypedNumberField *addNumber(const char *name, double minimum, double maximum, double value);
    void showCalibration(const PrinterCalibration &calibration);
    bool typedInRange();

    StoredCalibration m_stored;
    PrintedTestPages &m_printedTestPages;
    PrinterCalibration m_printerFeed;
    QComboBox *m_cbTiskalnik;
    TypedNumberField *m_seDesno;
    TypedNumberField *m_seNavzdol;
    TypedNumberField *m_seSirina;
    TypedNumberField *m_seVisina;
    QLabel *m_lNeberljivo;
    // What the user measured on the test page, with the field's caption.
    struct Measure {
        MeasureField *field = nullptr;
        QString caption;
    };
    Measure m_levo, m_zgoraj, m_vodoravno, m_navpicno;
    QPushButton *m_sbIzracunaj;
    QLabel *m_lPoslano;
    QPushButton *m_sbPreizkus;
    QPushButton *m_sbShrani;
};

} // namespace karvelo
