#include "sheet/ui/PrintPreview.h"

#include "sheet/ui/PrintPreviewWindow.h"

#include <QEventLoop>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <vector>

namespace karvelo {

namespace {

// One preview command waiting for its window. Waits nest: a preview opened from the main
// window while another one waits runs its own wait inside the first one's.
struct PreviewWait {
    QEventLoop loop;
    bool ended = false;
};

std::vector<PreviewWait *> &openWaits()
{
    static std::vector<PreviewWait *> waits;
    return waits;
}

// Runs once, right after the preview pages exist: from now on the report draws its
// labels without the outline, so every print comes out without it.
void QuickRepPreviewShowing(TqrKarvelo &report)
{
    report.outline() = OutlineSides::none();
}

} // namespace

void prepareAndPreview(TqrKarvelo &report, const PreviewSettings &settings, QWidget *owner)
{
    report.setShrinkToFit(settings.shrinkToFit);
    PreviewWait wait;
    openWaits().push_back(&wait);
    QPointer<PrintPreviewWindow> window = new PrintPreviewWindow(report, settings, owner);
    // The window draws from the report: it must not outlive this call, which the caller
    // follows by destroying the report.
    auto cleanup = qScopeGuard([&] {
        delete window.data();
        std::erase(openWaits(), &wait);
    });
    QObject::connect(window, &QObject::destroyed, &wait.loop, &QEventLoop::quit);

    window->show();
    window->generatePages();
    QuickRepPreviewShowing(report);
    if (window && !wait.ended)
        wait.loop.exec();
}

void closeAllPreviews()
{
    for (PreviewWait *wait : openWaits()) {
        wait->ended = true;
        wait->loop.quit();
    }
}

} // namespace karvelo
