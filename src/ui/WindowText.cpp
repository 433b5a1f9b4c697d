#include "ui/WindowText.h"

#include <QLabel>
#include <QString>

namespace karvelo {

QFont tahomaFont(int pixelSize)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    return font;
}

QLabel *addCaptionLabel(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    constexpr int accentRoom = 2;
    label->setContentsMargins(0, accentRoom, 0, 0);
    label->move(left, top - accentRoom);
    label->adjustSize();
    return label;
}

} // namespace karvelo
