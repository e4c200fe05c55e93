#include "desk/session.h"

namespace desk {

QString accessFlagText(Access access) { return access == Access::Full ? QStringLiteral("1") : QString(); }

store::Config readConfigForSession(const store::Paths &paths, SessionState &session)
{
    store::Config c = store::readConfig(paths);
    c.firmName = session.firmName;
    session.languageIndex = c.languageIndex;
    return c;
}

} // namespace desk
