#pragma once

class QPrinter;
class QString;
class QToolButton;

namespace karvelo {

// Where "TISKAJ!" prints, chosen on Windows. Qt's own print dialog (Linux) lists a PDF file
// as its last printer; Windows' print dialog is the system's own and has no such entry. So
// there "Nastavi tiskalnik" first offers the two outputs in a menu under the button.
enum class OutputKind { Printer, PdfFile, None };

// The menu "Tiskalnik ..." / "Datoteka PDF ..." under `button`; None when it is dismissed.
OutputKind askOutputKind(QToolButton &button);

// A save dialog for the PDF file, proposing the file in force (or `title`.pdf); on
// acceptance `printer` writes that file. False when the dialog is cancelled.
bool choosePdfFile(QPrinter &printer, const QString &title, QToolButton &button);

} // namespace karvelo
