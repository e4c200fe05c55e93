#include "platform/fonts.h"

#include <QFontDatabase>

namespace platform {
namespace {

// The installed family of this name, compared as fontconfig does (case aside), or empty.
QString installedFamily(const QString &name)
{
    if (name.trimmed().isEmpty())
        return {};
    for (const QString &family : QFontDatabase::families())
        if (family.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return family;
    return {};
}

bool writesCyrillic(const QString &family)
{
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic);
}

QString fallbackFamily()
{
    const QString preferred = installedFamily(QString::fromLatin1(kPreferredFixedFamily));
    if (!preferred.isEmpty() && QFontDatabase::isFixedPitch(preferred))
        return preferred;
    const QStringList fixed = fixedPitchFamilies();
    for (const QString &family : fixed)
        if (writesCyrillic(family))
            return family;
    return fixed.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont).family() : fixed.front();
}

} // namespace

QStringList fixedPitchFamilies()
{
    QStringList out;
    for (const QString &family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family) && !QFontDatabase::isPrivateFamily(family))
            out << family;
    out.sort(Qt::CaseInsensitive);
    return out;
}

ResolvedFont resolveFixedFont(const QString &wanted)
{
    const QString family = installedFamily(wanted);
    if (!family.isEmpty() && QFontDatabase::isFixedPitch(family))
        return {family, false};
    return {fallbackFamily(), true};
}

QFont fixedFont(const QString &wanted, double pointSize, bool bold)
{
    QFont font(resolveFixedFont(wanted).family);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize > 0 ? pointSize : 10.0);
    font.setBold(bold);
    return font;
}

} // namespace platform
