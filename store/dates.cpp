#include "store/dates.h"

namespace store {

QString fileDate(QDate date) { return date.toString(QStringLiteral("MM-dd-yyyy")); }
QString windowDate(QDate date) { return date.toString(QStringLiteral("dd-MM-yyyy")); }

QString swapDayMonth(QStringView date)
{
    QString swapped;
    swapped.reserve(date.size());
    appendSwappedDayMonth(swapped, date);
    return swapped;
}

void appendSwappedDayMonth(QString &out, QStringView date)
{
    if (date.size() < 6 || date[2] != u'-' || date[5] != u'-') {
        out += date;
        return;
    }
    out += date.mid(3, 2);
    out += u'-';
    out += date.left(2);
    out += date.mid(5);
}

QString yearOf(QStringView fileDate) { return fileDate.size() > 6 ? fileDate.mid(6).toString() : QString(); }

QString dateKeyText(QStringView fileDate)
{
    return yearOf(fileDate) + fileDate.left(2) + fileDate.mid(3, 2);
}

int dateKey(QStringView fileDate)
{
    if (fileDate.size() != 10 || fileDate[2] != u'-' || fileDate[5] != u'-')
        return 0;
    // Nearly every date is eight digits around its dashes.
    int digits = 0;
    for (const int at : {6, 7, 8, 9, 0, 1, 3, 4}) {
        const char16_t c = fileDate[at].unicode();
        if (c < u'0' || c > u'9')
            break;
        digits = digits * 10 + (c - u'0');
        if (at == 4)
            return digits;
    }
    bool ok = false;
    const int key = dateKeyText(fileDate).toInt(&ok);
    return ok ? key : 0;
}

QDate parseFileDate(QStringView fileDate)
{
    return QDate::fromString(fileDate.toString(), QStringLiteral("MM-dd-yyyy"));
}

} // namespace store
