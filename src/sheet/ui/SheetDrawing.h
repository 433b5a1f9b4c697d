#pragma once

#include "common/ExactSheet.h"

#include <QWidget>

#include <optional>

namespace karvelo {

// An A4 sheet drawn to scale with its labels, as large as the widget allows: the paper
// white, the labels shaded, their corners rounded when the product's are. Labels that run
// off the paper or into each other are outlined in red.
class SheetDrawing : public QWidget
{
public:
    explicit SheetDrawing(QWidget *parent = nullptr);

    // No sheet: the bare paper.
    void setSheet(const std::optional<ExactSheet> &sheet);

    // Where a point of the paper, in millimetres from its top-left corner, lies in the
    // widget.
    QPointF pointAt(double xMm, double yMm) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF paperRect() const;

    std::optional<ExactSheet> m_sheet;
};

} // namespace karvelo
