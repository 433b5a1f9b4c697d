#pragma once

#include "sheet/ui/PreviewSettings.h"
#include "sheet/TqrKarvelo.h"

#include <QMainWindow>
#include <QPrinter>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QToolButton;

namespace karvelo {

class PreviewPageView;

// The print preview window of one sheet report: a two-row toolbar, the page area and a
// status bar of four panels and a fifth that counts the labels whose text is cut. It
// shows the pages generated for the preview, marks the cut labels on them, prints them
// anew on "TISKAJ!" and keeps the printer chosen in "Nastavi tiskalnik" for its own
// lifetime. Not modal; deleted when closed; the close is refused while pages are being
// generated or printed.
class PrintPreviewWindow : public QMainWindow
{
    Q_OBJECT

public:
    // "TISKAJ!" on a printer corrects the page by the calibration `settings` give for
    // that printer; output into a file, and the pages shown, are the sheet as it is. A
    // change of "Pomanjšaj pisavo ..." is kept where `settings` say.
    PrintPreviewWindow(TqrKarvelo &report, PreviewSettings settings, QWidget *owner = nullptr);

    // Generates the preview pages with the report's current outline; the first page is
    // shown as soon as it exists and the window stays responsive meanwhile.
    void generatePages();

    int pageCount() const { return m_pageCount; }
    int currentPage() const { return m_current; }
    int zoomPercent() const;
    bool isBusy() const { return m_busy; }
    // The printer "TISKAJ!" prints on: the default printer unless another one was chosen.
    QPrinter &printer() { return m_printer; }
    PreviewPageView *pageView() const { return m_pageView; }
    // The report whose pages the window shows and prints.
    const TqrKarvelo &report() const { return m_report; }

public slots:
    void sbSkrciClick();
    void sbSirinaClick();
    void sbNaravnaClick();
    void sbPrvaClick();
    void sbPrejsnjaClick();
    void sbNaslednjaClick();
    void sbZadnjaClick();
    void sbNastaviClick();
    void sbTiskajClick();
    void sbOkrnjenaClick();
    void cbPomanjsajClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    enum class ZoomMode { FitPage, FitWidth, Natural };

    QToolButton *addButton(const QString &name, const QString &caption, const QString &picture);
    QWidget *createToolbar();
    static void fitCaptions(const QList<QToolButton *> &buttons);
    void createStatusBar();
    void createShortcuts();

    void goToPage(int page);
    void lineUp();
    void lineDown();
    void applyZoom(ZoomMode mode);
    int zoomFor(ZoomMode mode) const;
    void areaResized();
    void showProgress(int done, int total);
    void showPagePanel();
    // Shows the count of cut labels and "Naslednja okrnjena" when there are any.
    void showCutLabels();
    void setBusy(bool busy);
    bool hasPrinter() const;
    // Generates all pages anew onto the printer, with a progress window meanwhile.
    PrintResult printPages();

    TqrKarvelo &m_report;
    PreviewSettings m_settings;
    QPrinter m_printer;
    std::vector<PreviewPage> m_pages;
    int m_pageCount = 0;
    int m_current = 0;
    int m_shownPercent = 0;
    bool m_busy = false;
    // The cut label "Naslednja okrnjena" showed last (an entry of the job), -1 for none.
    qsizetype m_lastCutShown = -1;
    ZoomMode m_zoomMode = ZoomMode::FitPage;

    PreviewPageView *m_pageView;
    QButtonGroup *m_zoomGroup;
    QToolButton *m_sbNastavi = nullptr;
    QToolButton *m_sbTiskaj = nullptr;
    QToolButton *m_sbOkrnjena = nullptr;
    QCheckBox *m_cbPomanjsaj = nullptr;
    QLabel *m_progressPanel;
    QLabel *m_pagePanel;
    QLabel *m_zoomPanel;
    QLabel *m_titlePanel;
    QLabel *m_cutPanel;
};

} // namespace karvelo
