#pragma once

// Windows shows the system's own print dialog, which a test cannot answer like Qt's; there
// printing into a PDF file is chosen from the program's own menu instead.

#include <QTest>

#ifdef Q_OS_WIN
#define KARVELO_SKIP_WITH_SYSTEM_PRINT_DIALOG()                                                                        \
    QSKIP("answers Qt's own print dialog; Windows shows the system's (the PDF file is chosen from the menu there)")
#else
#define KARVELO_SKIP_WITH_SYSTEM_PRINT_DIALOG() static_cast<void>(0)
#endif
