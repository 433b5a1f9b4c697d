#pragma once

// Answers the program's standard error boxes while code under test runs.

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace karvelo::test {

// Runs the action, answering every standard error box it raises with OK; gives their
// texts in the order they were shown.
inline QStringList answeringErrorBoxes(const std::function<void()> &action)
{
    QStringList texts;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&texts] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->objectName() == QLatin1String("errorBox")) {
            texts << box->text();
            box->accept();
        }
    });
    timer.start();
    action();
    return texts;
}

} // namespace karvelo::test
