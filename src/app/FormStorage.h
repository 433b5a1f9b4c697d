#pragma once

#include <QString>

class QWidget;

namespace karvelo {

class IniFile;

// Keeps a window's placement in the settings file, in the section named after the
// window ("AMain" for the main window).
//
// Saved, as one write of the file: "FormVersion" 0, and, once a restore has run to its
// end in this run, "Flags", "PixelsPerInch", "MinMaxPos" and "NormPos", the last two
// both under a key for the current desktop size ("NormPos(1920x1080)") and under the
// plain key. Restored: only the window's left and top edge, read from the key for the
// current desktop size, else from the plain key, and only when the screen density is
// the stored one and the window would lie on a screen; otherwise the window stays
// where it was placed (centred).
//
// Qt knows no placement flags and no minimised or maximised positions, so these are
// written as Windows writes them for a window that never had them: "Flags" 0 and
// "MinMaxPos" -1,-1,-1,-1. "NormPos" is the window's frame rectangle as left, top,
// right, bottom with right and bottom just outside it; a restore puts the frame's
// corner back there (not the client area's, which lies inside the frame).
//
// A window destroyed without any save having run is saved then, quietly.
class FormStorage
{
public:
    FormStorage(IniFile &ini, QWidget *window, const QString &section);
    ~FormStorage();
    FormStorage(const FormStorage &) = delete;
    FormStorage &operator=(const FormStorage &) = delete;

    // Runs once, when the window is first shown, before it becomes visible. Throws
    // IniError when "FormVersion", "Flags" or "PixelsPerInch" is not a whole number; the
    // window then stays where it was and the saves of this run write only "FormVersion"
    // (so a faulty version is repaired and the others are kept).
    void RestoreFormPlacement();
    // Runs at every close request. Throws IniError when a due re-read of the file fails.
    void SaveFormPlacement();

    // The desktop-size suffix of the keys, e.g. "(1920x1080)".
    static QString desktopSuffix();
    // The density that "PixelsPerInch" records.
    static int pixelsPerInch();

private:
    QString key(const QString &name) const;
    QString readList(const QString &name);

    IniFile &m_ini;
    QWidget *m_window;
    QString m_section;
    bool m_restored = false;
    bool m_saved = false;
};

} // namespace karvelo
