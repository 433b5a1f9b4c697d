#include "app/FormStorage.h"
#include "settings/IniFile.h"

#include "common/KarveloError.h"

#include "support/SettingsFiles.h"

#include <QFile>
#include <QScreen>
#include <QTest>
#include <QWidget>

using namespace karvelo;
using namespace karvelo::test;

namespace {

// A window of the main window's outer size, centred as the program opens it.
class CentredWindow : public QWidget
{
public:
    CentredWindow()
    {
        resize(300, 200);
        move(centre());
    }
    static QPoint centre() { return QGuiApplication::primaryScreen()->geometry().center() - QPoint(150, 100); }
};

} // namespace

class TestFormStorage : public QObject
{
    Q_OBJECT

private:
    TemporarySettingsFile m_settings;

private slots:
    void init() { m_settings.clear(); }

    void restore_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QPoint>("expected");
        const QPoint centred = CentredWindow::centre();
        const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
        const QByteArray ppi = "PixelsPerInch=" + pixelsPerInch() + "\r\n";
        QTest::newRow("nothing stored") << QByteArray() << centred;
        QTest::newRow("plain key on screen") << ppi + "NormPos=10,20,310,220\r\n" << QPoint(10, 20);
        QTest::newRow("no density stored: the current one")
            << QByteArray("NormPos=10,20,310,220\r\n") << QPoint(10, 20);
        QTest::newRow("key of this desktop size first") << ppi + "NormPos=10,20,310,220\r\nNormPos" + desktopSuffix()
                + "=30,40,330,240\r\n" << QPoint(30, 40);
        QTest::newRow("key of another desktop size ignored")
            << ppi + "NormPos(1x1)=30,40,330,240\r\nNormPos=10,20,310,220\r\n"
            << QPoint(10, 20);
        QTest::newRow("blanks separate too") << ppi + "NormPos=10 ,  20\r\n" << QPoint(10, 20);
        QTest::newRow("unreadable or missing number keeps the current one") << ppi + "NormPos=abc\r\n" << centred;
        QTest::newRow("unreadable left only") << ppi + "NormPos=abc,20\r\n" << QPoint(centred.x(), 20);
        QTest::newRow("top left off every screen") << ppi + "NormPos=-400,20,-100,220\r\n" << centred;
        QTest::newRow("bottom right off every screen") << ppi + "NormPos=" + QByteArray::number(screenWidth - 100)
                + ",20\r\n" << centred;
        QTest::newRow("other density") << QByteArray("PixelsPerInch=120\r\nNormPos=10,20,310,220\r\n") << centred;
        QTest::newRow("negative version skips the rest") << "FormVersion=-1\r\nFlags=abc\r\n" + ppi
                + "NormPos=10,20,310,220\r\n" << centred;
    }
    void restore()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QPoint, expected);
        writeBytes(m_settings.path(), "[AMain]\r\n" + stored);
        IniFile ini;
        ini.setFileName(m_settings.path());
        CentredWindow window;
        FormStorage storage(ini, &window, QStringLiteral("AMain"));
        storage.RestoreFormPlacement();
        QCOMPARE(window.pos(), expected);
    }

    // A close writes the whole placement; the next run opens the window there.
    void saveThenRestoreAtNextStart()
    {
        {
            IniFile ini;
            ini.setFileName(m_settings.path());
            CentredWindow window;
            FormStorage storage(ini, &window, QStringLiteral("AMain"));
            storage.RestoreFormPlacement();
            QCOMPARE(readBytes(m_settings.path()), QByteArray()); // restored with nothing stored: empty file
            window.move(40, 50);
            storage.SaveFormPlacement();
            const QRect frame = window.frameGeometry();
            QCOMPARE(normPos(frame), QByteArray("40,50,340,250"));
            QCOMPARE(readBytes(m_settings.path()), placementSection(frame));
        }
        IniFile ini;
        ini.setFileName(m_settings.path());
        CentredWindow window;
        FormStorage storage(ini, &window, QStringLiteral("AMain"));
        storage.RestoreFormPlacement();
        QCOMPARE(window.pos(), QPoint(40, 50));
    }

    // A window that goes away unseen and unsaved still leaves its (version only) save.
    void destroyedWithoutSaveSavesThen()
    {
        IniFile ini;
        ini.setFileName(m_settings.path());
        {
            CentredWindow window;
            FormStorage storage(ini, &window, QStringLiteral("AMain"));
            QVERIFY(!QFile::exists(m_settings.path()));
        }
        QCOMPARE(readBytes(m_settings.path()), QByteArray("[AMain]\r\nFormVersion=0\r\n\r\n"));
    }

    // A faulty number fails the restore: the window stays centred and the saves of
    // that run write only the version, repairing it and leaving the rest as it was.
    void faultyValue_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("afterSave");
        const QByteArray normPos = "NormPos=10,20,310,220\r\n";
        QTest::newRow("FormVersion") << "FormVersion=x\r\n" + normPos << "FormVersion=0\r\n" + normPos;
        QTest::newRow("Flags") << "FormVersion=0\r\nFlags=abc\r\n" + normPos
                               << "FormVersion=0\r\nFlags=abc\r\n" + normPos;
        QTest::newRow("PixelsPerInch") << "PixelsPerInch=96.0\r\n" + normPos
                                       << "PixelsPerInch=96.0\r\n" + normPos + "FormVersion=0\r\n";
    }
    void faultyValue()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, afterSave);
        writeBytes(m_settings.path(), "[AMain]\r\n" + stored);
        IniFile ini;
        ini.setFileName(m_settings.path());
        CentredWindow window;
        FormStorage storage(ini, &window, QStringLiteral("AMain"));
        QVERIFY_THROWS_EXCEPTION(IniError, storage.RestoreFormPlacement());
        QCOMPARE(window.pos(), CentredWindow::centre());
        window.move(40, 50);
        storage.SaveFormPlacement();
        QCOMPARE(readBytes(m_settings.path()), "[AMain]\r\n" + afterSave + "\r\n");
    }
};

QTEST_MAIN(TestFormStorage)
#include "test_formstorage.moc"
