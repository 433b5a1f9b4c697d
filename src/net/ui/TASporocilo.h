#pragma once

#include "net/MailSettings.h"

#include <QDialog>
#include <QPointer>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace karvelo {

class SmtpClient;

// "Pišite nam": the user's name, mail address and message, sent to the maker by mail.
// The window stays open after a send, with its fields as they were. While a send runs the
// busy notice shows, the fields and buttons are disabled and the window will not close;
// all of that lasts until the result message has been dismissed. The notice's "Prekliči"
// stops the send at once.
class TASporocilo : public QDialog
{
    Q_OBJECT

public:
    explicit TASporocilo(QWidget *parent = nullptr, MailSettings settings = MailSettings::fromBuild());
    ~TASporocilo() override;

public slots:
    void sbPosljiClick();
    void sbZapriClick();
    void sbPrekliciClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void sendFinished(bool sent, const QString &failure);
    void setSending(bool sending);
    QString programTitle() const;

    MailSettings m_settings;
    SmtpClient *m_client;
    bool m_sending = false;
    QPointer<QWidget> m_focusBeforeSend;

    QLabel *m_Label1;
    QGroupBox *m_GroupBox;
    QLabel *m_Label2;
    QLineEdit *m_eIme;
    QLabel *m_lMail;
    QLineEdit *m_eMail;
    QLabel *m_Label3;
    QPlainTextEdit *m_mTekst;
    QToolButton *m_sbPoslji;
    QToolButton *m_sbZapri;
    QLabel *m_panP;
    QPushButton *m_sbPreklici;
};

} // namespace karvelo
