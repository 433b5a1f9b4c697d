// Columns of an import file on label lines: the lines recognised column titles give, in
// UTF-8, Windows-1250 and UTF-16 files, fields of one line joined with a space in the
// file's order, empty lines left out, and the user's own choice of lines.

#include "common/CsvFile.h"
#include "support/WholeCsv.h"
#include "store/AddressColumns.h"

#include <QStringEncoder>
#include <QTest>

using namespace karvelo;

class AddressColumnsTest : public QObject
{
    Q_OBJECT

private slots:
    void titles_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("line");
        // The expected lines are 1 for the company, 2 for the name, 3 for the street, 4 for post
        // and town, and 5 for the country. The later rows show that case, extra or surrounding
        // spaces, and a missing caron still match. A part of a title ("Poštna"), a combined title
        // ("Ime in priimek") and the empty title give 0.
        const QList<std::pair<const char *, int>> titles = {
            {"Podjetje", 1},
            {"Naziv", 1},
            {"Company", 1},
            {"Ime", 2},
            {"Priimek", 2},
            {"Name", 2},
            {"First name", 2},
            {"Last name", 2},
            {"Surname", 2},
            {"Naslov", 3},
            {"Ulica", 3},
            {"Address", 3},
            {"Street", 3},
            {"Poštna številka", 4},
            {"Pošta", 4},
            {"Kraj", 4},
            {"Mesto", 4},
            {"ZIP", 4},
            {"Postcode", 4},
            {"City", 4},
            {"Town", 4},
            {"Država", 5},
            {"Country", 5},
            {" poštna  ŠTEVILKA ", 4},
            {"POSTA", 4},
            {"drzava", 5},
            {"last NAME", 2},
            {"zip", 4},
            {"E-pošta", 0},
            {"E-mail", 0},
            {"Telefon", 0},
            {"Phone", 0},
            {"ID", 0},
            {"Opomba", 0},
            {"", 0},
            {"Poštna", 0},
            {"Ime in priimek", 0},
        };
        // The raw title is the row's tag, so the empty title gives a row with an empty tag.
        for (const auto &[title, line] : titles)
            QTest::addRow("%s", title) << QString::fromUtf8(title) << line;
    }

    void titles()
    {
        QFETCH(QString, title);
        QFETCH(int, line);
        QCOMPARE(titleLine(title), line);
    }

    // A whole file, its first row the titles: the entry its second row gives.
    void entries_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("entry");

        QTest::newRow("Slovenian titles, UTF-8 with BOM")
            << QByteArray("\xEF\xBB\xBFIme;Priimek;Naslov;Pošta;Kraj;E-pošta\r\n"
                          "Špela;Žagar;Čopova ulica 3;1000;Ljubljana;spela@example.si\r\n")
            << "Špela Žagar\r\nČopova ulica 3\r\n1000 Ljubljana";
        // clang-format off
        QTest::newRow("Windows-1250, no company: its line is left out")
            << QByteArray("Podjetje;Ime;Priimek;Ulica;Po\x9Atna \x9Atevilka;Mesto;Dr\x9E" "ava\r\n"
                          ";Jo\x9E" "e;Ko\x9A" "ir;Trg 1;2000;Maribor;Slovenija\r\n")
            << "Jože Košir\r\nTrg 1\r\n2000 Maribor\r\nSlovenija";
        // clang-format on
        QTest::newRow("English titles, commas, the file's column order")
            << QByteArray("ID,Last name,First name,Company,City,ZIP,Street,Country,Phone\n"
                          "17,Smith,John,Acme Ltd,London,SW1A 1AA,1 Main Street,United Kingdom,+44 20 1234\n")
            << "Acme Ltd\r\nSmith John\r\n1 Main Street\r\nLondon SW1A 1AA\r\nUnited Kingdom";
        // The quoted field's doubled quotes become one quote, and the spaces inside its quotes are
        // trimmed too. Its embedded newline comes out as a CRLF line break in the entry. It does
        // not start a new CSV row.
        QTest::newRow("a line break inside a field, spaces around fields")
            << QByteArray(
                   "Naziv;Naslov;Pošta\n\" Gostilna \"\"Pri lipi\"\" \";\"Glavni trg 5\nZgornja vas\";  1234 Vas \n")
            << "Gostilna \"Pri lipi\"\r\nGlavni trg 5\r\nZgornja vas\r\n1234 Vas";
        // With no recognised title, each column gets its own line in order. The empty Kontakt
        // field adds no empty line.
        QTest::newRow("no title recognised: every column its own line")
            << QByteArray("Stranka;Kontakt;Opomba\nAna Novak;;Pot 2\n") << "Ana Novak\r\nPot 2";
        // Fields past the last title have no column, so the phone and mail are lost.
        QTest::newRow("more fields than titles: not used")
            << QByteArray("Ime;Kraj\nAna;Bled;040 123 456;ana@example.si\n") << "Ana\r\nBled";
        QTest::newRow("only columns not used") << QByteArray("Ime;E-pošta\n;ana@example.si\n") << "";
    }

    void entries()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, entry);
        const CsvFile read = readCsv(file);
        // Two rows confirm that the parser kept the row count, even across a quoted line break.
        QCOMPARE(read.rows.size(), 2);
        QCOMPARE(AddressColumns::fromTitles(read.rows.at(0)).entry(read.rows.at(1)), entry);
    }

    // Excel's "Unicode text": UTF-16 with its mark, tab-separated.
    void utf16Titles()
    {
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        // The UTF-16LE mark is prepended by hand because the encoder emits none. readCsv has to
        // detect both the encoding and the tab separator from the bytes alone.
        const QByteArray file = "\xFF\xFE"
            + QByteArray(encoder.encode(u"Naziv\tPoštna številka\tKraj\r\nMlin d.o.o.\t4000\tKranj\r\n"));
        const CsvFile read = readCsv(file);
        QCOMPARE(read.rows.size(), 2);
        QCOMPARE(AddressColumns::fromTitles(read.rows.at(0)).entry(read.rows.at(1)),
                 QStringLiteral("Mlin d.o.o.\r\n4000 Kranj"));
    }

    // Without titles every non-empty field is its own line, as long as the row is.
    void ownLines()
    {
        const QStringList row{"Ana", "", " Pot 2 ", "1000", "Ljubljana", "", "", "", "Slovenija", "ana@example.si"};
        // The surrounding spaces of " Pot 2 " are trimmed. The empty fields are skipped without
        // leaving gaps between lines.
        QCOMPARE(AddressColumns::ownLines().entry(row),
                 QStringLiteral("Ana\r\nPot 2\r\n1000\r\nLjubljana\r\nSlovenija\r\nana@example.si"));
        // ownLines puts column k on line k + 1, so line(0) is 1 and line(7) is 8.
        QCOMPARE(AddressColumns::ownLines().line(0), 1);
        QCOMPARE(AddressColumns::ownLines().line(7), 8);
    }

    // The user's changes: the column moved, the others keep their lines.
    void chosenLines()
    {
        const QStringList row{"Ana", "Pot 2", "1000", "Ljubljana", "ana@example.si"};
        AddressColumns columns = AddressColumns::ownLines();
        columns.setLine(2, 3);
        columns.setLine(3, 3);
        columns.setLine(4, 0);
        QCOMPARE(columns.entry(row), QStringLiteral("Ana\r\nPot 2\r\n1000 Ljubljana"));
        columns.setLine(1, 5);
        QCOMPARE(columns.entry(row), QStringLiteral("Ana\r\n1000 Ljubljana\r\nPot 2"));

        AddressColumns titled = AddressColumns::fromTitles({"Ime", "Naslov", "Pošta", "Kraj", "E-pošta"});
        QCOMPARE(titled.entry(row), QStringLiteral("Ana\r\nPot 2\r\n1000 Ljubljana"));
        titled.setLine(4, 4);
        titled.setLine(0, 1);
        QCOMPARE(titled.entry(row), QStringLiteral("Ana\r\nPot 2\r\n1000 Ljubljana ana@example.si"));
        // A column past the known titles answers 0.
        QCOMPARE(titled.line(9), 0);
    }

    // The export's title row is known only as it writes it: "Vrstica 1" to "Vrstica N" in
    // order; under it column k is line k, past the eighth line too.
    void lineTitleRows_data()
    {
        QTest::addColumn<QByteArray>("firstRow");
        QTest::addColumn<bool>("titles");
        // A match needs "Vrstica 1" to "Vrstica N" exactly, from 1, in order and in that case. It
        // fails with any extra or empty column, or with a leading zero.
        QTest::newRow("one line") << QByteArray("Vrstica 1") << true;
        QTest::newRow("ten lines") << QByteArray("Vrstica 1;Vrstica 2;Vrstica 3;Vrstica 4;Vrstica 5;Vrstica 6;"
                                                 "Vrstica 7;Vrstica 8;Vrstica 9;Vrstica 10")
                                   << true;
        QTest::newRow("out of order") << QByteArray("Vrstica 2;Vrstica 1") << false;
        QTest::newRow("not from 1") << QByteArray("Vrstica 2;Vrstica 3") << false;
        QTest::newRow("lower case") << QByteArray("vrstica 1;vrstica 2") << false;
        QTest::newRow("an empty column after") << QByteArray("Vrstica 1;Vrstica 2;") << false;
        QTest::newRow("another title after") << QByteArray("Vrstica 1;Ime") << false;
        QTest::newRow("leading zero") << QByteArray("Vrstica 01") << false;
    }

    void lineTitleRows()
    {
        QFETCH(QByteArray, firstRow);
        QFETCH(bool, titles);
        // The appended CRLF ends the single row, so readCsv yields exactly one row.
        const CsvFile read = readCsv(firstRow + "\r\n");
        QCOMPARE(read.rows.size(), 1);
        QCOMPARE(isLineTitleRow(read.rows.constFirst()), titles);
    }

    void lineTitlesGiveTheirLines()
    {
        QCOMPARE(lineTitles(3), (QStringList{"Vrstica 1", "Vrstica 2", "Vrstica 3"}));
        const AddressColumns columns = AddressColumns::fromTitles(lineTitles(10));
        QCOMPARE(columns.line(0), 1);
        QCOMPARE(columns.line(8), 9);
        QCOMPARE(columns.line(9), 10);
        QCOMPARE(columns.entry({"a", "b", "", "d", "e", "f", "g", "h", "i", "j"}),
                 QStringLiteral("a\r\nb\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj"));
    }
};

// Only QCoreApplication is needed, since no widget is created.
QTEST_GUILESS_MAIN(AddressColumnsTest)

#include "test_address_columns.moc"
