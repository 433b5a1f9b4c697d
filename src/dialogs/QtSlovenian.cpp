#include "dialogs/QtSlovenian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace karvelo {

bool installSlovenianTranslations(QCoreApplication &app)
{
    return installSlovenianTranslations(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool installSlovenianTranslations(QCoreApplication &app, const QString &qtTranslationsFolder)
{
    // The translators live as long as the application object that owns them.
    auto *qt = new QTranslator(&app);
    if (!qt->load(QStringLiteral("qt_sl"), qtTranslationsFolder)) {
        // Without Qt's catalogue the dialogs stay wholly English rather than half translated.
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    // Qt's widgets write numbers in their locale: the print setup's paper and margin
    // fields show "210,00 mm", not "210.00mm", and start in millimetres, whatever the
    // system's locale.
    QLocale::setDefault(QLocale(QLocale::Slovenian, QLocale::Slovenia));

    // Installed last, so it is asked first; it holds only texts Qt's catalogue lacks.
    auto *own = new QTranslator(&app);
    if (own->load(QStringLiteral(":/l10n/karvelo_sl.qm")))
        QCoreApplication::installTranslator(own);
    else
        delete own;
    return true;
}

} // namespace karvelo
