#include "sheet/ui/PrintPreviewWindow.h"

#include "common/AddressSearch.h"
#include "common/KarveloError.h"
#include "ui/ClickOnlyButton.h"
#include "ui/ErrorBox.h"
#include "dialogs/siMsgDlg.h"
#include "sheet/ui/OutputChoice.h"
#include "sheet/ui/PreviewPageView.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

static void initPreviewResources()
{
    Q_INIT_RESOURCE(preview);
}

namespace karvelo {

namespace {

const QSize ClientSize(884, 776);
const QSize ButtonSize(83, 52);
constexpr int PagePanelWidth = 120;
// Space between two groups of toolbar buttons.
constexpr int GroupGap = 10;
// Room a toolbar button leaves beside its caption, and the smallest caption font.
constexpr int CaptionPadding = 8;
constexpr double MinCaptionPoints = 6.0;
// The progress panel moves on in steps of at least this many percent.
constexpr int ProgressStep = 5;

QLabel *statusPanel(const QString &name, int width, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *panel = new QLabel;
    panel->setObjectName(name);
    panel->setFixedWidth(width);
    panel->setAlignment(alignment | Qt::AlignVCenter);
    return panel;
}

// The name a PDF file is written under: the typed name, with ".pdf" added unless it ends
// so in any case. A name that is only a folder stays as it is, for the dialog to refuse.
QString withPdfEnding(const QString &typed)
{
    if (typed.isEmpty() || typed.endsWith(QLatin1Char('/'))
        || typed.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return typed;
    return typed + QLatin1String(".pdf");
}

// Adapts the print dialog to what "Nastavi tiskalnik" does with it: it only sets up the
// printing of "TISKAJ!", and a PDF file name gets its ending before the dialog checks
// whether that file exists.
void adaptPrintSetupDialog(QPrintDialog &dialog)
{
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
    QPushButton *confirm = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
    if (!confirm)
        return;
    confirm->setText(QStringLiteral("V redu"));
    // The file name field is enabled exactly when output into a PDF file is chosen. The
    // dialog asks about an existing file when the button is clicked; "pressed" comes
    // first, from the mouse, the keyboard and the default button's Enter alike.
    if (auto *fileName = dialog.findChild<QLineEdit *>(QStringLiteral("filename"))) {
        QObject::connect(confirm, &QPushButton::pressed, fileName, [fileName] {
            if (fileName->isEnabled())
                fileName->setText(withPdfEnding(fileName->text()));
        });
    }
}

// Where "TISKAJ!" prints: a CUPS printer, or a PDF file.
struct PrintOutput {
    bool toFile = false;
    QString printerName;
    QString fileName;

    static PrintOutput of(const QPrinter &printer)
    {
        if (printer.outputFormat() == QPrinter::PdfFormat)
            return {true, QString(), printer.outputFileName()};
        return {false, printer.printerName(), QString()};
    }

    void restoreTo(QPrinter &printer) const
    {
        if (toFile) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            if (!fileName.isEmpty()) // an empty name would turn to the printer's own output
                printer.setOutputFileName(fileName);
        } else {
            printer.setOutputFileName(QString()); // back to the printer's own output
            printer.setPrinterName(printerName);
        }
    }
};

// Shows the PDF file output in the print dialog when it is the output in force. Qt's dialog
// starts on a CUPS printer whatever the printer was set to: it adds its file choice, the
// last entry of the printer list, only as it is shown, and then keeps to the printer.
class ShowFileOutput : public QObject
{
public:
    ShowFileOutput(QPrintDialog &dialog, const QString &fileName)
        : QObject(&dialog)
        , m_fileName(fileName)
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        watched->removeEventFilter(this);
        auto *printers = watched->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *fileName = watched->findChild<QLineEdit *>(QStringLiteral("filename"));
        if (printers && fileName && printers->count() > 0) {
            printers->setCurrentIndex(printers->count() - 1);
            if (!m_fileName.isEmpty()) // else the name the dialog proposes stays
                fileName->setText(m_fileName);
        }
        return false;
    }

private:
    QString m_fileName;
};

} // namespace

PrintPreviewWindow::PrintPreviewWindow(TqrKarvelo &report, PreviewSettings settings, QWidget *owner)
    : QMainWindow(nullptr)
    , m_report(report)
    , m_settings(std::move(settings))
    , m_printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution)
    , m_pageView(new PreviewPageView(report))
    , m_zoomGroup(new QButtonGroup(this))
{
    initPreviewResources();
    setObjectName(QStringLiteral("PrintPreview"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Predogled tiska ") + m_report.title());

    // Positions are measured from the paper's edge, on the preview and on the printer.
    m_printer.setFullPage(true);
    m_printer.setPageSize(QPageSize(QPageSize::A4));
    m_printer.setPageOrientation(QPageLayout::Portrait);
    m_printer.setCopyCount(1);
    m_printer.setDuplex(QPrinter::DuplexNone);
    m_printer.setDocName(m_report.title());

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createToolbar());
    layout->addWidget(m_pageView, 1);
    setCentralWidget(central);
    createStatusBar();
    createShortcuts();
    connect(m_pageView, &PreviewPageView::areaResized, this, &PrintPreviewWindow::areaResized);

    // A window without a parent: it is not kept above the main window, which stays usable.
    QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, ClientSize, screen->availableGeometry()));
    else
        resize(ClientSize);
    m_pageView->setFocus();
}

QToolButton *PrintPreviewWindow::addButton(const QString &name, const QString &caption, const QString &picture)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(QIcon(QStringLiteral(":/preview/") + picture));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFixedSize(ButtonSize);
    button->setAutoRaise(true);
    makeClickOnly(button);
    return button;
}

QWidget *PrintPreviewWindow::createToolbar()
{
    auto *toolbar = new QWidget;
    toolbar->setObjectName(QStringLiteral("toolbar"));
    auto *rows = new QVBoxLayout(toolbar);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(0);
    auto *first = new QHBoxLayout;
    auto *second = new QHBoxLayout;
    first->setSpacing(0);
    second->setSpacing(0);
    rows->addLayout(first);
    rows->addLayout(second);

    QToolButton *skrci = addButton(QStringLiteral("sbSkrci"), QStringLiteral("Skrči v okno"),
                                   QStringLiteral("fit-page.png"));
    QToolButton *sirina = addButton(QStringLiteral("sbSirina"), QStringLiteral("Prilagodi širino"),
                                    QStringLiteral("fit-width.png"));
    QToolButton *naravna = addButton(QStringLiteral("sbNaravna"), QStringLiteral("100%"),
                                     QStringLiteral("natural-size.png"));
    for (QToolButton *zoom : {skrci, sirina, naravna}) {
        zoom->setCheckable(true);
        m_zoomGroup->addButton(zoom);
        first->addWidget(zoom);
    }
    skrci->setChecked(true);
    connect(skrci, &QToolButton::clicked, this, &PrintPreviewWindow::sbSkrciClick);
    connect(sirina, &QToolButton::clicked, this, &PrintPreviewWindow::sbSirinaClick);
    connect(naravna, &QToolButton::clicked, this, &PrintPreviewWindow::sbNaravnaClick);

    first->addSpacing(GroupGap);
    const struct {
        const char *name, *caption, *picture;
        void (PrintPreviewWindow::*handler)();
    } pages[] = {
        {"sbPrva", "Prva stran", "first-page.png", &PrintPreviewWindow::sbPrvaClick},
        {"sbPrejsnja", "Prejšnja stran", "previous-page.png", &PrintPreviewWindow::sbPrejsnjaClick},
        {"sbNaslednja", "Naslednja stran", "next-page.png", &PrintPreviewWindow::sbNaslednjaClick},
        {"sbZadnja", "Zadnja stran", "last-page.png", &PrintPreviewWindow::sbZadnjaClick},
    };
    for (const auto &page : pages) {
        QToolButton *button = addButton(QString::fromLatin1(page.name), QString::fromUtf8(page.caption),
                                        QString::fromLatin1(page.picture));
        connect(button, &QToolButton::clicked, this, page.handler);
        first->addWidget(button);
    }
    // Shown only while some label's text is cut.
    m_sbOkrnjena = addButton(QStringLiteral("sbOkrnjena"), QStringLiteral("Naslednja okrnjena"),
                             QStringLiteral("next-cut.png"));
    connect(m_sbOkrnjena, &QToolButton::clicked, this, &PrintPreviewWindow::sbOkrnjenaClick);
    m_sbOkrnjena->hide();
    first->addWidget(m_sbOkrnjena);

    first->addSpacing(GroupGap);
    m_sbNastavi = addButton(QStringLiteral("sbNastavi"), QStringLiteral("Nastavi tiskalnik"),
                            QStringLiteral("printer-setup.png"));
    connect(m_sbNastavi, &QToolButton::clicked, this, &PrintPreviewWindow::sbNastaviClick);
    first->addWidget(m_sbNastavi);
    first->addStretch();

    m_sbTiskaj = addButton(QStringLiteral("sbTiskaj"), QStringLiteral("TISKAJ!"), QStringLiteral("print.png"));
    connect(m_sbTiskaj, &QToolButton::clicked, this, &PrintPreviewWindow::sbTiskajClick);
    second->addWidget(m_sbTiskaj);
    second->addSpacing(GroupGap);
    QToolButton *zapri = addButton(QStringLiteral("sbZapri"), QStringLiteral("Zapri"), QStringLiteral("close.png"));
    connect(zapri, &QToolButton::clicked, this, &QWidget::close);
    second->addWidget(zapri);
    second->addSpacing(GroupGap);
    m_cbPomanjsaj = new QCheckBox(QStringLiteral("Pomanjšaj pisavo, kjer besedilo ne gre na nalepko"));
    m_cbPomanjsaj->setObjectName(QStringLiteral("cbPomanjsaj"));
    m_cbPomanjsaj->setChecked(m_report.shrinkToFit());
    connect(m_cbPomanjsaj, &QCheckBox::clicked, this, &PrintPreviewWindow::cbPomanjsajClick);
    second->addWidget(m_cbPomanjsaj);
    second->addStretch();
    // The buttons of the preview's own share one caption font; the button that appears
    // only for cut labels fits its longer caption on its own, so that it changes no other.
    QList<QToolButton *> buttons = toolbar->findChildren<QToolButton *>();
    buttons.removeOne(m_sbOkrnjena);
    fitCaptions(buttons);
    fitCaptions({m_sbOkrnjena});
    return toolbar;
}

// The buttons keep their fixed size whatever the system font: captions that would be
// cut short get a smaller font, the same for the whole toolbar.
void PrintPreviewWindow::fitCaptions(const QList<QToolButton *> &buttons)
{
    QFont font = buttons.value(0) ? buttons.first()->font() : QFont();
    const auto widestCaption = [&buttons](const QFont &f) {
        const QFontMetrics metrics(f);
        int widest = 0;
        for (const QToolButton *button : buttons)
            widest = std::max(widest, metrics.horizontalAdvance(button->text()));
        return widest;
    };
    while (widestCaption(font) > ButtonSize.width() - CaptionPadding && font.pointSizeF() > MinCaptionPoints)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    for (QToolButton *button : buttons)
        button->setFont(font);
}

void PrintPreviewWindow::createStatusBar()
{
    m_progressPanel = statusPanel(QStringLiteral("progressPanel"), 60, Qt::AlignRight);
    m_pagePanel = statusPanel(QStringLiteral("pagePanel"), PagePanelWidth);
    m_zoomPanel = statusPanel(QStringLiteral("zoomPanel"), 120);
    m_titlePanel = statusPanel(QStringLiteral("titlePanel"), 50);
    m_progressPanel->setText(QStringLiteral("0%"));
    m_titlePanel->setText(m_report.title());
    for (QLabel *panel : {m_progressPanel, m_pagePanel, m_zoomPanel, m_titlePanel})
        statusBar()->addWidget(panel);
    // A panel of its own, in red, shown while some label's text is cut.
    m_cutPanel = new QLabel;
    m_cutPanel->setObjectName(QStringLiteral("cutPanel"));
    QPalette red = m_cutPanel->palette();
    red.setColor(QPalette::WindowText, QColor(200, 0, 0));
    m_cutPanel->setPalette(red);
    m_cutPanel->hide();
    statusBar()->addWidget(m_cutPanel);
}

void PrintPreviewWindow::createShortcuts()
{
    const auto bind = [this](QKeyCombination key, auto handler) {
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, handler);
    };
    bind(Qt::Key_Escape, &QWidget::close);
    bind(Qt::Key_PageUp, &PrintPreviewWindow::sbPrejsnjaClick);
    bind(Qt::Key_PageDown, &PrintPreviewWindow::sbNaslednjaClick);
    bind(Qt::CTRL | Qt::Key_PageUp, &PrintPreviewWindow::sbPrvaClick);
    bind(Qt::CTRL | Qt::Key_PageDown, &PrintPreviewWindow::sbZadnjaClick);
    bind(Qt::Key_Home, &PrintPreviewWindow::sbPrvaClick);
    bind(Qt::Key_End, &PrintPreviewWindow::sbZadnjaClick);
    bind(Qt::Key_Up, &PrintPreviewWindow::lineUp);
    bind(Qt::Key_Down, &PrintPreviewWindow::lineDown);
    bind(Qt::Key_F3, &PrintPreviewWindow::sbOkrnjenaClick);
}

void PrintPreviewWindow::generatePages()
{
    setBusy(true);
    auto done = qScopeGuard([this] { setBusy(false); });
    m_pageCount = 0;
    m_pages = m_report.generatePreviewPages(
        [this](int doneUnits, int totalUnits) { showProgress(doneUnits, totalUnits); });
    m_pageCount = int(m_pages.size());
    if (m_current == 0)
        goToPage(1);
    else
        showPagePanel();
    showCutLabels();
}

void PrintPreviewWindow::showCutLabels()
{
    const qsizetype cut = qsizetype(m_report.cutEntries().size());
    m_cutPanel->setText(QStringLiteral("Okrnjenih nalepk: ") + countText(cut));
    m_cutPanel->setVisible(cut > 0);
    m_sbOkrnjena->setVisible(cut > 0);
}

// The page of a cut label: the next one after the label shown last while its page is
// still the one shown, else the first one on or after the page shown; after the last
// one, the first.
void PrintPreviewWindow::sbOkrnjenaClick()
{
    const std::vector<qsizetype> &cut = m_report.cutEntries();
    if (cut.empty() || m_busy)
        return;
    auto next = cut.end();
    if (m_lastCutShown >= 0 && m_report.pageOf(m_lastCutShown) == m_current)
        next = std::upper_bound(cut.begin(), cut.end(), m_lastCutShown);
    else
        next = std::find_if(cut.begin(), cut.end(),
                            [this](qsizetype entry) { return m_report.pageOf(entry) >= m_current; });
    if (next == cut.end())
        next = cut.begin();
    m_lastCutShown = *next;
    goToPage(m_report.pageOf(m_lastCutShown));
    m_pageView->scrollToTop();
}

// Lays the labels out again at once, with or without shrinking, and keeps the choice.
void PrintPreviewWindow::cbPomanjsajClick()
{
    if (m_busy) {
        m_cbPomanjsaj->setChecked(m_report.shrinkToFit());
        return;
    }
    const bool shrink = m_cbPomanjsaj->isChecked();
    guarded(this, [this, shrink] {
        if (m_settings.storeShrinkToFit)
            m_settings.storeShrinkToFit(shrink);
    });
    m_report.setShrinkToFit(shrink);
    {
        setBusy(true);
        auto done = qScopeGuard([this] { setBusy(false); });
        m_report.generatePreviewPages([this](int doneUnits, int totalUnits) { showProgress(doneUnits, totalUnits); });
    }
    m_lastCutShown = -1;
    if (m_current > 0)
        m_pageView->showPage(m_pages[size_t(m_current) - 1], zoomFor(m_zoomMode));
    showCutLabels();
}

void PrintPreviewWindow::showProgress(int done, int total)
{
    if (total <= 0)
        return;
    const int percent = int(qint64(done) * 100 / total);
    if (percent >= m_shownPercent + ProgressStep || (percent == 100 && m_shownPercent != 100)) {
        m_shownPercent = percent;
        m_progressPanel->setText(QString::number(percent) + QLatin1Char('%'));
    }
    // Pages are generated in order, so the share of work done tells how many exist.
    const int pages = m_report.pageCount();
    const int existing = int((qint64(done) * pages + total - 1) / total);
    if (existing > m_pageCount) {
        m_pageCount = existing;
        if (m_current == 0)
            goToPage(1);
        else
            showPagePanel();
    }
    QCoreApplication::processEvents();
}

void PrintPreviewWindow::showPagePanel()
{
    m_pagePanel->setFixedWidth(PagePanelWidth);
    m_pagePanel->setText(QStringLiteral("Stran %1 od %2").arg(countText(m_current), countText(m_pageCount)));
}

void PrintPreviewWindow::goToPage(int page)
{
    page = qBound(1, page, std::max(m_pageCount, 1));
    if (page == m_current || m_pageCount == 0)
        return;
    m_current = page;
    const PreviewPage shown = size_t(page) <= m_pages.size() ? m_pages[size_t(page) - 1]
                                                             : PreviewPage{page, m_report.outline()};
    m_pageView->showPage(shown, zoomFor(m_zoomMode));
    showPagePanel();
    m_zoomPanel->setText(QStringLiteral("Povečava: %1%").arg(m_pageView->zoomPercent()));
}

int PrintPreviewWindow::zoomPercent() const
{
    return m_pageView->zoomPercent();
}

int PrintPreviewWindow::zoomFor(ZoomMode mode) const
{
    switch (mode) {
    case ZoomMode::FitPage:
        return m_pageView->fitPagePercent();
    case ZoomMode::FitWidth:
        return m_pageView->fitWidthPercent();
    case ZoomMode::Natural:
        break;
    }
    return 100;
}

void PrintPreviewWindow::applyZoom(ZoomMode mode)
{
    m_zoomMode = mode;
    m_pageView->setZoomPercent(zoomFor(mode));
    m_zoomPanel->setText(QStringLiteral("Povečava %1%").arg(m_pageView->zoomPercent()));
}

void PrintPreviewWindow::areaResized()
{
    m_pageView->setZoomPercent(zoomFor(m_zoomMode));
    m_zoomPanel->setText(QStringLiteral(" %1%").arg(m_pageView->zoomPercent()));
}

void PrintPreviewWindow::sbSkrciClick()
{
    applyZoom(ZoomMode::FitPage);
}
void PrintPreviewWindow::sbSirinaClick()
{
    applyZoom(ZoomMode::FitWidth);
}
void PrintPreviewWindow::sbNaravnaClick()
{
    applyZoom(ZoomMode::Natural);
}

void PrintPreviewWindow::sbPrvaClick()
{
    goToPage(1);
    m_pageView->scrollToTop();
}

void PrintPreviewWindow::sbPrejsnjaClick()
{
    goToPage(m_current - 1);
    m_pageView->scrollToTop();
}

void PrintPreviewWindow::sbNaslednjaClick()
{
    goToPage(m_current + 1);
    m_pageView->scrollToTop();
}

void PrintPreviewWindow::sbZadnjaClick()
{
    goToPage(m_pageCount);
    m_pageView->scrollToTop();
}

void PrintPreviewWindow::lineUp()
{
    if (m_pageView->scrollUp() || m_current <= 1)
        return;
    goToPage(m_current - 1);
    m_pageView->scrollToBottom();
}

void PrintPreviewWindow::lineDown()
{
    if (m_pageView->scrollDown() || m_current >= m_pageCount)
        return;
    goToPage(m_current + 1);
    m_pageView->scrollToTop();
}

bool PrintPreviewWindow::hasPrinter() const
{
    if (m_printer.outputFormat() == QPrinter::PdfFormat)
        return !m_printer.outputFileName().isEmpty();
    return !m_printer.printerName().isEmpty();
}

void PrintPreviewWindow::sbNastaviClick()
{
    if (m_busy)
        return;
    guarded(this, [this] {
        // The dialog shows the output in force and keeps it unless the user changes it.
        // Building it and choosing in it already point the printer elsewhere, so a
        // cancelled dialog puts back what was there.
        const PrintOutput inForce = PrintOutput::of(m_printer);
#ifdef Q_OS_WIN
        switch (askOutputKind(*m_sbNastavi)) {
        case OutputKind::None:
            return;
        case OutputKind::PdfFile:
            choosePdfFile(m_printer, m_report.title(), *m_sbNastavi);
            return;
        case OutputKind::Printer:
            if (inForce.toFile) { // the system's dialog starts on the default printer
                m_printer.setOutputFileName(QString());
                m_printer.setOutputFormat(QPrinter::NativeFormat);
                m_printer.setPrinterName(QPrinterInfo::defaultPrinter().printerName());
            }
            break;
        }
#endif
        QPrintDialog dialog(&m_printer, this);
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                          | QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
        dialog.setMinMax(1, std::max(m_pageCount, 1));
        adaptPrintSetupDialog(dialog);
        if (inForce.toFile)
            new ShowFileOutput(dialog, inForce.fileName);
        if (dialog.exec() != QDialog::Accepted)
            inForce.restoreTo(m_printer);
    });
}

void PrintPreviewWindow::sbTiskajClick()
{
    if (m_busy)
        return;
    guarded(this, [this] {
        if (!hasPrinter()) {
            if (QPrinterInfo::availablePrinterNames().isEmpty())
                throw PrintError(QStringLiteral("Ni nameščenega tiskalnika"));
            throw PrintError(QStringLiteral("Privzeti tiskalnik ni določen; izberite ga z gumbom »Nastavi tiskalnik«"));
        }
        const qsizetype cut = qsizetype(m_report.cutEntries().size());
        if (cut > 0
            && !ConfirmDlg(
                QStringLiteral("Besedilo na %1 %2 ne bo natisnjeno v celoti. Vseeno tiskam?")
                    .arg(countText(cut), cut % 100 == 1 ? QStringLiteral("nalepki") : QStringLiteral("nalepkah"))))
            return;
        const PrintResult printed = printPages();
        if (printed.cancelled)
            return;
        // A file leaves no trace on paper: say where it went.
        if (m_printer.outputFormat() == QPrinter::PdfFormat) {
            ShowDlg(QStringLiteral("Natisnjeno v datoteko ") + QFileInfo(m_printer.outputFileName()).absoluteFilePath()
                        + QLatin1Char('.'),
                    dkInformation, true);
            return;
        }
        // Until the page changes, the page panel says what went to which printer.
        m_pagePanel->setText(QStringLiteral("Natisnjenih strani: %1 (tiskalnik »%2«).")
                                 .arg(countText(printed.sheets), m_printer.printerName()));
        m_pagePanel->setFixedWidth(std::max(PagePanelWidth, m_pagePanel->sizeHint().width()));
    });
}

PrintResult PrintPreviewWindow::printPages()
{
    setBusy(true);
    auto done = qScopeGuard([this] { setBusy(false); });

    QProgressDialog progress(QStringLiteral("Tiskanje ..."), QStringLiteral("Prekliči"), 0, 1, this);
    progress.setWindowTitle(m_report.title());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumWidth(progress.sizeHint().width() + 80);
    progress.show();

    // A printer's own calibration corrects where it puts the page; output into a
    // file is the sheet as it is.
    const PrinterCalibration calibration = m_printer.outputFormat() == QPrinter::NativeFormat && m_settings.calibration
        ? m_settings.calibration(m_printer.printerName())
        : PrinterCalibration{};
    int shownSheet = 0;
    const PrintResult printed = m_report.print(
        m_printer,
        [&](const PrintProgress &where) {
            if (where.sending) {
                // Handing the job over takes a while and handles no events: the window
                // says so before it starts.
                progress.setLabelText(QStringLiteral("Pošiljanje tiskalniku ..."));
                progress.setValue(progress.maximum());
                progress.repaint();
                QCoreApplication::processEvents();
                progress.repaint();
            } else if (where.sheet != shownSheet) {
                shownSheet = where.sheet;
                progress.setMaximum(std::max(where.sheets, 1));
                progress.setValue(where.sheet - 1);
                progress.setLabelText(
                    QStringLiteral("Stran %1 od %2").arg(countText(where.sheet), countText(where.sheets)));
            }
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        },
        calibration);
    // Handing the job over handles no events: clicks made meanwhile (a second "TISKAJ!")
    // wait in the queue. They are handled here, while the progress window still blocks
    // the preview and its buttons are disabled, so they do nothing.
    QCoreApplication::processEvents();
    return printed;
}

void PrintPreviewWindow::setBusy(bool busy)
{
    m_busy = busy;
    m_sbNastavi->setEnabled(!busy);
    m_sbTiskaj->setEnabled(!busy);
}

void PrintPreviewWindow::closeEvent(QCloseEvent *event)
{
    if (m_busy)
        event->ignore();
    else
        QMainWindow::closeEvent(event);
}

} // namespace karvelo
