#include "app/RunningMark.h"
#include "app/TAMain.h"
#include "app/WindowFont.h"
#include "dialogs/ProgramIcon.h"
#include "dialogs/QtSlovenian.h"

#include <QApplication>

int main(int argc, char **argv)
{
    const karvelo::RunningMark running;
    QApplication app(argc, argv);
    // The name only: a display name would be appended to every window title.
    QApplication::setApplicationName(QStringLiteral("Karvelo"));
    QApplication::setWindowIcon(karvelo::programIcon());
    // The interface is Slovenian, so Qt's own dialogs are too, whatever the system locale.
    karvelo::installSlovenianTranslations(app);
    karvelo::ensureTahoma();

    karvelo::TAMain window;
    window.show();
    return app.exec();
}
