#pragma once

class QCoreApplication;
class QString;

namespace karvelo {

// Puts Qt's own dialogs (font, colour, file, print setup, message boxes) and the text
// boxes' context menus into Slovenian for the whole program, whatever the system locale:
// Qt's Slovenian catalogue "qt_sl.qm" from Qt's translations folder, and over it the
// program's own catalogue for the texts that one lacks (the standard button texts, the
// multi-line text box's menu, newer print-dialog texts, the paper-size names); Qt's widgets
// also take the Slovenian locale, so their numbers carry the decimal comma. A missing
// "qt_sl.qm" leaves those dialogs in English, and the locale the system's, without a
// message. Returns whether "qt_sl.qm" was loaded.
bool installSlovenianTranslations(QCoreApplication &app);
// The same with Qt's catalogue looked up in the given folder.
bool installSlovenianTranslations(QCoreApplication &app, const QString &qtTranslationsFolder);

} // namespace karvelo
