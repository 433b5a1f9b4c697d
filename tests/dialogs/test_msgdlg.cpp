/*
 * Tests the program's own message window: how its size follows the text, where the label and the
 * button row sit, which title, icon and buttons a kind and a mode pick, which keys answer it, and
 * that off the design resolution a standard QMessageBox is shown instead. Some tests build a TDlg,
 * call setMessage and measure it directly; others open it modally through ShowDlg or ConfirmDlg
 * and use onModal to look inside and close it. The pixel tests grab the open window and use
 * inkBands to find the rows that hold text. initTestCase and cleanup set the design DPI, so every
 * test starts from the designed layout, including after the one that changes it.
 */
#include "dialogs/MessageLabel.h"
#include "dialogs/TDlg.h"
#include "dialogs/siMsgDlg.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

using namespace karvelo;

// Lets DlgKind be a data column, read back with QFETCH.
Q_DECLARE_METATYPE(karvelo::DlgKind)

namespace {

// Client size without the frame that a message of at most 24 units keeps.
constexpr QSize kDesignedSize(194, 97);
// A grown window's outer size is the label's size plus this, e.g. a 250 x 30 label gives a 340 x
// 140 window, frame included.
constexpr QSize kTextAllowance(90, 110);

// Looked up by object name; the tests dereference the result without a null check.
QLabel *label(QWidget *dlg)
{
    return dlg->findChild<QLabel *>(QStringLiteral("lblTekst"));
}

QWidget *panel(QWidget *dlg)
{
    // The row that holds the buttons.
    return dlg->findChild<QWidget *>(QStringLiteral("Panel"));
}

// The window's size with its frame, as the sizing rules count it.
QSize outerSize(QWidget *dlg)
{
    // A dialog that was never shown has no native window, so its frame counts as zero and the
    // outer size is the client size.
    const QMargins frame = dlg->windowHandle() ? dlg->windowHandle()->frameMargins() : QMargins();
    return dlg->size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

QSize screenLimit()
{
    // The largest outer size a message may take, e.g. a 1920 x 1080 virtual screen gives 1870 x
    // 1030.
    return QGuiApplication::primaryScreen()->virtualGeometry().size() - QSize(50, 50);
}

// Runs `act` on the modal window as soon as it is open. If the window is still open after
// `act`, it is closed and `leftOpen` is set, so a key that fails to end it fails the test
// instead of hanging it.
void onModal(const std::function<void(QWidget *)> &act, bool *leftOpen)
{
    // The zero-delay timer fires only once an event loop runs, which is the modal loop of the
    // ShowDlg or ConfirmDlg called after onModal; that call blocks until the window ends. If no
    // modal window is open when it fires, `act` never runs.
    QTimer::singleShot(0, [act, leftOpen] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // Waits until the window is active, so that key clicks sent by `act` reach it.
        QVERIFY(QTest::qWaitForWindowActive(modal));
        // A failed check inside `act` returns from it early; the window left open is then closed
        // below and reported through leftOpen.
        act(modal);
        *leftOpen = modal->isVisible();
        if (*leftOpen)
            static_cast<QDialog *>(modal)->done(QDialog::Rejected);
    });
}

// The runs of rows that hold dark (text) pixels within `area` of a window image.
QList<QPair<int, int>> inkBands(const QImage &image, const QRect &area)
{
    QList<QPair<int, int>> bands;
    // Rows are scanned top to bottom; consecutive ink rows merge into one band, e.g. ink in rows
    // 20-31 and 36-47 gives {20,31} and {36,47}.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool ink = false;
        // The scan of a row stops at its first pixel darker than grey 200.
        for (int x = area.left(); x <= area.right() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 200;
        if (!ink)
            continue;
        if (!bands.isEmpty() && bands.last().second == y - 1)
            bands.last().second = y;
        else
            bands.append({y, y});
    }
    return bands;
}

// The message as the user sees it: the open window's image, from the text's left edge to
// the window's right edge and down to the button row.
QImage shownMessage(const QString &text, QRect *textArea)
{
    QImage image;
    bool leftOpen = false;
    onModal(
        [&](QWidget *dlg) {
            // grab renders the widget's client area only, so the image's coordinates match the
            // dialog's own.
            image = dlg->grab().toImage();
            *textArea = QRect(QPoint(50, 0), QPoint(dlg->width() - 1, panel(dlg)->y() - 1));
            QTest::keyClick(dlg, Qt::Key_Escape);
        },
        &leftOpen);
    // Blocks until the callback above has grabbed the window and closed it with Escape, so `image`
    // is filled when it returns.
    ShowDlg(text, dkInformation, true);
    return image;
}

} // namespace

class TestMsgDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void sizeFollowsTextLength_data();
    void sizeFollowsTextLength();
    void threeLinesKeepButtonsAtBottomCentre();
    void sizeStaysWithinLimits_data();
    void sizeStaysWithinLimits();
    void longLinesStayNarrow_data();
    void longLinesStayNarrow();
    void capitalCaronsShow_data();
    void capitalCaronsShow();
    void caronsKeepClearOfLineAbove();
    void kindPicksTitleAndIcon_data();
    void kindPicksTitleAndIcon();
    void keysAnswer_data();
    void keysAnswer();
    void standardBoxOffDesignResolution_data();
    void standardBoxOffDesignResolution();
};

// Registers the designed face when it is found; without the file the tests run with whatever face
// Qt falls back to.
void TestMsgDlg::initTestCase()
{
    // The window's designed face; the program registers it the same way.
    const QString tahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (QFile::exists(tahoma))
        QFontDatabase::addApplicationFont(tahoma);
    // At the design DPI ShowDlg shows the program's own window, which most tests measure.
    setDlgScreenDpi(kDlgDesignDpi);
}

void TestMsgDlg::cleanup()
{
    // Undoes the 120 DPI set by standardBoxOffDesignResolution, so later tests see the program's
    // own window again.
    setDlgScreenDpi(kDlgDesignDpi);
}

void TestMsgDlg::sizeFollowsTextLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("grows");

    // The boundary: 24 units keeps the designed size, 25 grows it.
    QTest::newRow("24 units") << QString(24, QLatin1Char('x')) << false;
    QTest::newRow("25 units") << QString(25, QLatin1Char('x')) << true;
    // CR and LF count as units: two short lines of 24 units in all keep the designed size.
    QTest::newRow("24 units, two lines") << QStringLiteral("Shranjeno.\r\nNaprej 12345") << false;
    // Each letter with a caron counts as one unit: 25 in all, so the window grows.
    QTest::newRow("25 units, diacritics") << QStringLiteral("Šifra čžš ni veljavna ČŽŠ") << true;
}

void TestMsgDlg::sizeFollowsTextLength()
{
    QFETCH(QString, text);
    QFETCH(bool, grows);

    TDlg dlg(true);
    dlg.setMessage(text, dkInformation);
    QLabel *lbl = label(&dlg);

    // The label keeps its corner whatever the text's length.
    QCOMPARE(lbl->pos(), QPoint(55, 20));
    // The label is at least as wide as the text up to its first CR LF.
    QVERIFY(lbl->width() >= lbl->fontMetrics().horizontalAdvance(text.section(QLatin1String("\r\n"), 0, 0)));
    if (grows) {
        // A grown window is fitted to the label and its text is set left.
        QCOMPARE(outerSize(&dlg), lbl->size() + kTextAllowance);
        QCOMPARE(lbl->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    } else {
        // A short message keeps the designed layout: with the row at 15 px and 162 px wide, the
        // right gap is 194 - 177 = 17 px.
        QCOMPARE(dlg.size(), kDesignedSize);
        QCOMPARE(lbl->width(), 136);
        QCOMPARE(lbl->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(panel(&dlg)->geometry(), QRect(15, 60, 162, 27));
    }
}

void TestMsgDlg::threeLinesKeepButtonsAtBottomCentre()
{
    TDlg dlg(false);
    dlg.setMessage(QStringLiteral("Predloga že obstaja.\r\nAli jo želite\r\nprepisati?"), dkConfirmation);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));

    TDlg oneLine(false);
    oneLine.setMessage(QStringLiteral("Predloga že obstaja."), dkConfirmation);
    // The height of one line, from a one-line message that is sized but never shown.
    const int line = label(&oneLine)->height();

    QLabel *lbl = label(&dlg);
    // Three lines: more than two line heights and at most three.
    QVERIFY2(lbl->height() > 2 * line && lbl->height() <= 3 * line, qPrintable(QString::number(lbl->height())));
    QCOMPARE(outerSize(&dlg).height(), lbl->height() + 110);

    QWidget *buttons = panel(&dlg);
    // The button row ends 10 px above the window's bottom edge.
    QCOMPARE(buttons->geometry().bottom() + 1, dlg.height() - 10);
    // As designed (15 px left, 17 px right), the row sits in the middle whatever the width.
    const int leftGap = buttons->x();
    const int rightGap = dlg.width() - buttons->geometry().right() - 1;
    // Up to 2 px of difference is allowed, the designed 15 against 17.
    QVERIFY2(qAbs(leftGap - rightGap) <= 2, qPrintable(QStringLiteral("%1 / %2").arg(leftGap).arg(rightGap)));
    for (const char *name : {"sbDa", "sbNe"}) {
        auto *button = dlg.findChild<QPushButton *>(QLatin1String(name));
        QVERIFY(button->isVisible());
        // The button's bottom-right corner lies inside the window, so no button is cut off.
        QVERIFY(dlg.rect().contains(button->mapTo(&dlg, button->rect().bottomRight())));
    }
}

void TestMsgDlg::sizeStaysWithinLimits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("expected"); // -1: the label's size plus the allowance

    const QSize limit = screenLimit();
    // 25 units make the window grow, but the narrow 'i' keeps label + 90 below the minimum width
    // of 200, so the width is 200.
    QTest::newRow("narrow text, minimum width") << QString(25, QLatin1Char('i')) << QSize(200, -1);
    // A line wider than the text may grow wraps (see longLinesStayNarrow).
    QTest::newRow("line wider than the text may grow") << QString(400, QLatin1Char('W')) << QSize(-1, -1);
    // Eighty short lines are taller than the screen allows: the height stops at the screen limit,
    // and the narrow lines leave the width at 200.
    QTest::newRow("more lines than fit") << QStringList(80, QStringLiteral("vrstica")).join(QLatin1String("\r\n"))
                                         << QSize(200, limit.height());
}

void TestMsgDlg::sizeStaysWithinLimits()
{
    QFETCH(QString, text);
    QFETCH(QSize, expected);

    TDlg dlg(true);
    dlg.setMessage(text, dkError);
    // The size the window would take from its label alone.
    const QSize fitted = label(&dlg)->size() + kTextAllowance;

    const QSize outer = outerSize(&dlg);
    QCOMPARE(outer.width(), expected.width() < 0 ? fitted.width() : expected.width());
    QCOMPARE(outer.height(), expected.height() < 0 ? fitted.height() : expected.height());
}

// A server's reply of thousands of characters in one line: the window stays within the
// screen and about as wide as a long sentence, and the text wraps inside it, between
// words where it has blanks and within the word where it has none. What the screen has
// no room for is cut, and the last line shown ends with "…".
void TestMsgDlg::longLinesStayNarrow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("joint"); // what a line break of the text stands for
    QTest::addColumn<bool>("mustCut");

    QString words;
    // Appends "napakaN " until the text holds at least 5,000 characters; the chop drops the
    // trailing blank.
    for (int i = 0; words.size() < 5000; ++i)
        words += QStringLiteral("napaka%1 ").arg(i);
    words.chop(1);
    // Twenty characters repeated 250 times give 5,000 characters without a blank, so wrapping must
    // break inside the word.
    QTest::newRow("5,000-character word") << QStringLiteral("0123456789abcdefghij").repeated(250) << "" << false;
    QTest::newRow("5,000 characters of words") << words << " " << false;
    // Ten times longer, too much for the screen: the text must be cut.
    QTest::newRow("50,000-character word") << QStringLiteral("0123456789abcdefghij").repeated(2500) << "" << true;
}

void TestMsgDlg::longLinesStayNarrow()
{
    QFETCH(QString, text);
    QFETCH(QString, joint);
    QFETCH(bool, mustCut);

    TDlg dlg(true);
    dlg.setMessage(text, dkError);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));

    const QSize outer = outerSize(&dlg);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // No wider than the available screen area and no wider than 640 px.
    QVERIFY2(outer.width() <= available.width() && outer.width() <= 640,
             qPrintable(QStringLiteral("%1 px wide").arg(outer.width())));
    QVERIFY(outer.height() <= available.height());

    auto *lbl = dlg.findChild<MessageLabel *>(QStringLiteral("lblTekst"));
    QVERIFY(lbl);
    QVERIFY(lbl->geometry().right() < dlg.width());
    QVERIFY(lbl->geometry().bottom() < panel(&dlg)->y());
    // The lines the label actually draws; each must fit its width.
    const QStringList lines = lbl->shownLines();
    for (const QString &line : lines)
        QVERIFY2(lbl->fontMetrics().horizontalAdvance(line) <= lbl->width(), qPrintable(line));

    // Rows of the word are joined with nothing and rows of words with the blank the wrap took
    // away, so an uncut text comes back whole.
    QString shown = lines.join(joint);
    if (shown.endsWith(QStringLiteral("…"))) {
        shown.chop(1);
        // A cut text shows a prefix of the message longer than 1,000 characters before its "…".
        QVERIFY(text.startsWith(shown));
        QVERIFY(shown.size() > 1000);
    } else {
        // Reaching this branch means nothing was cut, which the 50,000-character row does not
        // allow.
        QVERIFY(!mustCut);
        QCOMPARE(shown, text);
    }
}

void TestMsgDlg::capitalCaronsShow_data()
{
    QTest::addColumn<QString>("withCarons");
    QTest::addColumn<QString>("without");

    QTest::newRow("short message") << QStringLiteral("Ščitnik ŽČŠ") << QStringLiteral("Scitnik ZCS");
    QTest::newRow("long message") << QStringLiteral("Ščitnik ŽČŠ ni bil shranjen.")
                                  << QStringLiteral("Scitnik ZCS ni bil shranjen.");
}

// Š, Č and Ž carry their carons above the capital: the text's topmost ink lies at least
// two rows above that of the same capitals without them.
void TestMsgDlg::capitalCaronsShow()
{
    QFETCH(QString, withCarons);
    QFETCH(QString, without);

    QRect area;
    // Both windows are measured over the same area, the one from the second call.
    const QImage accented = shownMessage(withCarons, &area);
    const auto accentedBands = inkBands(accented, area);
    const QImage plain = shownMessage(without, &area);
    const auto plainBands = inkBands(plain, area);
    // One line of text gives one band of ink rows in each image.
    QCOMPARE(accentedBands.size(), 1);
    QCOMPARE(plainBands.size(), 1);
    QVERIFY2(
        accentedBands[0].first <= plainBands[0].first - 2,
        qPrintable(
            QStringLiteral("top ink row %1, without carons %2").arg(accentedBands[0].first).arg(plainBands[0].first)));
    // The bottoms match, since the carons add ink above the capitals only.
    QCOMPARE(accentedBands[0].second, plainBands[0].second);
}

// Each line of a three-line message keeps its own rows: the carons of one line do not
// touch the descenders of the line above.
void TestMsgDlg::caronsKeepClearOfLineAbove()
{
    QRect area;
    const QImage image = shownMessage(QStringLiteral("Ščitnik gjpqy\r\nŽaklina ŠČŽ gjpqy\r\nČuk gjpqy"), &area);
    // Three bands only if a blank row separates each line's carons from the descenders of gjpqy
    // above it.
    QCOMPARE(inkBands(image, area).size(), 3);
}

// The kind picks the title and the icon, the mode the buttons; the program shows
// information and errors with OK only and asks its questions as confirmations.
void TestMsgDlg::kindPicksTitleAndIcon_data()
{
    QTest::addColumn<DlgKind>("kind");
    QTest::addColumn<bool>("okOnly");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QStringList>("buttons");

    const QStringList ok{QStringLiteral("sbOK")};
    const QStringList yesNo{QStringLiteral("sbDa"), QStringLiteral("sbNe")};
    QTest::newRow("warning") << dkWarning << true << QStringLiteral("Opozorilo") << QStringLiteral("imgWarning") << ok;
    QTest::newRow("error") << dkError << true << QStringLiteral("Napaka") << QStringLiteral("imgError") << ok;
    QTest::newRow("information") << dkInformation << true << QStringLiteral("Informacija")
                                 << QStringLiteral("imgInformation") << ok;
    QTest::newRow("confirmation") << dkConfirmation << false << QStringLiteral("Potrditev")
                                  << QStringLiteral("imgConfirmation") << yesNo;
    QTest::newRow("warning, question") << dkWarning << false << QStringLiteral("Opozorilo")
                                       << QStringLiteral("imgWarning") << yesNo;
    QTest::newRow("confirmation, OK only")
        << dkConfirmation << true << QStringLiteral("Potrditev") << QStringLiteral("imgConfirmation") << ok;
}

void TestMsgDlg::kindPicksTitleAndIcon()
{
    QFETCH(DlgKind, kind);
    QFETCH(bool, okOnly);
    QFETCH(QString, title);
    QFETCH(QString, image);
    QFETCH(QStringList, buttons);

    QString shownTitle;
    QStringList shownImages;
    QStringList shownButtons;
    bool leftOpen = false;
    onModal(
        [&](QWidget *dlg) {
            shownTitle = dlg->windowTitle();
            // Each of the four icons exists, has a pixmap and has the same place; only the visible
            // ones are recorded, which must be exactly the kind's own.
            for (const char *name : {"imgWarning", "imgError", "imgInformation", "imgConfirmation"}) {
                auto *img = dlg->findChild<QLabel *>(QLatin1String(name));
                if (img->isVisible())
                    shownImages << QLatin1String(name);
                QCOMPARE(img->geometry(), QRect(10, 10, 32, 32));
                QVERIFY(!img->pixmap().isNull());
            }
            for (const char *name : {"sbDa", "sbNe", "sbOK"})
                if (dlg->findChild<QPushButton *>(QLatin1String(name))->isVisible())
                    shownButtons << QLatin1String(name);
            QTest::keyClick(dlg, Qt::Key_Escape);
        },
        &leftOpen);
    ShowDlg(QStringLiteral("Sporočilo"), kind, okOnly);

    // False means Escape ended the window by itself.
    QVERIFY(!leftOpen);
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownImages, QStringList{image});
    QCOMPARE(shownButtons, buttons);
}

void TestMsgDlg::keysAnswer_data()
{
    QTest::addColumn<bool>("okOnly");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("focusAtOpen");
    QTest::addColumn<bool>("result");

    // A question opens with the focus on sbDa, so Enter answers yes.
    QTest::newRow("question, Enter") << false << QList<int>{Qt::Key_Return} << "sbDa" << true;
    QTest::newRow("question, keypad Enter") << false << QList<int>{Qt::Key_Enter} << "sbDa" << true;
    QTest::newRow("question, Escape") << false << QList<int>{Qt::Key_Escape} << "sbDa" << false;
    // Tab moves the focus to sbNe, so Enter then answers no.
    QTest::newRow("question, Tab to Ne, Enter") << false << QList<int>{Qt::Key_Tab, Qt::Key_Return} << "sbDa" << false;
    // A message with OK only gives false whichever key ends it.
    QTest::newRow("message, Enter") << true << QList<int>{Qt::Key_Return} << "sbOK" << false;
    QTest::newRow("message, Escape") << true << QList<int>{Qt::Key_Escape} << "sbOK" << false;
}

void TestMsgDlg::keysAnswer()
{
    QFETCH(bool, okOnly);
    QFETCH(QList<int>, keys);
    QFETCH(QString, focusAtOpen);
    QFETCH(bool, result);

    QString focused;
    QString title;
    bool leftOpen = false;
    onModal(
        [&](QWidget *dlg) {
            title = dlg->windowTitle();
            focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            for (int key : keys)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dlg, Qt::Key(key));
        },
        &leftOpen);

    const QString text = QStringLiteral("Ali želite izbrisati naslov?");
    // OK-only rows go through ShowDlg, the questions through ConfirmDlg.
    const bool answer = okOnly ? ShowDlg(text, dkInformation, true) : ConfirmDlg(text);

    QVERIFY2(!leftOpen, "the keys did not end the dialog");
    QCOMPARE(focused, focusAtOpen);
    QCOMPARE(title, okOnly ? QStringLiteral("Informacija") : QStringLiteral("Potrditev"));
    QCOMPARE(answer, result);
}

// Off the design resolution the standard box shows the kind's icon and the mode's buttons.
void TestMsgDlg::standardBoxOffDesignResolution_data()
{
    QTest::addColumn<DlgKind>("kind");
    QTest::addColumn<bool>("okOnly");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("press");
    QTest::addColumn<bool>("result");

    // The button flags are compared as a single int value.
    const int yesNo = int(QMessageBox::Yes | QMessageBox::No);
    QTest::newRow("question, Yes") << dkConfirmation << false << int(QMessageBox::Question) << yesNo
                                   << int(QMessageBox::Yes) << true;
    QTest::newRow("question, No") << dkConfirmation << false << int(QMessageBox::Question) << yesNo
                                  << int(QMessageBox::No) << false;
    QTest::newRow("message, OK") << dkError << true << int(QMessageBox::Critical) << int(QMessageBox::Ok)
                                 << int(QMessageBox::Ok) << false;
    QTest::newRow("information, OK") << dkInformation << true << int(QMessageBox::Information) << int(QMessageBox::Ok)
                                     << int(QMessageBox::Ok) << false;
    QTest::newRow("warning, OK") << dkWarning << true << int(QMessageBox::Warning) << int(QMessageBox::Ok)
                                 << int(QMessageBox::Ok) << false;
}

void TestMsgDlg::standardBoxOffDesignResolution()
{
    QFETCH(DlgKind, kind);
    QFETCH(bool, okOnly);
    QFETCH(int, icon);
    QFETCH(int, buttons);
    QFETCH(int, press);
    QFETCH(bool, result);

    // Any DPI other than the design value makes ShowDlg show the standard box; cleanup restores
    // the design value.
    setDlgScreenDpi(120);
    bool standard = false;
    int shownIcon = -1;
    int shownButtons = 0;
    bool leftOpen = false;
    onModal(
        [&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            standard = box != nullptr;
            if (!box)
                return;
            shownIcon = int(box->icon());
            shownButtons = int(box->standardButtons());
            // Clicking the standard button ends the box; its answer is what ShowDlg returns.
            box->button(QMessageBox::StandardButton(press))->click();
        },
        &leftOpen);

    const bool answer = ShowDlg(QStringLiteral("Ali želite končati?"), kind, okOnly);

    QVERIFY2(standard, "the program's own window was shown instead of the standard box");
    QVERIFY(!leftOpen);
    QCOMPARE(shownIcon, icon);
    QCOMPARE(shownButtons, buttons);
    QCOMPARE(answer, result);
}

// QTEST_MAIN supplies main() and the application object the widgets need.
QTEST_MAIN(TestMsgDlg)
#include "test_msgdlg.moc"
