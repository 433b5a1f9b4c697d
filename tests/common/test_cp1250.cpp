/*
 * Tests the conversion of Qt text to Windows code page 1250 bytes and back. toAnsi writes text as
 * bytes, fromAnsi reads bytes as text, and an AnsiConversion passed to toAnsi reports whether
 * letters were replaced and whether a byte limit cut the result. Each _data function fills a table
 * whose rows QTest feeds, one at a time, to the slot of the same name without the suffix, where
 * QFETCH reads the columns. The last slot checks all 256 byte values against the platform's own
 * converter.
 */
#include "common/Cp1250.h"

#include <QTest>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <iconv.h>
#endif

using namespace karvelo;

class TestCp1250 : public QObject
{
    Q_OBJECT

private slots:
    // Each row's bytes are what toAnsi gives for its text. A character outside the code page
    // becomes a single byte, either a nearby letter (Ж is written as Ž) or one "?". A surrogate
    // pair, or an emoji followed by its variation selector, still yields only one "?".
    void toAnsi_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii and CR LF") << QStringLiteral("Ana\r\nMaribor") << QByteArray("Ana\r\nMaribor");
        QTest::newRow("Slovenian letters") << QStringLiteral("čšžČŠŽ") << QByteArray("\xE8\x9A\x9E\xC8\x8A\x8E");
        QTest::newRow("euro, quotes, dash") << QStringLiteral("€„“–") << QByteArray("\x80\x84\x93\x96");
        // The literal is split because "\x8Eb" would read b as a further hex digit of the escape.
        QTest::newRow("Cyrillic in Latin letters") << QStringLiteral("aЖb") << QByteArray("a\x8E" "b");
        QTest::newRow("surrogate pair is one ?") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
        QTest::newRow("emoji with its variation selector is one ?")
            << QStringLiteral("a\u2764\uFE0Fb") << QByteArray("a?b");
        // The expected byte here is 0x81, the same value as the code point.
        QTest::newRow("undefined byte keeps its C1 code point") << QString(QChar(0x81)) << QByteArray("\x81");
    }
    // toAnsi is called with no byte limit here.
    void toAnsi()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(karvelo::toAnsi(text), bytes);
    }

    // The nearest letters of the code page for what it lacks; "?" only where there is none.
    void nearestLetters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("Spanish") << "José Muñoz"
                                 << "José Munoz" << true;
        QTest::newRow("Danish") << "Søren Ørsted"
                                << "Soren Orsted" << true;
        QTest::newRow("Serbian") << "Жарко Љубичић"
                                 << "Žarko Ljubičić" << true;
        QTest::newRow("marks the code page lacks go") << "ñÑ åÅ ōŌ Ångström Kōbe"
                                                      << "nN aA oO Angström Kobe" << true;
        QTest::newRow("marks it has stay") << "ǘ ố ǖ"
                                           << "ü ô ü" << true;
        QTest::newRow("short table") << "ø Ø æ Æ œ Œ Ærø œuvre"
                                     << "o O ae Ae oe Oe Aero oeuvre" << true;
        // ß and đ have bytes of their own, so nothing in this row is replaced and replaced must be
        // false.
        QTest::newRow("ß and đ are in the code page") << "Straße Đakovo đak"
                                                      << "Straße Đakovo đak" << false;
        QTest::newRow("Cyrillic capitals") << "Ж Ч Ш Ђ Ћ Љ Њ Џ Ј Х Ц Щ Ю Я Ы Й Ё Э"
                                           << "Ž Č Š Đ Ć Lj Nj Dž J H C Šč Ju Ja Y J Jo E" << true;
        QTest::newRow("Cyrillic small letters") << "ж ч ш ђ ћ љ њ џ ј х ц щ ю я ы й ё э"
                                                << "ž č š đ ć lj nj dž j h c šč ju ja y j jo e" << true;
        QTest::newRow("plain Cyrillic letters") << "АБВГДЕЗИКЛМНОПРСТУФ абвгдезиклмнопрстуф"
                                                << "ABVGDEZIKLMNOPRSTUF abvgdeziklmnoprstuf" << true;
        // The hard and soft signs give no letter at all, so "ЪЬ" leaves only the space before it,
        // which gives "Olga ".
        QTest::newRow("hard and soft sign dropped") << "Объект Ольга ЪЬ"
                                                    << "Obekt Olga " << true;
        // A letter written as two becomes all capitals inside a word written in capitals, so ЉУБА
        // gives LJUBA. In a mixed-case word only the first of the two is a capital, so Љуба gives
        // Ljuba.
        QTest::newRow("two letters for a capital in a word in capitals")
            << "ЉУБА Љуба ЊЕГОШ Његош ЩИТ Щука ЏАМИЈА СОЊ ЖАЊ. Ærø ÆRØ"
            << "LJUBA Ljuba NJEGOŠ Njegoš ŠČIT Ščuka DŽAMIJA SONJ ŽANJ. Aero AERO" << true;
        QTest::newRow("stress mark on Cyrillic") << "Ива\u0301н"
                                                 << "Ivan" << true;
        // A base letter followed by a combining mark joins into the code page's single letter.
        // Because no character is lost, replaced stays false.
        QTest::newRow("decomposed letters as a Mac writes them") << "Jose\u0301 C\u030Cuk s\u030C"
                                                                 << "José Čuk š" << false;
        QTest::newRow("a mark the letter has no form with") << "q\u0301 č\u0301"
                                                            << "q č" << true;
        QTest::newRow("ligatures, digraph letters, wide letters") << "ﬁ ǅuro ǈ Ǉ Ｚ"
                                                                  << "fi Džuro Lj LJ Z" << true;
        QTest::newRow("euro sign and quotes are in the code page") << "€ „x“ –"
                                                                   << "€ „x“ –" << false;
        QTest::newRow("no letter for it") << "中 α \U0001F600 ¼"
                                          << "? ? ? ?" << true;
    }
    // The text goes through toAnsi with -1 as the byte limit and then back through fromAnsi, which
    // yields the stored text. No row may report a cut. fitsAnsi must be true exactly when nothing
    // was replaced.
    void nearestLetters()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(bool, replaced);
        AnsiConversion conversion;
        QCOMPARE(fromAnsi(karvelo::toAnsi(text, -1, &conversion)), stored);
        QCOMPARE(conversion.replaced, replaced);
        QCOMPARE(conversion.cut, false);
        QCOMPARE(fitsAnsi(text), !replaced);
    }

    // The cut counts the converted text: a letter written as two counts twice, one left
    // out not at all, and the cut may fall between the two.
    void cutCountsConvertedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<bool>("replaced");
        // 300 × љ is written as 600 bytes of "lj". A limit of 500 keeps 250 pairs and sets both
        // cut and replaced.
        QTest::newRow("300 lj are 600 letters")
            << QString(300, QChar(u'љ')) << 500 << QStringLiteral("lj").repeated(250) << true << true;
        // With a limit of 3, "ljlj" keeps "ljl", so the cut falls inside the letter љ.
        QTest::newRow("between l and j") << "љљ" << 3 << "ljl" << true << true;
        QTest::newRow("exactly full") << "ab" << 2 << "ab" << false << false;
        QTest::newRow("one more") << "abc" << 2 << "ab" << true << false;
        // Soft signs produce no bytes, so those past the limit neither cut the text nor count as
        // replaced.
        QTest::newRow("only soft signs after the cut") << "abЬЬ" << 2 << "ab" << false << false;
        // The soft sign takes no byte but is still a replacement, so "ab" fits in 2 bytes with
        // replaced true.
        QTest::newRow("soft sign before the cut") << "aЬb" << 2 << "ab" << false << true;
        // ñ lies past the limit and is never written. That gives cut true but replaced false: only
        // written characters set replaced.
        QTest::newRow("replaced letter after the cut only") << "abñ" << 2 << "ab" << true << false;
    }
    void cutCountsConvertedText()
    {
        QFETCH(QString, text);
        QFETCH(int, maxBytes);
        QFETCH(QString, kept);
        QFETCH(bool, cut);
        QFETCH(bool, replaced);
        AnsiConversion conversion;
        QCOMPARE(fromAnsi(karvelo::toAnsi(text, maxBytes, &conversion)), kept);
        QCOMPARE(conversion.cut, cut);
        QCOMPARE(conversion.replaced, replaced);
    }

    // 600 × ž, each a single byte 0x9E, is cut to 500 bytes at MaxLabelTextBytes. A short text is
    // returned whole.
    void cutAfterMaxBytes()
    {
        const QString text = QString(600, QChar(u'ž'));
        const QByteArray bytes = karvelo::toAnsi(text, MaxLabelTextBytes);
        QCOMPARE(bytes.size(), 500);
        QCOMPARE(bytes, QByteArray(500, '\x9E'));
        QCOMPARE(karvelo::toAnsi(QStringLiteral("kratko"), MaxLabelTextBytes), QByteArray("kratko"));
    }

    // The stored form of a label text: the bytes the address book keeps and the text it
    // gives back, at most 500 bytes, with what the conversion did.
    void storedForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<bool>("replaced");
        // clang-format off
        QTest::newRow("lines and Slovenian letters")
            << QStringLiteral("Špela Žagar\r\nČopova 3") << QByteArray("\x8Apela \x8E" "agar\r\n\xC8opova 3")
            << QStringLiteral("Špela Žagar\r\nČopova 3") << false << false;
        QTest::newRow("Cyrillic in Latin letters")
            << QStringLiteral("Жарко Љубичић") << QByteArray("\x8E" "arko Ljubi\xE8i\xE6")
            << QStringLiteral("Žarko Ljubičić") << false << true;
        // clang-format on
        QTest::newRow("a non-breaking space")
            << QStringLiteral("1000\u00A0Ljubljana") << QByteArray("1000\xA0Ljubljana")
            << QStringLiteral("1000\u00A0Ljubljana") << false << false;
        QTest::newRow("600 letters ž") << QString(600, u'ž') << QByteArray(500, '\x9E') << QString(500, u'ž') << true
                                       << false;
        QTest::newRow("300 letters љ written as 600") << QString(300, u'љ') << QByteArray("lj").repeated(250)
                                                      << QStringLiteral("lj").repeated(250) << true << true;
    }
    // storedBytes gives the bytes and the conversion flags. storedForm gives the text those bytes
    // read back as, and the rows expect it to equal fromAnsi of those bytes.
    void storedForm()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, stored);
        QFETCH(bool, cut);
        QFETCH(bool, replaced);
        AnsiConversion conversion;
        QCOMPARE(storedBytes(text, &conversion), bytes);
        QCOMPARE(conversion.cut, cut);
        QCOMPARE(conversion.replaced, replaced);
        QCOMPARE(karvelo::storedForm(text), stored);
    }

    // The table agrees with the system's converter (glibc's iconv, Windows' own code page
    // 1250) on every byte the code page defines, and every byte survives the round trip.
    void agreesWithTheSystem()
    {
#ifdef Q_OS_WIN
        // Every byte value is tried. Bytes the system leaves undefined skip the comparison but
        // must still survive the round trip below.
        for (int b = 0; b < 256; ++b) {
            const char in = char(b);
            wchar_t out[2] = {};
            const QByteArray single(1, char(b));
            // With MB_ERR_INVALID_CHARS the call fails for an undefined byte, so a return value of
            // 1 means the byte maps to one UTF-16 unit.
            if (MultiByteToWideChar(1250, MB_ERR_INVALID_CHARS, &in, 1, out, 2) == 1)
                QCOMPARE(fromAnsi(single), QString(QChar(char16_t(out[0]))));
            QCOMPARE(karvelo::toAnsi(fromAnsi(single)), single);
        }
#else
        // The iconv descriptor converts CP1250 bytes to UTF-16LE. iconv_open returns (iconv_t)-1
        // when the system lacks either encoding, and the next line fails the test in that case.
        iconv_t cd = iconv_open("UTF-16LE", "CP1250");
        QVERIFY(cd != iconv_t(-1));
        for (int b = 0; b < 256; ++b) {
            char in = char(b);
            char16_t out[2] = {};
            char *inPtr = &in;
            char *outPtr = reinterpret_cast<char *>(out);
            // One input byte is offered, with room for two UTF-16 code units (4 bytes) of output.
            size_t inLeft = 1, outLeft = sizeof out;
            const QByteArray single(1, char(b));
            // iconv returns (size_t)-1 for a byte it cannot convert, and then only the round trip
            // is checked.
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1))
                QCOMPARE(fromAnsi(single), QString(QChar(out[0])));
            QCOMPARE(karvelo::toAnsi(fromAnsi(single)), single);
        }
        iconv_close(cd);
#endif
    }
};

// QTEST_APPLESS_MAIN runs the slots without creating an application object. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_APPLESS_MAIN(TestCp1250)
#include "test_cp1250.moc"
