#include "store/ui/TAPopravi.h"

#include "common/LabelText.h"
#include "ui/ClickOnlyButton.h"
#include "ui/IgnoreEscape.h"
#include "ui/MemoText.h"
#include "ui/WindowFrame.h"
#include "ui/WindowText.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QToolButton>

namespace karvelo {

TAPopravi::TAPopravi(const QString &labelText, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("APopravi"));
    setWindowTitle(QStringLiteral("Popravi vnos"));
    setFont(tahomaFont(11));
    setFixedSize(420, 236);

    // Eight lines of an address in the face the address lists use.
    mVnos = new QPlainTextEdit(this);
    mVnos->setObjectName(QStringLiteral("mVnos"));
    mVnos->setGeometry(8, 8, 404, 176);
    mVnos->setFont(tahomaFont(13));
    mVnos->setLineWrapMode(QPlainTextEdit::NoWrap);
    mVnos->setTabChangesFocus(true);
    mVnos->setPlainText(memoTextFromLabel(labelText));

    sbShrani = addClickOnlyButton(this, "sbShrani", QStringLiteral("Shrani"), QString(), QRect(234, 192, 86, 36));
    sbPreklici = addClickOnlyButton(this, "sbPreklici", QStringLiteral("Prekliči"), QString(), QRect(326, 192, 86, 36));
    connect(sbShrani, &QToolButton::clicked, this, &TAPopravi::sbShraniClick);
    connect(sbPreklici, &QToolButton::clicked, this, &TAPopravi::sbPrekliciClick);

    mVnos->setFocus();
    mVnos->moveCursor(QTextCursor::End);
    ignoreEscape(this);
    centreOnScreen(this, parent ? parent->screen() : QGuiApplication::primaryScreen());
}

QString TAPopravi::labelText() const
{
    return labelTextOf(mVnos);
}

void TAPopravi::sbShraniClick()
{
    accept();
}

void TAPopravi::sbPrekliciClick()
{
    reject();
}

} // namespace karvelo
