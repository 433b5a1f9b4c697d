/*
 * Exercises IniFile, a store for an INI settings file addressed by paths like "section\\key",
 * where a bare key belongs to section "razno". Reads go back to the file on disk, so changes by
 * another store show up. Writes merge into the disk contents and replace the file through a
 * QSaveFile commit, or wait for the outermost endBatch while a batch is open. Rewrites keep the
 * file's encoding and the spelling and order of its sections and keys. Failures either throw
 * IniError or are held once for takeWriteFailure.
 */
#include "settings/IniFile.h"

#include "common/KarveloError.h"

#include "support/FileSizeLimit.h"
#include "support/SettingsFiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringEncoder>
#include <QTest>

#include <filesystem>

using namespace karvelo;
using namespace karvelo::test;

namespace {

// A store whose writes are cut off just before the new file would replace the old one,
// as when the machine stops in the middle of a write.
class InterruptedIniFile : public IniFile
{
protected:
    // IniFile's last write step goes through this virtual, so cancelling the QSaveFile here leaves
    // the temporary file uncommitted and the real file untouched.
    bool commit(QSaveFile &file) override
    {
        file.cancelWriting();
        return false;
    }
};

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

private:
    // Cleared by init before each test function, and named karvelo.ini inside its own folder, as
    // the folder listings below expect.
    TemporarySettingsFile m_settings;

private slots:
    void init() { m_settings.clear(); }

    // Accepted forms: surrounding blanks, a sign, leading zeros, an empty value (read as 0), and
    // hex after "0x", "0X", "$" or "x". Decimal must fit a signed 32-bit int. Hex takes any 32-bit
    // pattern, so "$FFFFFFFF" is -1 while nine hex digits are refused. For example, "-0x1F" reads
    // as -(0x1F) = -31.
    void readInteger_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("expected");
        QTest::newRow("decimal") << QByteArray("42") << true << 42;
        QTest::newRow("leading blank trimmed") << QByteArray(" 7") << true << 7;
        QTest::newRow("trailing blank trimmed") << QByteArray("7 ") << true << 7;
        QTest::newRow("plus sign") << QByteArray("+7") << true << 7;
        QTest::newRow("leading zeros") << QByteArray("007") << true << 7;
        QTest::newRow("empty reads 0") << QByteArray("") << true << 0;
        QTest::newRow("negative 0x") << QByteArray("-0x1F") << true << -31;
        QTest::newRow("dollar") << QByteArray("$ff") << true << 255;
        QTest::newRow("x") << QByteArray("x10") << true << 16;
        QTest::newRow("X and 0X") << QByteArray("0XfF") << true << 255;
        QTest::newRow("largest") << QByteArray("2147483647") << true << 2147483647;
        QTest::newRow("smallest") << QByteArray("-2147483648") << true << int(-2147483647 - 1);
        QTest::newRow("hex takes a 32-bit pattern") << QByteArray("$FFFFFFFF") << true << -1;
        QTest::newRow("too large") << QByteArray("2147483648") << false << 0;
        QTest::newRow("too small") << QByteArray("-2147483649") << false << 0;
        QTest::newRow("hex beyond 32 bits") << QByteArray("$100000000") << false << 0;
        QTest::newRow("prefix without digits") << QByteArray("0x") << false << 0;
        QTest::newRow("sign alone") << QByteArray("-") << false << 0;
        QTest::newRow("exponent") << QByteArray("1e3") << false << 0;
        QTest::newRow("fraction") << QByteArray("1.5") << false << 0;
        QTest::newRow("two signs") << QByteArray("+-1") << false << 0;
        QTest::newRow("blank inside") << QByteArray("1 2") << false << 0;
        QTest::newRow("bad hex digit") << QByteArray("0x1G") << false << 0;
        QTest::newRow("word") << QByteArray("abc") << false << 0;
    }
    void readInteger()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, valid);
        QFETCH(int, expected);
        writeBytes(m_settings.path(), "[razno]\r\nstevilo=" + stored + "\r\n");
        IniFile ini;
        ini.setFileName(m_settings.path());
        // The missing key gives its default even while "stevilo" holds a malformed value, so only
        // the key that is read is parsed.
        QCOMPARE(ini.ReadInteger(QStringLiteral("manjka"), 5), 5);
        if (valid) {
            QCOMPARE(ini.ReadInteger(QStringLiteral("stevilo"), 5), expected);
            return;
        }
        try {
            ini.ReadInteger(QStringLiteral("stevilo"), 5);
            QFAIL("a value that is no whole number was read");
        } catch (const IniError &e) {
            // The message quotes the stored text after trimming, e.g. "'1 2' is not a valid
            // integer value".
            QCOMPARE(e.message(),
                     QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(stored.trimmed())));
        }
    }

    // The writes that a first run makes, from the first show of the window to its close.
    void firstRunLayout()
    {
        // Neither the subfolders nor the file exist yet, so the first endBatch must create the
        // whole path.
        const QString path = m_settings.inFolder(QStringLiteral("Seltrix/Karvelo/karvelo.ini"));
        IniFile ini;
        ini.setFileName(path);
        QVERIFY(!QFile::exists(path));

        // A batch that only reads still writes at its end, leaving an empty file rather than none.
        ini.beginBatch(); // the placement restored at the first show: nothing stored yet
        QCOMPARE(ini.ReadInteger(QStringLiteral("AMain\\FormVersion"), 0), 0);
        ini.endBatch();
        QVERIFY(QFile::exists(path));
        QCOMPARE(readBytes(path), QByteArray());

        ini.beginBatch(); // the placement saved at the close
        ini.WriteInteger(QStringLiteral("AMain\\FormVersion"), 0);
        ini.WriteInteger(QStringLiteral("AMain\\Flags"), 0);
        ini.WriteInteger(QStringLiteral("AMain\\PixelsPerInch"), 96);
        ini.WriteString(QStringLiteral("AMain\\MinMaxPos(1280x1024)"), QStringLiteral("-1,-1,-1,-1"));
        ini.WriteString(QStringLiteral("AMain\\MinMaxPos"), QStringLiteral("-1,-1,-1,-1"));
        ini.WriteString(QStringLiteral("AMain\\NormPos(1280x1024)"), QStringLiteral("256,232,1024,792"));
        ini.WriteString(QStringLiteral("AMain\\NormPos"), QStringLiteral("256,232,1024,792"));
        ini.endBatch();
        // Outside a batch each write reaches the file at once. Bare keys collect in [razno], and
        // sections appear in the order they were first written.
        ini.WriteInteger(QStringLiteral("poravnava"), 0); // the options written by the close
        ini.WriteInteger(QStringLiteral("stevilo"), 1);
        ini.WriteInteger(QStringLiteral("zacni"), 1);
        ini.WriteInteger(QStringLiteral("poz"), 0);
        ini.WriteInteger(QStringLiteral("pisava\\velikost"), 16);
        ini.WriteInteger(QStringLiteral("pisava\\barva"), 0);
        ini.WriteString(QStringLiteral("pisava\\ime"), QStringLiteral("Tahoma"));
        ini.WriteInteger(QStringLiteral("pisava\\stil"), 0);

        QCOMPARE(readBytes(path),
                 QByteArray("[AMain]\r\n"
                            "FormVersion=0\r\n"
                            "Flags=0\r\n"
                            "PixelsPerInch=96\r\n"
                            "MinMaxPos(1280x1024)=-1,-1,-1,-1\r\n"
                            "MinMaxPos=-1,-1,-1,-1\r\n"
                            "NormPos(1280x1024)=256,232,1024,792\r\n"
                            "NormPos=256,232,1024,792\r\n"
                            "\r\n"
                            "[razno]\r\n"
                            "poravnava=0\r\n"
                            "stevilo=1\r\n"
                            "zacni=1\r\n"
                            "poz=0\r\n"
                            "\r\n"
                            "[pisava]\r\n"
                            "velikost=16\r\n"
                            "barva=0\r\n"
                            "ime=Tahoma\r\n"
                            "stil=0\r\n"
                            "\r\n"));
    }

    // A file edited by hand: what is read, and how the next write puts it back.
    void handEditedFile()
    {
        // The file mixes CRLF, LF-only and CR-only line ends, section and key names in other
        // cases, blanks around names and values, a comment, a line without "=", a key before any
        // section, a repeated section and an empty section.
        writeBytes(m_settings.path(),
                   "stevilo=99\r\n" // before any section: ignored
                   "[RAZNO]\r\n"
                   "  Stevilo = 7  \r\n"
                   "; a comment\r\n"
                   "no equals sign\r\n"
                   "\r\n"
                   "[ pisava ]\n" // LF only, blanks inside the brackets
                   "ime=  Deja Vu\n"
                   "[razno]\r" // a repeated section continues the first
                   "zacni=3=4\r"
                   "[Prazna]\r\n");
        IniFile ini;
        ini.setFileName(m_settings.path());
        // The padded, capitalised "Stevilo" under "[RAZNO]" answers to the bare key, and its value
        // is trimmed.
        QCOMPARE(ini.ReadInteger(QStringLiteral("stevilo"), 0), 7);
        // A leading backslash and the case of section and key are ignored. The value is everything
        // after the first "=", so it keeps "3=4".
        QCOMPARE(ini.ReadString(QStringLiteral("\\Razno\\ZACNI"), QString()), QStringLiteral("3=4"));
        QCOMPARE(ini.ReadString(QStringLiteral("pisava\\ime"), QString()), QStringLiteral("Deja Vu"));
        QCOMPARE(ini.ReadString(QStringLiteral("pisava\\manjka"), QStringLiteral("privzeto")),
                 QStringLiteral("privzeto"));

        // The rewrite keeps the existing spelling "RAZNO", "Stevilo" and "ime", but writes "[
        // pisava ]" without its inner blanks. It drops the comment, the line without "=" and the
        // key before any section, merges the repeated section, and appends "poz" at the end of its
        // section.
        ini.WriteInteger(QStringLiteral("stevilo"), 8);
        ini.WriteInteger(QStringLiteral("poz"), 2);
        ini.WriteString(QStringLiteral("PISAVA\\Ime"), QStringLiteral("Čšž"));
        // The file had no byte-order mark, so the new value is written in Windows-1250.
        QCOMPARE(readBytes(m_settings.path()),
                 QByteArray("[RAZNO]\r\n"
                            "Stevilo=8\r\n"
                            "zacni=3=4\r\n"
                            "poz=2\r\n"
                            "\r\n"
                            "[pisava]\r\n"
                            "ime=\xC8\x9A\x9E\r\n"
                            "\r\n"
                            "[Prazna]\r\n"
                            "\r\n"));
    }

    void keepsEncoding_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // Both texts are built once and encoded per row, so every row expects the same content
        // after writing "kraj".
        const QString before = QStringLiteral("[razno]\r\nime=Šola\r\n");
        const QString after = QStringLiteral("[razno]\r\nime=Šola\r\nkraj=Žiri\r\n\r\n");
        const auto encoded = [](QStringConverter::Encoding encoding, const QString &text) {
            return QByteArray(QStringEncoder(encoding)(text));
        };
        // Without a byte-order mark the file is read and written as Windows-1250, which is why
        // these rows hold raw bytes.
        QTest::newRow("no mark: Windows-1250")
            << QByteArray("[razno]\r\nime=\x8Aola\r\n") << QByteArray("[razno]\r\nime=\x8Aola\r\nkraj=\x8Eiri\r\n\r\n");
        // The byte-order mark decides the encoding and is written back at the start of the
        // rewritten file.
        QTest::newRow("UTF-8 mark") << "\xEF\xBB\xBF" + before.toUtf8() << "\xEF\xBB\xBF" + after.toUtf8();
        QTest::newRow("UTF-16 LE mark") << "\xFF\xFE" + encoded(QStringConverter::Utf16LE, before)
                                        << "\xFF\xFE" + encoded(QStringConverter::Utf16LE, after);
        QTest::newRow("UTF-16 BE mark") << "\xFE\xFF" + encoded(QStringConverter::Utf16BE, before)
                                        << "\xFE\xFF" + encoded(QStringConverter::Utf16BE, after);
    }
    void keepsEncoding()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        writeBytes(m_settings.path(), before);
        IniFile ini;
        ini.setFileName(m_settings.path());
        QCOMPARE(ini.ReadString(QStringLiteral("ime"), QString()), QStringLiteral("Šola"));
        ini.WriteString(QStringLiteral("kraj"), QStringLiteral("Žiri"));
        QCOMPARE(readBytes(m_settings.path()), after);
    }

    // A file in Windows-1250 keeps it: a value's letters the code page lacks are written as
    // its nearest letters, "?" where it has none, and UTF-8 and UTF-16 files keep them.
    void ansiFileTakesNearestLetters_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("written");
        // The literal is split after the escaped byte so that the "a" of "arko" is not taken as
        // another hex digit of that escape.
        QTest::newRow("Windows-1250") << QByteArray("[razno]\r\n") << "Søren Жарко 中"
                                      << QByteArray("kraj=Soren \x8E"
                                                    "arko ?");
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF[razno]\r\n") << "Søren Жарко 中"
                                    << QStringLiteral("kraj=Søren Жарко 中").toUtf8();
    }
    void ansiFileTakesNearestLetters()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, value);
        QFETCH(QByteArray, written);
        writeBytes(m_settings.path(), before);
        IniFile ini;
        ini.setFileName(m_settings.path());
        ini.WriteString(QStringLiteral("kraj"), value);
        // The comparison checks only for the value's line, and the failure message shows the whole
        // file.
        QVERIFY2(readBytes(m_settings.path()).contains(written), readBytes(m_settings.path()).constData());
    }

    // A file without write permission is left byte for byte, with no exception from writes or
    // batches. Reading afterwards still gives the file's 5, not the 9 that could not be stored.
    void readOnlyFileNeverWritten()
    {
        const QByteArray original("[razno]\r\nstevilo=5\r\n");
        writeBytes(m_settings.path(), original);
        QVERIFY(QFile::setPermissions(m_settings.path(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        IniFile ini;
        ini.setFileName(m_settings.path());
        QCOMPARE(ini.ReadInteger(QStringLiteral("stevilo"), 0), 5);
        ini.WriteInteger(QStringLiteral("stevilo"), 9);
        ini.WriteString(QStringLiteral("pisava\\ime"), QStringLiteral("Arial"));
        ini.beginBatch();
        ini.endBatch();
        QCOMPARE(readBytes(m_settings.path()), original);
        QCOMPARE(ini.ReadInteger(QStringLiteral("stevilo"), 0), 5);
    }

    // Once the file is gone, reads fall back to their defaults, and the next write starts a new
    // file with only the new key instead of the old contents.
    void deletedFileStartsAfresh()
    {
        writeBytes(m_settings.path(), "[razno]\r\nstevilo=5\r\n[pisava]\r\nime=Arial\r\n");
        IniFile ini;
        ini.setFileName(m_settings.path());
        QCOMPARE(ini.ReadInteger(QStringLiteral("stevilo"), 0), 5);
        QVERIFY(QFile::remove(m_settings.path()));
        QCOMPARE(ini.ReadInteger(QStringLiteral("stevilo"), 0), 0);
        ini.WriteInteger(QStringLiteral("AMain\\FormVersion"), 0);
        QCOMPARE(readBytes(m_settings.path()), QByteArray("[AMain]\r\nFormVersion=0\r\n\r\n"));
    }

    // Two copies of the program on one file: each sees what the other wrote, even
    // when both write within the same moment, and the last writer of a key wins.
    void twoStoresOnOneFile()
    {
        // Each store merges into what is on disk when it writes, so interleaved writes keep both
        // stores' keys. The order follows first appearance: stevilo, zacni, poz.
        IniFile first;
        IniFile second;
        first.setFileName(m_settings.path());
        second.setFileName(m_settings.path());
        first.WriteInteger(QStringLiteral("stevilo"), 1);
        second.WriteInteger(QStringLiteral("zacni"), 2);
        first.WriteInteger(QStringLiteral("poz"), 3);
        second.WriteInteger(QStringLiteral("stevilo"), 4);
        first.WriteInteger(QStringLiteral("zacni"), 5);
        QCOMPARE(readBytes(m_settings.path()), QByteArray("[razno]\r\nstevilo=4\r\nzacni=5\r\npoz=3\r\n\r\n"));
        QCOMPARE(second.ReadInteger(QStringLiteral("zacni"), 0), 5);
    }

    // A clock that steps coarsely (Windows' by up to 15.6 ms, FAT's by two seconds) leaves a
    // quick rewrite of the same size with the time stamp the file had: the store still reads
    // the other program's value and keeps it when it writes its own.
    void rewriteUnderTheSameStampIsSeen()
    {
        // std::filesystem needs the path in the local file name encoding to read and restore the
        // time stamp.
        const std::filesystem::path path(QFile::encodeName(m_settings.path()).toStdString());
        IniFile ini;
        ini.setFileName(m_settings.path());
        ini.WriteInteger(QStringLiteral("stevilo"), 1);
        const auto stamp = std::filesystem::last_write_time(path);
        // The new text has the same length as the old one, and the old stamp is put back. A check
        // on size and time stamp alone would see no change, so the store must notice it some other
        // way.
        writeBytes(m_settings.path(), "[razno]\r\nstevilo=4\r\n\r\n");
        std::filesystem::last_write_time(path, stamp);
        QCOMPARE(ini.ReadInteger(QStringLiteral("stevilo"), 0), 4);
        ini.WriteInteger(QStringLiteral("zacni"), 5);
        QCOMPARE(readBytes(m_settings.path()), QByteArray("[razno]\r\nstevilo=4\r\nzacni=5\r\n\r\n"));
    }

    // Batches nest. Writes inside them, including those between the inner and outer endBatch,
    // reach disk only at the outermost endBatch, all together.
    void batchWritesOnceAtOutermostEnd()
    {
        IniFile ini;
        ini.setFileName(m_settings.path());
        ini.beginBatch();
        ini.beginBatch();
        ini.WriteInteger(QStringLiteral("stevilo"), 1);
        ini.endBatch();
        QVERIFY(!QFile::exists(m_settings.path()));
        ini.WriteInteger(QStringLiteral("zacni"), 2);
        QVERIFY(!QFile::exists(m_settings.path()));
        ini.endBatch();
        QCOMPARE(readBytes(m_settings.path()), QByteArray("[razno]\r\nstevilo=1\r\nzacni=2\r\n\r\n"));
    }

    void interruptedWriteKeepsOldFile()
    {
        const QByteArray original("[razno]\r\nstevilo=5\r\n");
        writeBytes(m_settings.path(), original);
        InterruptedIniFile ini;
        ini.setFileName(m_settings.path());
        ini.WriteInteger(QStringLiteral("stevilo"), 9);
        QCOMPARE(readBytes(m_settings.path()), original);
        // No temporary file from the cancelled QSaveFile is left next to the settings file.
        QCOMPARE(QDir(m_settings.folder()).entryList(QDir::Files), QStringList{QStringLiteral("karvelo.ini")});
    }

    // A full disk (files cannot grow past a few bytes): the write fails, the old file
    // stays byte for byte with no temporary file left beside it, and the failure is there
    // once, with the system's reason, for a single write and for a batch alike. Once
    // there is room again, the next write puts everything in.
    void fullDiskKeepsOldFile_data()
    {
        QTest::addColumn<bool>("batch");
        // Zero bytes makes the first byte fail. Sixteen lets part of the new file be written
        // before the failure.
        QTest::addColumn<int>("room"); // bytes a file may hold
        QTest::newRow("one write, no room") << false << 0;
        QTest::newRow("one write, room for part") << false << 16;
        QTest::newRow("batch, room for part") << true << 16;
    }
    void fullDiskKeepsOldFile()
    {
        // Skips the test where FileSizeLimit cannot limit file sizes.
        KARVELO_SKIP_WITHOUT_FILE_SIZE_LIMIT();
        QFETCH(bool, batch);
        QFETCH(int, room);
        const QByteArray original("[razno]\r\nstevilo=5\r\n\r\n[tiskalnik]\r\nPDF=15,-5,1000,1000\r\n\r\n");
        writeBytes(m_settings.path(), original);
        IniFile ini;
        ini.setFileName(m_settings.path());
        {
            // The limit holds only inside this block, so the later write has room again.
            const FileSizeLimit full(room);
            QVERIFY(full.active());
            if (batch)
                ini.beginBatch();
            ini.WriteInteger(QStringLiteral("stevilo"), 9);
            ini.WriteString(QStringLiteral("pisava\\ime"), QStringLiteral("Tahoma"));
            if (batch)
                ini.endBatch();
        }
        QCOMPARE(readBytes(m_settings.path()), original);
        QCOMPARE(QDir(m_settings.folder()).entryList(QDir::Files), QStringList{QStringLiteral("karvelo.ini")});
        // Two writes failed, or a whole batch did, but only one failure is reported: it carries
        // the system's reason and is cleared once taken.
        QCOMPARE(ini.takeWriteFailure().value_or(QString()),
                 QStringLiteral("Nastavitev ni bilo mogoče shraniti v datoteko »karvelo.ini«: File too large."));
        QVERIFY(!ini.takeWriteFailure());

        // The values from the failed writes are still held and are written with this one, the new
        // section [pisava] going after [tiskalnik].
        ini.WriteInteger(QStringLiteral("zacni"), 2);
        QCOMPARE(readBytes(m_settings.path()),
                 QByteArray("[razno]\r\nstevilo=9\r\nzacni=2\r\n\r\n[tiskalnik]\r\nPDF=15,-5,1000,1000\r\n\r\n"
                            "[pisava]\r\nime=Tahoma\r\n\r\n"));
        QVERIFY(!ini.takeWriteFailure());
    }

    void unreadableFileFails()
    {
        IniFile ini;
        ini.setFileName(m_settings.path());
        ini.WriteInteger(QStringLiteral("stevilo"), 5);
        QVERIFY(QFile::remove(m_settings.path()));
        // A directory at the path can be neither read nor replaced.
        QVERIFY(QDir().mkdir(m_settings.path())); // present, but no file that can be read
        QVERIFY_THROWS_EXCEPTION(IniError, ini.ReadInteger(QStringLiteral("stevilo"), 0));
        QVERIFY_THROWS_EXCEPTION(IniError, ini.WriteInteger(QStringLiteral("stevilo"), 1));
        IniFile other;
        // setFileName reads the file as well, so pointing a new store at the directory already
        // throws.
        QVERIFY_THROWS_EXCEPTION(IniError, other.setFileName(m_settings.path()));
        QVERIFY(QDir().rmdir(m_settings.path()));
    }
};

// Runs without a GUI application object, as these tests open no windows.
QTEST_GUILESS_MAIN(TestIniFile)
#include "test_inifile.moc"
