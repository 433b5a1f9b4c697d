#pragma once

// A two-page job for the preview tests: 13 labels on a sheet of 12 positions
// (T 21, B 21, L 10, R 10, H 42, N 2), and helpers that find ink on a page image.

#include "sheet/TqrKarvelo.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

namespace karvelo::test {

inline constexpr int JobLabels = 13;
inline const QString LabelText = QStringLiteral("Karvelo");

inline std::unique_ptr<TqrKarvelo> twoPageReport()
{
    LabelTextStyle style;
    style.font = QFont(QStringLiteral("DejaVu Sans"), 12);
    auto report = std::make_unique<TqrKarvelo>(SheetFields{21, 21, 10, 10, 95, 42, 2}, style);
    for (int i = 0; i < JobLabels; ++i)
        report->mem().appendText(LabelText);
    return report;
}

inline bool isInk(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The smallest pixel rectangle holding every ink pixel of the image inside `area`.
inline std::optional<QRect> inkBounds(const QImage &image, const QRect &area)
{
    std::optional<QRect> bounds;
    const QRect within = area.intersected(image.rect());
    // Grey page images from pdftoppm are read a byte per pixel, without a colour look-up.
    const bool grey = image.format() == QImage::Format_Grayscale8;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = within.left(); x <= within.right(); ++x)
            if (grey ? line[x] < 128 : isInk(image.pixel(x, y)))
                bounds = bounds ? bounds->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
    }
    return bounds;
}

template <typename Widget>
Widget *findTopLevel()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<Widget *>(widget); found && found->isVisible())
            return found;
    return nullptr;
}

// Runs `answer` on the open preview window once its pages are generated and it waits
// for the user; unless told otherwise, the window is closed afterwards whatever `answer`
// did.
template <typename Window, typename Answer>
void whenPreviewWaits(QObject *context, Answer answer, bool closeAfter = true)
{
    auto *poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, answer, closeAfter] {
        Window *window = findTopLevel<Window>();
        if (!window || window->isBusy() || window->pageCount() == 0)
            return;
        poll->deleteLater();
        poll->stop();
        QPointer<Window> guard(window);
        answer(window);
        if (guard && closeAfter)
            guard->close();
    });
    poll->start(10);
}

} // namespace karvelo::test
