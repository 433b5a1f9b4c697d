#include "support/PreviewFixture.h"
#include "support/ErrorBoxes.h"
#include "support/Messages.h"
#include "support/SystemPrintDialog.h"

#include "sheet/ui/PreviewPageView.h"
#include "sheet/ui/PrintPreview.h"
#include "sheet/ui/PrintPreviewWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QPointer>
#include <QPrintDialog>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace karvelo;
using namespace karvelo::test;

class TestPreviewWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TqrKarvelo> m_report;
    QPointer<PrintPreviewWindow> m_window;

    // Opens the preview of the two-page job, or of a longer one with 12 more labels for
    // every page beyond the second.
    PrintPreviewWindow *openWindow(int pages = 2)
    {
        m_report = twoPageReport();
        for (int i = 0; i < 12 * (pages - 2); ++i)
            m_report->mem().appendText(LabelText);
        m_window = new PrintPreviewWindow(*m_report, {});
        m_window->show();
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window))
            qWarning("preview window did not become active");
        m_window->generatePages();
        return m_window;
    }
    QString panel(const char *name) const { return m_window->findChild<QLabel *>(QLatin1String(name))->text(); }
    QToolButton *button(const char *name) const { return m_window->findChild<QToolButton *>(QLatin1String(name)); }

private slots:
    void cleanup()
    {
        delete m_window.data();
        m_report.reset();
    }

    void layoutAndCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("fit page") << "sbSkrci"
                                  << "Skrči v okno";
        QTest::newRow("fit width") << "sbSirina"
                                   << "Prilagodi širino";
        QTest::newRow("natural") << "sbNaravna"
                                 << "100%";
        QTest::newRow("first") << "sbPrva"
                               << "Prva stran";
        QTest::newRow("previous") << "sbPrejsnja"
                                  << "Prejšnja stran";
        QTest::newRow("next") << "sbNaslednja"
                              << "Naslednja stran";
        QTest::newRow("last") << "sbZadnja"
                              << "Zadnja stran";
        QTest::newRow("setup") << "sbNastavi"
                               << "Nastavi tiskalnik";
        QTest::newRow("print") << "sbTiskaj"
                               << "TISKAJ!";
        QTest::newRow("close") << "sbZapri"
                               << "Zapri";
    }
    void layoutAndCaptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        openWindow();
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Predogled tiska Karvelo"));
        QCOMPARE(m_window->size(), QSize(884, 776));
        QVERIFY(!m_window->isModal());
        QVERIFY(!(m_window->windowFlags() & Qt::WindowStaysOnTopHint));
        QToolButton *b = button(name.toLatin1().constData());
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->size(), QSize(83, 52));
        QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        // The caption is shown whole, not cut short.
        QVERIFY(QFontMetrics(b->font()).horizontalAdvance(caption) < b->width() - 4);
        QVERIFY(!b->icon().isNull());
        // The two print buttons sit on the second row, everything else on the first.
        const bool secondRow = name == QLatin1String("sbTiskaj") || name == QLatin1String("sbZapri");
        QCOMPARE(b->y() > button("sbSkrci")->y(), secondRow);
    }

    // Page numbers of a long job are written as the program writes counts, with the
    // thousands dot.
    void pagePanelWritesThousands()
    {
        openWindow(1001);
        QCOMPARE(panel("pagePanel"), QStringLiteral("Stran 1 od 1.001"));
        button("sbZadnja")->click();
        QCOMPARE(panel("pagePanel"), QStringLiteral("Stran 1.001 od 1.001"));
    }

    void statusPanelsAfterOpening()
    {
        openWindow();
        QCOMPARE(panel("progressPanel"), QStringLiteral("100%"));
        QCOMPARE(panel("pagePanel"), QStringLiteral("Stran 1 od 2"));
        QCOMPARE(panel("zoomPanel"), QStringLiteral("Povečava: %1%").arg(m_window->zoomPercent()));
        QCOMPARE(panel("titlePanel"), QStringLiteral("Karvelo"));
        const QList<int> widths{60, 120, 120, 50};
        const char *names[] = {"progressPanel", "pagePanel", "zoomPanel", "titlePanel"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(m_window->findChild<QLabel *>(QLatin1String(names[i]))->width(), widths[i]);
        QVERIFY(m_window->findChild<QLabel *>(QStringLiteral("progressPanel"))->alignment() & Qt::AlignRight);
        // The whole page fits the page area at opening.
        const QSize image = m_window->pageView()->pageImage().size();
        const QSize area = m_window->pageView()->viewport()->size();
        QVERIFY2(image.width() <= area.width() && image.height() <= area.height(),
                 qPrintable(QStringLiteral("page %1x%2 in area %3x%4")
                                .arg(image.width())
                                .arg(image.height())
                                .arg(area.width())
                                .arg(area.height())));
        QCOMPARE(m_window->pageCount(), 2);

        // Labels and paper agree at this zoom: the last row's outline ends 273 mm down.
        const QImage page = m_window->pageView()->pageImage();
        const double pxPerMm = page.width() / 210.0;
        const auto column = inkBounds(page, QRect(int(50 * pxPerMm), 0, 1, page.height()));
        QVERIFY(column);
        QVERIFY2(qAbs(column->bottom() + 1 - 273 * pxPerMm) <= 1.0,
                 qPrintable(QStringLiteral("%1 vs %2").arg(column->bottom() + 1).arg(273 * pxPerMm)));
    }

    // The progress panel starts at "0%" and moves on in steps of at least 5 percent.
    void progressPanelSteps()
    {
        m_report = twoPageReport();
        for (int i = 0; i < 12 * 40; ++i) // 41 pages: steps of about 2.4 percent
            m_report->mem().appendText(LabelText);
        m_window = new PrintPreviewWindow(*m_report, {});
        QLabel *progress = m_window->findChild<QLabel *>(QStringLiteral("progressPanel"));
        QCOMPARE(progress->text(), QStringLiteral("0%"));
        QStringList shown;
        QTimer poll;
        // Collect every value the panel shows while the pages are generated.
        poll.callOnTimeout(this, [&] {
            if (shown.isEmpty() || shown.last() != progress->text())
                shown << progress->text();
        });
        poll.start(0);
        m_window->show();
        m_window->generatePages();
        poll.stop();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(progress->text(), QStringLiteral("100%"));
        int previous = 0;
        for (const QString &text : shown) {
            const int percent = text.chopped(1).toInt();
            QVERIFY2(percent == previous || percent - previous >= 5 || percent == 100, qPrintable(shown.join(u' ')));
            previous = percent;
        }
    }

    // Keys on the preview window, on a job of two or three pages, at the whole-page view
    // or at "100%" where the page is taller than the area and Up and Down scroll first.
    // Where the shown page stands: "top", "bottom", or "within" (scrolled, neither end).
    void navigation_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("zoom"); // the zoom button pressed first; empty: as opened
        QTest::addColumn<int>("startPage");
        QTest::addColumn<QString>("startAt");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expectedPage");
        QTest::addColumn<QString>("expectedAt");
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("Page Down") << 2 << "" << 1 << "top" << int(Qt::Key_PageDown) << 0 << 2 << "top";
        QTest::newRow("Page Up") << 2 << "" << 2 << "top" << int(Qt::Key_PageUp) << 0 << 1 << "top";
        QTest::newRow("Page Up on page 1") << 2 << "" << 1 << "top" << int(Qt::Key_PageUp) << 0 << 1 << "top";
        QTest::newRow("Ctrl+Page Down") << 2 << "" << 1 << "top" << int(Qt::Key_PageDown) << ctrl << 2 << "top";
        QTest::newRow("Ctrl+Page Up") << 2 << "" << 2 << "top" << int(Qt::Key_PageUp) << ctrl << 1 << "top";
        QTest::newRow("End") << 2 << "" << 1 << "top" << int(Qt::Key_End) << 0 << 2 << "top";
        QTest::newRow("Home") << 2 << "" << 2 << "top" << int(Qt::Key_Home) << 0 << 1 << "top";
        // The whole page fits at opening, so Up and Down are at the ends at once.
        QTest::newRow("Down at the bottom") << 2 << "" << 1 << "top" << int(Qt::Key_Down) << 0 << 2 << "top";
        QTest::newRow("Up at the top") << 2 << "" << 2 << "top" << int(Qt::Key_Up) << 0 << 1 << "top";
        QTest::newRow("Down on the last page") << 2 << "" << 2 << "top" << int(Qt::Key_Down) << 0 << 2 << "top";
        // With three pages, one page on and the first or last page differ.
        QTest::newRow("3 pages, Page Down") << 3 << "" << 1 << "top" << int(Qt::Key_PageDown) << 0 << 2 << "top";
        QTest::newRow("3 pages, Page Up") << 3 << "" << 3 << "top" << int(Qt::Key_PageUp) << 0 << 2 << "top";
        QTest::newRow("3 pages, Ctrl+Page Down")
            << 3 << "" << 1 << "top" << int(Qt::Key_PageDown) << ctrl << 3 << "top";
        QTest::newRow("3 pages, Ctrl+Page Up") << 3 << "" << 3 << "top" << int(Qt::Key_PageUp) << ctrl << 1 << "top";
        QTest::newRow("3 pages, End") << 3 << "" << 1 << "top" << int(Qt::Key_End) << 0 << 3 << "top";
        QTest::newRow("3 pages, Home") << 3 << "" << 3 << "top" << int(Qt::Key_Home) << 0 << 1 << "top";
        QTest::newRow("3 pages, Down at the bottom") << 3 << "" << 2 << "top" << int(Qt::Key_Down) << 0 << 3 << "top";
        QTest::newRow("3 pages, Up at the top") << 3 << "" << 2 << "top" << int(Qt::Key_Up) << 0 << 1 << "top";
        // At its natural size the page scrolls before the next or previous one is shown.
        QTest::newRow("100%, Down scrolls")
            << 3 << "sbNaravna" << 2 << "top" << int(Qt::Key_Down) << 0 << 2 << "within";
        QTest::newRow("100%, Up scrolls") << 3 << "sbNaravna" << 2 << "bottom" << int(Qt::Key_Up) << 0 << 2 << "within";
        QTest::newRow("100%, Down at the bottom")
            << 3 << "sbNaravna" << 2 << "bottom" << int(Qt::Key_Down) << 0 << 3 << "top";
        QTest::newRow("100%, Up at the top") << 3 << "sbNaravna" << 2 << "top" << int(Qt::Key_Up) << 0 << 1 << "bottom";
        QTest::newRow("100%, Down on the last page's bottom")
            << 3 << "sbNaravna" << 3 << "bottom" << int(Qt::Key_Down) << 0 << 3 << "bottom";
        QTest::newRow("100%, Up on the first page's top")
            << 3 << "sbNaravna" << 1 << "top" << int(Qt::Key_Up) << 0 << 1 << "top";
    }
    void navigation()
    {
        QFETCH(int, pages);
        QFETCH(QString, zoom);
        QFETCH(int, startPage);
        QFETCH(QString, startAt);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, expectedPage);
        QFETCH(QString, expectedAt);
        openWindow(pages);
        while (m_window->currentPage() < startPage)
            button("sbNaslednja")->click();
        QCOMPARE(m_window->currentPage(), startPage);
        QScrollBar *bar = m_window->pageView()->verticalScrollBar();
        if (!zoom.isEmpty()) {
            button(zoom.toLatin1().constData())->click();
            QTRY_VERIFY(bar->isVisible());
        }
        if (startAt == QLatin1String("bottom"))
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
        const auto at = [bar] {
            if (bar->value() == bar->minimum())
                return QStringLiteral("top");
            return bar->value() == bar->maximum() ? QStringLiteral("bottom") : QStringLiteral("within");
        };
        QCOMPARE(at(), startAt);

        QTest::keyClick(m_window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_window->currentPage(), expectedPage);
        QCOMPARE(panel("pagePanel"), QStringLiteral("Stran %1 od %2").arg(expectedPage).arg(pages));
        QCOMPARE(at(), expectedAt);
    }

    // "Naslednja stran" shows page 2, which holds the 13th label alone, at the first
    // position; page 1 is full.
    void buttonsShowTheirPages()
    {
        openWindow();
        const auto labelsOnShownPage = [this] {
            const QImage image = m_window->pageView()->pageImage();
            // Count the rows of the second column that hold ink: 6 on a full page.
            const double pxPerMm = image.width() / 210.0;
            int filled = 0;
            for (int row = 0; row < 6; ++row) {
                const QRect box(int((105 + 2) * pxPerMm), int((21 + 42 * row + 2) * pxPerMm), int(20 * pxPerMm),
                                int(5 * pxPerMm));
                filled += inkBounds(image, box).has_value();
            }
            return filled;
        };
        QCOMPARE(labelsOnShownPage(), 6);
        button("sbNaslednja")->click();
        QCOMPARE(m_window->currentPage(), 2);
        QCOMPARE(panel("pagePanel"), QStringLiteral("Stran 2 od 2"));
        QCOMPARE(labelsOnShownPage(), 0);
        button("sbNaslednja")->click();
        QCOMPARE(m_window->currentPage(), 2);
        button("sbPrva")->click();
        QCOMPARE(m_window->currentPage(), 1);
        button("sbZadnja")->click();
        QCOMPARE(m_window->currentPage(), 2);
        button("sbPrejsnja")->click();
        QCOMPARE(m_window->currentPage(), 1);
    }

    // Each zoom button's step and what the zoom panel says after it. The panel's form
    // tells what happened last: a zoom button, a page change or a resized window; the
    // scroll bars that a zoom button makes appear or disappear do not resize the window.
    void zoomButtonsAndPanel()
    {
        openWindow();
        PreviewPageView *view = m_window->pageView();
        QScrollBar *bar = view->verticalScrollBar();
        const int fitPage = m_window->zoomPercent();
        QVERIFY(button("sbSkrci")->isChecked());
        // The whole page fills the area's height, all but the grey border around it.
        QVERIFY(!bar->isVisible());
        QVERIFY2(view->viewport()->height() - view->pageImage().height() <= 40,
                 qPrintable(QStringLiteral("page %1 px high in an area of %2 px")
                                .arg(view->pageImage().height())
                                .arg(view->viewport()->height())));

        button("sbNaravna")->click();
        QTRY_VERIFY(bar->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(m_window->zoomPercent(), 100);
        QCOMPARE(panel("zoomPanel"), QStringLiteral("Povečava 100%"));
        QCOMPARE(view->pageImage().width(), qRound(210 / 25.4 * 96));
        QVERIFY(button("sbNaravna")->isChecked() && !button("sbSkrci")->isChecked());

        button("sbSkrci")->click();
        QTRY_VERIFY(!bar->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(m_window->zoomPercent(), fitPage);
        QCOMPARE(panel("zoomPanel"), QStringLiteral("Povečava %1%").arg(fitPage));

        button("sbSirina")->click();
        QTRY_VERIFY(bar->isVisible());
        QCoreApplication::processEvents();
        const int fitWidth = m_window->zoomPercent();
        QVERIFY(fitWidth > fitPage);
        QCOMPARE(panel("zoomPanel"), QStringLiteral("Povečava %1%").arg(fitWidth));
        QVERIFY(button("sbSirina")->isChecked() && !button("sbSkrci")->isChecked());
        // The page's width fills the area beside the scroll bar, all but the grey border.
        const int widthLeft = view->viewport()->width() - view->pageImage().width();
        QVERIFY2(widthLeft >= 0 && widthLeft <= 40,
                 qPrintable(QStringLiteral("page %1 px wide in an area of %2 px")
                                .arg(view->pageImage().width())
                                .arg(view->viewport()->width())));

        // A page change reports the zoom with a colon again.
        button("sbNaslednja")->click();
        QCOMPARE(panel("zoomPanel"), QStringLiteral("Povečava: %1%").arg(fitWidth));

        // A resized window refits the page and shows a blank before the zoom.
        m_window->resize(600, 500);
        QTRY_VERIFY(m_window->zoomPercent() < fitWidth);
        QCOMPARE(panel("zoomPanel"), QStringLiteral(" %1%").arg(m_window->zoomPercent()));

        button("sbSkrci")->click();
        QCoreApplication::processEvents();
        QCOMPARE(panel("zoomPanel"), QStringLiteral("Povečava %1%").arg(m_window->zoomPercent()));
        QVERIFY(m_window->zoomPercent() < fitPage);
    }

    void closeButtons_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Esc") << true;
        QTest::newRow("Zapri") << false;
    }
    void closeButtons()
    {
        QFETCH(bool, byEscape);
        openWindow();
        if (byEscape)
            QTest::keyClick(m_window->pageView(), Qt::Key_Escape);
        else
            button("sbZapri")->click();
        // Closing destroys the window.
        QTRY_VERIFY(m_window.isNull());
    }

    // Esc, "Zapri" and the window's close button are refused while pages are generated
    // or printed; the window closes normally afterwards.
    void closeRefusedWhileBusy_data()
    {
        QTest::addColumn<bool>("printing");
        QTest::newRow("generating") << false;
        QTest::newRow("printing") << true;
    }
    void closeRefusedWhileBusy()
    {
        QFETCH(bool, printing);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
        m_report = twoPageReport();
        m_window = new PrintPreviewWindow(*m_report, {});
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        if (printing) {
            m_window->generatePages();
            m_window->printer().setOutputFormat(QPrinter::PdfFormat);
            m_window->printer().setOutputFileName(pdf);
        }
        bool attempted = false;
        // Fires at the first moment the busy window lets events through.
        QTimer::singleShot(0, this, [&] {
            attempted = true;
            QVERIFY(m_window->isBusy());
            QTest::keyClick(m_window->pageView(), Qt::Key_Escape);
            button("sbZapri")->click();
            QVERIFY(!m_window->close());
        });
        QList<ShownMessage> messages;
        if (printing)
            messages = answeringMessages([&] { button("sbTiskaj")->click(); });
        else
            m_window->generatePages();
        QVERIFY(attempted);
        QCOMPARE(messages.size(), printing ? 1 : 0);
        QVERIFY(!m_window.isNull());
        QVERIFY(m_window->isVisible());
        QVERIFY(!m_window->isBusy());
        if (printing)
            QVERIFY(QFileInfo(pdf).size() > 0);
        QVERIFY(m_window->close());
        QTRY_VERIFY(m_window.isNull());
    }

    // Prepare and preview: the pages keep the outline they were generated with, the
    // report draws without it afterwards, and the call returns once the window closed.
    void prepareAndPreviewSwitchesOutlineOff()
    {
        auto report = twoPageReport();
        bool checked = false;
        whenPreviewWaits<PrintPreviewWindow>(this, [&](PrintPreviewWindow *window) {
            QVERIFY(!report->outline().any());
            // Redrawn at another zoom, the preview page still has its outline: the label
            // box's left edge at 10 mm is drawn.
            window->findChild<QToolButton *>(QStringLiteral("sbNaravna"))->click();
            const QImage page = window->pageView()->pageImage();
            const double pxPerMm = page.width() / 210.0;
            const QRect leftEdge(int(9.5 * pxPerMm), int(40 * pxPerMm), int(1.5 * pxPerMm), 2);
            QVERIFY(inkBounds(page, leftEdge).has_value());
            checked = true;
        });
        QVERIFY(report->outline().any());
        prepareAndPreview(*report, {}, nullptr);
        QVERIFY(checked);
        QVERIFY(!report->outline().any());
        QVERIFY(!findTopLevel<PrintPreviewWindow>());
    }

    // A second preview opened while the first one waits runs with its own report; ending
    // every wait (the main window closing) unwinds both, the inner one first.
    void nestedPreviewsEndWithCloseAll()
    {
        auto first = twoPageReport();
        auto second = twoPageReport();
        QStringList order;
        int open = 0;
        bool firstStillOpen = false;
        whenPreviewWaits<PrintPreviewWindow>(
            this,
            [&](PrintPreviewWindow *firstWindow) {
                QPointer<PrintPreviewWindow> firstAlive(firstWindow);
                QTimer::singleShot(50, this, [&] {
                    const QWidgetList windows = QApplication::topLevelWidgets();
                    open = int(std::count_if(windows.begin(), windows.end(), [](QWidget *w) {
                        return qobject_cast<PrintPreviewWindow *>(w) && w->isVisible();
                    }));
                    closeAllPreviews();
                });
                prepareAndPreview(*second, {}, nullptr);
                order << QStringLiteral("second");
                firstStillOpen = !firstAlive.isNull();
            },
            false);
        prepareAndPreview(*first, {}, nullptr);
        order << QStringLiteral("first");
        QCOMPARE(open, 2);
        QVERIFY(firstStillOpen); // the first wait ends only after the second one
        QCOMPARE(order, QStringList({"second", "first"}));
        QVERIFY(!first->outline().any() && !second->outline().any());
        QVERIFY(!findTopLevel<PrintPreviewWindow>());
    }

    // The printer setup keeps confirmed choices for every later print of this preview
    // and leaves everything as it was when cancelled.
    void printerSetup_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("expectedCopies");
        QTest::newRow("cancelled") << false << 1;
        QTest::newRow("confirmed with 3 copies") << true << 3;
    }
    void printerSetup()
    {
        KARVELO_SKIP_WITH_SYSTEM_PRINT_DIALOG();
        QFETCH(bool, confirm);
        QFETCH(int, expectedCopies);
        openWindow();
        const QString printerBefore = m_window->printer().printerName();
        bool answered = false;
        QStringList confirmCaptions;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // The dialog's own buttons, not those of its "Lastnosti" dialog.
            auto *buttons = dialog->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(buttons);
            for (QAbstractButton *choice : buttons->buttons())
                if (buttons->buttonRole(choice) == QDialogButtonBox::AcceptRole)
                    confirmCaptions << choice->text();
            QCOMPARE(dialog->minPage(), 1);
            QCOMPARE(dialog->maxPage(), 2);
            QSpinBox *copies = dialog->findChild<QSpinBox *>(QStringLiteral("copies"));
            QVERIFY(copies);
            copies->setValue(3);
            answered = true;
            confirm ? dialog->accept() : dialog->reject();
        });
        button("sbNastavi")->click();
        QVERIFY(answered);
        // The dialog only sets up the printing that "TISKAJ!" does later.
        QCOMPARE(confirmCaptions, QStringList{QStringLiteral("V redu")});
        QCOMPARE(m_window->printer().copyCount(), expectedCopies);
        QCOMPARE(m_window->printer().printerName(), printerBefore);
        QCOMPARE(m_window->pageCount(), 2);
        QVERIFY(m_window->isVisible());
    }

    // The choices of "Nastavi tiskalnik" reach what "TISKAJ!" prints: printed to a PDF
    // file, each page is counted by the labels that carry text. Portrait pages hold 12
    // and then 1 label; landscape pages (297 x 210 mm, 4 rows of two 138.5 mm columns)
    // hold 8 and then 5.
    void printerSetupReachesThePrint_data()
    {
        QTest::addColumn<int>("from"); // 0: all pages
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QList<int>>("labelsOnPrintedPages");
        QTest::newRow("page 2 only, 3 copies, landscape") << 2 << 2 << 3 << true << true << QList<int>{5, 5, 5};
        QTest::newRow("page 1 only, portrait") << 1 << 1 << 1 << true << false << QList<int>{12};
        QTest::newRow("all pages, 2 collated copies") << 0 << 0 << 2 << true << false << QList<int>{12, 1, 12, 1};
        QTest::newRow("all pages, 2 copies not collated") << 0 << 0 << 2 << false << false << QList<int>{12, 12, 1, 1};
        QTest::newRow("all pages, landscape") << 0 << 0 << 1 << true << true << QList<int>{8, 5};
    }
    void printerSetupReachesThePrint()
    {
        KARVELO_SKIP_WITH_SYSTEM_PRINT_DIALOG();
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(bool, landscape);
        QFETCH(QList<int>, labelsOnPrintedPages);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("setup.pdf"));
        openWindow();

        bool answered = false;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            const int toFile = printers->findText(QStringLiteral("Print to File (PDF)"));
            QVERIFY(toFile >= 0);
            printers->setCurrentIndex(toFile);
            dialog->findChild<QLineEdit *>(QStringLiteral("filename"))->setText(pdf);
            if (from > 0) {
                dialog->findChild<QRadioButton *>(QStringLiteral("printRange"))->click();
                dialog->findChild<QSpinBox *>(QStringLiteral("from"))->setValue(from);
                dialog->findChild<QSpinBox *>(QStringLiteral("to"))->setValue(to);
            }
            dialog->findChild<QSpinBox *>(QStringLiteral("copies"))->setValue(copies);
            dialog->findChild<QCheckBox *>(QStringLiteral("collate"))->setChecked(collate);
            if (landscape) {
                bool turned = false;
                QTimer::singleShot(0, this, [&] {
                    auto *properties = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                    QVERIFY(properties && properties != dialog);
                    properties->findChild<QRadioButton *>(QStringLiteral("landscape"))->click();
                    turned = true;
                    properties->accept();
                });
                dialog->findChild<QPushButton *>(QStringLiteral("properties"))->click();
                QVERIFY(turned);
            }
            answered = true;
            dialog->accept();
        });
        QTest::mouseClick(button("sbNastavi"), Qt::LeftButton);
        QVERIFY(answered);
        const QList<ShownMessage> messages = answeringMessages(
            [&] { QTest::mouseClick(button("sbTiskaj"), Qt::LeftButton); });
        QCOMPARE(messages.size(), 1);

        // Two pixels per millimetre.
        QProcess pdftoppm;
        pdftoppm.start(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QStringLiteral("50.8"), QStringLiteral("-gray"), pdf,
                        folder.filePath(QStringLiteral("page"))});
        QVERIFY(pdftoppm.waitForFinished(60000));
        QCOMPARE(pdftoppm.exitCode(), 0);
        QList<int> labels;
        for (int page = 1;; ++page) {
            const QImage image(folder.filePath(QStringLiteral("page-%1.pgm").arg(page)));
            if (image.isNull())
                break;
            const QSize paper = landscape ? QSize(297, 210) : QSize(210, 297);
            QVERIFY2(
                qAbs(image.width() - 2 * paper.width()) <= 1 && qAbs(image.height() - 2 * paper.height()) <= 1,
                qPrintable(QStringLiteral("page %1: %2 x %3 px").arg(page).arg(image.width()).arg(image.height())));
            const double columnWidth = landscape ? 138.5 : 95;
            const int rows = landscape ? 4 : 6;
            int withText = 0;
            for (int column = 0; column < 2; ++column)
                for (int row = 0; row < rows; ++row) {
                    const QRect text(qRound(2 * (10 + column * columnWidth + 2)), 2 * (21 + 42 * row + 2), 2 * 15,
                                     2 * 4);
                    withText += inkBounds(image, text).has_value();
                }
            labels << withText;
        }
        QCOMPARE(labels, labelsOnPrintedPages);
    }

    // A failing print shows the standard error box and the preview stays open.
    void printFailureShowsErrorBox()
    {
        openWindow();
        m_window->printer().setOutputFormat(QPrinter::PdfFormat);
        m_window->printer().setOutputFileName(QStringLiteral("/nonexistent-folder/x.pdf"));
        const QStringList shown = answeringErrorBoxes([&] { button("sbTiskaj")->click(); });
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().endsWith(u'.'));
        QVERIFY(m_window->isVisible());
        QVERIFY(!m_window->isBusy());
    }
};

QTEST_MAIN(TestPreviewWindow)
#include "test_preview_window.moc"
