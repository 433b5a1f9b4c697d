#pragma once

#include <QString>

#include <set>

class QPainter;
class QPrinter;

namespace karvelo {

// Lets a print job that is being drawn be abandoned, so that nothing of it reaches the
// printer. Qt's PDF-based print engines (CUPS and PDF files) cannot abort a job: ending
// the painter hands whatever was drawn over to the print system. So, unless the engine
// can abort, the job's spool file (CUPS) or output file is removed before the painter is
// ended: CUPS then finds no document and cancels the job, and no partial file is left.
class PrintJobSpool
{
public:
    // Made before the painter begins on the printer.
    explicit PrintJobSpool(QPrinter &printer);
    // Called once the painter has begun: notes the file the job is being written to.
    void started();
    // Abandons the job drawn so far and ends the painter.
    void abandon(QPainter &painter);

private:
    QPrinter &m_printer;
    std::set<int> m_openBefore; // descriptors open before the job began
    QString m_file;             // the file the job is written to, if known
};

} // namespace karvelo
