#include "sheet/LabelCatalogue.h"

#include "sheet/SheetSpec.h"

#include <QFile>
#include <QRegularExpression>

#include <cstdlib>
#include <optional>

static void initCatalogueResources()
{
    Q_INIT_RESOURCE(catalogue);
}

namespace karvelo {

namespace {

// "63.50" → 6350; the file always writes two decimals.
std::optional<int> hundredthsFromFile(const QString &field)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,3})\\.(\\d\\d)$"));
    const QRegularExpressionMatch m = form.match(field);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt() * 100 + m.captured(2).toInt();
}

std::optional<int> countFromFile(const QString &field)
{
    bool ok = false;
    const int n = field.toInt(&ok);
    return ok && n >= 1 && n <= 99 ? std::optional<int>(n) : std::nullopt;
}

std::optional<CatalogueProduct> productFromLine(const QString &line)
{
    const QStringList f = line.split(u';');
    if (f.size() != 12 || f[0].trimmed().isEmpty() || f[1].trimmed().isEmpty())
        return std::nullopt;
    CatalogueProduct p;
    p.maker = f[0].trimmed();
    p.code = f[1].trimmed();
    for (const QString &code : f[2].split(u',', Qt::SkipEmptyParts))
        p.equivalents << code.trimmed();
    const auto width = hundredthsFromFile(f[3]), height = hundredthsFromFile(f[4]);
    const auto columns = countFromFile(f[5]), rows = countFromFile(f[6]);
    const auto top = hundredthsFromFile(f[7]), left = hundredthsFromFile(f[8]);
    const auto columnPitch = hundredthsFromFile(f[9]), rowPitch = hundredthsFromFile(f[10]);
    const QString corners = f[11].trimmed();
    if (!width || !height || !columns || !rows || !top || !left || !columnPitch || !rowPitch
        || (corners != u"square" && corners != u"rounded"))
        return std::nullopt;
    p.sheet = ExactSheet{*width, *height, *columns, *rows, *top, *left, *columnPitch, *rowPitch, corners == u"rounded"};
    if (exactSheetFault(p.sheet) != ExactSheetFault::None)
        return std::nullopt;
    return p;
}

// A typed number: its value in hundredths of a millimetre and how many decimals were
// typed (0 to 2); "63," is 63 with no decimal typed yet.
struct TypedNumber {
    int hundredths = 0;
    int decimals = 0;
};

std::optional<TypedNumber> typedNumber(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,3})(?:[.,](\\d{0,2}))?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString decimals = m.captured(2);
    TypedNumber n;
    n.decimals = int(decimals.size());
    n.hundredths = m.captured(1).toInt() * 100 + (decimals + QStringLiteral("00")).left(2).toInt();
    return n;
}

// A box may print a size that differs from the maker's published figure by a little more
// than the rounding: Zweckform 3652 says "70 x 42,3" for labels stored with their row
// distance, 42,41 mm.
constexpr int BoxSizeTolerance = 15; // hundredths of a millimetre

// Whether a length matches the typed number to as many decimals as were typed, cut off or
// rounded, or lies within the box's tolerance of it: the box says "99,1" for 99,06 mm,
// and "63" is on the way to "63,5".
bool lengthMatches(int hundredths, const TypedNumber &typed)
{
    const int unit = typed.decimals == 2 ? 1 : typed.decimals == 1 ? 10 : 100;
    const int wanted = typed.hundredths / unit;
    return hundredths / unit == wanted || (hundredths + unit / 2) / unit == wanted
        || std::abs(hundredths - typed.hundredths) <= BoxSizeTolerance;
}

// The typed text in words; a size typed with spaces around "x" or "×" is one word.
QStringList typedWords(const QString &typed)
{
    static const QRegularExpression sizeSeparator(QStringLiteral("(\\d[.,]?)\\s*x\\s*(?=\\d|$)"));
    QString text = typed.toLower();
    text.replace(u'×', u'x');
    text.replace(sizeSeparator, QStringLiteral("\\1x"));
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

bool wordMatches(const QString &word, const CatalogueProduct &p, const QString &searchText)
{
    static const QRegularExpression size(QStringLiteral("^([\\d.,]+)x([\\d.,]*)$"));
    static const QRegularExpression wholeNumber(QStringLiteral("^\\d+$"));
    const ExactSheet &s = p.sheet;
    if (const QRegularExpressionMatch m = size.match(word); m.hasMatch()) {
        const auto width = typedNumber(m.captured(1));
        const auto height = m.captured(2).isEmpty() ? std::nullopt : typedNumber(m.captured(2));
        if (!width || (!m.captured(2).isEmpty() && !height))
            return false;
        return lengthMatches(s.labelWidth, *width) && (!height || lengthMatches(s.labelHeight, *height));
    }
    if (wholeNumber.match(word).hasMatch())
        return searchText.contains(word) || word.toInt() == p.labelsPerSheet();
    if (const auto length = typedNumber(word))
        return lengthMatches(s.labelWidth, *length) || lengthMatches(s.labelHeight, *length);
    return searchText.contains(word);
}

} // namespace

QString CatalogueProduct::name() const
{
    return maker + u' ' + code;
}

int CatalogueProduct::labelsPerSheet() const
{
    return sheet.columns * sheet.rows;
}

LabelCatalogue::LabelCatalogue(const QString &text)
{
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (const auto product = productFromLine(line)) {
            m_products << *product;
            m_searchText << (QStringList{product->maker, product->code} + product->equivalents).join(u' ').toLower();
        } else {
            m_rejectedLines << int(i + 1);
        }
    }
}

const LabelCatalogue &LabelCatalogue::builtIn()
{
    static const LabelCatalogue catalogue = [] {
        initCatalogueResources();
        QFile file(QStringLiteral(":/catalogue/etikete.txt"));
        file.open(QIODevice::ReadOnly);
        return LabelCatalogue(QString::fromUtf8(file.readAll()));
    }();
    return catalogue;
}

QList<int> LabelCatalogue::search(const QString &typed) const
{
    const QStringList words = typedWords(typed);
    QList<int> found;
    for (qsizetype i = 0; i < m_products.size(); ++i) {
        bool all = true;
        for (const QString &word : words) {
            if (!wordMatches(word, m_products[i], m_searchText[i])) {
                all = false;
                break;
            }
        }
        if (all)
            found << int(i);
    }
    return found;
}

} // namespace karvelo
