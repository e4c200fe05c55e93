#include "tools/common/textcells.h"

#include "store/numbers.h"

#include <algorithm>

namespace tools {

QString cell(QStringView text, int width)
{
    return text.left(width).toString().leftJustified(width, u' ');
}

QString rightAligned(QStringView text, int width)
{
    return text.toString().rightJustified(width, u' ');
}

QString padded(QStringView text, int width)
{
    return text.toString().leftJustified(width, u' ');
}

QString plainNumber(double value)
{
    return store::numberItem(value).trimmed();
}

bool listLess(const QString &a, const QString &b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

void sortAsList(QStringList &lines)
{
    std::stable_sort(lines.begin(), lines.end(), listLess);
}

} // namespace tools
