#include "shell/resources/artwork.h"

#include "platform/drawnicon.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace shell {
namespace {

const QColor kNight(0x1b, 0x2f, 0x4e);
const QColor kSea(0x2a, 0x7f, 0x8f);
const QColor kCardboard(0xc8, 0x8a, 0x4a);
const QColor kCardboardDark(0x9a, 0x64, 0x30);
const QColor kTape(0xe9, 0xd3, 0x9c);

// One box seen from the front: a face, a darker top strip and the tape.
void drawBox(QPainter &p, const QRectF &face)
{
    const qreal lid = face.height() * 0.18;
    p.setPen(QPen(kCardboardDark, 1.2));
    p.setBrush(kCardboard);
    p.drawRect(face);
    p.setBrush(kCardboardDark);
    p.drawRect(QRectF(face.left(), face.top(), face.width(), lid));
    p.setPen(Qt::NoPen);
    p.setBrush(kTape);
    p.drawRect(QRectF(face.center().x() - face.width() * 0.08, face.top(), face.width() * 0.16, face.height()));
}

// A warehouse: walls, a gabled roof and a rolling door.
void drawWarehouse(QPainter &p, const QRectF &walls)
{
    QPainterPath roof;
    roof.moveTo(walls.left() - 10, walls.top());
    roof.lineTo(walls.center().x(), walls.top() - walls.height() * 0.45);
    roof.lineTo(walls.right() + 10, walls.top());
    roof.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe6, 0x5c, 0x4f));
    p.drawPath(roof);
    p.setBrush(QColor(0xf1, 0xf1, 0xe6));
    p.drawRect(walls);
    const QRectF door(walls.center().x() - walls.width() * 0.22, walls.top() + walls.height() * 0.3,
                      walls.width() * 0.44, walls.height() * 0.7);
    p.setBrush(QColor(0x6c, 0x75, 0x7d));
    p.drawRect(door);
    p.setPen(QPen(QColor(0x4a, 0x50, 0x57), 1.5));
    for (qreal y = door.top() + 6; y < door.bottom(); y += 7)
        p.drawLine(QPointF(door.left() + 2, y), QPointF(door.right() - 2, y));
}

} // namespace

QImage startupPicture()
{
    QImage image(440, 260, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, kNight);
    sky.setColorAt(1, kSea);
    p.fillRect(image.rect(), sky);
    p.fillRect(QRectF(0, 215, image.width(), 45), QColor(0x22, 0x3a, 0x40));

    drawWarehouse(p, QRectF(40, 142, 150, 73));
    drawBox(p, QRectF(210, 175, 40, 40));
    drawBox(p, QRectF(252, 175, 40, 40));
    drawBox(p, QRectF(231, 134, 40, 40));
    drawBox(p, QRectF(330, 190, 25, 25));

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setBold(true);
    title.setPixelSize(44);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 22, image.width(), 56), Qt::AlignCenter, QStringLiteral("Vorna 2000"));
    QFont motto(QStringLiteral("DejaVu Sans"));
    motto.setPixelSize(15);
    p.setFont(motto);
    p.setPen(QColor(0xdd, 0xe8, 0xee));
    p.drawText(QRectF(0, 78, image.width(), 24), Qt::AlignCenter, QStringLiteral("склад · документы · расчёты"));
    return image;
}

QIcon programIcon() { return platform::drawnIcon(programIconDrawing()); }

std::function<void(QPainter &)> programIconDrawing()
{
    return [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kNight);
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
        drawBox(p, QRectF(14, 30, 36, 26));
        QPen stroke(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(stroke);
        p.setBrush(Qt::NoBrush);
        QPainterPath v;
        v.moveTo(19, 8);
        v.lineTo(32, 21);
        v.lineTo(45, 8);
        p.drawPath(v);
    };
}

} // namespace shell
