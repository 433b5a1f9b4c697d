#pragma once

#include "store/AddressBook.h"

#include <QAbstractTableModel>

#include <vector>

namespace karvelo {

// The address-book dialog's copy of the entries, shown in one column "Naslovi". The
// copy keeps each text unchanged; the one-line display form is made only when a cell
// is drawn, so that a large address book is listed at once.
class AddressListModel : public QAbstractTableModel
{
public:
    explicit AddressListModel(QObject *parent = nullptr);

    void setEntries(std::vector<AddressEntry> entries);
    const std::vector<AddressEntry> &entries() const { return m_entries; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    std::vector<AddressEntry> m_entries;
};

} // namespace karvelo
