#pragma once
// Window icons drawn in code: one drawing on a 64 x 64 canvas, rendered at
// every size a desktop asks for.
#include <QIcon>
#include <QImage>
#include <functional>

class QPainter;

namespace platform {

QIcon drawnIcon(const std::function<void(QPainter &)> &draw);
// The drawing at one size, on a transparent square.
QImage drawnIconImage(const std::function<void(QPainter &)> &draw, int size);

} // namespace platform
