#include "dialogs/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace karvelo {

QString errorBoxText(const QString &message)
{
    return message.endsWith(QLatin1Char('.')) ? message : message + QLatin1Char('.');
}

void showErrorBox(const QString &message, QWidget *parent)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Karvelo"), errorBoxText(message),
                    QMessageBox::Ok, parent ? parent : QApplication::activeWindow());
    box.setObjectName(QStringLiteral("errorBox"));
    box.exec();
}

} // namespace karvelo
