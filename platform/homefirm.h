#pragma once
// The firm folder of a program started from the desktop's menu (option
// --home-firm, which every .desktop file passes): "vornadesk" in the user's
// home, so a program never works in whatever folder the desktop starts it in.
#include <QDir>
#include <QString>

namespace platform {

inline constexpr const char *kHomeFirmOption = "home-firm";

inline QString homeFirmFolder() { return QDir::home().filePath(QStringLiteral("vornadesk")); }

} // namespace platform
