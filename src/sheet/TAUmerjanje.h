#pragma once

#include "sheet/PrinterCalibration.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QPushButton;

namespace karvelo {

// "Umerjanje tiskalnika": the calibration of one installed printer, the default one
// selected at opening. Shows the stored values of the chosen printer (or none: no shift,
// 100 %), prints a test page with the values as typed, and ends with "Shrani" (accepted:
// the caller stores calibration() for printerName()) or "Prekliči". Numbers show and take
// the decimal comma.
class TAUmerjanje : public QDialog
{
    Q_OBJECT

public:
    using StoredCalibration = std::function<std::optional<PrinterCalibration>(const QString &printerName)>;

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
    QPushButton *m_sbPreizkus;
    QPushButton *m_sbShrani;
};

} // namespace karvelo
