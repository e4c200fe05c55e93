#include "tools/common/toolicons.h"

#include "platform/drawnicon.h"

#include <QPainter>
#include <QPainterPath>

namespace tools {
namespace {

struct Sign {
    QColor tile;
    void (*draw)(QPainter &p); // on a 64 x 64 canvas, in white strokes
};

// The path through these points, closed or not.
QPainterPath through(std::initializer_list<QPointF> points, bool closed = false)
{
    QPainterPath path(*points.begin());
    for (auto point = points.begin() + 1; point != points.end(); ++point)
        path.lineTo(*point);
    if (closed)
        path.closeSubpath();
    return path;
}

// zeltest: a tick, the test passed.
void drawTick(QPainter &p) { p.drawPath(through({{16, 34}, {28, 46}, {49, 19}})); }

// zeltune: three bars of different length put in order.
void drawOrderedBars(QPainter &p)
{
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(16, 20 + 12 * i), QPointF(28 + 10 * i, 20 + 12 * i));
    p.drawLine(QPointF(50, 16), QPointF(50, 48));
}

// zelmaker: a factory with its chimney.
void drawFactory(QPainter &p)
{
    p.drawPath(through({{12, 50}, {12, 30}, {24, 38}, {24, 30}, {36, 38}, {36, 14}, {46, 14}, {46, 50}}, true));
    p.drawLine(QPointF(10, 50), QPointF(54, 50));
}

// zelforw: a lorry that delivers.
void drawLorry(QPainter &p)
{
    p.drawRect(QRectF(10, 20, 26, 20));
    p.drawPath(through({{36, 26}, {46, 26}, {54, 34}, {54, 40}, {36, 40}}));
    p.drawEllipse(QPointF(20, 46), 4, 4);
    p.drawEllipse(QPointF(46, 46), 4, 4);
}

// zelturn: two arrows that go round, goods coming and going.
void drawTurn(QPainter &p)
{
    const QRectF ring(14, 14, 36, 36);
    p.drawArc(ring, 20 * 16, 140 * 16);
    p.drawArc(ring, 200 * 16, 140 * 16);
    p.drawPath(through({{18, 22}, {15, 31}, {24, 30}}));
    p.drawPath(through({{46, 42}, {49, 33}, {40, 34}}));
}

// zelcount: a stocktaking sheet with its lines.
void drawSheet(QPainter &p)
{
    p.drawRect(QRectF(16, 10, 32, 44));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(23, 22 + 10 * i), QPointF(41, 22 + 10 * i));
}

void drawNothing(QPainter &) {}

Sign signOf(const QString &programName)
{
    if (programName == u"zeltest")
        return {QColor(0x2e, 0x7d, 0x32), drawTick};
    if (programName == u"zeltune")
        return {QColor(0x6a, 0x1b, 0x9a), drawOrderedBars};
    if (programName == u"zelmaker")
        return {QColor(0xc6, 0x28, 0x28), drawFactory};
    if (programName == u"zelforw")
        return {QColor(0xef, 0x6c, 0x00), drawLorry};
    if (programName == u"zelturn")
        return {QColor(0x00, 0x83, 0x8f), drawTurn};
    if (programName == u"zelcount")
        return {QColor(0x45, 0x5a, 0x64), drawSheet};
    return {QColor(0x61, 0x61, 0x61), drawNothing};
}

} // namespace

QIcon toolIcon(const QString &programName) { return platform::drawnIcon(toolIconDrawing(programName)); }

std::function<void(QPainter &)> toolIconDrawing(const QString &programName)
{
    return [sign = signOf(programName)](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(sign.tile);
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
        p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        sign.draw(p);
    };
}

} // namespace tools
