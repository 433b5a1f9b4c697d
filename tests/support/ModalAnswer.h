#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the next modal window that opens: polls from the event loop, which runs while
// the code under test waits in the window's exec(). The poll belongs to `owner`, so a
// window that never opens leaves nothing behind once the owner is gone.
inline void answerNextModal(QObject *owner, std::function<void(QWidget *)> answer)
{
    auto *poll = new QTimer(owner);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        poll->stop();
        poll->deleteLater();
        answer(modal);
    });
    poll->start();
}
