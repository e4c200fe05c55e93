#pragma once
// Window icons drawn in code: one drawing on a 64 x 64 canvas, rendered at
// every size a desktop asks for.
#include <QIcon>
#include <functional>

class QPainter;

namespace platform {

QIcon drawnIcon(const std::function<void(QPainter &)> &draw);

} // namespace platform
