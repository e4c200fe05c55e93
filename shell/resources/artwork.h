#pragma once
// The program's own picture (the start-up window) and icon, drawn in code.
#include <QIcon>
#include <QImage>

namespace shell {

QImage startupPicture();
QIcon programIcon();

} // namespace shell
