#include "store/smallfiles.h"

#include "store/error.h"
#include "store/numbers.h"
#include "store/records.h"

#include <QDir>
#include <QFile>

namespace store {

double readRate(const Paths &paths)
{
    const QString path = paths.inData(u"kurs.vrd");
    if (probeLength(path) == 0)
        writeLines(path, {kDefaultRate});
    RecordReader reader(path);
    return reader.atEnd() ? 0 : parseNumber(reader.items(1).first());
}

void writeRate(const Paths &paths, const QString &typed)
{
    QString text = typed.trimmed();
    text.replace(u',', u'.');
    writeLines(paths.inData(u"kurs.vrd"), {u' ' + text});
}

double readDelay(const Paths &paths)
{
    const QStringList lines = readAllLines(paths.inData(u"adjustment.vrd"));
    if (lines.isEmpty())
        return 4;
    const QString &line = lines.first();
    const qsizetype comma = line.indexOf(u',');
    return parseNumber(comma < 0 ? QStringView(line) : QStringView(line).left(comma));
}

void writeDelay(const Paths &paths, const QString &boxText)
{
    writeLines(paths.inData(u"adjustment.vrd"), {boxText + u',' + kDelayText});
}

void ensureDelaySetting(const Paths &paths)
{
    if (probeLength(paths.inData(u"adjustment.vrd")) == 0)
        writeDelay(paths, QStringLiteral("4"));
}

QString editedInvoicePath(const Paths &paths) { return paths.inData(u"wwod1.vrd"); }

void saveEditBackups(const Paths &paths, const QString &warehouseFile)
{
    copyFile(paths.inData(u"naklout.vrd"), paths.inData(u"n.bak"));
    Rewrite stock(paths.inData(u"s.bak"), paths.inData(u"s.bak.new"));
    stock.writeLine(warehouseFile);
    // A stock file that is there but cannot be read must not give a backup
    // that would empty it when the edit is left.
    QFile source(paths.inWarehouses(warehouseFile));
    if (!source.open(QIODevice::ReadOnly)) {
        if (source.exists())
            throw StoreError(QStringLiteral("Не удалось открыть файл %1: %2")
                                 .arg(QDir::toNativeSeparators(source.fileName()), source.errorString()));
    } else {
        for (QByteArray chunk; !(chunk = source.read(1 << 20)).isEmpty();)
            stock.writeRaw(chunk);
        if (source.error() != QFile::NoError)
            throw StoreError(QStringLiteral("Не удалось прочитать файл %1: %2")
                                 .arg(QDir::toNativeSeparators(source.fileName()), source.errorString()));
    }
    stock.commit();
}

bool restoreEditBackups(const Paths &paths)
{
    const QString journalBackup = paths.inData(u"n.bak");
    const QString stockBackup = paths.inData(u"s.bak");
    if (!QFile::exists(journalBackup) || !QFile::exists(stockBackup))
        return false;
    RecordReader reader(stockBackup);
    const QString warehouseFile = reader.wholeLine();
    if (warehouseFile.isEmpty() || warehouseFile == u"." || warehouseFile == u".." || warehouseFile.contains(u'/')
        || warehouseFile.contains(u'\\'))
        throw StoreError(QStringLiteral("Файл %1 испорчен: в первой строке нет имени склада").arg(stockBackup));
    Rewrite stock(paths.inWarehouses(warehouseFile), paths.inData(u"vrd.tmp"));
    while (!reader.atEndForLines())
        stock.writeLine(reader.wholeLine());
    copyFile(journalBackup, paths.inData(u"naklout.vrd"));
    stock.commit();
    deleteIfExists(journalBackup);
    deleteIfExists(stockBackup);
    return true;
}

} // namespace store
