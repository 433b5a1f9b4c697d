#pragma once

#include "sheet/PrinterCalibration.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace karvelo {

// "Umerjanje tiskalnika": the calibration of one installed printer, the default one
// selected at opening. Shows the stored values of the chosen printer (or none: no shift,
// 100 %, with a note under the fields when its stored value cannot be read), prints a
// test page with the values as typed, and ends with "Shrani" (accepted: the caller
// stores calibration() for printerName()) or "Prekliči". Numbers show and take the
// decimal comma; a typed "." is the decimal comma too.
class TAUmerjanje : public QDialog
{
    Q_OBJECT

public:
    // The printer's value as the settings file holds it; none when it has none.
    using StoredCalibration = std::function<std::optional<QString>(const QString &printerName)>;

    explicit TAUmerjanje(StoredCalibration stored, QWidget *parent = nullptr);

    QString printerName() const;
    // The values as typed, in tenths.
    PrinterCalibration calibration() const;

public slots:
    void cbTiskalnikSelect();
    void sbPreizkusClick();

private:
    QDoubleSpinBox *addNumber(const char *name, double minimum, double maximum, double value);

    StoredCalibration m_stored;
    QComboBox *m_cbTiskalnik;
    QDoubleSpinBox *m_seDesno;
    QDoubleSpinBox *m_seNavzdol;
    QDoubleSpinBox *m_seSirina;
    QDoubleSpinBox *m_seVisina;
    QLabel *m_lNeberljivo;
    QPushButton *m_sbPreizkus;
    QPushButton *m_sbShrani;
};

} // namespace karvelo
