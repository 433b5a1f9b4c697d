#include "store/AddressExport.h"

#include "common/CsvWriter.h"
#include "common/SystemReason.h"
#include "store/AddressColumns.h"
#include "store/Database.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace karvelo {

namespace {

// The most lines an entry of the book has; 1 for an empty book, whose file then still has
// its title row.
int mostLines(Database &database)
{
    qsizetype most = 0;
    Statement query(database, "SELECT s FROM imenik");
    for (query.open(); !query.eof(); query.next())
        most = std::max(most, query.bytes("s").count("\r\n"));
    return int(most) + 1;
}

} // namespace

AddressExportResult exportAddressBook(Database &database, const QString &path)
{
    AddressExportResult result;
    // Written in pieces of 64 KiB without the file's own buffer, so that a failing write
    // reports the system's reason (the buffer's flush at the end does not).
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    // The title row tells the import that column k is line k: without it a first entry
    // without a digit over entries with one reads as column titles.
    QByteArray piece = CsvUtf8Bom + csvRow(lineTitles(mostLines(database)));
    // A write the disk takes only in part is followed by one for the rest, which then
    // fails with the reason.
    const auto writePiece = [&] {
        for (qsizetype at = 0; written && at < piece.size();) {
            const qint64 count = file.write(piece.constData() + at, piece.size() - at);
            written = count > 0;
            at += count;
        }
        piece.clear();
    };
    Statement query(database, "SELECT s FROM imenik ORDER BY id");
    for (query.open(); written && !query.eof(); query.next()) {
        piece += csvRow(query.text("s").split(QLatin1String("\r\n")));
        ++result.written;
        if (piece.size() >= 64 * 1024)
            writePiece();
    }
    writePiece();
    if (!written || !file.commit()) {
        result.failure = QStringLiteral("Datoteke »%1« ni mogoče zapisati: %2.")
                             .arg(QFileInfo(path).fileName(), systemReason(file));
        result.written = 0;
    }
    return result;
}

} // namespace karvelo
