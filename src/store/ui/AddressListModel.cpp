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
    endResetModel();
}

int AddressListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int AddressListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant AddressListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return displayForm(m_entries[size_t(index.row())].s);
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
