#include "platform/drawnicon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace platform {

QImage drawnIconImage(const std::function<void(QPainter &)> &draw, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    draw(p);
    p.end();
    return image;
}

QIcon drawnIcon(const std::function<void(QPainter &)> &draw)
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128})
        icon.addPixmap(QPixmap::fromImage(drawnIconImage(draw, size)));
    return icon;
}

} // namespace platform
