/*
 * Checks CalibrationStore on top of IniFile. save writes a printer's four numbers as one
 * comma-separated value in section "tiskalnik". storedText returns that value as raw text,
 * calibration returns it parsed when it is valid, and calibrationOrNone falls back to {0, 0, 1000,
 * 1000}. Each test starts from a cleared settings file and builds its own IniFile on that path, so
 * the comparisons see what reached the disk.
 */
#include "settings/CalibrationStore.h"

#include "settings/IniFile.h"

#include "support/SettingsFiles.h"

#include <QFile>
#include <QTest>

using namespace karvelo;
using namespace karvelo::test;

class TestCalibrationStore : public QObject
{
    Q_OBJECT

private:
    TemporarySettingsFile m_settings;

private slots:
    void init() { m_settings.clear(); }

    // A saved calibration lands in the section "tiskalnik" under the printer's name made
    // safe for a key, and is found again by the printer's own name.
    void saveUnderPrinterName_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QByteArray>("file");
        // The store writes CRLF line ends and a blank line closing the section, and keeps the
        // numbers in the order they were passed.
        QTest::newRow("plain") << QStringLiteral("PDF") << QByteArray("[tiskalnik]\r\nPDF=15,-5,1010,992\r\n\r\n");
        QTest::newRow("kept characters") << QStringLiteral("HP_LaserJet-1020.2")
                                         << QByteArray("[tiskalnik]\r\nHP_LaserJet-1020.2=15,-5,1010,992\r\n\r\n");
        // The blank, backslash, blank and "Č" between "pisarni" and "ebelica" each become one
        // underscore, giving four, and "=1" ends as "_1".
        QTest::newRow("blanks, separators and letters beyond ASCII")
            << QStringLiteral("Tiskalnik v pisarni \\ Čebelica=1")
            << QByteArray("[tiskalnik]\r\nTiskalnik_v_pisarni____ebelica_1=15,-5,1010,992\r\n\r\n");
    }
    void saveUnderPrinterName()
    {
        QFETCH(QString, printer);
        QFETCH(QByteArray, file);
        {
            IniFile ini;
            ini.setFileName(m_settings.path());
            // The store is a temporary bound to this ini, and the inner block ends the writer
            // before a fresh IniFile rereads the file.
            CalibrationStore(ini).save(printer, {15, -5, 1010, 992});
            QCOMPARE(readBytes(m_settings.path()), file);
        }
        // The new IniFile reads from disk and is looked up by the unmodified name, so the same key
        // mapping must apply on reading.
        IniFile ini;
        ini.setFileName(m_settings.path());
        const CalibrationStore store(ini);
        QCOMPARE(store.storedText(printer), std::optional<QString>(QStringLiteral("15,-5,1010,992")));
        QCOMPARE(store.calibration(printer), std::optional(PrinterCalibration{15, -5, 1010, 992}));
        QCOMPARE(store.calibrationOrNone(printer), (PrinterCalibration{15, -5, 1010, 992}));
    }

    // What a hand-edited or damaged file holds: a value that is not four whole numbers in
    // range is kept as text for the dialog to report, and counts as no calibration.
    void read_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<std::optional<PrinterCalibration>>("calibration");
        const std::optional<QString> none;
        const std::optional<PrinterCalibration> noCalibration;
        // A null array makes the row write no file at all, which differs from writing an empty
        // one.
        QTest::newRow("no file") << QByteArray() << none << noCalibration;
        QTest::newRow("other printer") << QByteArray("[tiskalnik]\r\nHP=1,2,1000,1000\r\n") << none << noCalibration;
        QTest::newRow("same key elsewhere") << QByteArray("[razno]\r\nPDF=1,2,1000,1000\r\n") << none << noCalibration;
        // Section and key names match in any case, a bare LF ends a line, and blanks around the
        // numbers are accepted. The stored text loses only the blank after "=".
        QTest::newRow("blanks, LF, other case") << QByteArray("[Tiskalnik]\npdf= -200 , 200,950 ,1050\n")
                                                << std::optional(QStringLiteral("-200 , 200,950 ,1050"))
                                                << std::optional(PrinterCalibration{-200, 200, 950, 1050});
        // A present but empty value reads as an empty string rather than nullopt, so an empty
        // entry stays distinct from a missing one.
        QTest::newRow("empty") << QByteArray("[tiskalnik]\r\nPDF=\r\n") << std::optional(QString()) << noCalibration;
        QTest::newRow("three numbers") << QByteArray("[tiskalnik]\r\nPDF=1,2,1000\r\n")
                                       << std::optional(QStringLiteral("1,2,1000")) << noCalibration;
        // These rows mark the limits: shifts of ±200 and scales of 950 and 1050 pass in the row
        // above, while 201 and 949 are refused.
        QTest::newRow("shift out of range") << QByteArray("[tiskalnik]\r\nPDF=201,0,1000,1000\r\n")
                                            << std::optional(QStringLiteral("201,0,1000,1000")) << noCalibration;
        QTest::newRow("scale out of range") << QByteArray("[tiskalnik]\r\nPDF=0,0,1000,949\r\n")
                                            << std::optional(QStringLiteral("0,0,1000,949")) << noCalibration;
        // A decimal comma splits into five fields, so the value fails as a wrong count.
        QTest::newRow("decimal comma") << QByteArray("[tiskalnik]\r\nPDF=1,5,0,1000,1000\r\n")
                                       << std::optional(QStringLiteral("1,5,0,1000,1000")) << noCalibration;
    }
    void read()
    {
        QFETCH(QByteArray, file);
        QFETCH(std::optional<QString>, text);
        QFETCH(std::optional<PrinterCalibration>, calibration);
        // With no file written, the path stays absent because init cleared it.
        if (!file.isNull())
            writeBytes(m_settings.path(), file);
        IniFile ini;
        ini.setFileName(m_settings.path());
        const CalibrationStore store(ini);
        QCOMPARE(store.storedText(QStringLiteral("PDF")), text);
        QCOMPARE(store.calibration(QStringLiteral("PDF")), calibration);
        // Whenever calibration is empty, calibrationOrNone must give {0, 0, 1000, 1000}.
        QCOMPARE(store.calibrationOrNone(QStringLiteral("PDF")),
                 calibration.value_or(PrinterCalibration{0, 0, 1000, 1000}));
    }

    // A save replaces the printer's earlier value and leaves the rest of the file alone.
    void saveReplaces()
    {
        writeBytes(m_settings.path(),
                   "[razno]\r\nstevilo=3\r\n[tiskalnik]\r\nPDF=1,1,1000,1000\r\nHP=2,2,1000,1000\r\n");
        IniFile ini;
        ini.setFileName(m_settings.path());
        // Only PDF's line changes in place. The other section and key keep their order, and the
        // rewrite adds a blank line after each section.
        CalibrationStore(ini).save(QStringLiteral("PDF"), {0, 0, 950, 1050});
        QCOMPARE(readBytes(m_settings.path()),
                 QByteArray("[razno]\r\nstevilo=3\r\n\r\n[tiskalnik]\r\nPDF=0,0,950,1050\r\nHP=2,2,1000,1000\r\n\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestCalibrationStore)
#include "test_calibration_store.moc"
