#include "shell/app.h"

#include "shell/texttable.h"

namespace shell {

App &app()
{
    static App instance;
    return instance;
}

QString tt(int entry) { return text(app().session.languageIndex, entry); }

} // namespace shell
