#pragma once

#include <QString>

namespace karvelo {

class IniFile;

// The folder the address file dialogs last chose a file in, kept in the settings file
// ([razno] mapa) so that next month's file is found where this month's was.
class LastFolder
{
public:
    explicit LastFolder(IniFile &ini)
        : m_ini(ini)
    {
    }

    // The folder kept; the home folder before any was kept and when the one kept is gone
    // (or is no folder).
    QString folder() const;
    // Keeps the folder of the chosen file (its absolute path); writes at once.
    void remember(const QString &chosenFile);

private:
    IniFile &m_ini;
};

} // namespace karvelo
