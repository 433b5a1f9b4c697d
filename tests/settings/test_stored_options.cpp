#include "settings/StoredOptions.h"

#include "common/KarveloError.h"
#include "settings/IniFile.h"

#include "support/FileSizeLimit.h"
#include "support/SettingsFiles.h"

#include <QFile>
#include <QTest>

using namespace karvelo;
using namespace karvelo::test;

Q_DECLARE_METATYPE(karvelo::StoredOptions)

namespace {

StoredOptions options(int alignment, int count, int start, int corner, int size, int color, const QString &face,
                      int style)
{
    StoredOptions o;
    o.alignment = alignment;
    o.count = count;
    o.start = start;
    o.pictureCorner = corner;
    o.fontSize = size;
    o.fontColor = color;
    o.fontFace = face;
    o.fontStyle = style;
    return o;
}

} // namespace

namespace QTest {
template <>
char *toString(const karvelo::StoredOptions &o)
{
    return qstrdup(QStringLiteral("%1,%2,%3,%4 | %5,%6,%7,%8")
                       .arg(o.alignment)
                       .arg(o.count)
                       .arg(o.start)
                       .arg(o.pictureCorner)
                       .arg(o.fontSize)
                       .arg(o.fontColor)
                       .arg(o.fontFace)
                       .arg(o.fontStyle)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

class TestStoredOptions : public QObject
{
    Q_OBJECT

private:
    TemporarySettingsFile m_settings;

private slots:
    void init() { m_settings.clear(); }

    // Files as the program and people write them read to the values they hold; what is
    // missing reads as its default.
    void read_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<StoredOptions>("expected");
        QTest::newRow("no file") << QByteArray() << options(0, 0, 0, 0, 16, 0, QStringLiteral("Tahoma"), 0);
        QTest::newRow("every key") << QByteArray(
            "[razno]\r\nporavnava=2\r\nstevilo=12\r\nzacni=5\r\npoz=3\r\n\r\n"
            "[pisava]\r\nvelikost=20\r\nbarva=16711935\r\nime=DejaVu Serif\r\nstil=13\r\n\r\n")
                                   << options(2, 12, 5, 3, 20, 16711935, QStringLiteral("DejaVu Serif"), 13);
        QTest::newRow("by hand: other case, LF, sections swapped, blanks, hex")
            << QByteArray("[PISAVA]\nIme=Arial\nVelikost= 9\n[Razno]\nSTEVILO=$A\npoz=-1\n")
            << options(0, 10, 0, -1, 9, 0, QStringLiteral("Arial"), 0);
        QTest::newRow("out of range kept as stored")
            << QByteArray("[razno]\r\nporavnava=5\r\nstevilo=0\r\nzacni=500\r\npoz=7\r\n")
            << options(5, 0, 500, 7, 16, 0, QStringLiteral("Tahoma"), 0);
        QTest::newRow("empty values") << QByteArray("[razno]\r\nstevilo=\r\n[pisava]\r\nime=\r\nvelikost=\r\n")
                                      << options(0, 0, 0, 0, 0, 0, QString(), 0);
        QTest::newRow("keys of other sections are not options")
            << QByteArray("[AMain]\r\nstevilo=9\r\n[tiskalnik]\r\nime=PDF\r\n")
            << options(0, 0, 0, 0, 16, 0, QStringLiteral("Tahoma"), 0);
    }
    void read()
    {
        QFETCH(QByteArray, file);
        QFETCH(StoredOptions, expected);
        if (!file.isNull())
            writeBytes(m_settings.path(), file);
        IniFile ini;
        ini.setFileName(m_settings.path());
        QCOMPARE(readStoredOptions(ini), expected);
    }

    // A value that must be a whole number and is not one stops the reading there: the
    // values before it are read, those after it stay as they were.
    void faultyValueStopsReading()
    {
        writeBytes(m_settings.path(), "[razno]\r\nporavnava=1\r\nstevilo=abc\r\nzacni=4\r\n");
        IniFile ini;
        ini.setFileName(m_settings.path());
        StoredOptions read = options(-7, -7, -7, -7, -7, -7, QStringLiteral("x"), -7);
        QVERIFY_THROWS_EXCEPTION(IniError, readStoredOptions(ini, read));
        QCOMPARE(read, options(1, -7, -7, -7, -7, -7, QStringLiteral("x"), -7));
    }

    void writesEveryKeyInOrder()
    {
        IniFile ini;
        ini.setFileName(m_settings.path());
        writeStoredOptions(ini, options(1, 12, 10, -1, 9, 255, QStringLiteral("DejaVu Serif"), 3));
        QCOMPARE(readBytes(m_settings.path()),
                 QByteArray("[razno]\r\nporavnava=1\r\nstevilo=12\r\nzacni=10\r\npoz=-1\r\n\r\n"
                            "[pisava]\r\nvelikost=9\r\nbarva=255\r\nime=DejaVu Serif\r\nstil=3\r\n\r\n"));
    }

    // What the file holds besides the options stays, and the options replace their old
    // values where they stand.
    void writeKeepsTheRest()
    {
        writeBytes(m_settings.path(),
                   "; by hand\r\n[pisava]\r\nstil=1\r\n[AMain]\r\nTop=5\r\n[razno]\r\nstevilo=3\r\n");
        IniFile ini;
        ini.setFileName(m_settings.path());
        writeStoredOptions(ini, options(0, 4, 1, 0, 16, 0, QStringLiteral("Tahoma"), 0));
        QCOMPARE(readBytes(m_settings.path()),
                 QByteArray("[pisava]\r\nstil=0\r\nvelikost=16\r\nbarva=0\r\nime=Tahoma\r\n\r\n"
                            "[AMain]\r\nTop=5\r\n\r\n"
                            "[razno]\r\nstevilo=4\r\nporavnava=0\r\nzacni=1\r\npoz=0\r\n\r\n"));
    }

    // On a full disk each of the eight writes fails: the file keeps what it held, byte
    // for byte, and the failure is reported once.
    void fullDiskKeepsOldOptions()
    {
        KARVELO_SKIP_WITHOUT_FILE_SIZE_LIMIT();
        const QByteArray original("[razno]\r\nporavnava=1\r\nstevilo=12\r\nzacni=10\r\npoz=-1\r\n\r\n"
                                  "[pisava]\r\nvelikost=9\r\nbarva=255\r\nime=DejaVu Serif\r\nstil=3\r\n\r\n");
        writeBytes(m_settings.path(), original);
        IniFile ini;
        ini.setFileName(m_settings.path());
        {
            const FileSizeLimit full(64);
            QVERIFY(full.active());
            writeStoredOptions(ini, options(0, 1, 1, 0, 16, 0, QStringLiteral("Tahoma"), 0));
        }
        QCOMPARE(readBytes(m_settings.path()), original);
        QCOMPARE(ini.takeWriteFailure().value_or(QString()),
                 QStringLiteral("Nastavitev ni bilo mogoče shraniti v datoteko »karvelo.ini«: File too large."));
        QVERIFY(!ini.takeWriteFailure());
    }

    void roundTrip_data()
    {
        QTest::addColumn<StoredOptions>("written");
        QTest::newRow("defaults") << StoredOptions{};
        QTest::newRow("negative and large") << options(-1, 100, 100, -1, 72, 16777215, QStringLiteral("Noto Sans"), 15);
        QTest::newRow("face with diacritics and blanks")
            << options(2, 1, 1, 3, 8, 65280, QStringLiteral("Šrift Čžć  ena"), 8);
    }
    void roundTrip()
    {
        QFETCH(StoredOptions, written);
        {
            IniFile ini;
            ini.setFileName(m_settings.path());
            writeStoredOptions(ini, written);
        }
        IniFile ini;
        ini.setFileName(m_settings.path());
        QCOMPARE(readStoredOptions(ini), written);
    }
};

QTEST_GUILESS_MAIN(TestStoredOptions)
#include "test_stored_options.moc"
