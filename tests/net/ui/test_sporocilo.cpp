// "Pišite nam" driven through its buttons against a scripted mail server on 127.0.0.1.

#include "ScriptedSmtpServer.h"
#include "SporociloDriver.h"
#include "support/ModalAnswer.h"

#include "app/TAMain.h"
#include "net/ui/TASporocilo.h"
#include "support/Messages.h"
#include "support/OwnHome.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using karvelo::MailSettings;
using karvelo::TASporocilo;
using karvelo::test::child;
using karvelo::test::fillMessage;
using karvelo::test::ScriptedSmtpServer;
using karvelo::test::sendAndAnswer;
using Replies = QHash<QByteArray, QByteArray>;
using karvelo::TAMain;

namespace {

const QString kSent = QStringLiteral("Sporočilo je bilo poslano. Hvala!");

// The message box shows CR LF as line breaks.
QString failureText(const QString &description)
{
    return QStringLiteral("Prišlo je do napake pri pošiljanju sporočila: \n\n") + description
        + QStringLiteral("\n\nProsimo pišite nam na e-naslov pomoc@karvelo.test.");
}

MailSettings testSettings(quint16 port)
{
    MailSettings s = karvelo::test::testMailSettings(port);
    s.stepTimeoutMs = 30000;
    return s;
}

const QByteArrayList kLoggedIn = {
    "EHLO klient.test", "STARTTLS", "[TLS]", "EHLO klient.test", "AUTH LOGIN", "cHJvZ3JhbQ==", "R2U1bG8temEtdGVzdDE=",
};

const QByteArrayList kEnvelope = {"MAIL FROM:<program@karvelo.test>", "RCPT TO:<info@karvelo.test>", "DATA"};
const QByteArrayList kMessageSent = {"<message>", "."};

// What the user saw while the result message was on the screen.
struct Outcome {
    QString title;
    QString text;
    QString icon;
    QStringList buttons;
    bool busyShown = false;
    bool controlsEnabled = true;
    bool quitBeforeDismissal = false;
    int messages = 0;
};

QList<QWidget *> controls(QWidget *window)
{
    return {child<QWidget>(window, "eIme"), child<QWidget>(window, "eMail"), child<QWidget>(window, "mTekst"),
            child<QWidget>(window, "sbPoslji"), child<QWidget>(window, "sbZapri")};
}

} // namespace

class SporociloTest : public QObject
{
    Q_OBJECT

    // Clicks "Pošlji sporočilo!", reads the result message for `readMs` and dismisses it
    // with OK, and waits until the server has seen the connection end. Every further
    // message is counted and dismissed at once.
    void pressSend(TASporocilo &window, ScriptedSmtpServer &server, Outcome &outcome, int readMs = 0)
    {
        QPointer<QWidget> result;
        bool dismissed = false;
        QTimer answerer;
        answerer.setInterval(5);
        connect(&answerer, &QTimer::timeout, this, [&] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box || box == result)
                return;
            if (++outcome.messages > 1) {
                QTest::mouseClick(child<QPushButton>(box, "sbOK"), Qt::LeftButton);
                return;
            }
            result = box;
            const karvelo::test::ShownMessage shown = karvelo::test::readMessage(box);
            outcome.title = shown.title;
            outcome.text = shown.text;
            outcome.icon = shown.icon;
            outcome.buttons = shown.buttons;
            outcome.busyShown = child<QLabel>(&window, "panP")->isVisible();
            outcome.controlsEnabled = false;
            for (QWidget *control : controls(&window))
                outcome.controlsEnabled = outcome.controlsEnabled || control->isEnabled();
            // The window will not close while the message is on the screen.
            window.close();
            QTimer::singleShot(readMs, box, [&, box] {
                outcome.quitBeforeDismissal = server.transcript.contains("QUIT");
                QTest::mouseClick(child<QPushButton>(box, "sbOK"), Qt::LeftButton);
                dismissed = true;
            });
        });
        answerer.start();
        QTest::mouseClick(child<QToolButton>(&window, "sbPoslji"), Qt::LeftButton);
        QVERIFY(!window.close()); // refused while the send runs
        QTRY_VERIFY_WITH_TIMEOUT(dismissed, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(server.closed, 60000);
    }

private slots:
    void dialogue_data()
    {
        QTest::addColumn<Replies>("replies");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("untrusted");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<int>("readMs"); // how long the user reads the result
        QTest::addColumn<QByteArrayList>("transcript");
        QTest::addColumn<QString>("shown");

        const QString pass = QStringLiteral("Ge5lo-za-test1");
        const QByteArrayList plainEhlo = {"EHLO klient.test"};
        const QByteArrayList tlsEhlo = {"EHLO klient.test", "STARTTLS", "[TLS]", "EHLO klient.test"};
        const QString noTls = failureText(
            QStringLiteral("Strežnik ne ponuja šifrirane povezave (STARTTLS), zato sporočilo ni bilo poslano."));

        QTest::newRow("sent with login") << Replies() << pass << false << 30000 << 0
                                         << kLoggedIn + kEnvelope + kMessageSent + QByteArrayList{"QUIT"} << kSent;
        // The reply time-outs do not run while the user reads the result: no second message.
        QTest::newRow("sent, result read slowly")
            << Replies() << pass << false << 100 << 1000
            << kLoggedIn + kEnvelope + kMessageSent + QByteArrayList{"QUIT"} << kSent;
        QTest::newRow("login ends after the user name")
            << Replies{{"AUTH-USER", "235 2.7.0 Authentication successful\r\n"}} << pass << false << 30000 << 0
            << tlsEhlo + QByteArrayList{"AUTH LOGIN", "cHJvZ3JhbQ=="} + kEnvelope + kMessageSent
                + QByteArrayList{"QUIT"}
            << kSent;
        QTest::newRow("LOGIN not offered")
            << Replies{{"EHLO-TLS", "250-mail.test\r\n250 AUTH PLAIN CRAM-MD5\r\n"}} << pass << false << 30000 << 0
            << tlsEhlo + kEnvelope + kMessageSent + QByteArrayList{"QUIT"} << kSent;
        QTest::newRow("no password configured") << Replies() << QString() << false << 30000 << 0
                                                << tlsEhlo + kEnvelope + kMessageSent + QByteArrayList{"QUIT"} << kSent;
        QTest::newRow("STARTTLS not offered") << Replies{{"EHLO", "250-mail.test\r\n250 AUTH LOGIN\r\n"}} << pass
                                              << false << 30000 << 0 << plainEhlo + QByteArrayList{"QUIT"} << noTls;
        QTest::newRow("EHLO refused, HELO has no STARTTLS")
            << Replies{{"EHLO", "502 5.5.2 Error: command not recognized\r\n"}} << pass << false << 30000 << 0
            << QByteArrayList{"EHLO klient.test", "HELO klient.test", "QUIT"} << noTls;
        QTest::newRow("STARTTLS refused")
            << Replies{{"STARTTLS", "454 4.7.0 TLS not available due to local problem\r\n"}} << pass << false << 30000
            << 0 << QByteArrayList{"EHLO klient.test", "STARTTLS", "QUIT"}
            << failureText(QStringLiteral("454 4.7.0 TLS not available due to local problem"));
        QTest::newRow("plain text after the STARTTLS reply")
            << Replies{{"STARTTLS", "220 2.0.0 Ready to start TLS\r\n250 AUTH LOGIN\r\n"}} << pass << false << 30000
            << 0 << QByteArrayList{"EHLO klient.test", "STARTTLS"}
            << failureText(QStringLiteral("Strežnik je pred začetkom šifriranja poslal nepričakovane podatke."));
        QTest::newRow("untrusted certificate")
            << Replies() << pass << true << 30000 << 0 << QByteArrayList{"EHLO klient.test", "STARTTLS"}
            << failureText(QStringLiteral("The certificate is self-signed, and untrusted"));
        QTest::newRow("greeting refused")
            << Replies{{"greeting", "554 5.3.2 Service unavailable\r\n"}} << pass << false << 30000 << 0
            << QByteArrayList{"QUIT"} << failureText(QStringLiteral("554 5.3.2 Service unavailable"));
        QTest::newRow("login refused")
            << Replies{{"AUTH-PASS", "535 5.7.8 Error: authentication failed: UGFzc3dvcmQ6\r\n"}} << pass << false
            << 30000 << 0 << kLoggedIn + QByteArrayList{"QUIT"}
            << failureText(QStringLiteral("535 5.7.8 Error: authentication failed: UGFzc3dvcmQ6"));
        QTest::newRow("MAIL FROM refused, no RSET")
            << Replies{{"MAIL", "553 5.7.1 <program@karvelo.test>: Sender address rejected\r\n"}} << pass << false
            << 30000 << 0 << kLoggedIn + QByteArrayList{"MAIL FROM:<program@karvelo.test>", "QUIT"}
            << failureText(QStringLiteral("553 5.7.1 <program@karvelo.test>: Sender address rejected"));
        QTest::newRow("RCPT TO refused, RSET")
            << Replies{{"RCPT", "550-5.1.1 <info@karvelo.test>:\r\n550 5.1.1 Recipient address rejected\r\n"}} << pass
            << false << 30000 << 0
            << kLoggedIn
                + QByteArrayList{"MAIL FROM:<program@karvelo.test>", "RCPT TO:<info@karvelo.test>", "RSET", "QUIT"}
            << failureText(QStringLiteral("550-5.1.1 <info@karvelo.test>:\n550 5.1.1 Recipient address rejected"));
        QTest::newRow("DATA refused, RSET")
            << Replies{{"DATA", "554 5.5.1 Error: no valid recipients\r\n"}} << pass << false << 30000 << 0
            << kLoggedIn + kEnvelope + QByteArrayList{"RSET", "QUIT"}
            << failureText(QStringLiteral("554 5.5.1 Error: no valid recipients"));
        QTest::newRow("message refused, RSET")
            << Replies{{"DATA-END", "552 5.3.4 Message size exceeds fixed limit\r\n"}} << pass << false << 30000 << 0
            << kLoggedIn + kEnvelope + kMessageSent + QByteArrayList{"RSET", "QUIT"}
            << failureText(QStringLiteral("552 5.3.4 Message size exceeds fixed limit"));
        QTest::newRow("RSET unanswered") << Replies{{"RCPT", "550 5.1.1 Recipient address rejected\r\n"}, {"RSET", ""}}
                                         << pass << false << 300 << 0
                                         << kLoggedIn
                + QByteArrayList{"MAIL FROM:<program@karvelo.test>", "RCPT TO:<info@karvelo.test>", "RSET", "QUIT"}
                                         << failureText(QStringLiteral("550 5.1.1 Recipient address rejected"));
        QTest::newRow("server falls silent") << Replies{{"MAIL", ""}} << pass << false << 300 << 0
                                             << kLoggedIn + QByteArrayList{"MAIL FROM:<program@karvelo.test>", "QUIT"}
                                             << failureText(QStringLiteral("Strežnik ni odgovoril pravočasno."));
    }

    void dialogue()
    {
        QFETCH(Replies, replies);
        QFETCH(QString, password);
        QFETCH(bool, untrusted);
        QFETCH(int, timeoutMs);
        QFETCH(int, readMs);
        QFETCH(QByteArrayList, transcript);
        QFETCH(QString, shown);

        ScriptedSmtpServer server;
        server.replies.insert(replies);
        server.untrustedCertificate = untrusted;
        QVERIFY(server.start());
        MailSettings settings = testSettings(server.serverPort());
        settings.password = password;
        settings.stepTimeoutMs = timeoutMs;

        TASporocilo window(nullptr, settings);
        fillMessage(window, QStringLiteral("Ana Novak"), QStringLiteral("ana@primer.si"),
                    QStringLiteral("Pozdravljeni!"));
        window.show();
        Outcome outcome;
        pressSend(window, server, outcome, readMs);
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(outcome.messages, 1);
        QCOMPARE(outcome.text, shown);
        QCOMPARE(outcome.title, shown == kSent ? QStringLiteral("Informacija") : QStringLiteral("Napaka"));
        QCOMPARE(outcome.icon, shown == kSent ? QStringLiteral("imgInformation") : QStringLiteral("imgError"));
        QCOMPARE(outcome.buttons, QStringList{QStringLiteral("sbOK")});
        QVERIFY(outcome.busyShown);
        QVERIFY(!outcome.controlsEnabled);
        QVERIFY(!outcome.quitBeforeDismissal);
        QCOMPARE(server.transcript, transcript);

        // Afterwards the window is open as it was, ready for another try.
        QVERIFY(window.isVisible());
        QVERIFY(!child<QLabel>(&window, "panP")->isVisible());
        for (QWidget *control : controls(&window))
            QVERIFY(control->isEnabled());
        QCOMPARE(child<QLineEdit>(&window, "eIme")->text(), QStringLiteral("Ana Novak"));
        QCOMPARE(child<QLineEdit>(&window, "eMail")->text(), QStringLiteral("ana@primer.si"));
        QCOMPARE(child<QPlainTextEdit>(&window, "mTekst")->toPlainText(), QStringLiteral("Pozdravljeni!"));
    }

    // A server that trickles its reply, a byte well within the step time but the whole
    // reply taking longer: each step's time runs from its command, whatever arrives.
    void trickledReply_data()
    {
        QTest::addColumn<QByteArray>("step");
        QTest::addColumn<Replies>("replies");
        QTest::addColumn<QByteArrayList>("transcript");

        QTest::newRow("greeting") << QByteArray("greeting") << Replies() << QByteArrayList{};
        QTest::newRow("reply to MAIL FROM over TLS")
            << QByteArray("MAIL") << Replies{{"MAIL", "250 2.1.0 Sender <program@karvelo.test> ok\r\n"}}
            << kLoggedIn + QByteArrayList{"MAIL FROM:<program@karvelo.test>"};
    }

    void trickledReply()
    {
        QFETCH(QByteArray, step);
        QFETCH(Replies, replies);
        QFETCH(QByteArrayList, transcript);

        ScriptedSmtpServer server;
        server.replies.insert(replies);
        server.trickled = {step};
        server.trickleMs = 100; // a reply of 38 bytes and more takes 3.8 s or longer
        QVERIFY(server.start());
        MailSettings settings = testSettings(server.serverPort());
        settings.stepTimeoutMs = 500;

        TASporocilo window(nullptr, settings);
        fillMessage(window, QStringLiteral("Ana Novak"), QStringLiteral("ana@primer.si"),
                    QStringLiteral("Pozdravljeni!"));
        window.show();
        Outcome outcome;
        pressSend(window, server, outcome);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(outcome.messages, 1);
        QCOMPARE(outcome.text, failureText(QStringLiteral("Strežnik ni odgovoril pravočasno.")));
        // Then the program says QUIT and closes. The server is still trickling its reply, and
        // its bytes left unread at the close reset the connection, which can drop the QUIT
        // before the server reads it (seen under Wine on a busy machine): QUIT may be missing.
        QByteArrayList said = server.transcript;
        if (said.value(said.size() - 1) == "QUIT")
            said.removeLast();
        QCOMPARE(said, transcript);
    }

    // "Prekliči" on the busy notice ends the connection at once (QUIT where the connection
    // may still carry it), says so, and leaves the window as it was, free to close or to
    // send again.
    void cancelSending_data()
    {
        QTest::addColumn<Replies>("replies");
        QTest::addColumn<bool>("tlsStalls");
        QTest::addColumn<QByteArrayList>("before"); // what the server has seen when the user cancels
        QTest::addColumn<QByteArrayList>("transcript");

        QTest::newRow("no greeting") << Replies{{"greeting", ""}} << false << QByteArrayList()
                                     << QByteArrayList{"QUIT"};
        QTest::newRow("TLS handshake never answered: no QUIT in plain text")
            << Replies() << true << QByteArrayList{"EHLO klient.test", "STARTTLS", "[handshake]"}
            << QByteArrayList{"EHLO klient.test", "STARTTLS", "[handshake]"};
        QTest::newRow("no reply to MAIL FROM")
            << Replies{{"MAIL", ""}} << false << kLoggedIn + QByteArrayList{"MAIL FROM:<program@karvelo.test>"}
            << kLoggedIn + QByteArrayList{"MAIL FROM:<program@karvelo.test>", "QUIT"};
    }

    void cancelSending()
    {
        QFETCH(Replies, replies);
        QFETCH(bool, tlsStalls);
        QFETCH(QByteArrayList, before);
        QFETCH(QByteArrayList, transcript);

        ScriptedSmtpServer server;
        const Replies usual = server.replies;
        server.replies.insert(replies);
        server.tlsStalls = tlsStalls;
        QVERIFY(server.start());
        TASporocilo window(nullptr, testSettings(server.serverPort())); // 30 s for every step

        const QString name = QStringLiteral("Ana Novak");
        const QString mail = QStringLiteral("ana@primer.si");
        const QString text = QStringLiteral("Pozdravljeni,\nnekaj besedila.");
        fillMessage(window, name, mail, text);
        window.show();
        QTest::mouseClick(child<QToolButton>(&window, "sbPoslji"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(server.connections, 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(server.transcript, before, 10000);
        QVERIFY(child<QLabel>(&window, "panP")->isVisible());

        QString shown;
        QString title;
        QStringList buttons;
        bool busyShown = false;
        QObject answering; // a message that never comes leaves no answer waiting
        answerNextModal(&answering, [&](QWidget *box) {
            shown = child<QLabel>(box, "lblTekst")->text();
            title = box->windowTitle();
            buttons = karvelo::test::readMessage(box).buttons;
            busyShown = child<QLabel>(&window, "panP")->isVisible();
            QTest::mouseClick(child<QPushButton>(box, "sbOK"), Qt::LeftButton);
        });
        auto *cancel = child<QPushButton>(&window, "sbPreklici");
        QVERIFY(cancel);
        QVERIFY(cancel->isVisible() && cancel->isEnabled());
        QTest::mouseClick(cancel, Qt::LeftButton);
        QCOMPARE(shown, QStringLiteral("Pošiljanje je preklicano."));
        QCOMPARE(title, QStringLiteral("Informacija"));
        QCOMPARE(buttons, QStringList{QStringLiteral("sbOK")});
        QVERIFY(busyShown);
        // Well before the 30 s a step may take.
        QTRY_VERIFY_WITH_TIMEOUT(server.closed, 5000);
        QCOMPARE(server.transcript, transcript);

        // The window is as it was; no result of the stopped send follows.
        QTest::qWait(300);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!child<QLabel>(&window, "panP")->isVisible());
        for (QWidget *control : controls(&window))
            QVERIFY(control->isEnabled());
        QCOMPARE(child<QLineEdit>(&window, "eIme")->text(), name);
        QCOMPARE(child<QLineEdit>(&window, "eMail")->text(), mail);
        QCOMPARE(child<QPlainTextEdit>(&window, "mTekst")->toPlainText(), text);

        // Sending again works, with what was typed.
        server.replies = usual;
        server.tlsStalls = false;
        server.transcript.clear();
        server.closed = false;
        Outcome outcome;
        pressSend(window, server, outcome);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(outcome.text, kSent);
        QCOMPARE(server.transcript, kLoggedIn + kEnvelope + kMessageSent + QByteArrayList{"QUIT"});
        QVERIFY(server.message.contains(
            "\r\nIme: Ana Novak\r\nePošta: ana@primer.si\r\n\r\nPozdravljeni,\r\nnekaj besedila.\r\n"));
        QVERIFY(window.close());
    }

    // A reply of 1,501 lines is quoted to its first ten lines, so the message keeps the
    // contact address on the screen.
    void longRefusal()
    {
        QByteArray reply;
        QStringList firstTen;
        for (int i = 1; i <= 1501; ++i) {
            const QByteArray line = (i < 1501 ? "554-" : "554 ") + QByteArray("5.7.1 Zavrnjeno, vrstica ")
                + QByteArray::number(i);
            reply += line + "\r\n";
            if (i <= 10)
                firstTen << QString::fromLatin1(line);
        }
        ScriptedSmtpServer server;
        server.replies.insert("greeting", reply);
        QVERIFY(server.start());
        TASporocilo window(nullptr, testSettings(server.serverPort()));
        window.show();

        QString shown;
        bool contactVisible = false;
        QObject answering; // a message that never comes leaves no answer waiting
        answerNextModal(&answering, [&](QWidget *box) {
            auto *text = child<QLabel>(box, "lblTekst");
            shown = text->text();
            const QWidget *buttons = child<QWidget>(box, "Panel");
            contactVisible = text->geometry().bottom() < buttons->geometry().top()
                && box->frameGeometry().bottom() <= box->screen()->geometry().bottom();
            QTest::mouseClick(child<QPushButton>(box, "sbOK"), Qt::LeftButton);
        });
        QTest::mouseClick(child<QToolButton>(&window, "sbPoslji"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 30000);
        QVERIFY(contactVisible);
        QCOMPARE(shown, failureText(firstTen.join(QLatin1Char('\n')) + QStringLiteral("\n…")));
    }

    void noServer()
    {
        quint16 port;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            port = probe.serverPort();
        }
        TASporocilo window(nullptr, testSettings(port));
        window.show();
        QCOMPARE(sendAndAnswer(window), failureText(QStringLiteral("Connection refused")));
    }

    void messageOnTheWire_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("replyTo");
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("lines, dots and letters")
            << "Ana Novak"
            << "ana@primer.si"
            << "Pozdravljeni,\n.vrstica s piko\n..dve\n.\n\nLep pozdrav, Žiga\n"
            << QByteArray("Reply-To: ana@primer.si\r\n")
            << QByteArray("Ime: Ana Novak\r\nePošta: ana@primer.si\r\n\r\nPozdravljeni,\r\n..vrstica s piko\r\n"
                          "...dve\r\n..\r\n\r\nLep pozdrav, Žiga\r\n\r\n");
        QTest::newRow("all three fields empty") << ""
                                                << ""
                                                << "" << QByteArray() << QByteArray("Ime: \r\nePošta: \r\n\r\n\r\n");
        QTest::newRow("display name") << "Ana"
                                      << "Ana Novak <ana@primer.si>"
                                      << "Hvala." << QByteArray("Reply-To: \"Ana Novak\" <ana@primer.si>\r\n")
                                      << QByteArray(
                                             "Ime: Ana\r\nePošta: Ana Novak <ana@primer.si>\r\n\r\nHvala.\r\n\r\n");
        QTest::newRow("display name with letters beyond ASCII")
            << "Živa"
            << "Živa Čebašek <ziva@primer.si>, bor@primer.si"
            << "x" << QByteArray("Reply-To: =?UTF-8?B?xb1pdmEgxIxlYmHFoWVr?= <ziva@primer.si>, bor@primer.si\r\n")
            << QByteArray("Ime: Živa\r\nePošta: Živa Čebašek <ziva@primer.si>, bor@primer.si\r\n\r\nx\r\n\r\n");
        QTest::newRow("line break and Bcc in the name")
            << "Ana\r\nBcc: x@y"
            << "ana@primer.si"
            << "x" << QByteArray("Reply-To: ana@primer.si\r\n")
            << QByteArray("Ime: Ana Bcc: x@y\r\nePošta: ana@primer.si\r\n\r\nx\r\n\r\n");
        // Pasted control characters: a TAB or a line break in the name and the address is
        // a space, the others are gone; the text loses only its NUL.
        QTest::newRow("control characters")
            << QStringLiteral("Ana\tNo\u0000vak\u001B\u007F")
            << QStringLiteral("ana@\u0000primer.si\u009B,\u2029bor@primer.si")
            << QStringLiteral("Po\u0000zdrav\tljeni\u001B!") << QByteArray("Reply-To: ana@primer.si, bor@primer.si\r\n")
            << QByteArray("Ime: Ana Novak\r\nePošta: ana@primer.si, bor@primer.si\r\n\r\nPozdrav\tljeni\x1B!\r\n\r\n");
        QTest::newRow("5,000-character line") << "Ana"
                                              << "" << QString(5000, QLatin1Char('a')) << QByteArray()
                                              << "Ime: Ana\r\nePošta: \r\n\r\n"
                + (QByteArray(998, 'a') + "\r\n").repeated(5) + QByteArray(10, 'a') + "\r\n\r\n";
    }

    void messageOnTheWire()
    {
        QFETCH(QString, name);
        QFETCH(QString, mail);
        QFETCH(QString, text);
        QFETCH(QByteArray, replyTo);
        QFETCH(QByteArray, body);

        ScriptedSmtpServer server;
        QVERIFY(server.start());
        TASporocilo window(nullptr, testSettings(server.serverPort()));
        fillMessage(window, name, mail, text);
        window.show();
        Outcome outcome;
        pressSend(window, server, outcome);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(outcome.text, kSent);

        const QByteArray head = "From: \"program@karvelo.test\" <program@karvelo.test>\r\n"
                                "Subject: =?UTF-8?B?U3Bvcm/EjWlsbw==?= iz programa Karvelo 1.5\r\n"
                                "To: info@karvelo.test\r\n"
                                "Content-Type: text/plain; charset=utf-8\r\n"
            + replyTo;
        const QByteArray &wire = server.message;
        QVERIFY2(wire.startsWith(head), wire.constData());
        static const QRegularExpression date(QStringLiteral(
            R"(^Date: (Mon|Tue|Wed|Thu|Fri|Sat|Sun), [1-9][0-9]? (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) )"
            R"(20[0-9]{2} [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [+-][0-9]{4}\r\n\r\n)"));
        const QRegularExpressionMatch match = date.match(QString::fromUtf8(wire.mid(head.size())));
        QVERIFY2(match.hasMatch(), wire.constData());
        QCOMPARE(wire.mid(head.size() + match.capturedLength()), body);
    }

    void windowAsDesigned()
    {
        TASporocilo window(nullptr, testSettings(25));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Pišite nam"));
        QCOMPARE(window.size(), QSize(607, 349));

        struct Expected {
            const char *name;
            QRect geometry; // an empty size: the label sizes itself
            QString text;
        };
        const QList<Expected> expected = {
            {"Label1", QRect(8, 10, 589, 13),
             QStringLiteral("Preko spodnjega obrazca nam lahko pošljete sporočilo glede programa. Veseli smo vsakega "
                            "komentarja, kritike ali predloga!")},
            {"GroupBox", QRect(8, 35, 589, 257), QString()},
            {"Label2", QRect(14, 15, 0, 0), QStringLiteral("Vaše ime:")},
            {"eIme", QRect(66, 12, 185, 21), QString()},
            {"lMail", QRect(265, 15, 0, 0), QStringLiteral("E-pošta:")},
            {"eMail", QRect(308, 12, 273, 21), QString()},
            {"Label3", QRect(14, 46, 0, 0), QStringLiteral("Sporočilo:")},
            {"mTekst", QRect(10, 60, 571, 189), QString()},
            {"sbPoslji", QRect(457, 298, 142, 43), QStringLiteral("Pošlji sporočilo!")},
            {"sbZapri", QRect(8, 298, 83, 43), QStringLiteral("Zapri")},
            {"panP", QRect(210, 150, 185, 69), QStringLiteral("Pošiljanje sporočila...")},
        };
        for (const Expected &e : expected) {
            QWidget *w = child<QWidget>(&window, e.name);
            QVERIFY2(w, e.name);
            if (auto *label = qobject_cast<QLabel *>(w)) {
                QCOMPARE(label->text(), e.text);
                if (e.geometry.size().isEmpty()) {
                    // A label sized to its text starts where its text starts (room for
                    // carons above it).
                    QCOMPARE(label->geometry().left(), e.geometry.left());
                    QCOMPARE(label->geometry().top() + label->contentsMargins().top(), e.geometry.top());
                } else {
                    QCOMPARE(label->geometry(), e.geometry);
                }
            } else {
                QCOMPARE(w->geometry(), e.geometry);
                if (auto *button = qobject_cast<QToolButton *>(w)) {
                    QCOMPARE(button->text(), e.text);
                    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
                    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
                    QVERIFY(!button->icon().isNull());
                }
            }
        }
        QVERIFY(!child<QLabel>(&window, "panP")->isVisible());
        // The notice fits on its line whole, whatever the face's letter widths.
        const QLabel *notice = child<QLabel>(&window, "Label1");
        QVERIFY(notice->fontMetrics().horizontalAdvance(notice->text()) <= 589);

        // The cursor starts in the message text; Tab goes on to the name, then the address.
        QCOMPARE(window.focusWidget(), child<QWidget>(&window, "mTekst"));
        QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
        QCOMPARE(window.focusWidget(), child<QWidget>(&window, "eIme"));
        QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
        QCOMPARE(window.focusWidget(), child<QWidget>(&window, "eMail"));

        // Enter and Escape do nothing special: no default button, no cancel button.
        for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(child<QWidget>(&window, "eIme"), Qt::Key(key));
            QVERIFY(window.isVisible());
        }

        // "Zapri" closes the window.
        QTest::mouseClick(child<QToolButton>(&window, "sbZapri"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
    }

    void openedFromTheMainMenu()
    {
        TAMain main;
        QString title;
        answerNextModal(this, [&](QWidget *modal) {
            title = modal->windowTitle();
            QTest::mouseClick(child<QToolButton>(modal, "sbZapri"), Qt::LeftButton);
        });
        main.findChild<QAction *>(QStringLiteral("mmPisite"))->trigger();
        QCOMPARE(title, QStringLiteral("Pišite nam"));
        QVERIFY(!main.findChild<TASporocilo *>()); // destroyed once closed
    }
};

KARVELO_TEST_MAIN_OWN_HOME(SporociloTest)

#include "test_sporocilo.moc"
