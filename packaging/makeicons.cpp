// Writes the drawn icons of the seven programs as an icon theme folder:
// hicolor/scalable/apps/<program>.svg and hicolor/<n>x<n>/apps/<program>.png.
// Run at build time; the installed programs draw their window icons
// themselves and need none of these files.
#include "platform/drawnicon.h"
#include "shell/resources/artwork.h"
#include "tools/common/toolicons.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

namespace {

using Drawing = std::function<void(QPainter &)>;

bool writeSvg(const Drawing &draw, const QString &path)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(64, 64));
    svg.setViewBox(QRect(0, 0, 64, 64));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return painter.end();
}

bool writeTheme(const Drawing &draw, const QString &themeDir, const QString &name)
{
    const QString scalable = themeDir + QStringLiteral("/scalable/apps");
    if (!QDir().mkpath(scalable) || !writeSvg(draw, scalable + u'/' + name + QStringLiteral(".svg")))
        return false;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = themeDir + QStringLiteral("/%1x%1/apps").arg(size);
        if (!QDir().mkpath(folder) || !platform::drawnIconImage(draw, size).save(folder + u'/' + name + QStringLiteral(".png")))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vorna_icons THEME_DIR\n");
        return 2;
    }
    const QString themeDir = QString::fromLocal8Bit(argv[1]);
    bool written = writeTheme(shell::programIconDrawing(), themeDir, QStringLiteral("vornadesk"));
    for (const char *tool : {"zeltest", "zeltune", "zelmaker", "zelforw", "zelturn", "zelcount"})
        written = written && writeTheme(tools::toolIconDrawing(QString::fromLatin1(tool)), themeDir, QString::fromLatin1(tool));
    if (!written) {
        std::fprintf(stderr, "vorna_icons: cannot write the icons in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
