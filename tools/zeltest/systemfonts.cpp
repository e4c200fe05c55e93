#include "tools/zeltest/systemfonts.h"

#include "platform/fonts.h"

#include <QFontDatabase>

namespace zeltest {

FontUse systemFontUse(const QString &name)
{
    const platform::ResolvedFont resolved = platform::resolveFixedFont(name);
    FontUse use;
    use.family = resolved.family;
    use.usable = QFontDatabase::families().contains(resolved.family) && QFontDatabase::isFixedPitch(resolved.family);
    use.asNamed = use.usable && !resolved.fellBack;
    return use;
}

} // namespace zeltest
