#pragma once

// A two-page job (13 labels on a sheet of 12 positions: T 21, B 21, L 10, R 10, H 42,
// N 2) whose every label is empty but for a black 96 x 96 pixel picture in its top-left
// corner, a 25.4 mm square with sharp edges; and the tools that find those squares on
// a printed PDF's page images at 10 pixels per millimetre.

#include "support/PreviewFixture.h"
#include "sheet/TqrKarvelo.h"
#include "support/CupsPdf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QRect>
#include <QTest>

#include <memory>
#include <optional>

namespace karvelo::test {

inline constexpr int SquareLabels = 13;

inline std::unique_ptr<TqrKarvelo> squareReport()
{
    LabelTextStyle style;
    style.font = QFont(QStringLiteral("DejaVu Sans"), 12);
    auto report = std::make_unique<TqrKarvelo>(SheetFields{21, 21, 10, 10, 95, 42, 2}, style);
    for (int i = 0; i < SquareLabels; ++i)
        report->mem().appendText(QString());
    QImage square(96, 96, QImage::Format_RGB32);
    square.fill(Qt::black);
    report->setPicture(square);
    report->placePicture(0);
    return report;
}

// Millimetres to pixels at 10 per mm.
inline int px(double mm)
{
    return qRound(mm * 10);
}

// The area of label box (column, row), both from 0, on the sheet above, moved 4 mm up
// and left: a square shifted by a few millimetres is still found there, the next
// labels' squares are not, and an outline would show along its left and top edges.
inline QRect labelArea(int column, int row)
{
    return QRect(px(10 + 95 * column - 4), px(21 + 42 * row - 4), px(95), px(42));
}

// Dark pixels on one page image.
inline qint64 darkPixels(const QImage &image)
{
    const std::optional<QRect> all = inkBounds(image, image.rect());
    if (!all)
        return 0;
    qint64 count = 0;
    for (int y = all->top(); y <= all->bottom(); ++y)
        for (int x = all->left(); x <= all->right(); ++x)
            count += isInk(image.pixel(x, y));
    return count;
}

// Waits (up to two minutes) for the job that a square report of `labels` labels printed:
// among the PDFs new since `before`, the finished two-page one whose second page carries
// labels - perPage squares (other programs may print on the same queue meanwhile; 12
// labels fill a portrait page, 8 a landscape one). Gives its pages at 10 pixels per mm,
// rendered into `folder`; none when it did not come.
inline QList<QImage> awaitSquarePrint(const QStringList &before, int labels, const QString &folder, int perPage = 12)
{
    const qint64 square = 254 * 254;
    const qint64 expected = (labels - perPage) * square;
    QStringList rejected;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 120000) {
        for (const QString &pdf : newCupsPdfs(before)) {
            if (rejected.contains(pdf))
                continue;
            const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
            if (!info.contains(QStringLiteral("Pages:")))
                continue; // still being written
            const QString into = QDir(folder).filePath(QFileInfo(pdf).completeBaseName());
            QDir().mkpath(into);
            const QList<QImage> pages = rasterise(pdf, into);
            if (pages.size() == 2 && qAbs(darkPixels(pages[1]) - expected) < square / 5)
                return pages;
            rejected << pdf;
        }
        QTest::qWait(200);
    }
    return {};
}

} // namespace karvelo::test
