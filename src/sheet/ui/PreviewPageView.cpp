#include "sheet/ui/PreviewPageView.h"

#include "sheet/Millimetres.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace karvelo {

namespace {

constexpr double ScreenDpi = 96.0;
// Grey border left around the page when it is fitted to the area.
constexpr int PageBorder = 10;

QSizeF paperPixelsAt100()
{
    return A4PortraitMm * (ScreenDpi / MmPerInch);
}

} // namespace

PreviewPageView::PreviewPageView(const TqrKarvelo &report, QWidget *parent)
    : QScrollArea(parent)
    , m_report(report)
    , m_sheet(new QLabel)
{
    setObjectName(QStringLiteral("pageView"));
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    setFocusPolicy(Qt::StrongFocus);
    m_sheet->setObjectName(QStringLiteral("pageImage"));
    setWidget(m_sheet);
}

void PreviewPageView::showPage(const PreviewPage &page, int zoomPercent)
{
    m_page = page;
    m_zoomPercent = std::max(zoomPercent, 1);
    render();
}

void PreviewPageView::setZoomPercent(int percent)
{
    percent = std::max(percent, 1);
    if (percent == m_zoomPercent && !m_image.isNull())
        return;
    m_zoomPercent = percent;
    render();
}

int PreviewPageView::fitPagePercent() const
{
    const QSize area = maximumViewportSize() - QSize(2 * PageBorder, 2 * PageBorder);
    const QSizeF paper = paperPixelsAt100();
    const double fit = std::min(area.width() / paper.width(), area.height() / paper.height());
    return std::max(1, int(std::floor(fit * 100.0)));
}

int PreviewPageView::fitWidthPercent() const
{
    // The page will be taller than the area, so leave room for the vertical scroll bar.
    const int scrollBar = verticalScrollBar()->sizeHint().width();
    const int width = maximumViewportSize().width() - 2 * PageBorder - scrollBar;
    return std::max(1, int(std::floor(width / paperPixelsAt100().width() * 100.0)));
}

bool PreviewPageView::scrollUp()
{
    QScrollBar *bar = verticalScrollBar();
    if (bar->value() <= bar->minimum())
        return false;
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    return true;
}

bool PreviewPageView::scrollDown()
{
    QScrollBar *bar = verticalScrollBar();
    if (bar->value() >= bar->maximum())
        return false;
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    return true;
}

void PreviewPageView::scrollToTop()
{
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void PreviewPageView::scrollToBottom()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

// A scroll area gets this event for its viewport too, which shrinks or grows when a zoom
// brings the scroll bars or takes them away; only a change of the page area's own size
// (the window was resized) counts. The first size, given when the window is shown,
// is where the area starts.
void PreviewPageView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    const bool resized = m_areaSize.isValid() && size() != m_areaSize;
    m_areaSize = size();
    if (resized)
        emit areaResized();
}

void PreviewPageView::render()
{
    if (!m_page)
        return;
    // The page is drawn at the zoom's own resolution rather than through a scaled
    // painter, so fonts are converted once, at their real point size. A paint device
    // reports whole dots per inch, so the image takes the paper's size at that whole
    // resolution: labels, text and paper edge then agree to the pixel.
    const int dpi = std::max(1, qRound(ScreenDpi * m_zoomPercent / 100.0));
    const QSizeF pixels = A4PortraitMm * (dpi / MmPerInch);
    QImage image(qRound(pixels.width()), qRound(pixels.height()), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / MmPerInch * 1000.0);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The screen marks the labels whose text is cut; paper never gets the marks.
        m_report.paintPage(painter, m_page->number, m_page->outline, true);
    }
    m_image = image;
    m_sheet->setPixmap(QPixmap::fromImage(m_image));
    m_sheet->resize(m_image.size());
}

} // namespace karvelo
