#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

namespace karvelo {

// A captioned group of radio buttons laid out column by column, read and set by the
// index of the checked item; -1 means no item is checked.
class RadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    RadioGroup(const QString &caption, const QStringList &items, int columns, QWidget *parent = nullptr);

    int itemIndex() const;
    // An index outside the items clears the selection.
    void setItemIndex(int index);

private:
    QButtonGroup *m_buttons;
};

} // namespace karvelo
