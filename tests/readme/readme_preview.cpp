// Makes the README's picture of the preview from the real program on a desktop (run by
// scripts/screenshot-preview under Xvfb and openbox): the address mailing as a user does
// it, in a data folder of its own. "Program" > "Uvozi naslove..." reads a small
// spreadsheet export, "Katalog etiket" gives the Avery L7160 sheet, "Izberi naslove" ticks
// every entry, and the preview window that opens is photographed with its frame, as the
// screen shows it, into the PNG file named by KARVELO_README_PNG.

#include "support/MainWindowDriver.h"
#include "support/ModalAnswer.h"
#include "support/OwnHome.h"

#include "app/TAMain.h"

#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace karvelo;
using namespace karvelo::test;

namespace {

// A spreadsheet export as Excel writes it: a title row, semicolons, UTF-8.
const char AddressFile[] = "Podjetje;Ime;Ulica;Pošta\r\n"
                           "Mizarstvo Kovač d.o.o.;Marko Kovač;Cankarjeva ulica 14;1000 Ljubljana\r\n"
                           ";Ana Zupan;Slovenska cesta 55;2000 Maribor\r\n"
                           "Cvetličarna Lilija;Petra Horvat;Trg svobode 3;3000 Celje\r\n"
                           ";Janez Novak;Prešernova ulica 7;4000 Kranj\r\n"
                           "Pekarna Zrno;Mojca Krajnc;Koroška cesta 21;2380 Slovenj Gradec\r\n"
                           ";Luka Potočnik;Obala 112;6320 Portorož\r\n"
                           ";Nina Vidmar;Glavni trg 9;8000 Novo mesto\r\n"
                           "Avtoservis Golob;Tomaž Golob;Industrijska cesta 4;5000 Nova Gorica\r\n";

// The top-level window of that name once it is shown, or null.
QWidget *shownWindow(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == name && window->isVisible())
            return window;
    return nullptr;
}

} // namespace

class ReadmePreview : public QObject
{
    Q_OBJECT

public:
    explicit ReadmePreview(const QString &home)
        : m_home(home)
    {
    }

private slots:
    void preview()
    {
        const QString png = QString::fromLocal8Bit(qgetenv("KARVELO_README_PNG"));
        QVERIFY2(!png.isEmpty(), "KARVELO_README_PNG names no file");

        TAMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // 1. The spreadsheet imported.
        const QString csv = m_home + QStringLiteral("/stranke.csv");
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(AddressFile) == qint64(sizeof AddressFile - 1));
        file.close();
        QString imported;
        answerNextModal(this, [this, csv, &imported](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            dialog->selectFile(csv);
            answerNextModal(this, [this, &imported](QWidget *uvoz) {
                answerMessage(this, QStringLiteral("sbOK"), &imported);
                uvoz->findChild<QPushButton *>(QStringLiteral("sbUvozi"))->click();
            });
            static_cast<QDialog *>(dialog)->accept();
        });
        window.menuBar()
            ->findChild<QMenu *>(QStringLiteral("mmProgram"))
            ->findChild<QAction *>(QStringLiteral("mmUvozi"))
            ->trigger();
        QTRY_VERIFY(!imported.isEmpty());
        qInfo("%s", qPrintable(imported));

        // 2. The sheet from the catalogue.
        MainWindowDriver driver(window);
        driver.chooseFromCatalogue(QStringLiteral("Avery L7160"));
        QCOMPARE(driver.exactSheetPanel()->text().isEmpty(), false);

        // 3.-4. Every entry ticked, then the preview, photographed once it has drawn.
        bool photographed = false;
        answerNextModal(this, [](QWidget *naslovi) {
            QTest::mouseClick(naslovi->findChild<QToolButton *>(QStringLiteral("sbOznaciVse")), Qt::LeftButton);
            QTest::mouseClick(naslovi->findChild<QToolButton *>(QStringLiteral("sbIzberi")), Qt::LeftButton);
        });
        QTimer poll;
        poll.setInterval(50);
        connect(&poll, &QTimer::timeout, this, [&] {
            // Shown, and its pages generated: "TISKAJ!" is enabled then.
            QWidget *preview = shownWindow(QStringLiteral("PrintPreview"));
            if (!preview || !preview->findChild<QToolButton *>(QStringLiteral("sbTiskaj"))->isEnabled())
                return;
            poll.stop();
            QTest::qWait(1000); // the page drawn, the frame painted by openbox
            const QRect frame = preview->frameGeometry();
            const QPixmap shot = preview->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
            photographed = shot.save(png, "PNG");
            preview->close();
        });
        poll.start();
        QTest::mouseClick(driver.sbNaslovi(), Qt::LeftButton);
        QVERIFY2(photographed, qPrintable(QStringLiteral("nothing written to ") + png));
    }

private:
    QString m_home;
};

KARVELO_TEST_MAIN_OWN_HOME(ReadmePreview)

#include "readme_preview.moc"
