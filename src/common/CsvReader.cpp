#include "common/CsvReader.h"

#include "common/Cp1250.h"

#include <algorithm>
#include <cstring>

namespace karvelo {

namespace {

// An empty view may have no data at all, which memchr must not be given.
bool holdsNul(QByteArrayView bytes)
{
    return !bytes.isEmpty() && std::memchr(bytes.data(), 0, size_t(bytes.size())) != nullptr;
}

// The separator is looked for in at most this much of the first line.
constexpr qsizetype SeparatorLookChars = 64 * 1024;

constexpr char EndOfFileMark = '\x1A';

// A physical line longer than this is no longer kept whole but read both ways as it comes.
constexpr qsizetype LongLineBytes = 64 * 1024;

static_assert(CsvReader::MaxFieldChars == MaxLabelTextBytes, "a field keeps what an entry can hold");

bool isLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// The control characters that text files do not hold; tab, LF and CR are text.
bool isControl(char16_t c)
{
    return c <= 0x08 || c == 0x0B || c == 0x0C || (c >= 0x0E && c <= 0x1F) || c == 0x7F;
}

bool tooManyControls(qsizetype controls, qsizetype size)
{
    return controls > 1 && controls * 100 > size;
}

qsizetype firstLineBreak(QByteArrayView bytes, qsizetype from = 0)
{
    for (qsizetype i = from; i < bytes.size(); ++i) {
        if (isLineBreak(bytes[i]))
            return i;
    }
    return -1;
}

qsizetype lastLineBreak(QByteArrayView bytes)
{
    for (qsizetype i = bytes.size() - 1; i >= 0; --i) {
        if (isLineBreak(bytes[i]))
            return i;
    }
    return -1;
}

// One physical line (its line break included, which reads the same either way).
QString decodeLine(QByteArrayView line)
{
    if (line.isValidUtf8())
        return QString::fromUtf8(line);
    return fromAnsi(line);
}

bool isBlank(QStringView field)
{
    return field.trimmed().isEmpty();
}

bool isBlankRow(const QStringList &row)
{
    return std::all_of(row.cbegin(), row.cend(), [](const QString &field) { return isBlank(field); });
}

// A UTF-16 unit that is the second half of a pair with the one before it: no character of
// its own.
bool endsPair(QStringView text, qsizetype at)
{
    return at > 0 && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate();
}

// How many bytes at the end start a UTF-8 sequence that the bytes do not complete.
qsizetype openUtf8Tail(QByteArrayView bytes)
{
    for (qsizetype back = 1; back <= std::min<qsizetype>(3, bytes.size()); ++back) {
        const auto c = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte
        const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

CsvReader::CsvReader(RowSink sink)
    : m_sink(std::move(sink))
{
}

bool CsvReader::feed(QByteArrayView bytes)
{
    if (m_problem != Problem::None || m_finished)
        return m_problem == Problem::None;
    if (!m_started) {
        m_head.append(bytes);
        if (m_head.size() >= SniffBytes)
            start(false);
    } else if (m_bom == Bom::Utf16LE || m_bom == Bom::Utf16BE) {
        takeUtf16(m_utf16.decode(bytes));
    } else {
        feedBytes(bytes);
    }
    return m_problem == Problem::None;
}

void CsvReader::finish()
{
    if (m_finished)
        return;
    if (!m_started)
        start(true);
    m_finished = true;
    if (m_problem != Problem::None)
        return;
    if (m_longLine) {
        endLongLine(true);
    } else if (!m_pendingLine.isEmpty()) {
        if (m_pendingLine.endsWith(EndOfFileMark))
            m_pendingLine.chop(1);
        m_rows.take(decodeLine(m_pendingLine));
        m_pendingLine.clear();
    }
    if (!m_rows.finish())
        m_problem = Problem::UnclosedQuote;
}

// Looks at the first bytes: the byte-order mark, whether the file is text at all.
void CsvReader::start(bool atEnd)
{
    m_started = true;
    const QByteArray head = std::exchange(m_head, QByteArray());
    qsizetype skip = 0;
    if (head.startsWith("\xEF\xBB\xBF")) {
        m_bom = Bom::Utf8;
        skip = 3;
    } else if (head.startsWith("\xFF\xFE")) {
        m_bom = Bom::Utf16LE;
        skip = 2;
    } else if (head.startsWith("\xFE\xFF")) {
        m_bom = Bom::Utf16BE;
        skip = 2;
    }
    const QByteArrayView sample = QByteArrayView(head).first(std::min(head.size(), SniffBytes));
    if (!checkText(sample, atEnd && head.size() <= SniffBytes))
        return;
    const QByteArrayView rest = QByteArrayView(head).sliced(skip);
    if (m_bom == Bom::Utf16LE || m_bom == Bom::Utf16BE) {
        m_utf16 = QStringDecoder(m_bom == Bom::Utf16LE ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        takeUtf16(m_utf16.decode(rest));
    } else {
        feedBytes(rest);
    }
}

bool CsvReader::checkText(QByteArrayView sample, bool wholeFile)
{
    qsizetype controls = 0;
    qsizetype size = 0;
    if (m_bom == Bom::Utf16LE || m_bom == Bom::Utf16BE) {
        QStringDecoder decoder(m_bom == Bom::Utf16LE ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        QString text = decoder.decode(sample.sliced(2));
        if (wholeFile && text.endsWith(QLatin1Char(EndOfFileMark)))
            text.chop(1);
        size = text.size();
        for (const QChar c : std::as_const(text))
            controls += isControl(c.unicode());
    } else {
        if (holdsNul(sample)) {
            m_problem = Problem::NulBytes;
            return false;
        }
        size = sample.size();
        if (wholeFile && sample.endsWith(EndOfFileMark))
            --size;
        for (qsizetype i = 0; i < size; ++i)
            controls += isControl(static_cast<unsigned char>(sample[i]));
    }
    if (tooManyControls(controls, size)) {
        m_problem = Problem::NotText;
        return false;
    }
    return true;
}

// Single bytes: cut into physical lines, each decoded on its own. A piece's complete lines
// that are valid UTF-8 together are valid one by one (a line break is never part of a
// longer UTF-8 sequence), so they are decoded at once.
void CsvReader::feedBytes(QByteArrayView bytes)
{
    if (holdsNul(bytes)) {
        m_problem = Problem::NulBytes;
        return;
    }
    qsizetype from = 0;
    if (m_longLine || !m_pendingLine.isEmpty()) {
        const qsizetype end = firstLineBreak(bytes);
        if (end < 0) {
            keepPending(bytes);
            return;
        }
        if (m_longLine) {
            feedLongLine(bytes.first(end));
            endLongLine(false);
            m_rows.take(decodeLine(bytes.sliced(end, 1)));
        } else {
            m_pendingLine.append(bytes.first(end + 1));
            m_rows.take(decodeLine(m_pendingLine));
            m_pendingLine.clear();
        }
        from = end + 1;
    }
    const QByteArrayView rest = bytes.sliced(from);
    const qsizetype last = lastLineBreak(rest);
    if (last >= 0)
        decodeLines(rest.first(last + 1));
    keepPending(rest.sliced(last + 1));
}

// The start of a physical line: kept until the line is complete, or once it is long, read
// both ways at once.
void CsvReader::keepPending(QByteArrayView bytes)
{
    if (m_longLine) {
        feedLongLine(bytes);
        return;
    }
    m_pendingLine.append(bytes);
    if (m_pendingLine.size() <= LongLineBytes)
        return;
    m_longLine.emplace(LongLine{m_rows, m_rows, true, QByteArray(), false});
    const QByteArray line = std::exchange(m_pendingLine, QByteArray());
    feedLongLine(line);
}

// A 0x1A that ends a piece is held back until more of the line follows, as the end of the
// file would make it no text.
void CsvReader::feedLongLine(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    if (std::exchange(m_longLine->heldEndOfFileMark, false))
        feedLongLinePart(QByteArrayView(&EndOfFileMark, 1));
    if (bytes.endsWith(EndOfFileMark)) {
        bytes.chop(1);
        m_longLine->heldEndOfFileMark = true;
    }
    feedLongLinePart(bytes);
}

// Both readings go on until the line's end; the UTF-8 one stops at the first byte that is
// not UTF-8. A sequence that the piece cuts waits for the next piece.
void CsvReader::feedLongLinePart(QByteArrayView bytes)
{
    LongLine &line = *m_longLine;
    line.ansi.take(fromAnsi(bytes));
    if (!line.utf8Valid)
        return;
    QByteArray joined;
    if (!line.utf8Tail.isEmpty()) {
        joined = std::exchange(line.utf8Tail, QByteArray());
        joined.append(bytes);
        bytes = joined;
    }
    const qsizetype open = openUtf8Tail(bytes);
    line.utf8Tail = bytes.last(open).toByteArray();
    bytes.chop(open);
    if (!bytes.isValidUtf8()) {
        line.utf8Valid = false;
        line.utf8Tail.clear();
        return;
    }
    line.utf8.take(QString::fromUtf8(bytes));
}

// The line is complete (its line break is read next) or the file ends: the reading that
// matches the line's encoding goes on.
void CsvReader::endLongLine(bool atEnd)
{
    if (!atEnd && m_longLine->heldEndOfFileMark) {
        m_longLine->heldEndOfFileMark = false;
        feedLongLinePart(QByteArrayView(&EndOfFileMark, 1));
    }
    LongLine &line = *m_longLine;
    m_rows = line.utf8Valid && line.utf8Tail.isEmpty() ? std::move(line.utf8) : std::move(line.ansi);
    m_longLine.reset();
}

// A 0x1A that ends a piece is held back until more text follows: at the end of the file it
// is the old end-of-file mark and no text.
void CsvReader::takeUtf16(QString text)
{
    if (std::exchange(m_heldEndOfFileMark, false))
        text.prepend(QLatin1Char(EndOfFileMark));
    if (text.endsWith(QLatin1Char(EndOfFileMark))) {
        text.chop(1);
        m_heldEndOfFileMark = true;
    }
    m_rows.take(text);
}

void CsvReader::decodeLines(QByteArrayView lines)
{
    if (lines.isValidUtf8()) {
        m_rows.take(QString::fromUtf8(lines));
        return;
    }
    qsizetype from = 0;
    while (from < lines.size()) {
        const qsizetype end = firstLineBreak(lines, from); // every piece given here ends in one
        m_rows.take(decodeLine(lines.sliced(from, end + 1 - from)));
        from = end + 1;
    }
}

void CsvReader::RowParser::take(QStringView text)
{
    if (m_separatorKnown) {
        parse(text);
        return;
    }
    m_headText += text;
    decideSeparator(false);
}

bool CsvReader::RowParser::finish()
{
    if (!m_separatorKnown)
        decideSeparator(true);
    if (m_state == State::Quoted)
        return false;
    if (m_state != State::FieldStart || !m_field.isEmpty() || !m_row.isEmpty() || m_rowFields > 0)
        endRow();
    return true;
}

// Decides the separator once enough of the first line is known, then parses what was
// kept meanwhile.
bool CsvReader::RowParser::decideSeparator(bool atEnd)
{
    const QStringView head = m_headText;
    if (!atEnd && head.size() < 6)
        return false; // not yet known whether this is a "sep=" line
    qsizetype from = 0;
    if (head.size() >= 5 && head.first(4).compare(u"sep=", Qt::CaseInsensitive) == 0 && !isLineBreak(head[4])
        && head[4] != u'"' && (head.size() == 5 || isLineBreak(head[5]))) {
        m_separator = head[4];
        from = 5;
        if (head.size() > 5) {
            m_afterCr = head[5] == u'\r';
            m_line = 2;
            from = 6;
        }
    } else {
        int semicolons = 0, commas = 0, tabs = 0;
        bool quoted = false;
        bool lineFound = false;
        qsizetype i = 0;
        while (i < head.size() && isLineBreak(head[i])) // leading empty lines
            ++i;
        for (; i < head.size(); ++i) {
            const QChar c = head[i];
            if (c == u'"') {
                quoted = !quoted; // a doubled quote toggles twice and changes nothing
            } else if (!quoted) {
                if (isLineBreak(c)) {
                    lineFound = true;
                    break;
                }
                semicolons += c == u';';
                commas += c == u',';
                tabs += c == u'\t';
            }
        }
        if (!lineFound && !atEnd && head.size() < SeparatorLookChars)
            return false;
        if (commas > semicolons && commas >= tabs)
            m_separator = u',';
        else if (tabs > semicolons && tabs > commas)
            m_separator = u'\t';
        else
            m_separator = u';';
    }
    m_separatorKnown = true;
    const QString text = std::exchange(m_headText, QString());
    parse(QStringView(text).sliced(from));
    return true;
}

// A state machine over the characters that survives the end of a piece: at the start of a
// field, within it, inside quotes, or just after a quote inside quotes (a second quote
// makes one quote, anything else closes them). Plain runs are appended at once.
void CsvReader::RowParser::parse(QStringView text)
{
    const QChar *p = text.data();
    const QChar *const end = p + text.size();
    const QChar separator = m_separator;
    while (p < end) {
        const QChar c = *p;
        if (m_state == State::QuoteInQuoted) {
            if (c == u'"') {
                append(u"\"");
                m_state = State::Quoted;
                m_afterCr = false;
                ++p;
                continue;
            }
            m_state = State::InField; // the quotes closed; what follows belongs to the field
        }
        if (isLineBreak(c)) {
            const bool endOfCrLf = c == u'\n' && m_afterCr;
            m_afterCr = c == u'\r';
            ++p;
            if (endOfCrLf) {
                if (m_state == State::Quoted)
                    append(QStringView(&c, 1));
                continue;
            }
            ++m_line;
            if (m_state == State::Quoted)
                append(QStringView(&c, 1));
            else
                endRow();
            continue;
        }
        m_afterCr = false;
        if (m_state == State::Quoted) {
            if (c == u'"') {
                m_state = State::QuoteInQuoted;
                ++p;
                continue;
            }
            const QChar *run = p;
            while (p < end && *p != u'"' && !isLineBreak(*p))
                ++p;
            append(QStringView(run, p - run));
            continue;
        }
        if (c == separator) {
            endField();
            ++p;
            continue;
        }
        if (c == u'"' && m_state == State::FieldStart) {
            m_state = State::Quoted;
            m_quoteLine = m_line;
            ++p;
            continue;
        }
        // Plain text; a stray quote inside an unquoted field is kept as it is.
        const QChar *run = p++;
        while (p < end && *p != separator && *p != u'"' && !isLineBreak(*p))
            ++p;
        append(QStringView(run, p - run));
        m_state = State::InField;
    }
}

// Text of the field. A field that stays within the limit is taken as it comes; past it,
// character by character: blanks before the first text up to the limit, then the first
// MaxFieldChars characters (the second half of a pair is none of its own), then only
// whether more text follows.
void CsvReader::RowParser::append(QStringView text)
{
    if (!m_fieldCounted) {
        if (m_field.size() + text.size() <= MaxFieldChars) {
            m_field += text;
            return;
        }
        m_fieldCounted = true;
        const QStringView kept(m_field);
        qsizetype i = 0;
        while (i < kept.size() && kept[i].isSpace())
            ++i;
        for (; i < kept.size(); ++i)
            m_fieldChars += !endsPair(kept, i);
    }
    for (qsizetype i = 0; i < text.size() && !m_fieldCut; ++i) {
        const QChar c = text[i];
        if (m_fieldChars == 0 && c.isSpace()) {
            if (m_field.size() < MaxFieldChars)
                m_field += c;
            continue;
        }
        const bool secondHalf = c.isLowSurrogate() && !m_field.isEmpty() && m_field.back().isHighSurrogate();
        if (m_fieldChars < MaxFieldChars || secondHalf) {
            m_fieldChars += !secondHalf;
            m_field += c;
        } else if (!c.isSpace()) {
            m_field += QChar(CutMark);
            m_fieldCut = true;
        }
    }
}

// Fields past the kept ones are only counted, and how far the row has text.
void CsvReader::RowParser::endField()
{
    if (!isBlank(m_field))
        m_rowColumns = m_rowFields + 1;
    if (m_rowFields < MaxColumns)
        m_row << std::exchange(m_field, QString());
    else
        m_field.clear();
    ++m_rowFields;
    m_fieldCounted = m_fieldCut = false;
    m_fieldChars = 0;
    m_state = State::FieldStart;
}

void CsvReader::RowParser::endRow()
{
    endField();
    m_columns = std::max(m_columns, m_rowColumns);
    if (!isBlankRow(m_row))
        (*m_sink)(m_row);
    m_row.clear();
    m_rowFields = m_rowColumns = 0;
}

} // namespace karvelo
