#pragma once
// The fixed-pitch fonts that printed texts and text windows use. Printed
// forms line up in columns, so every family offered is a fixed-pitch one.
#include <QFont>
#include <QString>
#include <QStringList>

namespace platform {

// The family used when a wanted one is missing: fixed pitch with Cyrillic.
inline constexpr const char *kPreferredFixedFamily = "DejaVu Sans Mono";

// The installed fixed-pitch families, sorted.
QStringList fixedPitchFamilies();

struct ResolvedFont {
    QString family;
    bool fellBack = false; // true when the wanted family was missing or not fixed-pitch
};

// The wanted family when it is installed and fixed-pitch; otherwise the
// preferred one, or another fixed-pitch family that writes Cyrillic.
ResolvedFont resolveFixedFont(const QString &wanted);

// A font of the resolved family and this point size.
QFont fixedFont(const QString &wanted, double pointSize, bool bold = false);

} // namespace platform
