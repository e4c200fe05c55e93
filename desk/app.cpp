#include "desk/app.h"

#include "desk/texttable.h"

namespace desk {

App &app()
{
    static App instance;
    return instance;
}

QString tt(Text entry) { return text(app().session.languageIndex, entry); }

} // namespace desk
