#include "store/firmdetails.h"

#include <QRegularExpression>

namespace store {

QString FirmDetails::inn() const { return lines[0].section(u'/', 0, 0); }

QString FirmDetails::kpp() const
{
    return lines[0].contains(u'/') ? lines[0].section(u'/', 1) : QStringLiteral("0");
}

namespace {

FirmDetails placeholderDetails()
{
    FirmDetails placeholders;
    placeholders.lines = {QStringLiteral("ИНН фирмы"), QStringLiteral("Банк фирмы"), QStringLiteral("Номер счета"),
                          QStringLiteral("БИК"), QStringLiteral("Кор счет"), QStringLiteral("Адрес фирмы")};
    return placeholders;
}

} // namespace

QString FirmDetails::typedInn() const
{
    const QString typed = inn().trimmed();
    return typed == placeholderDetails().inn() ? QString() : typed;
}

QString firmDetailLine(const QString &typed)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n|\u2028|\u2029"));
    return QString(typed).replace(lineBreak, QStringLiteral(" "));
}

FirmDetails readFirmDetails(const Paths &paths)
{
    const QStringList lines = readAllLines(paths.firmDetails());
    FirmDetails details;
    for (int i = 0; i < kFirmDetailLines && i < lines.size(); ++i)
        details.lines[i] = lines[i];
    return details;
}

void writeFirmDetails(const Paths &paths, const FirmDetails &details)
{
    QStringList lines;
    for (const QString &line : details.lines)
        lines.append(firmDetailLine(line));
    writeLines(paths.firmDetails(), lines);
}

void ensureFirmDetails(const Paths &paths)
{
    if (probeLength(paths.firmDetails()) != 0)
        return;
    writeFirmDetails(paths, placeholderDetails());
}

} // namespace store
