#include "settings/CalibrationStore.h"

#include "settings/IniFile.h"

namespace karvelo {

QString CalibrationStore::path(const QString &printerName)
{
    return QStringLiteral("tiskalnik\\") + calibrationKey(printerName);
}

std::optional<QString> CalibrationStore::storedText(const QString &printerName) const
{
    const QString key = path(printerName);
    if (!m_ini.ValueExists(key))
        return std::nullopt;
    return m_ini.ReadString(key, QString());
}

std::optional<PrinterCalibration> CalibrationStore::calibration(const QString &printerName) const
{
    const std::optional<QString> text = storedText(printerName);
    return text ? parseCalibration(*text) : std::nullopt;
}

PrinterCalibration CalibrationStore::calibrationOrNone(const QString &printerName) const
{
    return calibration(printerName).value_or(PrinterCalibration{});
}

void CalibrationStore::save(const QString &printerName, const PrinterCalibration &calibration)
{
    m_ini.WriteString(path(printerName), formatCalibration(calibration));
}

} // namespace karvelo
