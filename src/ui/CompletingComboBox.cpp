#include "ui/CompletingComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace karvelo {

CompletingComboBox::CompletingComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // With duplicates allowed Enter looks nothing up; the list shows every stored name.
    setDuplicatesEnabled(true);
    // Completion is our own (Qt's inline completer neither selects the entry nor
    // reports it).
    setCompleter(nullptr);
    // Qt's combo box selects the entry equal to the text when editing finishes (Enter, or
    // the focus leaving the box, a message window's included) and reports it as picked.
    // Here only a pick from the list or a completion selects an entry.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    // Tab and a click give the focus; a wheel notch passing over the box does not.
    setFocusPolicy(Qt::StrongFocus);
}

void CompletingComboBox::selectKeepingText(int index)
{
    QLineEdit *edit = lineEdit();
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    setCurrentIndex(index);
    if (edit->text() != text) {
        edit->setText(text);
        edit->setCursorPosition(cursor);
    }
}

void CompletingComboBox::setNamesKeepingText(const QStringList &names)
{
    const QString text = lineEdit()->text();
    clear();
    addItems(names);
    setCurrentIndex(-1);
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}

void CompletingComboBox::removeEntryKeepingText(int index)
{
    const QString text = lineEdit()->text();
    removeItem(index);
    setCurrentIndex(-1);
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}

void CompletingComboBox::keyPressEvent(QKeyEvent *event)
{
    const bool backspace = event->key() == Qt::Key_Backspace;
    const bool typed = !backspace && !event->text().isEmpty() && event->text().at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    QComboBox::keyPressEvent(event);
    if (backspace)
        selectKeepingText(-1);
    else if (typed)
        complete();
}

void CompletingComboBox::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

// The text as the keystroke made it (a highlighted part replaced by the character).
void CompletingComboBox::complete()
{
    QLineEdit *edit = lineEdit();
    const QString typed = edit->text();
    int found = -1;
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).startsWith(typed, Qt::CaseInsensitive)) {
            found = i;
            break;
        }
    }
    if (found < 0)
        return;
    const bool other = found != currentIndex();
    selectKeepingText(found);
    const QString name = itemText(found);
    edit->setText(typed + name.mid(typed.size()));
    edit->setSelection(typed.size(), name.size() - typed.size());
    if (other)
        emit completedToOtherEntry();
}

} // namespace karvelo
