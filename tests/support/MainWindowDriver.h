#pragma once

// Drives the main window as the user does: types a label text, saves it to the address
// book, and answers the program's own message window.

#include "support/ModalAnswer.h"
#include "app/TAMain.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace karvelo::test {

// Answers the next message window (TDlg) with the button of that name ("sbOK", "sbDa",
// "sbNe"); its text goes to *shown.
inline void answerMessage(QObject *owner, const QString &button, QString *shown = nullptr)
{
    answerNextModal(owner, [button, shown](QWidget *modal) {
        if (shown)
            *shown = modal->findChild<QLabel *>(QStringLiteral("lblTekst"))->text();
        modal->findChild<QPushButton *>(button)->click();
    });
}

// Replaces the text box's text by typing it, one line after another with Enter.
inline void typeMemo(TAMain &window, const QStringList &lines)
{
    QPlainTextEdit *memo = window.Memo();
    memo->setFocus();
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_Delete);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(memo, Qt::Key_Return);
        // Letters beyond ASCII (č, š, ž, Cyrillic) arrive as key events carrying their text.
        for (const QChar ch : lines.at(i))
            QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

inline void clickButton(TAMain &window, const char *name)
{
    QTest::mouseClick(window.findChild<QToolButton *>(QLatin1String(name)), Qt::LeftButton);
}

// Types the entry into the text box and clicks "Shrani v imenik"; gives the message
// shown, "" when none was.
inline QString saveAddress(TAMain &window, const QStringList &lines)
{
    typeMemo(window, lines);
    QObject answering; // a message that never comes leaves no answer waiting
    QString shown;
    answerMessage(&answering, QStringLiteral("sbOK"), &shown);
    clickButton(window, "sbShraniImenik");
    return shown;
}

} // namespace karvelo::test
