#pragma once
// F1 help: every help context number has a local page help-<context>.html in
// the help folder, opened in the desktop's browser, or in the built-in help
// viewer where the desktop cannot show it.
#include "platform/launcher.h"

namespace platform {

// The folder of the help pages; set once at start-up.
void setHelpFolder(const QString &folder);
QString helpFolder();

// The page of a context number (whether or not it exists).
QString helpPagePath(int context);

// Opens the page of a context number; fails with a message when there is no help
// folder or no page for that number.
LaunchResult openHelp(int context);

} // namespace platform
