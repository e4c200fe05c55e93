#pragma once
// Qt's own texts (the standard buttons, the print, page set-up and file
// dialogs, the edit boxes' menus) in the program's language, from the
// translations Qt ships (Debian's qt6-translations-l10n).
#include <QString>

namespace platform {

// Loads Qt's translation of `language` ("ru", "uk") in place of any loaded
// before; false when the system has none (Qt's English stays).
bool useQtTranslations(const QString &language);
// The language Qt's texts are in now ("" for Qt's own English).
QString qtTranslationsLanguage();

} // namespace platform
