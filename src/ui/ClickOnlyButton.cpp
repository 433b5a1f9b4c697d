#include "ui/ClickOnlyButton.h"

#include <QIcon>
#include <QToolButton>

namespace karvelo {

void makeClickOnly(QAbstractButton *button)
{
    button->setFocusPolicy(Qt::NoFocus);
}

QToolButton *addClickOnlyButton(QWidget *parent, const char *name, const QString &text, const QString &icon,
                                const QRect &geometry, int iconSize)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setGeometry(geometry);
    makeClickOnly(button);
    button->setCursor(Qt::PointingHandCursor);
    if (icon.isEmpty()) {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    } else {
        button->setIcon(QIcon(icon));
        button->setIconSize(QSize(iconSize, iconSize));
        button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    }
    return button;
}

} // namespace karvelo
