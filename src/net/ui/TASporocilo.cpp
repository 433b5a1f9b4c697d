/*
 * A fixed-size dialog that collects a name, a mail address and a text, and sends them through
 * SmtpClient as a feedback message. sbPosljiClick builds the message, and setSending(true) locks
 * the controls and lays m_panP over the text box. SmtpClient::finished leads to sendFinished,
 * which reports the result and then unlocks. While m_sending holds, further sends and closes are
 * refused, and m_sbPreklici can cancel.
 */
#include "net/ui/TASporocilo.h"

#include "common/Version.h"
#include "ui/ClickOnlyButton.h"
#include "ui/IgnoreEscape.h"
#include "ui/WindowFrame.h"
#include "ui/WindowText.h"
#include "dialogs/siMsgDlg.h"
#include "net/MailMessage.h"
#include "net/SmtpClient.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QToolButton>

// Q_INIT_RESOURCE has to be used outside any namespace, hence this file-level helper. It makes the
// ":/mail/..." button icons available.
static void initMailResources()
{
    Q_INIT_RESOURCE(mail);
}

namespace karvelo {

namespace {

constexpr QSize kClientSize(607, 349);

// The notice was laid out for Windows' Tahoma; faces with slightly wider letters would cut
// its end off. Such a face gets its letters moved a fraction of a pixel closer instead.
void fitOnOneLine(QLabel *label)
{
    // Example: a 600-pixel text in the 589-pixel label gives an overflow of 11. With 120
    // characters the spacing becomes -12/119, about -0.1 pixel per letter. That is one pixel more
    // than needed, so rounding cannot leave the end cut.
    const int overflow = label->fontMetrics().horizontalAdvance(label->text()) - label->contentsRect().width();
    // Text that fits keeps its font. A text of fewer than two characters also keeps it, which
    // keeps the division below from dividing by zero.
    if (overflow <= 0 || label->text().size() < 2)
        return;
    QFont font = label->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, -qreal(overflow + 1) / qreal(label->text().size() - 1));
    label->setFont(font);
}

QLineEdit *addEdit(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(geometry);
    return edit;
}

} // namespace

TASporocilo::TASporocilo(QWidget *parent, MailSettings settings)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_settings(std::move(settings))
    , m_client(new SmtpClient(this))
{
    initMailResources();
    setObjectName(QStringLiteral("ASporocilo"));
    setWindowTitle(QStringLiteral("Pišite nam"));
    setFont(tahomaFont(11));
    setFixedSize(kClientSize);

    m_Label1 = new QLabel(QStringLiteral("Preko spodnjega obrazca nam lahko pošljete sporočilo glede programa. "
                                         "Veseli smo vsakega komentarja, kritike ali predloga!"),
                          this);
    m_Label1->setObjectName(QStringLiteral("Label1"));
    // Plain text format, so the notice is never read as rich text. fitOnOneLine measures against
    // the label's contents rect, so it must run after setGeometry.
    m_Label1->setTextFormat(Qt::PlainText);
    m_Label1->setGeometry(8, 10, 589, 13);
    fitOnOneLine(m_Label1);

    m_GroupBox = new QGroupBox(this);
    m_GroupBox->setObjectName(QStringLiteral("GroupBox"));
    m_GroupBox->setGeometry(8, 35, 589, 257);

    m_Label2 = addCaptionLabel(m_GroupBox, "Label2", QStringLiteral("Vaše ime:"), 14, 15);
    m_eIme = addEdit(m_GroupBox, "eIme", QRect(66, 12, 185, 21));
    m_lMail = addCaptionLabel(m_GroupBox, "lMail", QStringLiteral("E-pošta:"), 265, 15);
    m_eMail = addEdit(m_GroupBox, "eMail", QRect(308, 12, 273, 21));
    m_Label3 = addCaptionLabel(m_GroupBox, "Label3", QStringLiteral("Sporočilo:"), 14, 46);

    m_mTekst = new QPlainTextEdit(m_GroupBox);
    m_mTekst->setObjectName(QStringLiteral("mTekst"));
    m_mTekst->setGeometry(10, 60, 571, 189);
    m_mTekst->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Text wraps at the widget's width, so no horizontal bar is needed. Tab moves the focus
    // instead of inserting a tab character.
    m_mTekst->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mTekst->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_mTekst->setTabChangesFocus(true);

    m_sbPoslji = addClickOnlyButton(this, "sbPoslji", QStringLiteral("Pošlji sporočilo!"),
                                    QStringLiteral(":/mail/send.png"), QRect(457, 298, 142, 43), 24);
    m_sbZapri = addClickOnlyButton(this, "sbZapri", QStringLiteral("Zapri"), QStringLiteral(":/mail/close.png"),
                                   QRect(8, 298, 83, 43), 24);
    connect(m_sbPoslji, &QToolButton::clicked, this, &TASporocilo::sbPosljiClick);
    connect(m_sbZapri, &QToolButton::clicked, this, &TASporocilo::sbZapriClick);

    // The busy notice lies over the message text box while a message is being sent.
    m_panP = new QLabel(QStringLiteral("Pošiljanje sporočila..."), this);
    m_panP->setObjectName(QStringLiteral("panP"));
    m_panP->setGeometry(210, 150, 185, 69);
    m_panP->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_panP->setLineWidth(1);
    m_panP->setAutoFillBackground(true);
    // The notice's text sits in the panel's upper part, its "Prekliči" button below.
    m_panP->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_panP->setMargin(11);
    m_sbPreklici = new QPushButton(QStringLiteral("Prekliči"), m_panP);
    m_sbPreklici->setObjectName(QStringLiteral("sbPreklici"));
    m_sbPreklici->setGeometry(55, 35, 75, 23);
    makeClickOnly(m_sbPreklici);
    m_sbPreklici->setCursor(Qt::PointingHandCursor);
    connect(m_sbPreklici, &QPushButton::clicked, this, &TASporocilo::sbPrekliciClick);
    m_panP->hide();

    // Tab runs from the message text to the name field and then the mail field, and focus starts
    // in the message text.
    setTabOrder(m_mTekst, m_eIme);
    setTabOrder(m_eIme, m_eMail);
    m_mTekst->setFocus();

    connect(m_client, &SmtpClient::finished, this, &TASporocilo::sendFinished);

    // The window has neither a cancel button nor a cancel key.
    ignoreEscape(this);
    centreOnScreen(this, QGuiApplication::primaryScreen());
}

TASporocilo::~TASporocilo() = default;

// Takes the title of the window that holds the parent. With no parent, or an empty title, a fixed
// name is used instead.
QString TASporocilo::programTitle() const
{
    const QString title = parentWidget() ? parentWidget()->window()->windowTitle() : QString();
    return title.isEmpty() ? QStringLiteral("Karvelo") : title;
}

void TASporocilo::sbPosljiClick()
{
    if (m_sending)
        return;
    FeedbackMessage message;
    message.fields.name = m_eIme->text();
    message.fields.mail = m_eMail->text();
    // toRawText leaves paragraph separators and non-breaking spaces as they are, where toPlainText
    // would convert them.
    message.fields.text = m_mTekst->document()->toRawText();
    // The version is joined to the literal at compile time, so the subject is the prefix, the
    // program title, a space and KARVELO_VERSION.
    message.subject = QStringLiteral("Sporočilo iz programa ") + programTitle() + QStringLiteral(" " KARVELO_VERSION);
    message.from = m_settings.from;
    message.to = m_settings.to;
    message.date = QDateTime::currentDateTime();

    // The busy state is set before send: a result that arrived during send would otherwise see its
    // setSending(false) overwritten, leaving the window locked.
    setSending(true);
    m_client->send(m_settings, buildFeedbackMessage(message));
}

void TASporocilo::sendFinished(bool sent, const QString &failure)
{
    // The busy notice stays, and the connection open, while the result is on the screen;
    // there is nothing left to cancel.
    m_sbPreklici->setEnabled(false);
    if (sent) {
        ShowDlg(QStringLiteral("Sporočilo je bilo poslano. Hvala!"), dkInformation, true);
    } else {
        const QString crLf = QStringLiteral("\r\n");
        ShowDlg(QStringLiteral("Prišlo je do napake pri pošiljanju sporočila: ") + crLf + crLf + failure + crLf + crLf
                    + QStringLiteral("Prosimo pišite nam na e-naslov ") + m_settings.contact + QStringLiteral("."),
                dkError, true);
    }
    // The controls unlock and focus returns only once ShowDlg has returned; the connection is
    // closed last.
    setSending(false);
    m_client->closeConnection();
}

void TASporocilo::sbZapriClick()
{
    close();
}

// Ends the connection at once, without waiting for the server; the fields keep what was
// typed, so the user may send again or close the window.
void TASporocilo::sbPrekliciClick()
{
    if (!m_sending)
        return;
    // The connection is cancelled before the notice is shown, so it ends at once rather than when
    // the user dismisses the notice.
    m_client->cancel();
    m_sbPreklici->setEnabled(false);
    ShowDlg(QStringLiteral("Pošiljanje je preklicano."), dkInformation, true);
    setSending(false);
}

void TASporocilo::setSending(bool sending)
{
    m_sending = sending;
    // Focus is remembered only when a send starts, because disabling the controls below takes it
    // away; it is restored when the send ends.
    if (sending)
        m_focusBeforeSend = focusWidget();
    m_sbPreklici->setEnabled(sending);
    m_panP->setVisible(sending);
    m_panP->raise();
    for (QWidget *control :
         {static_cast<QWidget *>(m_eIme), static_cast<QWidget *>(m_eMail), static_cast<QWidget *>(m_mTekst),
          static_cast<QWidget *>(m_sbPoslji), static_cast<QWidget *>(m_sbZapri)})
        control->setEnabled(!sending);
    if (!sending && m_focusBeforeSend)
        m_focusBeforeSend->setFocus();
}

// Enter does nothing special here: the window has no default button (and no cancel key,
// see ignoreEscape).
void TASporocilo::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Accepting the key keeps QDialog's handler from treating Enter as a press of a default or
        // autoDefault button.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TASporocilo::closeEvent(QCloseEvent *event)
{
    // A close during a send is refused, from the title bar or from anywhere else; the user must
    // cancel or wait for the result.
    if (m_sending) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace karvelo
