#pragma once

#include <QString>
#include <QtGlobal>

namespace karvelo {

// What a message is about; picks the icon and the title of the message window.
enum DlgKind : quint8 {
    dkWarning = 0,
    dkError = 1,
    dkInformation = 2,
    dkConfirmation = 3,
};

// The window title for a kind: "Opozorilo", "Napaka", "Informacija" or "Potrditev".
QString dlgKindTitle(DlgKind kind);

// The resolution the program's own message window is laid out for.
inline constexpr qreal kDlgDesignDpi = 96.0;

// Shows a message (okOnly) or asks a yes/no question, modally, on the user-interface thread.
// At the design resolution the program's own window TDlg is used, otherwise the standard
// message box. Returns true exactly when the user answered Yes; an ok-only message returns false.
bool ShowDlg(const QString &text, DlgKind kind, bool okOnly);

// Asks a yes/no question of kind dkConfirmation; true when the answer is Yes.
bool ConfirmDlg(const QString &text);

// The screen's logical vertical resolution that ShowDlg goes by. It is read from the primary
// screen once, at the first call, unless it was set before (at start-up, or by a test).
qreal dlgScreenDpi();
void setDlgScreenDpi(qreal dpi);

} // namespace karvelo
