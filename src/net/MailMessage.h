#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace karvelo {

// What the user typed into "Pišite nam".
struct FeedbackFields {
    QString name;
    QString mail; // one or more addresses, each alone or as "name <address>"
    QString text; // line breaks as the text box gives them
};

// Everything that goes into one feedback message.
struct FeedbackMessage {
    FeedbackFields fields;
    QString subject;
    QString from;   // sender mailbox
    QString to;     // recipient mailbox
    QDateTime date; // local time of sending, with its offset from UTC
};

// The message as it goes after DATA: the header lines From, Subject, To, Content-Type,
// Reply-To (only when the mail field names an address) and Date, an empty line, the body
// lines "Ime: ...", "ePošta: ...", an empty line and the text's lines, each ended by CR LF
// with a leading "." doubled, and one more empty line. No line passes 998 bytes: a longer
// body line continues on the next. In the name and the mail field TAB, CR, LF, VT, FF,
// NEL and the Unicode line and paragraph separators become a space (a run of them one
// space) and the other control characters (C0, DEL, C1) go, so nothing typed can start
// a header line; the text loses its NUL characters.
QByteArray buildFeedbackMessage(const FeedbackMessage &message);

// A text for an unstructured header (Subject): words holding characters outside printable
// ASCII, or too long for a folded line (over 77 characters), become RFC 2047 "B" encoded
// words in UTF-8 of at most 75 characters each, consecutive ones together.
QByteArray encodeHeaderText(const QString &text);

// The Reply-To value for the mail field: the addresses separated by ", ", a display name in
// double quotes, or as encoded words when it holds characters outside printable ASCII or a
// word over 77 characters. Empty when the field names no address.
QByteArray replyToValue(const QString &mailField);

// "Name: value", folded before a blank wherever a line would pass 78 characters; a word
// that no line of 998 bytes can hold is cut between whole characters.
QByteArray foldedHeader(const QByteArray &name, const QByteArray &value);

// The local time in the RFC 5322 form "Sat, 5 Dec 2026 09:03:07 +0100".
QByteArray rfc5322Date(const QDateTime &local);

// The text's lines, split at the user's line breaks (CR LF, CR, LF and the text box's
// own separators); a final line break adds no empty line.
QStringList textLines(const QString &text);

} // namespace karvelo
