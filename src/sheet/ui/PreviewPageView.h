#pragma once

#include "sheet/TqrKarvelo.h"

#include <QScrollArea>

#include <optional>

class QLabel;

namespace karvelo {

// The page area of the print preview: one page at a time, scrollable, at a whole
// percentage of its natural size. The page is drawn into an image at the resolution of
// the zoom (so text keeps its real point size) and that image is kept until the page or
// the zoom changes.
class PreviewPageView : public QScrollArea
{
    Q_OBJECT

public:
    explicit PreviewPageView(const TqrKarvelo &report, QWidget *parent = nullptr);

    void showPage(const PreviewPage &page, int zoomPercent);
    int zoomPercent() const { return m_zoomPercent; }
    void setZoomPercent(int percent);

    // Zooms at which the whole page, or its width, fits the visible area.
    int fitPagePercent() const;
    int fitWidthPercent() const;

    // One scroll step; false when the page is already at that end.
    bool scrollUp();
    bool scrollDown();
    void scrollToTop();
    void scrollToBottom();

    // The image of the shown page (null before the first page).
    QImage pageImage() const { return m_image; }

signals:
    // The page area itself changed size, with the window; not the scroll bars coming or going.
    void areaResized();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();

    const TqrKarvelo &m_report;
    std::optional<PreviewPage> m_page;
    int m_zoomPercent = 100;
    // The page area's own size, once it was first shown.
    QSize m_areaSize;
    QImage m_image;
    QLabel *m_sheet;
};

} // namespace karvelo
