// The windows on a real desktop: an X server with the openbox window manager, which
// frames every window with a title bar (run-with-window-manager.sh starts both). Positions
// and sizes are read back from the X server, frame included.

#include "X11Window.h"
#include "support/Messages.h"

#include "ui/NumSpinEdit.h"
#include "support/MainWindowDriver.h"
#include "app/WindowFont.h"
#include "dialogs/siMsgDlg.h"
#include "sheet/ui/TAKatalog.h"
#include "store/AddressBook.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Templates.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace karvelo::test;
using karvelo::NumSpinEdit;
using karvelo::TAMain;

namespace {

// The screen run-with-window-manager.sh gives the X server.
constexpr QSize kScreen(1920, 1080);
constexpr int kWait = 10000;

// Runs `act` on the next modal window once the manager has framed it, then makes sure it
// is gone, so that a test that fails inside it cannot hang.
void onFramedModal(QObject *owner, std::function<void(QWidget *)> act)
{
    auto *poll = new QTimer(owner);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !xFramed(modal))
            return;
        poll->stop();
        poll->deleteLater();
        act(modal);
        if (modal->isVisible())
            static_cast<QDialog *>(modal)->reject();
    });
    poll->start();
}

QPoint centredCorner(const QRect &area, const QSize &outer)
{
    return QPoint(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
}

// Whether two rectangles share their middle, to the pixel that halving an odd size loses.
bool sameCentre(const QRect &a, const QRect &b)
{
    const QPoint d = (a.topLeft() * 2 + QPoint(a.width(), a.height()))
        - (b.topLeft() * 2 + QPoint(b.width(), b.height()));
    return qAbs(d.x()) <= 1 && qAbs(d.y()) <= 1;
}

// Answers the next message window with its button `name` ("sbOK", "sbDa" or "sbNe").
void answerNextMessage(QObject *owner, const char *name)
{
    onFramedModal(owner, [name](QWidget *dlg) {
        if (auto *button = dlg->findChild<QPushButton *>(QLatin1String(name)))
            QTest::mouseClick(button, Qt::LeftButton);
    });
}

// One notch of the mouse wheel with the pointer over the middle of `widget`, through the
// X server as a mouse gives it (button 4 turns up, 5 down).
bool wheelNotchOver(QWidget *widget, bool down)
{
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                              QString::number(at.y()), QStringLiteral("click"),
                              down ? QStringLiteral("5") : QStringLiteral("4")})
        == 0;
}

// Keys pressed on the keyboard, through the X server to the window with the focus
// ("ctrl+a", "space", "Escape").
bool pressKeys(const QStringList &keys)
{
    return QProcess::execute(QStringLiteral("xdotool"),
                             QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + keys)
        == 0;
}

// Text typed on the keyboard, through the X server to the window with the focus.
bool typeKeys(const QString &text)
{
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), text}) == 0;
}

QString labelText(QWidget *window, const char *name)
{
    return window->findChild<QLabel *>(QLatin1String(name))->text();
}

QStringList entries(const QComboBox *combo)
{
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        names << combo->itemText(i);
    return names;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class DesktopTest : public QObject
{
    Q_OBJECT

public:
    explicit DesktopTest(const QString &dataHome)
        : m_dataDir(dataHome + QStringLiteral("/Seltrix/Karvelo/"))
        , m_settings(m_dataDir + QStringLiteral("karvelo.ini"))
    {
    }

private:
    QString m_dataDir;
    QString m_settings;

    // A template file as a first start makes it, with `extra` templates saved after the seed.
    void prepareTemplates(const QList<std::pair<QString, karvelo::SheetFields>> &extra)
    {
        const QString file = m_dataDir + QStringLiteral("podatki.dat");
        QFile::remove(file);
        QVERIFY(QDir().mkpath(m_dataDir));
        karvelo::Database db(QStringLiteral("setup"));
        db.setFileName(file);
        karvelo::createDatabase(db);
        for (const auto &[name, values] : extra)
            karvelo::saveTemplate(db, name, values);
    }

    // The address book holding these entries, oldest first, beside the seed template.
    void prepareAddresses(const QStringList &texts)
    {
        prepareTemplates({});
        karvelo::Database db(QStringLiteral("addresses"));
        db.setFileName(m_dataDir + QStringLiteral("podatki.dat"));
        for (const QString &text : texts)
            karvelo::insertAddress(db, text);
    }

    // One start of the program, as main() does it: the window is created and shown, and
    // the test goes on once the manager has framed it.
    std::unique_ptr<TAMain> start()
    {
        auto window = std::make_unique<TAMain>();
        window->show();
        if (!QTest::qWaitFor([&] { return xFramed(window.get()); }, kWait))
            qWarning("the main window was not framed");
        return window;
    }

    // The user closes the window (its close box: the manager's close request).
    void closeByUser(TAMain *window)
    {
        xSendToManager(window, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, 2});
        QVERIFY(QTest::qWaitFor([&] { return !window->isVisible(); }, kWait));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QTest::qWaitFor([] { return !xProperty(xRoot(), "_NET_SUPPORTING_WM_CHECK").isEmpty(); }, kWait),
                 "no window manager is running");
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), kScreen);
    }

    void init() { QFile::remove(m_settings); }

    // A first start centres the frame on the screen and puts it there before the window
    // is seen; every later start puts the frame's corner exactly where it was.
    void restartsKeepTheFrame()
    {
        QPoint first;
        for (int run = 1; run <= 4; ++run) {
            auto window = start();
            const QRect frame = xFrameRect(window.get());
            QVERIFY2(frame.isValid(), "no frame");
            if (run == 1) {
                QCOMPARE(frame.topLeft(), centredCorner(QRect(QPoint(0, 0), kScreen), frame.size()));
                first = frame.topLeft();
            } else {
                QVERIFY2(frame.topLeft() == first,
                         qPrintable(QStringLiteral("start %1: frame at %2, first start at %3,%4")
                                        .arg(run)
                                        .arg(describe(frame))
                                        .arg(first.x())
                                        .arg(first.y())));
            }
            // Nothing moves it once it is on the screen.
            QTest::qWait(200);
            QCOMPARE(xFrameRect(window.get()), frame);
            closeByUser(window.get());
        }
    }

    void movedWindowComesBack_data()
    {
        QTest::addColumn<QPoint>("moveTo");
        QTest::newRow("near the top left corner") << QPoint(0, 0);
        QTest::newRow("lower right") << QPoint(900, 400);
        QTest::newRow("odd place") << QPoint(37, 113);
    }
    void movedWindowComesBack()
    {
        QFETCH(QPoint, moveTo);
        {
            auto window = start();
            // The user drags the window: the manager moves its frame (north-west gravity:
            // the position is the frame's corner).
            xSendToManager(window.get(), "_NET_MOVERESIZE_WINDOW",
                           {1u | (1u << 8) | (1u << 9) | (2u << 12), quint32(moveTo.x()), quint32(moveTo.y()), 0, 0});
            QVERIFY(QTest::qWaitFor([&] { return xFrameRect(window.get()).topLeft() == moveTo; }, kWait));
            QTRY_COMPARE_WITH_TIMEOUT(window->frameGeometry().topLeft(), moveTo, kWait);
            closeByUser(window.get());
        }
        for (int run = 2; run <= 3; ++run) {
            auto window = start();
            QCOMPARE(xFrameRect(window.get()).topLeft(), moveTo);
            closeByUser(window.get());
        }
    }

    void messageOuterSize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("limit"); // -1: the rule's own size

        QTest::newRow("25 units") << QStringLiteral("Predloga je bila shranjena") << QSize(-1, -1);
        QTest::newRow("three lines") << QStringLiteral(
            "Predloga s tem imenom že obstaja.\r\nAli jo želite\r\nprepisati?")
                                     << QSize(-1, -1);
        QTest::newRow("short text, minimum width") << QString(25, QLatin1Char('i')) << QSize(200, -1);
        // A line wider than the text may grow wraps, and the window keeps the rule's size.
        QTest::newRow("line wider than the text may grow") << QString(400, QLatin1Char('W')) << QSize(-1, -1);
        QTest::newRow("more lines than the screen holds")
            << QStringList(120, QStringLiteral("vrstica")).join(QLatin1String("\r\n")) << QSize(200, 1030);
    }
    // The outer size, frame included, is the text's size + 90 by + 110, within 200 x 114
    // and the virtual screen less 50 each way; the window is centred on the screen.
    void messageOuterSize()
    {
        QFETCH(QString, text);
        QFETCH(QSize, limit);

        QRect frame;
        QSize textSize;
        onFramedModal(this, [&](QWidget *dlg) {
            frame = xFrameRect(dlg);
            textSize = dlg->findChild<QLabel *>(QStringLiteral("lblTekst"))->size();
            QTest::keyClick(dlg, Qt::Key_Escape);
        });
        karvelo::ShowDlg(text, karvelo::dkInformation, true);

        QVERIFY2(frame.isValid(), "the message window was not framed");
        const QSize rule = textSize + QSize(90, 110);
        const QSize expected(limit.width() < 0 ? rule.width() : limit.width(),
                             limit.height() < 0 ? rule.height() : limit.height());
        QCOMPARE(frame.size(), expected);
        QVERIFY2(sameCentre(frame, QRect(QPoint(0, 0), kScreen)), qPrintable(describe(frame)));
    }

    // A close request that reaches the message window anyway (the manager may draw a close
    // box) answers No, as Escape does.
    void messageCloseRequestAnswersNo()
    {
        onFramedModal(this, [](QWidget *dlg) { xSendToManager(dlg, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, 2}); });
        QCOMPARE(karvelo::ConfirmDlg(QStringLiteral("Ali želite izbrisati predlogo?")), false);
    }

    void aboutBoxCentredOverMainWindow_data()
    {
        QTest::addColumn<QPoint>("mainAt");
        QTest::newRow("main window centred") << QPoint(-1, -1);
        QTest::newRow("main window at the top left") << QPoint(0, 0);
        QTest::newRow("main window low right") << QPoint(1100, 420);
    }
    void aboutBoxCentredOverMainWindow()
    {
        QFETCH(QPoint, mainAt);
        auto window = start();
        if (mainAt.x() >= 0) {
            xSendToManager(window.get(), "_NET_MOVERESIZE_WINDOW",
                           {1u | (1u << 8) | (1u << 9) | (2u << 12), quint32(mainAt.x()), quint32(mainAt.y()), 0, 0});
            QVERIFY(QTest::qWaitFor([&] { return xFrameRect(window.get()).topLeft() == mainAt; }, kWait));
            QTRY_COMPARE_WITH_TIMEOUT(window->frameGeometry().topLeft(), mainAt, kWait);
        }
        const QRect mainFrame = xFrameRect(window.get());
        QRect aboutFrame;
        onFramedModal(this, [&](QWidget *about) {
            aboutFrame = xFrameRect(about);
            about->close();
        });
        window->findChild<QAction *>(QStringLiteral("mmVizitka"))->trigger();
        QVERIFY2(aboutFrame.isValid(), "the about box was not framed");
        QVERIFY2(sameCentre(aboutFrame, mainFrame),
                 qPrintable(QStringLiteral("about box %1 over %2").arg(describe(aboutFrame), describe(mainFrame))));
        closeByUser(window.get());
    }

    // A failure during start-up comes before the main window is on the screen: its error
    // box is centred on the screen.
    void startupErrorBoxCentred()
    {
        QDir().mkpath(QFileInfo(m_settings).path());
        QFile file(m_settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[razno]\r\nstevilo=abc\r\n");
        file.close();

        QRect boxFrame;
        QString boxText;
        onFramedModal(this, [&](QWidget *modal) {
            boxFrame = xFrameRect(modal);
            auto *box = qobject_cast<QMessageBox *>(modal);
            boxText = box ? box->text() : QString();
            modal->close();
        });
        auto window = start();
        QVERIFY2(!boxText.isEmpty(), "no error box at start-up");
        QVERIFY2(sameCentre(boxFrame, QRect(QPoint(0, 0), kScreen)), qPrintable(describe(boxFrame)));
        closeByUser(window.get());
    }

    // What each window asks of the manager: _MOTIF_WM_HINTS is flags (functions and
    // decorations), functions (move 4, minimise 8, close 32; no resize 2, no maximise 16)
    // and decorations (border 2, title 8, menu 16, minimise 32; no resize handles 4, no
    // maximise 64).
    void titleBarHints_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QList<quint32>>("motif");
        QTest::addColumn<QString>("type");

        QTest::newRow("main window") << "main" << QList<quint32>{0x3, 0x2c, 0x3a, 0, 0} << "_NET_WM_WINDOW_TYPE_NORMAL";
        QTest::newRow("about box") << "about" << QList<quint32>{0x3, 0x24, 0x1a, 0, 0} << "_NET_WM_WINDOW_TYPE_DIALOG";
        QTest::newRow("message window") << "message" << QList<quint32>{0x3, 0x4, 0xa, 0, 0}
                                        << "_NET_WM_WINDOW_TYPE_DIALOG";
    }
    void titleBarHints()
    {
        QFETCH(QString, window);
        QFETCH(QList<quint32>, motif);
        QFETCH(QString, type);

        QList<quint32> hints;
        QStringList types;
        QStringList actions;
        QStringList states;
        auto read = [&](QWidget *w) {
            hints = xProperty(w, "_MOTIF_WM_HINTS");
            types = xAtomNames(w, "_NET_WM_WINDOW_TYPE");
            actions = xAtomNames(w, "_NET_WM_ALLOWED_ACTIONS");
            states = xAtomNames(w, "_NET_WM_STATE");
        };
        auto main = start();
        if (window == QLatin1String("main")) {
            read(main.get());
        } else if (window == QLatin1String("about")) {
            onFramedModal(this, [&](QWidget *about) {
                read(about);
                about->close();
            });
            main->findChild<QAction *>(QStringLiteral("mmVizitka"))->trigger();
        } else {
            onFramedModal(this, [&](QWidget *dlg) {
                read(dlg);
                QTest::keyClick(dlg, Qt::Key_Escape);
            });
            karvelo::ShowDlg(QStringLiteral("Sporočilo je bilo poslano."), karvelo::dkInformation, true);
        }
        closeByUser(main.get());

        QCOMPARE(hints, motif);
        QVERIFY2(!types.isEmpty() && types.first() == type, qPrintable(types.join(QLatin1Char(' '))));
        QVERIFY2(!actions.isEmpty(), "the manager announced no actions");
        for (const char *refused :
             {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
            QVERIFY2(!actions.contains(QLatin1String(refused)), refused);
        if (window != QLatin1String("main"))
            QVERIFY2(states.contains(QStringLiteral("_NET_WM_STATE_MODAL")), qPrintable(states.join(QLatin1Char(' '))));
    }

    // "Katalog etiket" opens with the keyboard focus in the search box: a code typed
    // straight away and Enter take that product.
    void catalogueTypedCodeAndEnter()
    {
        QString focusedAtOpening;
        onFramedModal(this, [&](QWidget *modal) {
            if (!QTest::qWaitForWindowActive(modal))
                qWarning("the catalogue window was not activated");
            QWidget *focused = QApplication::focusWidget();
            focusedAtOpening = focused ? focused->objectName() : QString();
            if (!focused)
                return;
            QTest::keyClicks(focused, QStringLiteral("l7163"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        const auto choice = karvelo::chooseSheetFromCatalogue(nullptr);
        QCOMPARE(focusedAtOpening, QStringLiteral("edIsci"));
        QVERIFY(choice);
        QCOMPARE(choice->name, QStringLiteral("Avery L7163"));
        QCOMPARE(choice->sheet, (karvelo::ExactSheet{9906, 3810, 2, 7, 1515, 467, 10160, 3810, true}));
    }

    // "Shrani predlogo" and then the delete button, the keyboard focus staying in the
    // template box: each message window takes the focus from the box and gives it back.
    // That selects nothing, so the deleted name stays listed, as it does after any save.
    void deleteRightAfterSaveWithTheFocusInTheBox()
    {
        prepareTemplates({});
        auto window = start();
        MainWindowDriver d(*window);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QComboBox *box = d.cbPredloga();
        box->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return box->hasFocus(); }, kWait));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QStringLiteral("Nova"));

        answerNextMessage(this, "sbOK");
        QTest::mouseClick(d.sbShraniPredlogo(), Qt::LeftButton);
        QVERIFY2(QTest::qWaitFor([&] { return box->hasFocus(); }, kWait), "the focus did not come back to the box");
        QCOMPARE(box->currentIndex(), -1);

        answerNextMessage(this, "sbDa");
        QTest::mouseClick(d.sbZbrisiPredlogo(), Qt::LeftButton);
        QCOMPARE(entries(box), (QStringList{QStringLiteral("S-61 (97x42)"), QStringLiteral("Nova")}));
        QCOMPARE(box->currentText(), QStringLiteral("S-61 (97x42)"));
        QCOMPARE(box->currentIndex(), 0);
        closeByUser(window.get());
    }

    // "Izberi naslove" as the keyboard reaches it: the focus is in the list at opening,
    // where Ctrl+A ticks every line and Space unticks the selected one; in the search
    // box Ctrl+A selects the typed text and ticks nothing; Escape closes nothing.
    void nasloviKeys()
    {
        prepareAddresses({QStringLiteral("Ana Novak"), QStringLiteral("Bojan Kos"), QStringLiteral("Cvetka Žagar")});
        auto window = start();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QStringList counts;
        bool openAfterEscape = false;
        onFramedModal(this, [&](QWidget *dialog) {
            auto *list = dialog->findChild<QTableView *>(QStringLiteral("clbNaslovi"));
            auto *search = dialog->findChild<QLineEdit *>(QStringLiteral("eIsci"));
            if (!QTest::qWaitFor([&] { return list->hasFocus(); }, kWait))
                return;
            pressKeys({QStringLiteral("ctrl+a")});
            if (!QTest::qWaitFor([&] { return labelText(dialog, "lOznacenih") == u"Označenih: 3"; }, kWait))
                return;
            counts << labelText(dialog, "lOznacenih");
            pressKeys({QStringLiteral("space")});
            if (!QTest::qWaitFor([&] { return labelText(dialog, "lOznacenih") == u"Označenih: 2"; }, kWait))
                return;
            counts << labelText(dialog, "lOznacenih");

            QTest::mouseClick(search, Qt::LeftButton);
            if (!QTest::qWaitFor([&] { return search->hasFocus(); }, kWait))
                return;
            typeKeys(QStringLiteral("zagar"));
            if (!QTest::qWaitFor([&] { return search->text() == u"zagar"; }, kWait))
                return;
            pressKeys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
            if (!QTest::qWaitFor([&] { return search->text().isEmpty(); }, kWait))
                return;
            typeKeys(QStringLiteral("kos"));
            if (!QTest::qWaitFor([&] { return search->text() == u"kos"; }, kWait))
                return;
            counts << labelText(dialog, "lPrikazanih") << labelText(dialog, "lOznacenih");
            pressKeys({QStringLiteral("Escape")});
            QTest::qWait(300);
            openAfterEscape = dialog->isVisible();
        });
        QTest::mouseClick(MainWindowDriver(*window).sbNaslovi(), Qt::LeftButton);
        QCOMPARE(counts, QStringList({"Označenih: 3", "Označenih: 2", "Prikazanih 1 od 3", "Označenih: 2"}));
        QVERIFY(openAfterEscape);
        closeByUser(window.get());
    }

    // "Imenik" as the keyboard reaches it: Ctrl+A in the grid selects every entry, and
    // "Zbriši vnos" then asks once for all of them.
    void imenikSelectAllKeys()
    {
        prepareAddresses({QStringLiteral("Ana"), QStringLiteral("Bojan"), QStringLiteral("Cvetka")});
        auto window = start();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QString question;
        onFramedModal(this, [&](QWidget *dialog) {
            auto *grid = dialog->findChild<QTableView *>(QStringLiteral("DBGrid"));
            if (!QTest::qWaitFor([&] { return grid->hasFocus(); }, kWait))
                return;
            pressKeys({QStringLiteral("ctrl+a")});
            if (!QTest::qWaitFor([&] { return grid->selectionModel()->selectedRows().size() == 3; }, kWait))
                return;
            onFramedModal(this, [&](QWidget *message) {
                question = readMessage(message).text;
                if (auto *no = message->findChild<QPushButton *>(QStringLiteral("sbNe")))
                    QTest::mouseClick(no, Qt::LeftButton);
            });
            QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("sbZbrisi")), Qt::LeftButton);
        });
        QTest::mouseClick(MainWindowDriver(*window).sbNaloziImenik(), Qt::LeftButton);
        QCOMPARE(question, QStringLiteral("Ali res želiš zbrisati 3 vnosov?"));
        closeByUser(window.get());
    }

    // A wheel notch over the template box changes the template only while the box has
    // the keyboard focus; otherwise a height typed and not saved stays.
    void wheelOverTheTemplateBox()
    {
        prepareTemplates({{QStringLiteral("A4 3x8"), karvelo::SheetFields{5, 6, 7, 8, 70, 37, 3}}});
        auto window = start();
        MainWindowDriver d(*window);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QComboBox *box = d.cbPredloga();
        NumSpinEdit *height = d.seVisina();
        height->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return height->hasFocus(); }, kWait));
        QTest::keyClick(height, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(height, QStringLiteral("55"));
        d.Memo()->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return d.Memo()->hasFocus(); }, kWait));

        QVERIFY(wheelNotchOver(box, true));
        QTest::qWait(500);
        QCOMPARE(box->currentText(), QStringLiteral("S-61 (97x42)"));
        QCOMPARE(height->value(), 55);
        QVERIFY(!box->hasFocus());

        // With the focus in the box the same notch picks the next template.
        box->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return box->hasFocus(); }, kWait));
        QVERIFY(wheelNotchOver(box, true));
        QVERIFY2(QTest::qWaitFor([&] { return box->currentText() == QLatin1String("A4 3x8"); }, kWait),
                 qPrintable(box->currentText()));
        QCOMPARE(height->value(), 37);
        closeByUser(window.get());
    }
};

int main(int argc, char **argv)
{
    // The data folder is the test's own, set before the application object reads it.
    QTemporaryDir home;
    const QString dataHome = home.path() + QStringLiteral("/data");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    QDir::setCurrent(home.path());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Karvelo"));
    karvelo::ensureTahoma();
    karvelo::setDlgScreenDpi(karvelo::kDlgDesignDpi);
    DesktopTest test(dataHome);
    return QTest::qExec(&test, argc, argv);
}

#include "test_desktop.moc"
