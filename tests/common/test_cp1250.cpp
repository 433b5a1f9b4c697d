#include "common/Cp1250.h"

#include <QTest>

#include <iconv.h>

using namespace karvelo;

class TestCp1250 : public QObject
{
    Q_OBJECT

private slots:
    void toAnsi_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii and CR LF") << QStringLiteral("Ana\r\nMaribor") << QByteArray("Ana\r\nMaribor");
        QTest::newRow("Slovenian letters") << QStringLiteral("čšžČŠŽ") << QByteArray("\xE8\x9A\x9E\xC8\x8A\x8E");
        QTest::newRow("euro, quotes, dash") << QStringLiteral("€„“–") << QByteArray("\x80\x84\x93\x96");
        QTest::newRow("Cyrillic becomes ?") << QStringLiteral("aЖb") << QByteArray("a?b");
        QTest::newRow("surrogate pair is one ?") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
        QTest::newRow("undefined byte keeps its C1 code point") << QString(QChar(0x81)) << QByteArray("\x81");
    }
    void toAnsi()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(karvelo::toAnsi(text), bytes);
    }

    void cutAfterMaxBytes()
    {
        const QString text = QString(600, QChar(u'ž'));
        const QByteArray bytes = karvelo::toAnsi(text, MaxLabelTextBytes);
        QCOMPARE(bytes.size(), 500);
        QCOMPARE(bytes, QByteArray(500, '\x9E'));
        QCOMPARE(karvelo::toAnsi(QStringLiteral("kratko"), MaxLabelTextBytes), QByteArray("kratko"));
    }

    // The table agrees with glibc's converter on every byte the code page defines, and
    // every byte survives the round trip.
    void agreesWithIconv()
    {
        iconv_t cd = iconv_open("UTF-16LE", "CP1250");
        QVERIFY(cd != iconv_t(-1));
        for (int b = 0; b < 256; ++b) {
            char in = char(b);
            char16_t out[2] = {};
            char *inPtr = &in;
            char *outPtr = reinterpret_cast<char *>(out);
            size_t inLeft = 1, outLeft = sizeof out;
            const QByteArray byte(1, char(b));
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1))
                QCOMPARE(fromAnsi(byte), QString(QChar(out[0])));
            QCOMPARE(karvelo::toAnsi(fromAnsi(byte)), byte);
        }
        iconv_close(cd);
    }
};

QTEST_APPLESS_MAIN(TestCp1250)
#include "test_cp1250.moc"
