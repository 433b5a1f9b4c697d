#include "common/LabelText.h"

namespace karvelo {

QString labelTextFromMemo(const QString &memoText)
{
    QString text = memoText;
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QString memoTextFromLabel(const QString &labelText)
{
    QString text = labelText;
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QString displayForm(const QString &labelText)
{
    QString text = labelText;
    return text.replace(QLatin1String("\r\n"), QLatin1String("  "));
}

} // namespace karvelo
