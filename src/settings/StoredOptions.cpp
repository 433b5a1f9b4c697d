#include "settings/StoredOptions.h"

#include "settings/IniFile.h"

namespace karvelo {

const std::vector<StoredOptionKey> &storedOptionKeys()
{
    static const std::vector<StoredOptionKey> keys = {
        {QStringLiteral("razno"), QStringLiteral("poravnava"), &StoredOptions::alignment},
        {QStringLiteral("razno"), QStringLiteral("stevilo"), &StoredOptions::count},
        {QStringLiteral("razno"), QStringLiteral("zacni"), &StoredOptions::start},
        {QStringLiteral("razno"), QStringLiteral("poz"), &StoredOptions::pictureCorner},
        {QStringLiteral("pisava"), QStringLiteral("velikost"), &StoredOptions::fontSize},
        {QStringLiteral("pisava"), QStringLiteral("barva"), &StoredOptions::fontColor},
        {QStringLiteral("pisava"), QStringLiteral("ime"), &StoredOptions::fontFace},
        {QStringLiteral("pisava"), QStringLiteral("stil"), &StoredOptions::fontStyle},
    };
    return keys;
}

void readStoredOptions(IniFile &ini, StoredOptions &options)
{
    static const StoredOptions defaults;
    for (const StoredOptionKey &key : storedOptionKeys()) {
        if (const auto number = std::get_if<int StoredOptions::*>(&key.value))
            options.*(*number) = ini.ReadInteger(key.path(), defaults.*(*number));
        else {
            const auto text = std::get<QString StoredOptions::*>(key.value);
            options.*text = ini.ReadString(key.path(), defaults.*text);
        }
    }
}

StoredOptions readStoredOptions(IniFile &ini)
{
    StoredOptions options;
    readStoredOptions(ini, options);
    return options;
}

void writeStoredOptions(IniFile &ini, const StoredOptions &options)
{
    for (const StoredOptionKey &key : storedOptionKeys()) {
        if (const auto number = std::get_if<int StoredOptions::*>(&key.value))
            ini.WriteInteger(key.path(), options.*(*number));
        else
            ini.WriteString(key.path(), options.*std::get<QString StoredOptions::*>(key.value));
    }
}

} // namespace karvelo
