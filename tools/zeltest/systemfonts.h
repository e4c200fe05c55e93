#pragma once
// How this machine prints a font name of the print settings: the family the
// platform layer resolves it to (needs a GUI application).
#include "tools/zeltest/databasetest.h"

namespace zeltest {

FontUse systemFontUse(const QString &name);

} // namespace zeltest
