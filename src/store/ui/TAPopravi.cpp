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
    m_mVnos = new QPlainTextEdit(this);
    m_mVnos->setObjectName(QStringLiteral("mVnos"));
    m_mVnos->setGeometry(8, 8, 404, 176);
    m_mVnos->setFont(tahomaFont(13));
    m_mVnos->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_mVnos->setTabChangesFocus(true);
    m_mVnos->setPlainText(memoTextFromLabel(labelText));

    m_sbShrani = addClickOnlyButton(this, "sbShrani", QStringLiteral("Shrani"), QString(), QRect(234, 192, 86, 36));
    m_sbPreklici = addClickOnlyButton(this, "sbPreklici", QStringLiteral("Prekliči"), QString(),
                                      QRect(326, 192, 86, 36));
    connect(m_sbShrani, &QToolButton::clicked, this, &TAPopravi::sbShraniClick);
    connect(m_sbPreklici, &QToolButton::clicked, this, &TAPopravi::sbPrekliciClick);

    m_mVnos->setFocus();
    m_mVnos->moveCursor(QTextCursor::End);
    ignoreEscape(this);
    centreOnScreen(this, parent ? parent->screen() : QGuiApplication::primaryScreen());
}

QString TAPopravi::labelText() const
{
    return labelTextOf(m_mVnos);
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
