#include "store/ui/AddressListModel.h"

#include "common/LabelText.h"

namespace karvelo {

AddressListModel::AddressListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void AddressListModel::setEntries(std::vector<AddressEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    QStringList texts;
    texts.reserve(qsizetype(m_entries.size()));
    for (const AddressEntry &entry : m_entries)
        texts << entry.text;
    m_search = AddressSearch(texts);
    m_shown = m_search.find(m_typed);
    endResetModel();
}

void AddressListModel::setSearchText(const QString &typed)
{
    beginResetModel();
    m_typed = typed;
    m_shown = m_search.find(m_typed);
    endResetModel();
}

const AddressEntry *AddressListModel::shownEntry(int row) const
{
    if (row < 0 || size_t(row) >= m_shown.size())
        return nullptr;
    return &m_entries[size_t(m_shown[size_t(row)])];
}

void AddressListModel::replaceText(int row, const QString &text)
{
    const int entry = m_shown[size_t(row)];
    m_entries[size_t(entry)].text = text;
    m_search.replace(entry, text);
    emit dataChanged(index(row, 0), index(row, 0), {Qt::DisplayRole});
}

int AddressListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

int AddressListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant AddressListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return displayForm(shownEntry(index.row())->text);
}

QVariant AddressListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section == 0 ? QVariant(QStringLiteral("Naslovi")) : QVariant();
    return QString(); // the row indicator shows no numbers
}

Qt::ItemFlags AddressListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace karvelo
