/*
 * Lets the user pick where printing goes on a platform whose print dialog offers no PDF entry. A
 * menu dropped under a button chooses between a printer and a PDF file, and a save dialog then
 * points a QPrinter at the chosen file.
 */
#include "sheet/ui/OutputChoice.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QToolButton>

namespace karvelo {

OutputKind askOutputKind(QToolButton &button)
{
    QMenu menu(&button);
    menu.setObjectName(QStringLiteral("pmIzhod"));
    const QAction *printer = menu.addAction(QStringLiteral("Tiskalnik ..."));
    const QAction *file = menu.addAction(QStringLiteral("Datoteka PDF ..."));
    // The menu opens at the button's lower left corner. A dismissed menu returns null, which
    // matches neither action and gives None.
    const QAction *chosen = menu.exec(button.mapToGlobal(QPoint(0, button.height())));
    if (chosen == printer)
        return OutputKind::Printer;
    if (chosen == file)
        return OutputKind::PdfFile;
    return OutputKind::None;
}

bool choosePdfFile(QPrinter &printer, const QString &title, QToolButton &button)
{
    QFileDialog dialog(button.window(), QStringLiteral("Tiskanje v datoteko PDF"));
    dialog.setObjectName(QStringLiteral("dlgPdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Datoteke PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    // The printer's own file is proposed only when it already writes a named PDF; otherwise a
    // title "Seznam" proposes "Seznam.pdf".
    dialog.selectFile(toFile ? printer.outputFileName() : title + QStringLiteral(".pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The absolute path is kept, so the file does not depend on the working directory.
    printer.setOutputFileName(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath());
    return true;
}

} // namespace karvelo
