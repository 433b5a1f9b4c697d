#include "net/MailMessage.h"

#include <QRegularExpression>

namespace karvelo {

namespace {

const QByteArray kCrLf("\r\n");
constexpr int kFoldWidth = 78;
// The longest line a mail may hold, without its CR LF; servers refuse longer ones.
constexpr qsizetype kLongestLine = 998;
// A plain word longer than this would not fit on a folded line of its own.
constexpr qsizetype kLongestPlainWord = kFoldWidth - 1;
// An encoded word of at most 30 bytes (52 characters) fits on a folded line after any
// header name used here, well within the 75 characters an encoded word may take.
constexpr int kEncodedChunkBytes = 30;

bool isPrintableAscii(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

// Text that may stand in a header as it is: printable ASCII whose words all fit on a
// folded line. Anything else goes into encoded words, which can be split anywhere.
bool fitsAsPlainWords(const QString &text)
{
    if (!isPrintableAscii(text))
        return false;
    for (const QString &word : text.split(QLatin1Char(' '))) {
        if (word.size() > kLongestPlainWord)
            return false;
    }
    return true;
}

// Where a line of UTF-8 may be cut at or before `limit` without splitting a character.
qsizetype utf8CutAt(QByteArrayView bytes, qsizetype limit)
{
    qsizetype cut = qMin(limit, bytes.size());
    while (cut > 0 && cut < bytes.size() && (static_cast<unsigned char>(bytes.at(cut)) & 0xC0) == 0x80)
        --cut;
    return cut > 0 ? cut : qMin(limit, bytes.size());
}

// One or more encoded words for the text, split only between whole characters.
QByteArray encodedWords(const QString &text)
{
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype length = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            length = 2;
        const QByteArray bytes = text.mid(i, length).toUtf8();
        i += length - 1;
        if (!chunk.isEmpty() && chunk.size() + bytes.size() > kEncodedChunkBytes) {
            words << chunk;
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words << chunk;

    QByteArray out;
    for (const QByteArray &word : words) {
        if (!out.isEmpty())
            out += ' ';
        out += "=?UTF-8?B?" + word.toBase64() + "?=";
    }
    return out;
}

// One body line as it goes after DATA: cut into lines of at most 998 bytes between whole
// characters, each ended by CR LF and with a leading "." doubled (within the 998).
QByteArray bodyLines(QByteArrayView line)
{
    QByteArray out;
    do {
        const bool dot = line.startsWith('.');
        const qsizetype cut = utf8CutAt(line, dot ? kLongestLine - 1 : kLongestLine);
        if (dot)
            out += '.';
        out.append(line.first(cut)).append(kCrLf);
        line = line.sliced(cut);
    } while (!line.isEmpty());
    return out;
}

QByteArray quotedString(const QString &text)
{
    QByteArray out = "\"";
    for (char c : text.toUtf8()) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

// A one-line field as a header can carry it. What breaks a line or spaces words (TAB,
// CR, LF, VT, FF, NEL and the Unicode line and paragraph separators) becomes a space, a
// run of them one space, so that a pasted "Ana<TAB>Novak" stays two words and no line
// break can start a header line of its own. The other control characters (C0, DEL, C1)
// confuse or break the programs that read the mail and go; they do not end a run.
QString cleanedField(const QString &value)
{
    QString cleaned;
    cleaned.reserve(value.size());
    bool inRun = false;
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        const bool spacing = (u >= 0x09 && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
        if (spacing) {
            if (!inRun)
                cleaned += QLatin1Char(' ');
            inRun = true;
        } else if (!(u < 0x20 || (u >= 0x7F && u <= 0x9F))) {
            cleaned += c;
            inRun = false;
        }
    }
    return cleaned;
}

// The field's entries, split at commas that lie outside double quotes and angle brackets.
QStringList addressEntries(const QString &field)
{
    QStringList entries;
    QString current;
    bool quoted = false;
    bool angled = false;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        if (quoted && c == QLatin1Char('\\') && i + 1 < field.size()) {
            current += c;
            current += field.at(++i);
            continue;
        }
        if (c == QLatin1Char('"') && !angled)
            quoted = !quoted;
        else if (c == QLatin1Char('<') && !quoted)
            angled = true;
        else if (c == QLatin1Char('>') && !quoted)
            angled = false;
        if (c == QLatin1Char(',') && !quoted && !angled) {
            entries << current;
            current.clear();
        } else {
            current += c;
        }
    }
    entries << current;
    return entries;
}

QString unquoted(QString name)
{
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"'))) {
        name = name.mid(1, name.size() - 2);
        static const QRegularExpression escape(QStringLiteral(R"(\\(.))"));
        name.replace(escape, QStringLiteral("\\1"));
    }
    return name;
}

QByteArray addressValue(const QString &entry)
{
    const qsizetype open = entry.lastIndexOf(QLatin1Char('<'));
    if (open < 0)
        return entry.trimmed().toUtf8();
    qsizetype close = entry.indexOf(QLatin1Char('>'), open);
    if (close < 0)
        close = entry.size();
    const QByteArray address = "<" + entry.mid(open + 1, close - open - 1).trimmed().toUtf8() + ">";
    const QString name = unquoted(entry.left(open).trimmed());
    if (name.isEmpty())
        return address;
    return (fitsAsPlainWords(name) ? quotedString(name) : encodedWords(name)) + ' ' + address;
}

} // namespace

QByteArray encodeHeaderText(const QString &text)
{
    const QStringList words = text.split(QLatin1Char(' '));
    QList<QByteArray> pieces;
    for (qsizetype i = 0; i < words.size();) {
        if (fitsAsPlainWords(words.at(i))) {
            pieces << words.at(i).toUtf8();
            ++i;
            continue;
        }
        // Consecutive words to encode go into one encoded text, their blanks with them.
        qsizetype end = i + 1;
        while (end < words.size() && !fitsAsPlainWords(words.at(end)))
            ++end;
        pieces << encodedWords(words.mid(i, end - i).join(QLatin1Char(' ')));
        i = end;
    }
    return pieces.join(' ');
}

QByteArray replyToValue(const QString &mailField)
{
    QList<QByteArray> addresses;
    for (const QString &entry : addressEntries(cleanedField(mailField))) {
        if (!entry.trimmed().isEmpty())
            addresses << addressValue(entry);
    }
    return addresses.join(", ");
}

QByteArray foldedHeader(const QByteArray &name, const QByteArray &value)
{
    QByteArray out;
    QByteArray line = name + ':';
    bool lineHasWord = false;
    for (const QByteArray &word : value.split(' ')) {
        // A continuation line starts with the blank it was folded at; never fold before
        // an empty word, which would leave a line of nothing but a blank.
        if (lineHasWord && !word.isEmpty() && line.size() + 1 + word.size() > kFoldWidth) {
            out += line + kCrLf;
            line.clear();
        }
        line += ' ' + word;
        lineHasWord = lineHasWord || !word.isEmpty();
        // A word too long for any line (an address: other long words are encoded) is cut
        // between whole characters over continuation lines.
        if (line.size() > kLongestLine) {
            QByteArrayView rest(line);
            qsizetype limit = kLongestLine;
            QByteArray lead; // the blank that starts a continuation line
            while (rest.size() > limit) {
                const qsizetype cut = utf8CutAt(rest, limit);
                out.append(lead).append(rest.first(cut)).append(kCrLf);
                rest = rest.sliced(cut);
                lead = " ";
                limit = kLongestLine - 1;
            }
            line = lead + rest.toByteArray();
        }
    }
    return out + line + kCrLf;
}

QByteArray rfc5322Date(const QDateTime &local)
{
    static const char *const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate date = local.date();
    const QTime time = local.time();
    const int offset = local.offsetFromUtc();
    const int minutes = qAbs(offset) / 60;
    return QString::asprintf("%s, %d %s %04d %02d:%02d:%02d %c%02d%02d", days[date.dayOfWeek() - 1], date.day(),
                             months[date.month() - 1], date.year(), time.hour(), time.minute(), time.second(),
                             offset < 0 ? '-' : '+', minutes / 60, minutes % 60)
        .toLatin1();
}

QStringList textLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    // Plain replacements, not a regular expression: a regular expression matches nothing in
    // text that is not valid UTF-16 (a lone surrogate), and its line breaks would stay.
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    plain.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    plain.replace(QChar::LineSeparator, QLatin1Char('\n'));
    QStringList lines = plain.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray buildFeedbackMessage(const FeedbackMessage &message)
{
    const QString name = cleanedField(message.fields.name);
    const QString mail = cleanedField(message.fields.mail);
    // A NUL would end the text early for many mail programs; the rest of the text goes
    // as typed.
    const QString text = QString(message.fields.text).remove(QChar(u'\0'));

    QByteArray out;
    const QByteArray from = message.from.toUtf8();
    out += foldedHeader("From", quotedString(message.from) + " <" + from + ">");
    out += foldedHeader("Subject", encodeHeaderText(message.subject));
    out += foldedHeader("To", message.to.toUtf8());
    out += foldedHeader("Content-Type", "text/plain; charset=utf-8");
    const QByteArray replyTo = replyToValue(mail);
    if (!replyTo.isEmpty())
        out += foldedHeader("Reply-To", replyTo);
    out += foldedHeader("Date", rfc5322Date(message.date));
    out += kCrLf;

    QStringList body = {QStringLiteral("Ime: ") + name, QStringLiteral("ePošta: ") + mail, QString()};
    body += textLines(text);
    for (const QString &line : body)
        out += bodyLines(line.toUtf8());
    return out + kCrLf;
}

} // namespace karvelo
