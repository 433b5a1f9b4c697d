#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <functional>
#include <optional>

namespace karvelo {

// Reads a CSV file as spreadsheets write it, fed in pieces of any size, and hands on each
// row as soon as it is complete; it keeps no more than the row being read, up to 64 KiB of
// the physical line being read, the first 64 KiB until it has looked at them, and up to
// 64 Ki characters of the first line until the separator is known. A longer physical line
// is read both ways, as UTF-8 and as Windows-1250, until its end tells which it is.
//
// Of a row it keeps what can reach an address-book entry: the first 256 fields (the
// others are only counted, see columns()) and of each field its first 500 characters
// counted from its first non-blank one (an entry holds no more; blanks before them are
// trimmed away anyway, so at most 500 of those are kept), then "…" when more non-blank text
// followed, so that the entry is still known to be longer than 500 characters. Blanks after
// the 500 characters are left out: alone they are trimmed away, before more text that is cut
// off anyway. Memory thus stays bounded whatever the length of a line or a field.
//
// Text: a UTF-16 file (little or big endian) starts with its byte-order mark; Excel's
// "Unicode text" is one. Any other file is read line by line: a physical line that is
// valid UTF-8 is UTF-8, any other line Windows-1250, so that one row typed in another
// program does not garble the rest; a UTF-8 byte-order mark is skipped. The encoding is
// decided before the CSV parsing, as a quoted field may span lines.
//
// Not text: a file of single bytes with a NUL byte anywhere (what a UTF-16 file without
// its mark looks like), or more than 1 % control bytes (0x00-0x08, 0x0B, 0x0C, 0x0E-0x1F,
// 0x7F; in UTF-16 those characters) in the first 64 KiB. One stray control byte alone never
// counts, and a trailing 0x1A (the old end-of-file mark) is left out of the check and of
// the text.
//
// Separator: Excel's first line "sep=X" gives it (the line is no row); otherwise ";", ","
// or tab, whichever occurs most often outside quotes in the first line with anything on
// it (on a tie ";" before "," before tab; ";" when there is none).
//
// Fields follow RFC 4180: a field starting with a double quote may hold separators and
// line breaks, and "" inside it is one quote; a quote elsewhere is kept as it is. Lines end
// in CR LF, LF or CR. Rows whose fields are all blank are left out. A quote still open at
// the end of the file makes the file broken: the line where it opened is known.
class CsvReader
{
public:
    enum class Bom { None, Utf8, Utf16LE, Utf16BE };
    enum class Problem {
        None,
        NulBytes,      // single bytes with NUL among them
        NotText,       // too many control bytes
        UnclosedQuote, // a quote opened in unclosedQuoteLine() never closes
    };

    using RowSink = std::function<void(const QStringList &row)>;

    // The most fields kept of a row.
    static constexpr qsizetype MaxColumns = 256;
    // The most characters kept of a field, counted from its first non-blank one; a character
    // is a code point, one character in the code page.
    static constexpr qsizetype MaxFieldChars = 500;
    // Marks a field cut after MaxFieldChars characters with more text following.
    static constexpr char16_t CutMark = u'\u2026';

    explicit CsvReader(RowSink sink);
    CsvReader(const CsvReader &) = delete; // its parser points at its sink
    CsvReader &operator=(const CsvReader &) = delete;

    // Takes the next bytes of the file. False once the file is refused (problem() says
    // why); the rest of it need not be fed then.
    bool feed(QByteArrayView bytes);

    // The end of the file: hands on the last row and checks for a quote left open.
    void finish();

    Problem problem() const { return m_problem; }
    // The physical line (from 1, the "sep=" line counted) where the quote that never
    // closes was opened.
    qint64 unclosedQuoteLine() const { return m_rows.quoteLine(); }
    Bom bom() const { return m_bom; }
    QChar separator() const { return m_rows.separator(); }
    // The widest row read so far, its fields counted up to its last non-blank one.
    qsizetype columns() const { return m_rows.columns(); }

    // How much the reader looks at before it decides whether the file is text.
    static constexpr qsizetype SniffBytes = 64 * 1024;

private:
    // Text into rows: the separator, then the fields. Copyable, so that a long line can be
    // read both ways and one of the two kept.
    class RowParser
    {
    public:
        explicit RowParser(const RowSink *sink)
            : m_sink(sink)
        {
        }

        void take(QStringView text);
        // The end of the file; false when a quote is left open.
        bool finish();

        QChar separator() const { return m_separator; }
        qint64 quoteLine() const { return m_quoteLine; }
        qsizetype columns() const { return m_columns; }

    private:
        bool decideSeparator(bool atEnd);
        void parse(QStringView text);
        void append(QStringView text);
        void endField();
        void endRow();

        const RowSink *m_sink;
        bool m_separatorKnown = false;
        QChar m_separator = u';';
        QString m_headText; // text before the separator is known

        enum class State { FieldStart, InField, Quoted, QuoteInQuoted };
        State m_state = State::FieldStart;
        QStringList m_row;
        qsizetype m_rowFields = 0;  // the row's fields so far, those not kept counted too
        qsizetype m_rowColumns = 0; // up to its last non-blank field
        qsizetype m_columns = 0;
        QString m_field;
        // Once the field may pass its limit: the characters counted and whether it was cut.
        bool m_fieldCounted = false;
        qsizetype m_fieldChars = 0;
        bool m_fieldCut = false;
        bool m_afterCr = false; // the last character was a CR: an LF now ends no other line
        qint64 m_line = 1;      // the physical line being read
        qint64 m_quoteLine = 0;
    };

    // A physical line too long to keep whole: decoded and parsed both ways as it comes.
    struct LongLine {
        RowParser utf8;
        RowParser ansi;
        bool utf8Valid = true;
        QByteArray utf8Tail;            // the start of a UTF-8 sequence the next piece ends
        bool heldEndOfFileMark = false; // text only if more follows
    };

    void start(bool atEnd);
    bool checkText(QByteArrayView head, bool atEnd);
    void feedBytes(QByteArrayView bytes);
    void keepPending(QByteArrayView bytes);
    void feedLongLine(QByteArrayView bytes);
    void feedLongLinePart(QByteArrayView bytes);
    void endLongLine(bool atEnd);
    void decodeLines(QByteArrayView lines);
    void takeUtf16(QString text);

    RowSink m_sink;
    Problem m_problem = Problem::None;
    Bom m_bom = Bom::None;
    bool m_started = false;
    bool m_finished = false;
    QByteArray m_head;        // the first bytes, until the reader has looked at them
    QByteArray m_pendingLine; // single bytes of a physical line not yet complete
    std::optional<LongLine> m_longLine;
    QStringDecoder m_utf16; // for a UTF-16 file, across pieces
    bool m_heldEndOfFileMark = false;
    RowParser m_rows{&m_sink};
};

} // namespace karvelo
