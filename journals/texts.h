#pragma once
// The texts of the journals: TextTable entries in a given language, and the
// few messages of this program's own that the table has no entry for.
#include "desk/texttable.h"

#include <QString>

namespace journals {

inline QString tx(int language, desk::Text entry) { return desk::text(language, entry); }
using desk::ownText;

} // namespace journals
