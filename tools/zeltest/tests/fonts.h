#pragma once
// The fonts of the test machine as zeltest sees them.
#include "tools/zeltest/databasetest.h"

namespace zeltest::testing {

// The test machine has one fixed-pitch family; every other name falls back to it.
inline zeltest::FontUse oneFixedFamily(const QString &name)
{
    const QString family = QStringLiteral("DejaVu Sans Mono");
    return {true, name.compare(family, Qt::CaseInsensitive) == 0, family};
}

} // namespace zeltest::testing
