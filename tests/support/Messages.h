#pragma once

// Answers the program's own message window (TDlg) while code under test runs, and tells
// what each message showed: its title, its visible icon, its text and its visible buttons.

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace karvelo::test {

struct ShownMessage {
    QString title;
    QString icon; // the object name of the visible icon, e.g. "imgInformation"
    QString text;
    QStringList buttons; // object names of the visible buttons, e.g. "sbOK"
};

// What the open message window shows; only the title for another window.
inline ShownMessage readMessage(QWidget *dialog)
{
    ShownMessage message;
    message.title = dialog->windowTitle();
    if (auto *text = dialog->findChild<QLabel *>(QStringLiteral("lblTekst")))
        message.text = text->text();
    for (const char *icon : {"imgWarning", "imgError", "imgInformation", "imgConfirmation"})
        if (auto *image = dialog->findChild<QLabel *>(QLatin1String(icon)); image && image->isVisible())
            message.icon = QLatin1String(icon);
    for (const char *name : {"sbDa", "sbNe", "sbOK"})
        if (auto *button = dialog->findChild<QPushButton *>(QLatin1String(name)); button && button->isVisible())
            message.buttons << QLatin1String(name);
    return message;
}

// Runs the action, answering every program message it raises with OK (or, when a
// question comes, "&Ne", or "&Da" with `questionAnswer` "sbDa"); gives the messages in the
// order they were shown.
inline QList<ShownMessage> answeringMessages(const std::function<void()> &action, const char *questionAnswer = "sbNe")
{
    QList<ShownMessage> shown;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&shown, questionAnswer] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != QLatin1String("Dlg") || !dialog->isVisible())
            return;
        const ShownMessage message = readMessage(dialog);
        shown << message;
        const char *answer = message.buttons.contains(QStringLiteral("sbOK")) ? "sbOK" : questionAnswer;
        dialog->findChild<QPushButton *>(QLatin1String(answer))->click();
    });
    timer.start();
    action();
    return shown;
}

} // namespace karvelo::test
