// Reading address lists saved by spreadsheets: encodings, separators, quoting, line
// ends, blank rows, and the entries the rows become.

#include "common/CsvFile.h"

#include <QTest>

using namespace karvelo;

Q_DECLARE_METATYPE(karvelo::CsvFile::Encoding)

class CsvTest : public QObject
{
    Q_OBJECT

private slots:
    void readsFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<CsvFile::Encoding>("encoding");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("entries"); // one per row, as the address book keeps it
        QTest::addColumn<bool>("header");

        // Excel's "CSV (ločeno s podpičji)" on a Slovenian Windows: Windows-1250, CR LF,
        // a header row, an empty row of separators at the end.
        QTest::newRow("semicolons, Windows-1250, header")
            << QByteArray("Ime;Naslov;Po\x9A" "ta\r\n"
                          "\x8A" "pela \x8E" "agar;\xC8" "opova 3;1000 Ljubljana\r\n"
                          "Jo\x9E" "e Ko\x9A" "ir;Trg 1;2000 Maribor\r\n"
                          ";;\r\n")
            << CsvFile::Encoding::Windows1250 << ";"
            << QStringList{"Ime\r\nNaslov\r\nPošta", "Špela Žagar\r\nČopova 3\r\n1000 Ljubljana",
                           "Jože Košir\r\nTrg 1\r\n2000 Maribor"}
            << true;
        QTest::newRow("commas, UTF-8 with BOM, LF")
            << QByteArray("\xEF\xBB\xBFŠpela Žagar,Čopova 3,1000 Ljubljana\nJože Košir,Trg 1,2000 Maribor\n")
            << CsvFile::Encoding::Utf8WithBom << ","
            << QStringList{"Špela Žagar\r\nČopova 3\r\n1000 Ljubljana", "Jože Košir\r\nTrg 1\r\n2000 Maribor"}
            << false;
        QTest::newRow("quoted line break and doubled quote, UTF-8 without BOM")
            << QByteArray("Podjetje;Naslov\r\n"
                          "\"Gostilna \"\"Pri lipi\"\"\";\"Glavni trg 5\r\n1234 Vas\"\r\n"
                          "\"Kava; čaj d.o.o.\";Cesta 2\r\n")
            << CsvFile::Encoding::Utf8 << ";"
            << QStringList{"Podjetje\r\nNaslov", "Gostilna \"Pri lipi\"\r\nGlavni trg 5\r\n1234 Vas",
                           "Kava; čaj d.o.o.\r\nCesta 2"}
            << true;
        QTest::newRow("tabs, CR line ends, empty rows and fields, no final line end")
            << QByteArray("\r\nAna\t\tUlica 1\r\r\t\t\rBor\tHiša 2\t")
            << CsvFile::Encoding::Utf8 << "\t"
            << QStringList{"Ana\r\nUlica 1", "Bor\r\nHiša 2"} << false;
        // The separator counts only outside quotes: two commas inside, one semicolon out.
        QTest::newRow("separators inside quotes do not count")
            << QByteArray("\"Novak, Janez, ml.\";Ulica 7\n\"Horvat, Ana\";Pot 3\n")
            << CsvFile::Encoding::Utf8 << ";"
            << QStringList{"Novak, Janez, ml.\r\nUlica 7", "Horvat, Ana\r\nPot 3"} << false;
        QTest::newRow("one column, blanks trimmed")
            << QByteArray("  Ana Novak  \n\n   \nBor Zupan\n")
            << CsvFile::Encoding::Utf8 << ";" << QStringList{"Ana Novak", "Bor Zupan"} << false;
    }

    void readsFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(CsvFile::Encoding, encoding);
        QFETCH(QString, separator);
        QFETCH(QStringList, entries);
        QFETCH(bool, header);

        QVERIFY(!looksBinary(bytes));
        const CsvFile file = readCsv(bytes);
        QCOMPARE(file.encoding, encoding);
        QCOMPARE(QString(file.separator), separator);
        QStringList got;
        for (const QStringList &row : file.rows)
            got << csvRowEntry(row);
        QCOMPARE(got, entries);
        QCOMPARE(csvFirstRowLooksLikeHeader(file.rows), header);
    }

    void binaryAndEmpty()
    {
        QVERIFY(looksBinary(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)));
        QVERIFY(readCsv(QByteArray()).rows.isEmpty());
        QVERIFY(readCsv(QByteArray(";;\r\n \t \r\n;\n")).rows.isEmpty());
    }
};

QTEST_APPLESS_MAIN(CsvTest)
#include "test_csv.moc"
