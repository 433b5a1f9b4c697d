// Reading address lists saved by spreadsheets: encodings (per line, UTF-16 with its mark),
// separators (Excel's "sep=" line), quoting, line ends, blank rows, files that are not
// text or never close a quote, the entries the rows become, and the same results whatever
// pieces the bytes arrive in.

#include "common/CsvFile.h"
#include "support/WholeCsv.h"

#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTest>

using namespace karvelo;

Q_DECLARE_METATYPE(karvelo::CsvReader::Bom)
Q_DECLARE_METATYPE(karvelo::CsvReader::Problem)

namespace {

QByteArray utf16(const QString &text, QStringEncoder::Encoding encoding, bool withBom)
{
    QByteArray bytes = withBom ? (encoding == QStringEncoder::Utf16LE ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF"))
                               : QByteArray();
    QStringEncoder encoder(encoding);
    return bytes + QByteArray(encoder.encode(text));
}

// Spreadsheet text in Windows-1250: the letters č, š, ž and their capitals.
QByteArray ansi(const char *text)
{
    return QByteArray(text);
}

QStringList entriesOf(const CsvFile &file)
{
    QStringList entries;
    for (const QStringList &row : file.rows)
        entries << csvRowEntry(row);
    return entries;
}

// Rows that are a few dozen bytes each, to make files larger than the 64 KiB looked at.
QByteArray manyRows(int rows)
{
    QByteArray bytes;
    for (int i = 1; i <= rows; ++i)
        bytes += "Ana Novak " + QByteArray::number(i) + ";Slovenska cesta " + QByteArray::number(i)
            + ";1000 Ljubljana\r\n";
    return bytes;
}

void compareReads(const CsvFile &got, const CsvFile &whole)
{
    QCOMPARE(got.problem, whole.problem);
    QCOMPARE(got.unclosedQuoteLine, whole.unclosedQuoteLine);
    QCOMPARE(got.bom, whole.bom);
    QCOMPARE(got.separator, whole.separator);
    QCOMPARE(got.rows, whole.rows);
}

} // namespace

class CsvTest : public QObject
{
    Q_OBJECT

    // Files that are read: what the stream reader makes of them.
    void textFiles()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<CsvReader::Bom>("bom");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("entries"); // one per row, as the address book keeps it
        QTest::addColumn<bool>("header");

        // clang-format off
        // Excel's "CSV (ločeno s podpičji)" on a Slovenian Windows: Windows-1250, CR LF,
        // a header row, an empty row of separators at the end.
        QTest::newRow("semicolons, Windows-1250, header")
            << ansi("Ime;Naslov;Po\x9A" "ta\r\n"
                    "\x8A" "pela \x8E" "agar;\xC8" "opova 3;1000 Ljubljana\r\n"
                    "Jo\x9E" "e Ko\x9A" "ir;Trg 1;2000 Maribor\r\n"
                    ";;\r\n")
            << CsvReader::Bom::None << ";"
            << QStringList{"Ime\r\nNaslov\r\nPošta", "Špela Žagar\r\nČopova 3\r\n1000 Ljubljana",
                           "Jože Košir\r\nTrg 1\r\n2000 Maribor"}
            << true;
        // clang-format on
        QTest::newRow("commas, UTF-8 with BOM, LF")
            << QByteArray("\xEF\xBB\xBFŠpela Žagar,Čopova 3,1000 Ljubljana\nJože Košir,Trg 1,2000 Maribor\n")
            << CsvReader::Bom::Utf8 << ","
            << QStringList{"Špela Žagar\r\nČopova 3\r\n1000 Ljubljana", "Jože Košir\r\nTrg 1\r\n2000 Maribor"} << false;
        QTest::newRow("quoted line break and doubled quote, UTF-8 without BOM")
            << QByteArray("Podjetje;Naslov\r\n"
                          "\"Gostilna \"\"Pri lipi\"\"\";\"Glavni trg 5\r\n1234 Vas\"\r\n"
                          "\"Kava; čaj d.o.o.\";Cesta 2\r\n")
            << CsvReader::Bom::None << ";"
            << QStringList{"Podjetje\r\nNaslov", "Gostilna \"Pri lipi\"\r\nGlavni trg 5\r\n1234 Vas",
                           "Kava; čaj d.o.o.\r\nCesta 2"}
            << true;
        QTest::newRow("tabs, CR line ends, empty rows and fields, no final line end")
            << QByteArray("\r\nAna\t\tUlica 1\r\r\t\t\rBor\tHiša 2\t") << CsvReader::Bom::None << "\t"
            << QStringList{"Ana\r\nUlica 1", "Bor\r\nHiša 2"} << false;
        // The separator counts only outside quotes: two commas inside, one semicolon out.
        QTest::newRow("separators inside quotes do not count")
            << QByteArray("\"Novak, Janez, ml.\";Ulica 7\n\"Horvat, Ana\";Pot 3\n") << CsvReader::Bom::None << ";"
            << QStringList{"Novak, Janez, ml.\r\nUlica 7", "Horvat, Ana\r\nPot 3"} << false;
        QTest::newRow("one column, blanks trimmed")
            << QByteArray("  Ana Novak  \n\n   \nBor Zupan\n") << CsvReader::Bom::None << ";"
            << QStringList{"Ana Novak", "Bor Zupan"} << false;

        // Excel's "Unicode text": UTF-16 with its byte-order mark, tab-separated.
        const QString unicodeText = QStringLiteral("Ime\tNaslov\tPošta\r\nŠpela Žagar\tČopova 3\t1000 Ljubljana\r\n"
                                                   "\"Jože \"\"Jožko\"\" Košir\"\tTrg 1\t2000 Maribor\r\n");
        const QStringList unicodeEntries{"Ime\r\nNaslov\r\nPošta", "Špela Žagar\r\nČopova 3\r\n1000 Ljubljana",
                                         "Jože \"Jožko\" Košir\r\nTrg 1\r\n2000 Maribor"};
        QTest::newRow("UTF-16 LE with BOM, tabs") << utf16(unicodeText, QStringEncoder::Utf16LE, true)
                                                  << CsvReader::Bom::Utf16LE << "\t" << unicodeEntries << true;
        QTest::newRow("UTF-16 BE with BOM, tabs") << utf16(unicodeText, QStringEncoder::Utf16BE, true)
                                                  << CsvReader::Bom::Utf16BE << "\t" << unicodeEntries << true;
        QTest::newRow("UTF-16 BE, trailing 0x1A")
            << utf16(QStringLiteral("Ana\tUlica 1\r\nBor\x1A"), QStringEncoder::Utf16BE, true)
            << CsvReader::Bom::Utf16BE << "\t" << QStringList{"Ana\r\nUlica 1", "Bor"} << false;
        QTest::newRow("UTF-16 LE, a letter beyond the BMP")
            << utf16(QStringLiteral("Ana 😀\t1\r\n"), QStringEncoder::Utf16LE, true) << CsvReader::Bom::Utf16LE << "\t"
            << QStringList{"Ana 😀\r\n1"} << false;

        // Excel's first line "sep=X" names the separator and is no row; the header guess
        // then looks at the rows after it.
        QTest::newRow("sep=; over commas")
            << QByteArray("sep=;\r\nIme;Naslov\r\nNovak, Janez;Ulica 1, 1000 Ljubljana\r\n") << CsvReader::Bom::None
            << ";" << QStringList{"Ime\r\nNaslov", "Novak, Janez\r\nUlica 1, 1000 Ljubljana"} << true;
        QTest::newRow("sep=, over semicolons, LF, capitals")
            << QByteArray("SEP=,\nIme,Naslov\nAna; Bor,Ulica 1; 2\n") << CsvReader::Bom::None << ","
            << QStringList{"Ime\r\nNaslov", "Ana; Bor\r\nUlica 1; 2"} << true;
        QTest::newRow("sep= alone in the file")
            << QByteArray("sep=,") << CsvReader::Bom::None << "," << QStringList{} << false;
        QTest::newRow("sep= after the UTF-8 BOM")
            << QByteArray("\xEF\xBB\xBFsep=\t\nAna\tUlica 1\n") << CsvReader::Bom::Utf8 << "\t"
            << QStringList{"Ana\r\nUlica 1"} << false;
        QTest::newRow("a field that merely starts with sep=")
            << QByteArray("sep=ana;1\nbor;2\n") << CsvReader::Bom::None << ";"
            << QStringList{"sep=ana\r\n1", "bor\r\n2"} << false;

        // clang-format off
        // The encoding is decided per physical line: one row saved by another program.
        QTest::newRow("one Windows-1250 row in a UTF-8 file")
            << (QByteArray("Špela Žagar;Čopova 3\r\n") + ansi("Jo\x9E" "e Ko\x9A" "ir;Trg 1\r\n")
                + QByteArray("Ana Čuk;Pot 2\r\n"))
            << CsvReader::Bom::None << ";"
            << QStringList{"Špela Žagar\r\nČopova 3", "Jože Košir\r\nTrg 1", "Ana Čuk\r\nPot 2"} << false;
        QTest::newRow("a quoted field over a Windows-1250 line and a UTF-8 line")
            << (ansi("\"Jo\x9E" "e\n") + QByteArray("Čopova 3\";1\n")) << CsvReader::Bom::None << ";"
            << QStringList{"Jože\r\nČopova 3\r\n1"} << false;
        // clang-format on

        // Not every control byte refuses a file: a stray form feed, the old end-of-file
        // mark at the end, 0x80-0x9F (letters in Windows-1250).
        QTest::newRow("stray form feed and trailing 0x1A")
            << QByteArray("Ana Novak;Ulica 1\r\n\f\r\nBor Zupan;Ulica 2\r\n\x1A") << CsvReader::Bom::None << ";"
            << QStringList{"Ana Novak\r\nUlica 1", "Bor Zupan\r\nUlica 2"} << false;
        QTest::newRow("trailing 0x1A right after the last field")
            << QByteArray("Ana\r\nBor\x1A") << CsvReader::Bom::None << ";" << QStringList{"Ana", "Bor"} << false;
        QTest::newRow("one control byte in a hundred")
            << QByteArray(QByteArray(98, 'a') + "\x01\n") << CsvReader::Bom::None << ";"
            << QStringList{QString(98, u'a') + u'\x01'} << false;
        // clang-format off
        QTest::newRow("large, a NUL-free Windows-1250 file past 64 KiB")
            << (manyRows(2000) + ansi("\x8A" "pela;\x9E" "aga\r\n")) << CsvReader::Bom::None << ";"
            << QStringList() << false; // entries not compared (checked by count below)
        // clang-format on
    }

    // Files that are refused: why, and where a quote opened.
    void refusedFiles()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<CsvReader::Problem>("problem");
        QTest::addColumn<qint64>("line");

        QTest::newRow("quote opened in the third of four rows")
            << QByteArray("Ana;Ulica 1\nBor;Ulica 2\n\"Cene;Ulica 3\nDana;Ulica 4\n")
            << CsvReader::Problem::UnclosedQuote << qint64(3);
        QByteArray tenth;
        for (int i = 1; i <= 5000; ++i)
            tenth += i == 10 ? QByteArray("\"Gostilna Pri lipi;Cesta 9;1009 Kraj\r\n")
                             : "Ime " + QByteArray::number(i) + ";Cesta " + QByteArray::number(i) + ";1000 Kraj\r\n";
        QTest::newRow("5,000 rows, row 10 opens a quote") << tenth << CsvReader::Problem::UnclosedQuote << qint64(10);
        // Lines are physical lines of the file: a closed quoted line break and the "sep="
        // line count as well; CR alone ends a line, CR LF is one line end.
        QTest::newRow("lines counted through a quoted line break")
            << QByteArray("sep=;\r\n\"Ana\r\nNovak\";1\r\nBor;2\r\rCene;\"Ulica 3\r\n1000 Kraj\r\n")
            << CsvReader::Problem::UnclosedQuote << qint64(6);
        QTest::newRow("quote opened on the last line without line end")
            << QByteArray("Ana\nBor;\"Ulica") << CsvReader::Problem::UnclosedQuote << qint64(2);
        QTest::newRow("UTF-16 LE, quote opened on line 2")
            << utf16(QStringLiteral("Ana\tUlica 1\r\n\"Bor\tUlica 2\r\n"), QStringEncoder::Utf16LE, true)
            << CsvReader::Problem::UnclosedQuote << qint64(2);

        // Bytes with NUL among them: UTF-16 without its mark, or no text at all.
        QTest::newRow("UTF-16 LE without BOM")
            << utf16(QStringLiteral("Ana\tUlica 1\r\n"), QStringEncoder::Utf16LE, false) << CsvReader::Problem::NulBytes
            << qint64(0);
        QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << CsvReader::Problem::NulBytes
                             << qint64(0);
        QTest::newRow("NUL past the first 64 KiB")
            << (manyRows(2000) + QByteArray("Ana\0;1\r\n", 8)) << CsvReader::Problem::NulBytes << qint64(0);

        // No NUL, but control bytes throughout.
        QByteArray random(4096, Qt::Uninitialized);
        QRandomGenerator generator(13);
        for (char &byte : random)
            byte = char(generator.bounded(1, 256));
        QTest::newRow("random bytes without NUL") << random << CsvReader::Problem::NotText << qint64(0);
        QTest::newRow("two control bytes in a hundred")
            << QByteArray(QByteArray(97, 'a') + "\x01\x02\n") << CsvReader::Problem::NotText << qint64(0);
        QTest::newRow("UTF-16 of control characters")
            << utf16(QStringLiteral("Ana\x01\x02\x03\tB\r\n"), QStringEncoder::Utf16LE, true)
            << CsvReader::Problem::NotText << qint64(0);
    }

private slots:
    void readsFiles_data() { textFiles(); }

    void readsFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(CsvReader::Bom, bom);
        QFETCH(QString, separator);
        QFETCH(QStringList, entries);
        QFETCH(bool, header);

        const CsvFile file = readCsv(bytes);
        QCOMPARE(file.problem, CsvReader::Problem::None);
        QCOMPARE(file.bom, bom);
        QCOMPARE(QString(file.separator), separator);
        if (bytes.size() > CsvReader::SniffBytes) {
            QCOMPARE(file.rows.size(), 2001);
            QCOMPARE(csvRowEntry(file.rows.constLast()), QStringLiteral("Špela\r\nžaga"));
            return;
        }
        QCOMPARE(entriesOf(file), entries);
        QCOMPARE(csvFirstRowLooksLikeHeader(file.rows), header);
    }

    void refusesFiles_data() { refusedFiles(); }

    void refusesFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(CsvReader::Problem, problem);
        QFETCH(qint64, line);

        const CsvFile file = readCsv(bytes);
        QCOMPARE(file.problem, problem);
        if (problem == CsvReader::Problem::UnclosedQuote)
            QCOMPARE(file.unclosedQuoteLine, line);
        QVERIFY(file.rows.isEmpty());
    }

    // Pieces end anywhere: inside a UTF-8 letter, between CR and LF, between the two
    // quotes of "", inside "sep=", the byte-order mark or a UTF-16 code unit.
    void piecesEndAnywhere_data() { textFiles(); }

    void piecesEndAnywhere()
    {
        QFETCH(QByteArray, bytes);
        const CsvFile whole = readCsv(bytes);
        for (qsizetype size : {1, 2, 3, 5, 7, 4096})
            compareReads(readCsv(bytes, {size}), whole);
        if (bytes.size() > 1000)
            return;
        for (qsizetype at = 1; at < bytes.size(); ++at)
            compareReads(readCsv(bytes, {at, bytes.size()}), whole);
    }

    void refusedInAnyPieces_data() { refusedFiles(); }

    void refusedInAnyPieces()
    {
        QFETCH(QByteArray, bytes);
        const CsvFile whole = readCsv(bytes);
        for (qsizetype size : {1, 2, 3, 7, 4096})
            compareReads(readCsv(bytes, {size}), whole);
        if (bytes.size() > 1000)
            return;
        for (qsizetype at = 1; at < bytes.size(); ++at)
            compareReads(readCsv(bytes, {at, bytes.size()}), whole);
    }

    // Of each field the reader keeps what can reach an entry: 500 characters from the first
    // non-blank one, "…" when more text followed; of a row 256 fields, the others counted.
    // However long the line, in whatever pieces it comes and whichever its encoding.
    void keepsWhatAnEntryCanHold_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<qsizetype>("fields");
        QTest::addColumn<qsizetype>("columns");
        QTest::addColumn<QString>("entry");

        const QString x500(500, u'x');
        QTest::newRow("a field of 100,000 characters")
            << ("Ana;" + QByteArray(100000, 'x') + ";Pot 1\n") << QStringList{"Ana", x500 + u'…', "Pot 1"}
            << qsizetype(3) << qsizetype(3) << "Ana\r\n" + x500 + u'…' + "\r\nPot 1";
        QTest::newRow("exactly 500 characters, then blanks")
            << (QByteArray(500, 'x') + QByteArray(100000, ' ') + ";Pot 1\n") << QStringList{x500, "Pot 1"}
            << qsizetype(2) << qsizetype(2) << x500 + "\r\nPot 1";
        QTest::newRow("100,000 blanks before the text")
            << (QByteArray(100000, ' ') + "Ana;Pot 1\n") << QStringList{QString(500, u' ') + "Ana", "Pot 1"}
            << qsizetype(2) << qsizetype(2) << "Ana\r\nPot 1";
        QTest::newRow("100,000 blanks after the text")
            << ("Ana" + QByteArray(100000, ' ') + ";Pot 1\n") << QStringList{"Ana" + QString(497, u' '), "Pot 1"}
            << qsizetype(2) << qsizetype(2) << "Ana\r\nPot 1";
        QTest::newRow("blanks past 500, then text")
            << (QByteArray(499, 'a') + QByteArray(100000, ' ') + "b\n") << QStringList{QString(499, u'a') + u' ' + u'…'}
            << qsizetype(1) << qsizetype(1) << QString(499, u'a') + u' ' + u'…';
        // A pair of UTF-16 units is one character, one "?" in the code page.
        QByteArray faces;
        for (int i = 0; i < 30000; ++i)
            faces += "\xF0\x9F\x98\x80";
        QString faces500;
        for (int i = 0; i < 500; ++i)
            faces500 += QStringLiteral("\U0001F600");
        QTest::newRow("characters outside the basic plane")
            << (faces + "\n") << QStringList{faces500 + u'…'} << qsizetype(1) << qsizetype(1) << faces500 + u'…';
        QByteArray lines = "\"";
        for (int i = 0; i < 30000; ++i)
            lines += "a\n";
        QString lines500;
        for (int i = 0; i < 250; ++i)
            lines500 += QStringLiteral("a\n");
        QTest::newRow("a quoted field of 60,000 characters and line breaks")
            << (lines + "\";Pot 1\n") << QStringList{lines500 + u'…', "Pot 1"} << qsizetype(2) << qsizetype(2)
            << QString(lines500).replace(QStringLiteral("\n"), QStringLiteral("\r\n")) + u'…' + "\r\nPot 1";
        // clang-format off
        QTest::newRow("a Windows-1250 line of 100,000 bytes")
            << ("\x8Apela;" + QByteArray(100000, '\x9E') + ";\xC8opova 3\n")
            << QStringList{"Špela", QString(500, u'ž') + u'…', "Čopova 3"} << qsizetype(3) << qsizetype(3)
            << "Špela\r\n" + QString(500, u'ž') + u'…' + "\r\nČopova 3";
        // clang-format on
        QTest::newRow("a UTF-8 line of 100,000 bytes")
            << ("Špela;" + QByteArray(100000, 'x') + ";Čopova 3\n") << QStringList{"Špela", x500 + u'…', "Čopova 3"}
            << qsizetype(3) << qsizetype(3) << "Špela\r\n" + x500 + u'…' + "\r\nČopova 3";
        QTest::newRow("one Windows-1250 byte at the end of a long UTF-8 line")
            << ("Ana;" + QByteArray(100000, 'x') + ";\x8A\n") << QStringList{"Ana", x500 + u'…', "Š"} << qsizetype(3)
            << qsizetype(3) << "Ana\r\n" + x500 + u'…' + "\r\nŠ";

        QByteArray wide;
        QStringList kept;
        for (int i = 1; i <= 2000; ++i) {
            wide += (i > 1 ? ";" : "") + QByteArray::number(i);
            if (i <= 256)
                kept << QString::number(i);
        }
        QTest::newRow("2,000 fields") << (wide + "\n") << kept << qsizetype(256) << qsizetype(2000)
                                      << kept.join(QStringLiteral("\r\n"));
        QStringList emptyAfter{"Ana"};
        for (int i = 0; i < 255; ++i)
            emptyAfter << QString();
        QTest::newRow("empty fields to the end of a long line")
            << ("Ana" + QByteArray(100000, ';') + "\n") << emptyAfter << qsizetype(256) << qsizetype(1) << "Ana";
        QTest::newRow("blank fields after a long line's text")
            << ("Ana;Pot 1" + QByteArray(2000, ';') + " \n") << QStringList{"Ana", "Pot 1"} + emptyAfter.mid(2)
            << qsizetype(256) << qsizetype(2) << "Ana\r\nPot 1";
    }

    void keepsWhatAnEntryCanHold()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, row);
        QFETCH(qsizetype, fields);
        QFETCH(qsizetype, columns);
        QFETCH(QString, entry);

        const CsvFile whole = readCsv(bytes);
        QCOMPARE(whole.problem, CsvReader::Problem::None);
        QCOMPARE(whole.rows.size(), 1);
        QCOMPARE(whole.rows.constFirst().size(), fields);
        QCOMPARE(whole.rows.constFirst(), row);
        QCOMPARE(whole.columns, columns);
        QCOMPARE(csvRowEntry(whole.rows.constFirst()), entry);
        for (qsizetype size : {1, 7, 65536}) {
            const CsvFile inPieces = readCsv(bytes, {size});
            compareReads(inPieces, whole);
            QCOMPARE(inPieces.columns, columns);
        }
    }

    void emptyAndBlank()
    {
        QCOMPARE(readCsv(QByteArray()).problem, CsvReader::Problem::None);
        QVERIFY(readCsv(QByteArray()).rows.isEmpty());
        QVERIFY(readCsv(QByteArray(";;\r\n \t \r\n;\n")).rows.isEmpty());
    }
};

QTEST_APPLESS_MAIN(CsvTest)
#include "test_csv.moc"
