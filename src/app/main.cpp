#include "app/TAMain.h"
#include "app/WindowFont.h"
#include "dialogs/ProgramIcon.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The name only: a display name would be appended to every window title.
    QApplication::setApplicationName(QStringLiteral("Karvelo"));
    QApplication::setWindowIcon(karvelo::programIcon());
    karvelo::ensureTahoma();

    TAMain window;
    window.show();
    return app.exec();
}
