#pragma once
// The texts of the journals: TextTable entries in a given language, and the
// few messages of this program's own that the table has no entry for.
#include "shell/commands.h"
#include "shell/texttable.h"

#include <QString>

namespace journals {

inline QString tx(int language, int entry) { return shell::text(language, entry); }
using shell::ownText;

} // namespace journals
