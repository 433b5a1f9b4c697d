#pragma once

#include "common/CalibrationValues.h"

#include <QString>

#include <optional>

namespace karvelo {

class IniFile;

// Each printer's calibration in the settings file: section "tiskalnik", the printer's
// name made safe for a key (letters, digits, "_", "-" and "." stay, every other
// character becomes "_"), the value as formatCalibration writes it.
class CalibrationStore
{
public:
    explicit CalibrationStore(IniFile &ini)
        : m_ini(ini)
    {
    }

    // The value as the file holds it; none when the printer has no value there.
    std::optional<QString> storedText(const QString &printerName) const;
    // None when the printer has no value or it is not four numbers in range.
    std::optional<PrinterCalibration> calibration(const QString &printerName) const;
    // What "TISKAJ!" corrects by: the stored calibration, or none at all.
    PrinterCalibration calibrationOrNone(const QString &printerName) const;
    // Writes at once.
    void save(const QString &printerName, const PrinterCalibration &calibration);

private:
    static QString path(const QString &printerName);

    IniFile &m_ini;
};

} // namespace karvelo
