#include "settings/CalibrationStore.h"

#include "settings/IniFile.h"

namespace karvelo {

namespace {

// The printer's name as a settings key.
QString calibrationKey(const QString &printerName)
{
    QString key = printerName;
    for (QChar &c : key) {
        const bool keeps = (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'_' || c == u'-' || c == u'.';
        if (!keeps)
            c = u'_';
    }
    return key;
}

} // namespace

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
