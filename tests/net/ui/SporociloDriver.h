#pragma once

// Drives "Pišite nam" as the user does: fills in its fields and sends with "Pošlji
// sporočilo!", answering the message the send ends with.

#include "support/ModalAnswer.h"
#include "net/ui/TASporocilo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace karvelo::test {

template <typename T>
T *child(QWidget *window, const char *name)
{
    return window->findChild<T *>(QLatin1String(name));
}

inline void fillMessage(TASporocilo &window, const QString &name, const QString &mail, const QString &text)
{
    child<QLineEdit>(&window, "eIme")->setText(name);
    child<QLineEdit>(&window, "eMail")->setText(mail);
    child<QPlainTextEdit>(&window, "mTekst")->setPlainText(text);
}

// Clicks "Pošlji sporočilo!" and answers the message window that follows with OK; gives
// its text, "" when none came within a minute.
inline QString sendAndAnswer(TASporocilo &window)
{
    QObject answering; // a message that never comes leaves no answer waiting
    QString shown;
    answerNextModal(&answering, [&shown](QWidget *box) {
        shown = child<QLabel>(box, "lblTekst")->text();
        QTest::mouseClick(child<QPushButton>(box, "sbOK"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QToolButton>(&window, "sbPoslji"), Qt::LeftButton);
    if (!QTest::qWaitFor([&shown] { return !shown.isEmpty(); }, 60000))
        return {};
    return shown;
}

} // namespace karvelo::test
