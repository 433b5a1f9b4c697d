#include "ui/IgnoreEscape.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace karvelo {

namespace {

// Sits on the window and takes an Escape that reaches the window before the window's own
// key handling sees it.
class EscapeSwallower : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void ignoreEscape(QWidget *window)
{
    window->installEventFilter(new EscapeSwallower(window));
}

} // namespace karvelo
