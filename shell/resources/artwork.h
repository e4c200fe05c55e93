#pragma once
// The program's own picture (the start-up window) and icon, drawn in code.
#include <QIcon>
#include <QImage>
#include <functional>

class QPainter;

namespace shell {

QImage startupPicture();
QIcon programIcon();
// The icon's drawing on a 64 x 64 canvas (the icon files of an installation).
std::function<void(QPainter &)> programIconDrawing();

} // namespace shell
