#pragma once
// The window icon of each companion program, drawn in code: a tile of the
// program's own colour with a sign of what it does, so the six programs
// tell apart on the task bar and from the main program.
#include <QIcon>
#include <QString>
#include <functional>

class QPainter;

namespace tools {

// The icon of the program of this name ("zeltest", ..., "zelcount"); any
// other name gets a plain tile.
QIcon toolIcon(const QString &programName);
// Its drawing on a 64 x 64 canvas (the icon files of an installation).
std::function<void(QPainter &)> toolIconDrawing(const QString &programName);

} // namespace tools
