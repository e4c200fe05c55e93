#include "store/paths.h"

namespace store {

QString Paths::inWork(QStringView name) const { return work + u'/' + name; }
QString Paths::inData(QStringView name) const { return work + u"/vorna/" + name; }
QString Paths::inWarehouses(QStringView name) const { return work + u"/vorna/vorna/" + name; }

QString Paths::archive(int number) const
{
    return inWork(QString(fileName::archiveDir + u"/~" + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'))
                          + u".zip"));
}

QString Paths::stockCopy(QStringView stockFileName) const { return inData(QString(u'~' + stockFileName)); }

QStringList Paths::sessionWorkFiles() const
{
    return {inWork(u"temp"), workTemporary(), editedLots(), inWork(u"sb"), scratch()};
}

} // namespace store
