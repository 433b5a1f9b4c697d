#pragma once

#include <QComboBox>

namespace karvelo {

// An editable combo box whose list is a copy of stored names (the template combo).
//
// Typing completes: after each typed character the first entry whose name begins with
// the text, letter case ignored, becomes the selected entry, and the rest of its name is
// appended and highlighted while the typed letters keep their case. Completing to
// another entry than the one selected before emits completedToOtherEntry(); typing that
// completes nothing changes no selection. Backspace removes the highlighted part, or
// else the character before the caret, and leaves no entry selected. Enter, Tab and the
// focus leaving the box select and load nothing: a name the user typed is only a name
// until it is picked or completed. The mouse wheel steps through the list only while the
// box has the keyboard focus, and a wheel notch never gives it the focus.
//
// Qt's combo box rewrites its text whenever its current entry changes (and selects the
// first entry when items arrive in an empty list); the functions below change the list
// or the selection and leave the text as it was.
class CompletingComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CompletingComboBox(QWidget *parent = nullptr);

    // Replaces the list; no entry is selected afterwards.
    void setNamesKeepingText(const QStringList &names);
    // Removes one entry; no entry is selected afterwards.
    void removeEntryKeepingText(int index);
    // Selects an entry (-1: none).
    void selectKeepingText(int index);

signals:
    void completedToOtherEntry();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void complete();
};

} // namespace karvelo
