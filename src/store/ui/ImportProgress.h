#pragma once

#include <QProgressDialog>

class QWidget;

namespace karvelo {

// The progress window of one import pass: window-modal over `parent`, with "Prekliči";
// it shows only once the pass looks like it takes longer than `showAfterMs` (the
// program: about half a second).
// Called between the pieces of work, it shows how far the pass is and handles pending
// events, so the program's windows keep being drawn.
class ImportProgress
{
public:
    ImportProgress(QWidget *parent, const QString &label, int showAfterMs);

    // False once the user pressed "Prekliči".
    bool operator()(qint64 done, qint64 total);

private:
    QProgressDialog m_dialog;
};

} // namespace karvelo
