#pragma once

#include "common/AddressSearch.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace karvelo {

// The lines of "Izberi naslove": the entries that the search text finds, in the order
// given, each with its tick and, in the column "Kosov", how many labels it gives (1 to
// 99). Ticks and counts belong to the entries, not to the rows, so an entry hidden by
// the search keeps both. The one-line display form is made only when a line is drawn,
// so a long list opens at once.
class AddressCheckModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { TextColumn, CopiesColumn };

    // texts: the entries' full texts, lines separated by CR LF.
    explicit AddressCheckModel(const QStringList &texts, QObject *parent = nullptr);

    // Shows the entries that `typed` finds.
    void setSearchText(const QString &typed);

    int total() const { return int(m_texts.size()); }
    int tickedCount() const { return m_tickedCount; }

    // Ticks or unticks the entries on these rows, or every shown entry.
    void setTicked(const std::vector<int> &rows, bool ticked);
    void setAllShownTicked(bool ticked);
    bool isTicked(int row) const;

    // For every entry in the order given, how many labels it gives: its "Kosov" when
    // ticked, 0 otherwise.
    std::vector<int> labelCounts() const;

    // Each entry's tick and "Kosov", by its place in the order given.
    bool entryTicked(int entry) const { return m_ticked[size_t(entry)]; }
    int entryCopies(int entry) const { return m_copies[size_t(entry)]; }

    // Gives these entries, by their places in the order given, their ticks and "Kosov"
    // (brought into 1..99), all at once.
    struct EntryMark {
        int entry = 0;
        bool ticked = false;
        int copies = 1;
    };
    void setEntryMarks(const std::vector<EntryMark> &marks);

    // Unticks every entry, shown or not, and gives each one label.
    void clearAll();

    // The first row whose entry is ticked; -1 when no shown entry is.
    int firstTickedRow() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void tickedCountChanged();

private:
    void tick(int entry, bool ticked);

    QStringList m_texts;
    AddressSearch m_search;
    std::vector<int> m_shown; // indexes into m_texts
    std::vector<bool> m_ticked;
    std::vector<quint8> m_copies;
    int m_tickedCount = 0;
};

} // namespace karvelo
