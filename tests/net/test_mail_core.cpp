// The feedback message's bytes and the SMTP dialogue on their own, without a window or a socket.

#include "net/MailMessage.h"
#include "net/MailSettings.h"
#include "net/SmtpDialogue.h"

#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

using namespace karvelo;

namespace {

// Makes a time at a fixed offset from UTC given in seconds; 3600 gives the "+0100" that the Date
// headers below expect.
QDateTime at(int y, int mo, int d, int h, int mi, int s, int offsetSeconds)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone(offsetSeconds));
}

// The headers that open every expected message. Reply-To, when there is one, goes between these
// and kDate. The Subject's encoded word is the one the "subject" row of headerText_data expects.
const QByteArray kHead = "From: \"program@karvelo.test\" <program@karvelo.test>\r\n"
                         "Subject: =?UTF-8?B?U3Bvcm/EjWlsbw==?= iz programa Karvelo 1.5\r\n"
                         "To: info@karvelo.test\r\n"
                         "Content-Type: text/plain; charset=utf-8\r\n";
// The Date header for feedback()'s time, followed by the empty line that ends the head. So every
// expected body starts right after this constant.
const QByteArray kDate = "Date: Sat, 5 Dec 2026 09:03:07 +0100\r\n\r\n";

// helo is the name sent after each EHLO, and from and to are the addresses of MAIL FROM and RCPT
// TO. The user and password are what the two lines after AUTH LOGIN carry, as repliesInPieces
// expects.
MailSettings settings()
{
    MailSettings s;
    s.helo = QStringLiteral("klient.test");
    s.user = QStringLiteral("program");
    s.password = QStringLiteral("Ge5lo-za-test1");
    s.from = QStringLiteral("program@karvelo.test");
    s.to = QStringLiteral("info@karvelo.test");
    return s;
}

// What the dialogue writes when the server gives `replies`, each fed in pieces of `piece`
// bytes (0: whole), with the TLS handshake completing whenever it is asked for.
QByteArrayList talk(SmtpDialogue &dialogue, const QByteArrayList &replies, int piece)
{
    // Holds one entry per reply: what the dialogue wrote in answer to that reply, which may be
    // empty.
    QByteArrayList written;
    for (const QByteArray &reply : replies) {
        // With piece 7, a 20-byte reply is fed as 7, 7 and 6 bytes. This shows that the dialogue
        // joins pieces and does not depend on where a network read happens to end.
        const int step = piece > 0 ? piece : int(reply.size());
        for (qsizetype i = 0; i < reply.size(); i += step)
            dialogue.receive(reply.mid(i, step));
        // Checked only after a whole reply, so the handshake stands in for TLS right after the
        // STARTTLS reply and before the next EHLO.
        if (dialogue.wantsTls())
            dialogue.tlsEstablished();
        // Taken once per reply, so the writes in answer to different replies never mix in one
        // entry.
        written << dialogue.takeOutput();
    }
    return written;
}

// The date matches kDate, so every row of message_data shares the same head apart from Reply-To.
FeedbackMessage feedback(const QString &name, const QString &mail, const QString &text)
{
    FeedbackMessage message;
    message.fields = {name, mail, text};
    message.subject = QStringLiteral("Sporočilo iz programa Karvelo 1.5");
    message.from = QStringLiteral("program@karvelo.test");
    message.to = QStringLiteral("info@karvelo.test");
    message.date = at(2026, 12, 5, 9, 3, 7, 3600);
    return message;
}

// The header's value as a reader of the mail sees it: unfolded, and RFC 2047 encoded
// words decoded (the blanks between two encoded words belong to neither).
QString decodedHeader(const QByteArray &head, const QByteArray &name)
{
    // The header must follow a CR LF. Callers therefore put "\r\n" before the head, or the first
    // header, From, would never be found.
    const qsizetype start = head.indexOf("\r\n" + name + ": ");
    if (start < 0)
        return QStringLiteral("<no header>");
    QByteArray value;
    // Skips the CR LF, the name, the colon and the blank, and starts at the value.
    for (qsizetype i = start + 2 + name.size() + 2;;) {
        const qsizetype end = head.indexOf("\r\n", i);
        // When no CR LF follows, end is -1 and the negative length makes mid take the rest of
        // head.
        value += head.mid(i, end - i);
        // A line that starts with a blank or a tab goes on with the same header. Its CR LF is
        // dropped and the blank kept, so "a,\r\n b" unfolds to "a, b".
        if (end < 0 || (head.mid(end + 2, 1) != " " && head.mid(end + 2, 1) != "\t"))
            break;
        i = end + 2;
    }
    // Matches only UTF-8 words in B encoding, the only form encodeHeaderText is expected to
    // produce.
    static const QRegularExpression encoded(QStringLiteral(R"(=\?UTF-8\?B\?([A-Za-z0-9+/=]*)\?=)"));
    QByteArray decoded;
    qsizetype pos = 0;
    bool afterEncoded = false;
    QRegularExpressionMatchIterator words = encoded.globalMatch(QString::fromLatin1(value));
    while (words.hasNext()) {
        const QRegularExpressionMatch word = words.next();
        const QByteArray between = value.mid(pos, word.capturedStart() - pos);
        // Once an encoded word has been seen, gaps made only of blanks before the next encoded
        // word are dropped. The unfolded Reply-To of the "long name beyond ASCII" row thus joins
        // its two words with no space between them.
        if (!(afterEncoded && between.trimmed().isEmpty()))
            decoded += between;
        decoded += QByteArray::fromBase64(word.captured(1).toLatin1());
        pos = word.capturedEnd();
        afterEncoded = true;
    }
    decoded += value.mid(pos);
    return QString::fromUtf8(decoded);
}

// A header's or body's line, without its CR LF, as sent.
QByteArrayList wireLines(const QByteArray &message)
{
    // Splitting on LF alone means a bare LF also ends a line here, so a line hidden behind one is
    // still measured. The part after the final CR LF is an empty last element.
    QByteArrayList lines = message.split('\n');
    for (QByteArray &line : lines)
        line.chop(line.endsWith('\r') ? 1 : 0);
    return lines;
}

} // namespace

// Each slot named x_data gives rows to the slot x. cleanup is not needed, since no test here
// touches files or sockets.
class MailCoreTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the name, mail and text fields and the exact bytes buildFeedbackMessage must
    // return.
    void message_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");

        // Reply-To comes only from a mail field that is not blank. The body is "Ime:", "ePošta:",
        // an empty line, the text, and one more CR LF at the end.
        QTest::newRow("one line") << "Ana Novak"
                                  << "ana@primer.si"
                                  << "Pozdravljeni!"
                                  << kHead + "Reply-To: ana@primer.si\r\n" + kDate
                + "Ime: Ana Novak\r\nePošta: ana@primer.si\r\n\r\nPozdravljeni!\r\n\r\n";
        // CR LF counts as one break and every other break becomes CR LF. The final LF ends the
        // empty line that U+2028 began and adds none after it, so the text gives "e" and an empty
        // line before the closing CR LF.
        QTest::newRow("every kind of line break, last one adds no line")
            << ""
            << "" << QStringLiteral("a\r\nb\rc\nd") + QChar::ParagraphSeparator + "e" + QChar::LineSeparator + "\n"
            << kHead + kDate + "Ime: \r\nePošta: \r\n\r\na\r\nb\r\nc\r\nd\r\ne\r\n\r\n\r\n";
        // Only the text's lines get a doubled leading dot. ".Ana" in the name stays as it is,
        // since its line starts with "Ime: ".
        QTest::newRow("dots at line starts doubled")
            << ".Ana"
            << ""
            << ".\n..\n. x\nx." << kHead + kDate + "Ime: .Ana\r\nePošta: \r\n\r\n..\r\n...\r\n.. x\r\nx.\r\n\r\n";
        // Half of an emoji (a lone surrogate, as a damaged clipboard may paste it) must not
        // keep the line breaks after it: a bare LF followed by "." and CR LF ends the
        // message early on a lenient server, and what follows is read as commands.
        QTest::newRow("half an emoji before line breaks")
            << ""
            << "" << QStringLiteral("Lep pozdrav ") + QChar(0xD83D) + "\n.\r\nQUIT"
            << kHead + kDate + "Ime: \r\nePošta: \r\n\r\nLep pozdrav ?\r\n..\r\nQUIT\r\n\r\n";
        // CR and LF in these fields turn into blanks, so "Bcc: x@y" stays inside the Reply-To
        // value and never starts a header.
        QTest::newRow("line breaks and Bcc in name and mail add no header")
            << "Ana\r\nBcc: x@y"
            << "ana@primer.si\r\nBcc: x@y\nCc: z@w"
            << "x"
            << kHead + "Reply-To: ana@primer.si Bcc: x@y Cc: z@w\r\n" + kDate
                + "Ime: Ana Bcc: x@y\r\nePošta: ana@primer.si Bcc: x@y Cc: z@w\r\n\r\nx\r\n\r\n";
        QTest::newRow("Reply-To folded past 78")
            << ""
            << "ana.novak@primer.si, bojan.kranjc@primer.si, cvetka.zupan@primer.si, dusan.horvat@primer.si"
            << ""
            << kHead
                + "Reply-To: ana.novak@primer.si, bojan.kranjc@primer.si, cvetka.zupan@primer.si,\r\n"
                  " dusan.horvat@primer.si\r\n"
                + kDate
                + "Ime: \r\nePošta: ana.novak@primer.si, bojan.kranjc@primer.si, cvetka.zupan@primer.si, "
                  "dusan.horvat@primer.si\r\n\r\n\r\n";
        // The display name with letters beyond ASCII becomes two encoded words with the fold
        // between them. The address in angle brackets stays plain.
        QTest::newRow("long name beyond ASCII: encoded words, folded")
            << ""
            << "Živa Čebašek Šuštaršič Žnidaršič Đorđević <ziva@primer.si>"
            << ""
            << kHead
                + "Reply-To: =?UTF-8?B?xb1pdmEgxIxlYmHFoWVrIMWgdcWhdGFyxaFpxI0g?=\r\n"
                  " =?UTF-8?B?xb1uaWRhcsWhacSNIMSQb3LEkWV2acSH?= <ziva@primer.si>\r\n"
                + kDate + "Ime: \r\nePošta: Živa Čebašek Šuštaršič Žnidaršič Đorđević <ziva@primer.si>\r\n\r\n\r\n";
        // A comma inside quotes does not split an address. An unquoted display name holding quotes
        // gets quoted, with its inner quotes escaped. An entry of only blanks is dropped. The body
        // quotes the field unchanged.
        QTest::newRow("quoted names, a comma inside quotes, blanks only")
            << ""
            << "\"Novak, Ana\" <ana@primer.si>, Bor \"B\" <bor@primer.si>,  ,"
            << ""
            << kHead + "Reply-To: \"Novak, Ana\" <ana@primer.si>, \"Bor \\\"B\\\"\" <bor@primer.si>\r\n" + kDate
                + "Ime: \r\nePošta: \"Novak, Ana\" <ana@primer.si>, Bor \"B\" <bor@primer.si>,  ,\r\n\r\n\r\n";
        // Blanks alone count as no address, yet the body keeps the three blanks as typed.
        QTest::newRow("mail field of blanks gives no Reply-To")
            << ""
            << "   "
            << "" << kHead + kDate + "Ime: \r\nePošta:    \r\n\r\n\r\n";
        // Name and mail lose C0 controls, DEL and C1 controls; the text loses only NUL, and
        // still breaks its lines.
        QTest::newRow("control characters") << QStringLiteral("A\u0000n\u001Ba\u007F N\u0080o\u009Fv\u0001ak")
                                            << QStringLiteral("ana\u0000@\u001Bprimer\u007F.si\u009B")
                                            << QStringLiteral("Po\u0000zdrav\tljeni\u001B\u007F\u0085!\u0000\nx\u2028y")
                                            << kHead + "Reply-To: ana@primer.si\r\n" + kDate
                + "Ime: Ana Novak\r\nePošta: ana@primer.si\r\n\r\nPozdrav\tljeni\x1B\x7F\xC2\x85!\r\nx\r\ny\r\n\r\n";
        // In name and mail, TAB, CR, LF, VT, FF, NEL and the line and paragraph separators
        // become a space, a run of them (other control characters within it gone) one.
        QTest::newRow("line breaks and tabs become one space")
            << QStringLiteral("Ana\tNovak\r\n\u000B\u000C\u0085\u2028\u2029Kranj\t\u0001\nx")
            << QStringLiteral("ana@primer.si,\u2028\tbor@primer.si") << ""
            << kHead + "Reply-To: ana@primer.si, bor@primer.si\r\n" + kDate
                + "Ime: Ana Novak Kranj x\r\nePošta: ana@primer.si, bor@primer.si\r\n\r\n\r\n";
        // Inside quotes the same rules hold: NUL and U+009F go, and TAB becomes a blank, which
        // leaves "Ana Novak".
        QTest::newRow("control characters in a display name")
            << "" << QStringLiteral("\"Ana\u0000\tNovak\u009F\" <ana@primer.si>") << ""
            << kHead + "Reply-To: \"Ana Novak\" <ana@primer.si>\r\n" + kDate
                + "Ime: \r\nePošta: \"Ana Novak\" <ana@primer.si>\r\n\r\n\r\n";
        // A body line over 998 bytes goes on in lines of at most 998 bytes, cut between
        // whole characters; a "." that starts such a line is doubled within the 998.
        QTest::newRow("5,000-character text line") << ""
                                                   << "" << QString(5000, QLatin1Char('a'))
                                                   << kHead + kDate + "Ime: \r\nePošta: \r\n\r\n"
                + (QByteArray(998, 'a') + "\r\n").repeated(5) + QByteArray(10, 'a') + "\r\n\r\n";
        // The first line takes 998 a's. The next starts with the dot, doubled to "..", plus 996
        // b's, which makes 998 bytes. The last 4 of the 1000 b's go on a third line.
        QTest::newRow("a cut line that starts with a dot")
            << ""
            << "" << QString(998, QLatin1Char('a')) + QLatin1Char('.') + QString(1000, QLatin1Char('b'))
            << kHead + kDate + "Ime: \r\nePošta: \r\n\r\n" + QByteArray(998, 'a') + "\r\n.." + QByteArray(996, 'b')
                + "\r\nbbbb\r\n\r\n";
        // Each ž is 2 bytes. After the "a", 498 of them make 997 bytes, because a 499th would make
        // 999. Then come four lines of 499 (998 bytes), and 2500 − 498 − 1996 = 6 remain.
        QTest::newRow("cut between whole letters")
            << ""
            << "" << QLatin1Char('a') + QString(2500, QChar(u'ž'))
            << kHead + kDate + "Ime: \r\nePošta: \r\n\r\na" + QByteArray("\xC5\xBE").repeated(498) + "\r\n"
                + (QByteArray("\xC5\xBE").repeated(499) + "\r\n").repeated(4) + QByteArray("\xC5\xBE").repeated(6)
                + "\r\n\r\n";
        // "Ime: " is 5 bytes, so the first line holds 993 n's. The next lines hold 998 each and
        // have no prefix. After 993 + 4 × 998 = 4985, 15 n's remain.
        QTest::newRow("5,000-character name") << QString(5000, QLatin1Char('n')) << ""
                                              << ""
                                              << kHead + kDate + "Ime: " + QByteArray(993, 'n') + "\r\n"
                + (QByteArray(998, 'n') + "\r\n").repeated(4) + QByteArray(15, 'n') + "\r\nePošta: \r\n\r\n\r\n";
    }

    // The whole message is compared byte for byte, so any change in header order, folding or line
    // ends fails here.
    void message()
    {
        QFETCH(QString, name);
        QFETCH(QString, mail);
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(buildFeedbackMessage(feedback(name, mail, text)), expected);
    }

    // One long unbroken word in a header: no line passes 998 bytes (folded at 78 where
    // a blank allows), no encoded word passes 75 characters, and the reader gets the
    // words back as they were.
    void longHeaderWords_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("readAs"); // empty: not readable back (not an address)

        // The ASCII word of 2000 bytes cannot fit in 998 without being broken. The 1000 Ž's are
        // 2000 bytes in UTF-8.
        const QString asciiWord(2000, QLatin1Char('x'));
        const QString letterWord(1000, QChar(u'Ž'));
        const QString subject = QStringLiteral("Sporočilo iz programa Karvelo 1.5");
        QTest::newRow("subject, ASCII") << QStringLiteral("Karvelo ") + asciiWord + QStringLiteral(" 1.5") << ""
                                        << QByteArray("Subject")
                                        << QStringLiteral("Karvelo ") + asciiWord + QStringLiteral(" 1.5");
        QTest::newRow("subject, letters beyond ASCII")
            << QStringLiteral("Sporočilo ") + letterWord << "" << QByteArray("Subject")
            << QStringLiteral("Sporočilo ") + letterWord;
        QTest::newRow("display name, ASCII")
            << subject << asciiWord + QStringLiteral(" <ana@primer.si>") << QByteArray("Reply-To")
            << asciiWord + QStringLiteral(" <ana@primer.si>");
        QTest::newRow("display name, letters beyond ASCII")
            << subject << QStringLiteral("Ana ") + letterWord + QStringLiteral(" <ana@primer.si>, bor@primer.si")
            << QByteArray("Reply-To")
            << QStringLiteral("Ana ") + letterWord + QStringLiteral(" <ana@primer.si>, bor@primer.si");
        QTest::newRow("quoted display name, ASCII")
            << subject << QStringLiteral("\"Ana ") + asciiWord + QStringLiteral("\" <ana@primer.si>")
            << QByteArray("Reply-To") << QStringLiteral("Ana ") + asciiWord + QStringLiteral(" <ana@primer.si>");
        QTest::newRow("address") << subject << asciiWord + QStringLiteral("@primer.si") << QByteArray("Reply-To")
                                 << QString();
        QTest::newRow("address in brackets, letters")
            << subject << QStringLiteral("<") + letterWord + QStringLiteral("@primer.si>") << QByteArray("Reply-To")
            << QString();
    }

    void longHeaderWords()
    {
        QFETCH(QString, subject);
        QFETCH(QString, mail);
        QFETCH(QByteArray, header);
        QFETCH(QString, readAs);

        // The name is left empty and the text kept short, so only the Subject and Reply-To headers
        // are stressed.
        FeedbackMessage message = feedback(QString(), mail, QStringLiteral("x"));
        message.subject = subject;
        const QByteArray bytes = buildFeedbackMessage(message);
        // The head runs up to and including the last header's CR LF. A leading CR LF goes before
        // it so that decodedHeader and the search below also find the first header.
        const QByteArray head = "\r\n" + bytes.left(bytes.indexOf("\r\n\r\n") + 2);
        QVERIFY(head.contains("\r\n" + header + ": "));

        // Checks every line of the message, the body included, against the 998-byte limit.
        for (const QByteArray &line : wireLines(bytes))
            QVERIFY2(line.size() <= 998, QByteArray::number(line.size()).constData());
        // Any charset is accepted here, so an encoded word in another form would still be held to
        // 75 characters.
        static const QRegularExpression encodedWord(QStringLiteral(R"(=\?[^?]*\?B\?[^?]*\?=)"));
        QRegularExpressionMatchIterator words = encodedWord.globalMatch(QString::fromLatin1(head));
        while (words.hasNext())
            QVERIFY(words.next().capturedLength() <= 75);
        // Folded at a blank into lines of 78 where the value has words that fit.
        if (!readAs.isEmpty()) {
            // Rows whose value cannot be read back are held only to 998 bytes, not to 78.
            for (const QByteArray &line : wireLines(head))
                QVERIFY2(line.size() <= 78, line.constData());
            QCOMPARE(decodedHeader(head, header), readAs);
        }
        // Each line starts a header of its own or goes on after a blank.
        static const QRegularExpression headerStart(QStringLiteral("^[A-Za-z-]+: "));
        // mid(2) drops the added CR LF so that the first line is the From header and not an empty
        // line.
        QByteArrayList headLines = wireLines(head.mid(2));
        headLines.removeLast(); // after the last CR LF
        for (const QByteArray &line : std::as_const(headLines))
            QVERIFY2(line.startsWith(' ') || headerStart.match(QString::fromLatin1(line)).hasMatch(), line.constData());
    }

    // The day is not padded while the time is. The offset is a sign and four digits: −19800
    // seconds prints as "-0530" and 20700 as "+0545".
    void date_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("one-digit day, ahead of UTC")
            << at(2026, 12, 5, 9, 3, 7, 3600) << QByteArray("Sat, 5 Dec 2026 09:03:07 +0100");
        QTest::newRow("behind UTC by a half hour")
            << at(2027, 3, 28, 23, 59, 59, -(5 * 3600 + 30 * 60)) << QByteArray("Sun, 28 Mar 2027 23:59:59 -0530");
        QTest::newRow("UTC, midnight") << at(2026, 1, 1, 0, 0, 0, 0) << QByteArray("Thu, 1 Jan 2026 00:00:00 +0000");
        QTest::newRow("quarter-hour offset")
            << at(2026, 7, 14, 12, 5, 9, 5 * 3600 + 45 * 60) << QByteArray("Tue, 14 Jul 2026 12:05:09 +0545");
    }

    void date()
    {
        QFETCH(QDateTime, time);
        QFETCH(QByteArray, expected);
        QCOMPARE(rfc5322Date(time), expected);
    }

    // Only the run of words with letters beyond ASCII is encoded. "Čez Žičnico" becomes one word
    // that holds the blank between them, while "Lep" and "gremo" stay plain.
    void headerText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("subject") << "Sporočilo iz programa Karvelo 1.5"
                                 << QByteArray("=?UTF-8?B?U3Bvcm/EjWlsbw==?= iz programa Karvelo 1.5");
        QTest::newRow("two such words together, blank included")
            << "Lep Čez Žičnico gremo" << QByteArray("Lep =?UTF-8?B?xIxleiDFvWnEjW5pY28=?= gremo");
        QTest::newRow("printable ASCII stays") << "Karvelo 1.5 (test) \"x\"" << QByteArray("Karvelo 1.5 (test) \"x\"");
    }

    void headerText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(encodeHeaderText(text), expected);
    }

    // The server's replies arrive in any pieces: whole, or a byte at a time.
    void repliesInPieces_data()
    {
        // Passed straight to talk(), where 0 means each reply is fed whole.
        QTest::addColumn<int>("piece");
        QTest::newRow("whole replies") << 0;
        QTest::newRow("byte by byte") << 1;
        QTest::newRow("seven bytes") << 7;
    }

    void repliesInPieces()
    {
        QFETCH(int, piece);
        // The message is given already ending in CR LF, and the dialogue adds the ".\r\n" that
        // ends DATA, as the expected "M\r\n.\r\n" shows.
        SmtpDialogue dialogue(settings(), "M\r\n");
        // The greeting has three lines and only the last has a blank after its code. The first
        // EHLO reply offers STARTTLS, and the second lists AUTH in the "AUTH=" form. RCPT is
        // accepted with 251 as well as 250.
        const QByteArrayList written = talk(dialogue,
                                            {
                                                "220-mail.test ESMTP\r\n220-druga vrstica\r\n220 tretja\r\n",
                                                "250-mail.test\r\n250-SIZE 1000\r\n250 STARTTLS\r\n",
                                                "220 Go ahead\r\n",
                                                "250-mail.test\r\n250-AUTH=PLAIN LOGIN\r\n250 8BITMIME\r\n",
                                                "334 VXNlcm5hbWU6\r\n",
                                                "334 UGFzc3dvcmQ6\r\n",
                                                "235 ok\r\n",
                                                "250 ok\r\n",
                                                "251 will forward\r\n",
                                                "354 go\r\n",
                                                "250 queued\r\n",
                                            },
                                            piece);
        // Holds one entry per reply. The empty last one shows that nothing, not even QUIT, is
        // written after "250 queued".
        const QByteArrayList expected = {
            "EHLO klient.test\r\n",
            "STARTTLS\r\n",
            "EHLO klient.test\r\n",
            "AUTH LOGIN\r\n",
            "cHJvZ3JhbQ==\r\n",
            "R2U1bG8temEtdGVzdDE=\r\n",
            "MAIL FROM:<program@karvelo.test>\r\n",
            "RCPT TO:<info@karvelo.test>\r\n",
            "DATA\r\n",
            "M\r\n.\r\n",
            "",
        };
        QCOMPARE(written, expected);
        // Sent is reached only after the reply to the message's ending dot.
        QCOMPARE(dialogue.state(), SmtpDialogue::State::Sent);
    }

    void brokenReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("failure");
        // The continuation line says 220, so a reply that ends with 250 is a different code. The
        // failure quotes the line that broke the rule.
        QTest::newRow("code changes inside a reply")
            << QByteArray("220-mail.test\r\n250 ok\r\n")
            << QStringLiteral("Strežnik je poslal nerazumljiv odgovor: 250 ok");
        QTest::newRow("no code") << QByteArray("hello\r\n")
                                 << QStringLiteral("Strežnik je poslal nerazumljiv odgovor: hello");
        // 70000 bytes with no CR LF are judged too long instead of waiting for more.
        QTest::newRow("endless reply") << QByteArray(70000, 'x') << QStringLiteral("Odgovor strežnika je predolg.");
        // Quoted like a refusal: the first 600 characters, then "…".
        QTest::newRow("garbled line of 5,000 characters") << QByteArray(5000, 'x') + "\r\n"
                                                          << QStringLiteral("Strežnik je poslal nerazumljiv odgovor: ")
                + QString(600, QLatin1Char('x')) + QStringLiteral("…");
    }

    // A refusal quotes the server's reply: at most its first 10 lines and 600 characters
    // (a line break counting as one), then "…".
    void refusalQuotesReplyStart_data()
    {
        QTest::addColumn<QByteArrayList>("lines");
        QTest::addColumn<QString>("failure");

        // Every line but the last uses "554-" and the last uses "554 ", so the lines form one
        // reply. Each line ends in its number, so a quote that stops at a different line shows up.
        auto replyLines = [](int count, const QByteArray &text) {
            QByteArrayList lines;
            for (int i = 1; i <= count; ++i)
                lines << (i < count ? "554-" : "554 ") + text + QByteArray::number(i);
            return lines;
        };
        // Joins with CR LF, which counts as one character toward the 600.
        auto shown = [](const QByteArrayList &lines) { return QString::fromUtf8(lines.join("\r\n")); };

        // Ten short lines stay well under 600 characters, so only the 10-line cap can cut them.
        const QByteArrayList ten = replyLines(10, "5.3.2 Vrstica ");
        QTest::newRow("ten lines, whole") << ten << shown(ten);
        const QByteArrayList eleven = replyLines(11, "5.3.2 Vrstica ");
        QTest::newRow("eleven lines: ten, then …") << eleven << shown(eleven.mid(0, 10)) + QStringLiteral("\r\n…");
        const QByteArrayList many = replyLines(1501, "5.3.2 Vrstica ");
        QTest::newRow("1,501 lines") << many << shown(many.mid(0, 10)) + QStringLiteral("\r\n…");
        // "554 " plus 596 x's is exactly 600 characters.
        const QByteArray six00 = "554 " + QByteArray(596, 'x');
        QTest::newRow("one line of 600 characters, whole") << QByteArrayList{six00} << QString::fromLatin1(six00);
        QTest::newRow("one line of 601 characters")
            << QByteArrayList{six00 + "y"} << QString::fromLatin1(six00) + QStringLiteral("…");
        // Lines of 100 characters: five of them and their four line breaks are 504, the
        // fifth break makes 505, and 95 characters of the sixth line make 600.
        const QByteArrayList hundreds = replyLines(8, QByteArray(94, 'z') + " ");
        // Each line is "554", a dash or blank, 94 z's, a blank and one digit, 100 characters in
        // all.
        QTest::newRow("lines of 100 characters") << hundreds
                                                 << shown(hundreds.mid(0, 5)) + QStringLiteral("\r\n")
                + QString::fromLatin1(hundreds.at(5).left(95)) + QStringLiteral("…");
        // A letter outside the Basic Multilingual Plane is not cut in half.
        const QByteArray emoji = "554 " + QByteArray(595, 'x') + "\xF0\x9F\x98\x80";
        // "554 " plus 595 x's is 599 UTF-16 units. The emoji takes two, so keeping it would make
        // 601, and the whole letter is left out.
        QTest::newRow("not in the middle of a letter")
            << QByteArrayList{emoji} << QStringLiteral("554 ") + QString(595, QLatin1Char('x')) + QStringLiteral("…");
    }

    void refusalQuotesReplyStart()
    {
        QFETCH(QByteArrayList, lines);
        QFETCH(QString, failure);
        SmtpDialogue dialogue(settings(), "M\r\n");
        // The refusal arrives as the greeting. The CR LF at the end completes its last line.
        dialogue.receive(lines.join("\r\n") + "\r\n");
        QCOMPARE(dialogue.state(), SmtpDialogue::State::Failed);
        QCOMPARE(dialogue.failure(), failure);
    }

    void brokenReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, failure);
        SmtpDialogue dialogue(settings(), "M\r\n");
        // One receive with the whole bad input is enough to decide the failure.
        dialogue.receive(reply);
        QCOMPARE(dialogue.state(), SmtpDialogue::State::Failed);
        QCOMPARE(dialogue.failure(), failure);
        // Nothing is written in answer to a broken reply, so the server gets no further command.
        QCOMPARE(dialogue.takeOutput(), QByteArray());
    }
};

// Runs with a QCoreApplication, since nothing here needs a window.
QTEST_GUILESS_MAIN(MailCoreTest)

#include "test_mail_core.moc"
