/*
 * Table model over a fixed list of entry texts. m_shown maps the visible rows to entry indexes
 * chosen by the search, while m_ticked and m_copies are indexed by entry, so filtering never loses
 * marks. tick is the only place a tick changes, and it keeps m_tickedCount in step. Public changes
 * call it and then emit dataChanged, or wrap in a reset, followed by tickedCountChanged. Copies
 * are held as bytes, within 1..99 on every path.
 */
#include "sheet/ui/AddressCheckModel.h"

#include "common/LabelText.h"

#include <algorithm>

namespace karvelo {

namespace {

constexpr int MinCopies = 1;
constexpr int MaxCopies = 99;

} // namespace

AddressCheckModel::AddressCheckModel(const QStringList &texts, QObject *parent)
    : QAbstractTableModel(parent)
    , m_texts(texts)
    , m_search(texts)
    , m_shown(m_search.find(QString()))
    , m_ticked(size_t(texts.size()), false)
    , m_copies(size_t(texts.size()), MinCopies)
{
}

void AddressCheckModel::setSearchText(const QString &typed)
{
    beginResetModel();
    m_shown = m_search.find(typed);
    endResetModel();
}

void AddressCheckModel::tick(int entry, bool ticked)
{
    // A tick that is already set returns early, so the count is never changed twice for the same
    // entry.
    if (m_ticked[size_t(entry)] == ticked)
        return;
    m_ticked[size_t(entry)] = ticked;
    m_tickedCount += ticked ? 1 : -1;
}

void AddressCheckModel::setTicked(const std::vector<int> &rows, bool ticked)
{
    if (rows.empty())
        return;
    // The rows are view rows, turned into entries through m_shown.
    for (const int row : rows)
        tick(m_shown[size_t(row)], ticked);
    // One dataChanged signal spans the lowest to the highest row touched; rows between them that
    // did not change are simply redrawn.
    const auto [first, last] = std::minmax_element(rows.begin(), rows.end());
    emit dataChanged(index(*first, TextColumn), index(*last, TextColumn), {Qt::CheckStateRole});
    emit tickedCountChanged();
}

void AddressCheckModel::setAllShownTicked(bool ticked)
{
    if (m_shown.empty())
        return;
    for (const int entry : m_shown)
        tick(entry, ticked);
    emit dataChanged(index(0, TextColumn), index(rowCount() - 1, TextColumn), {Qt::CheckStateRole});
    emit tickedCountChanged();
}

bool AddressCheckModel::isTicked(int row) const
{
    return m_ticked[size_t(m_shown[size_t(row)])];
}

std::vector<int> AddressCheckModel::labelCounts() const
{
    // The result is indexed by entry, not by row, and entries that are not ticked stay at 0
    // whatever their copies are.
    std::vector<int> counts(m_texts.size(), 0);
    for (size_t i = 0; i < counts.size(); ++i)
        if (m_ticked[i])
            counts[i] = m_copies[i];
    return counts;
}

void AddressCheckModel::setEntryMarks(const std::vector<EntryMark> &marks)
{
    beginResetModel();
    // A reset is used because the marks may touch any entry, shown or not.
    for (const EntryMark &mark : marks) {
        tick(mark.entry, mark.ticked);
        // Out-of-range copies are clamped: 0 becomes 1 and 150 becomes 99.
        m_copies[size_t(mark.entry)] = quint8(std::clamp(mark.copies, MinCopies, MaxCopies));
    }
    endResetModel();
    emit tickedCountChanged();
}

void AddressCheckModel::clearAll()
{
    beginResetModel();
    std::fill(m_ticked.begin(), m_ticked.end(), false);
    std::fill(m_copies.begin(), m_copies.end(), quint8(MinCopies));
    // Every tick is cleared, so the count is set outright instead of going through tick.
    m_tickedCount = 0;
    endResetModel();
    emit tickedCountChanged();
}

int AddressCheckModel::firstTickedRow() const
{
    for (size_t row = 0; row < m_shown.size(); ++row)
        if (m_ticked[size_t(m_shown[row])])
            return int(row);
    return -1;
}

int AddressCheckModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

int AddressCheckModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant AddressCheckModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // The view row is mapped to its entry; the marks are read by entry.
    const size_t entry = size_t(m_shown[size_t(index.row())]);
    if (index.column() == TextColumn) {
        if (role == Qt::DisplayRole)
            return displayForm(m_texts.at(qsizetype(entry)));
        if (role == Qt::CheckStateRole)
            return m_ticked[entry] ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return int(m_copies[entry]);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

bool AddressCheckModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    const int entry = m_shown[size_t(index.row())];
    if (index.column() == TextColumn && role == Qt::CheckStateRole) {
        // Any value other than Qt::Checked unticks the entry.
        tick(entry, value.toInt() == Qt::Checked);
        emit dataChanged(index, index, {Qt::CheckStateRole});
        emit tickedCountChanged();
        return true;
    }
    if (index.column() == CopiesColumn && role == Qt::EditRole) {
        bool number = false;
        const int copies = value.toInt(&number);
        // An edit such as 100 or a non-number is refused, and the stored count stays as it was.
        if (!number || copies < MinCopies || copies > MaxCopies)
            return false;
        m_copies[size_t(entry)] = quint8(copies);
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }
    return false;
}

QVariant AddressCheckModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    // Any section other than TextColumn gets the copies header.
    return section == TextColumn ? QStringLiteral("Naslovi") : QStringLiteral("Kosov");
}

Qt::ItemFlags AddressCheckModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The text column is checkable but not editable; the copies column is edited in place.
    if (index.column() == TextColumn)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

} // namespace karvelo
