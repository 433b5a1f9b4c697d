/*
 * Tests how the main window TAMain loads its settings file, writes it back and reports faults in
 * it, using a fresh temporary data home for each test. init() points the data home at a new
 * temporary folder, so every test starts with no karvelo.ini unless it writes one first. A test
 * builds a window, often shows and closes it, and then compares the file byte for byte with text
 * made from placementSection() and DefaultOptions. MainWindowDriver reaches the window's controls.
 * answeringErrorBoxes returns the messages of the error boxes raised inside its lambda, so the
 * code that raises them does not stop the test.
 */
#include "ui/NumSpinEdit.h"
#include "ui/RadioGroup.h"
#include "support/DataHome.h"
#include "support/MainWindowDriver.h"

#include "support/SettingsFiles.h"
#include "support/ErrorBoxes.h"
#include "support/FileSizeLimit.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace karvelo::test;
using karvelo::NumSpinEdit;
using karvelo::TAMain;

class TestSettingsWindow : public QObject
{
    Q_OBJECT

private:
    // Replaced in each init(), which destroys the previous temporary folder along with its
    // contents.
    std::unique_ptr<QTemporaryDir> m_home;
    // Where the window's settings file lies under the temporary home; init() only builds the path
    // and does not create the file.
    QString m_iniPath;

private slots:
    // The data folder follows the user's data location, which a test points elsewhere.
    void init()
    {
        // Must run before a test builds a TAMain, so that the window finds its file under this
        // folder and not under the user's real data location.
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        karvelo::test::setDataHome(m_home->path());
        m_iniPath = m_home->filePath(QStringLiteral("Seltrix/Karvelo/karvelo.ini"));
    }

    // With no file at all, the first show creates an empty file, and the close fills it with the
    // placement section followed by the default options.
    void firstRun()
    {
        TAMain window;
        QVERIFY(!QFile::exists(m_iniPath));
        window.show();
        QVERIFY(QFile::exists(m_iniPath));
        QCOMPARE(readBytes(m_iniPath), QByteArray());
        QVERIFY(window.close());
        QCOMPARE(readBytes(m_iniPath), placementSection(window.frameGeometry()) + DefaultOptions);
    }

    // Stored options reach their controls and come back, as the controls hold them, at
    // the close.
    void optionsRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<Qt::Alignment>("alignment");
        const QByteArray pisava = "[pisava]\r\nvelikost=16\r\nbarva=0\r\nime=Tahoma\r\nstil=0\r\n";
        // Out-of-range values are limited when read: poravnava 5 gives -1, stevilo 0 gives 1,
        // zacni 500 gives 100 and poz 7 gives 3. The written text adds an empty line after each
        // section.
        QTest::newRow("out of range values limited")
            << "[razno]\r\nporavnava=5\r\nstevilo=0\r\nzacni=500\r\npoz=7\r\n" + pisava
            << "[razno]\r\nporavnava=-1\r\nstevilo=1\r\nzacni=100\r\npoz=3\r\n\r\n" + pisava + "\r\n"
            << Qt::Alignment(Qt::AlignLeft);
        // zacni=$A is read as 10 and written back as 10; poz -5 is limited to -1; poravnava 1
        // shows as right alignment.
        QTest::newRow("in range, no corner")
            << "[razno]\r\nporavnava=1\r\nstevilo=12\r\nzacni=$A\r\npoz=-5\r\n" + pisava
            << "[razno]\r\nporavnava=1\r\nstevilo=12\r\nzacni=10\r\npoz=-1\r\n\r\n" + pisava + "\r\n"
            << Qt::Alignment(Qt::AlignRight);
        // The face, size and barva come back unchanged, but stil 269 is written back as 13;
        // poravnava 2 shows as centred.
        QTest::newRow("font") << QByteArray(
            "[razno]\r\nporavnava=2\r\nstevilo=1\r\nzacni=1\r\npoz=0\r\n"
            "[pisava]\r\nvelikost=20\r\nbarva=16711935\r\nime=DejaVu Serif\r\nstil=269\r\n")
                              << QByteArray(
                                     "[razno]\r\nporavnava=2\r\nstevilo=1\r\nzacni=1\r\npoz=0\r\n\r\n"
                                     "[pisava]\r\nvelikost=20\r\nbarva=16711935\r\nime=DejaVu Serif\r\nstil=13\r\n\r\n")
                              << Qt::Alignment(Qt::AlignHCenter);
        // An empty ime leaves the control's face, so the close writes Tahoma.
        QTest::newRow("empty face keeps the face")
            << QByteArray("[razno]\r\nporavnava=0\r\nstevilo=1\r\nzacni=1\r\npoz=0\r\n"
                          "[pisava]\r\nvelikost=9\r\nbarva=255\r\nime=\r\nstil=2\r\n")
            << QByteArray("[razno]\r\nporavnava=0\r\nstevilo=1\r\nzacni=1\r\npoz=0\r\n\r\n"
                          "[pisava]\r\nvelikost=9\r\nbarva=255\r\nime=Tahoma\r\nstil=2\r\n\r\n")
            << Qt::Alignment(Qt::AlignLeft);
    }
    // The alignment is checked before show, which proves that construction alone applies the
    // stored options.
    void optionsRoundTrip()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, written);
        QFETCH(Qt::Alignment, alignment);
        writeBytes(m_iniPath, stored);
        TAMain window;
        MainWindowDriver d(window);
        QCOMPARE(d.memoAlignment(), alignment);
        window.show();
        QVERIFY(window.close());
        // Here the file already held its option sections, so the placement section is added after
        // them rather than before as in firstRun.
        QCOMPARE(readBytes(m_iniPath), written + placementSection(window.frameGeometry()));
    }

    void faultyOptionStopsStartup()
    {
        // Reading stops at the faulty stevilo: poz follows it and is never applied.
        writeBytes(m_iniPath, "[razno]\r\nstevilo=abc\r\npoz=2\r\n");
        std::unique_ptr<TAMain> window;
        const QStringList errors = answeringErrorBoxes([&] { window = std::make_unique<TAMain>(); });
        MainWindowDriver d(*window);
        QCOMPARE(errors, QStringList{QStringLiteral("'abc' is not a valid integer value.")});
        // The margin, size and column fields keep the value 0 even though only stevilo was faulty.
        for (const NumSpinEdit *field : {d.seZgornjiRob(), d.seSpodnjiRob(), d.seLeviRob(), d.seDesniRob(),
                                         d.seSirina(), d.seVisina(), d.seStolpcev()})
            QCOMPARE(field->value(), 0);
        QCOMPARE(d.rgPoz()->itemIndex(), 0); // read after the faulty value: not applied
    }

    // The options stored before a faulty value reach their controls; the ones after it
    // leave theirs as designed (count 1, Tahoma 19 px, black).
    void faultyOptionKeepsEarlierOnes_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pointSize"); // -1: sized in pixels
        QTest::addColumn<int>("pixelSize"); // -1: sized in points
        QTest::addColumn<QString>("face");
        QTest::addColumn<QColor>("color");
        // poravnava comes before the faulty value and is applied; the whole pisava section comes
        // after it and is left as designed.
        QTest::newRow("count faulty") << QByteArray(
            "[razno]\r\nporavnava=2\r\nstevilo=abc\r\n[pisava]\r\nvelikost=20\r\nbarva=255\r\n")
                                      << 2 << 1 << -1 << 19 << "Tahoma" << QColor(Qt::black);
        // stevilo=7 is applied, and poravnava stays at index 0 because it is absent; ime and barva
        // follow the faulty velikost, so the face stays Tahoma and the colour stays black.
        QTest::newRow("size faulty") << QByteArray(
            "[razno]\r\nstevilo=7\r\n[pisava]\r\nvelikost=x\r\nbarva=255\r\nime=DejaVu Serif\r\n")
                                     << 0 << 7 << -1 << 19 << "Tahoma" << QColor(Qt::black);
        // Everything before stil is applied: the size is switched from 19 pixels to 20 points, and
        // barva 255 shows as Qt::red.
        QTest::newRow("style faulty") << QByteArray(
            "[razno]\r\nporavnava=1\r\nstevilo=7\r\n"
            "[pisava]\r\nvelikost=20\r\nbarva=255\r\nime=DejaVu Serif\r\nstil=1.5\r\n")
                                      << 1 << 7 << 20 << -1 << "DejaVu Serif" << QColor(Qt::red);
    }
    void faultyOptionKeepsEarlierOnes()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, alignment);
        QFETCH(int, count);
        QFETCH(int, pointSize);
        QFETCH(int, pixelSize);
        QFETCH(QString, face);
        QFETCH(QColor, color);
        writeBytes(m_iniPath, stored);
        std::unique_ptr<TAMain> window;
        const QStringList errors = answeringErrorBoxes([&] { window = std::make_unique<TAMain>(); });
        MainWindowDriver d(*window);
        // Only one box appears whichever value is faulty, because reading ends at the first fault.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(d.cbPoravnava()->currentIndex(), alignment);
        QCOMPARE(d.seStevilo()->value(), count);
        const QFont font = d.Memo()->font();
        QCOMPARE(font.pointSize(), pointSize);
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(font.family(), face);
        QVERIFY(!font.bold());
        QCOMPARE(d.memoColor(), color);
    }

    // A faulty placement is reported at the first show and not at construction, and the NormPos
    // that follows it is not applied.
    void faultyPlacementReportedAtFirstShow()
    {
        writeBytes(m_iniPath, "[AMain]\r\nFlags=abc\r\nNormPos=20,30\r\n");
        TAMain window;
        const QStringList errors = answeringErrorBoxes([&] { window.show(); });
        QCOMPARE(errors, QStringList{QStringLiteral("'abc' is not a valid integer value.")});
        QVERIFY(window.pos() != QPoint(20, 30));
        QVERIFY(window.close());
        // At close the faulty section is kept as it was read, with FormVersion=0 added, and it
        // stays ahead of the option sections.
        QVERIFY(
            readBytes(m_iniPath).startsWith("[AMain]\r\nFlags=abc\r\nNormPos=20,30\r\nFormVersion=0\r\n\r\n[razno]"));
    }

    void readOnlyFileUnchangedAfterClose()
    {
        const QByteArray original = "[razno]\r\nstevilo=5\r\n";
        writeBytes(m_iniPath, original);
        // Takes away the write permission, so the close cannot change the file.
        QVERIFY(QFile::setPermissions(m_iniPath, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        TAMain window;
        MainWindowDriver d(window);
        QCOMPARE(d.seStevilo()->value(), 5);
        window.show();
        // The changed value would show up in the file if the close managed to write it.
        d.seStevilo()->setValue(50);
        QVERIFY(window.close());
        QCOMPARE(readBytes(m_iniPath), original);
    }

    void deletedFileRewrittenAtClose()
    {
        // Deleting the file while the window is open loses the hand comment and the [drugo]
        // section. The stevilo loaded at start still reaches the rewritten file.
        writeBytes(m_iniPath, "; kept by hand\r\n[razno]\r\nstevilo=7\r\n[drugo]\r\nx=1\r\n");
        TAMain window;
        window.show();
        QVERIFY(QFile::remove(m_iniPath));
        QVERIFY(window.close());
        QCOMPARE(readBytes(m_iniPath),
                 placementSection(window.frameGeometry())
                     + QByteArray(DefaultOptions).replace("stevilo=1", "stevilo=7"));
    }

    // The settings file is there but cannot be read when the window closes: the failure
    // is shown and the window stays open.
    void unreadableFileKeepsWindowOpen()
    {
        TAMain window;
        window.show();
        QVERIFY(QFile::remove(m_iniPath));
        // A folder at the file's path makes the read at close fail.
        QVERIFY(QDir().mkdir(m_iniPath));
        bool closed = true;
        const QStringList errors = answeringErrorBoxes([&] { closed = window.close(); });
        QCOMPARE(errors.size(), 1);
        QVERIFY(!closed);
        QVERIFY(window.isVisible());
        // Removing the folder lets this last close succeed and lets the temporary folder be
        // cleaned up.
        QVERIFY(QDir().rmdir(m_iniPath));
        QVERIFY(window.close());
    }

    // A close on a full disk: the placement and every option fail to reach the file,
    // which keeps what it held byte for byte (the calibration among it); the user is
    // told once, with the system's reason, and the window closes all the same. The first
    // show writes back only what it read: on a full disk that says nothing.
    void fullDiskAtCloseKeepsFile_data()
    {
        QTest::addColumn<bool>("fullAtShow");
        QTest::newRow("disk fills while the window is open") << false;
        QTest::newRow("disk full from the start") << true;
    }
    void fullDiskAtCloseKeepsFile()
    {
        // Skips this test where the file size limit cannot be imposed.
        KARVELO_SKIP_WITHOUT_FILE_SIZE_LIMIT();
        QFETCH(bool, fullAtShow);
        // No control stands for the [tiskalnik] section, so it can only survive if the close
        // leaves the file untouched.
        const QByteArray original = "[tiskalnik]\r\nPDF=15,-5,1000,1000\r\n\r\n" + DefaultOptions;
        writeBytes(m_iniPath, original);
        TAMain window;
        MainWindowDriver d(window);
        // Kept in an optional so that, depending on the row, the limit can start before show or
        // only after it.
        std::optional<FileSizeLimit> full;
        if (fullAtShow)
            full.emplace(64);
        // Even with the limit in force, show raises no error box.
        QCOMPARE(answeringErrorBoxes([&] { window.show(); }), QStringList());
        // Changing a value gives the close something new to write.
        d.seStevilo()->setValue(7);
        if (!full)
            full.emplace(64);
        // Proves the limit is in force; otherwise the test would prove nothing.
        QVERIFY(full->active());
        bool closed = false;
        const QStringList errors = answeringErrorBoxes([&] { closed = window.close(); });
        // Lifts the limit before the file is read back.
        full.reset();
        QCOMPARE(errors,
                 QStringList{
                     QStringLiteral("Nastavitev ni bilo mogoče shraniti v datoteko »karvelo.ini«: File too large.")});
        // Unlike the unreadable-file case, a failed write still lets the window close.
        QVERIFY(closed);
        QCOMPARE(readBytes(m_iniPath), original);
    }

    // The inner scope destroys the first window before the second is built. The second therefore
    // reads the position that the first one's close wrote, with no init() run between them.
    void positionRestoredAtNextStart()
    {
        {
            TAMain window;
            window.show();
            window.move(20, 30);
            QVERIFY(window.close());
        }
        TAMain window;
        window.show();
        QCOMPARE(window.pos(), QPoint(20, 30));
    }
};

// Creates the application and runs every private slot as a test, calling init() before each one.
QTEST_MAIN(TestSettingsWindow)
#include "test_settings_window.moc"
