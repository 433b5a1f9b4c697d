#pragma once

#include <QHash>
#include <QString>

namespace karvelo {

// What "Izberi naslove" showed when it last closed, kept while the program runs so that a
// selection outlives the preview it led to: the text under "Išči:" and, per address-book
// entry key, its tick and its "Kosov". Entries are told apart by their keys, never by
// their texts, since the book may hold one text twice. Keys are never handed out again,
// so an entry deleted from the book, or replaced by an import, simply stops being found;
// one whose text was corrected is forgotten explicitly. The main window owns it and
// hands it to each address run.
class AddressSelection
{
public:
    struct Mark {
        bool ticked = false;
        int copies = 1; // "Kosov", 1 to 99
    };

    const QString &searchText() const { return m_searchText; }

    // The entry's mark: unticked and one label for an entry never marked.
    Mark mark(int id) const { return m_marks.value(id); }

    // Replaces what is kept. Only entries ticked or with more than one label need a mark.
    void keep(const QString &searchText, QHash<int, Mark> marks)
    {
        m_searchText = searchText;
        m_marks = std::move(marks);
    }

    // The entry's text changed: it is not the address that was ticked.
    void forget(int id) { m_marks.remove(id); }

private:
    QString m_searchText;
    QHash<int, Mark> m_marks;
};

} // namespace karvelo
