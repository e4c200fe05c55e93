#include "store/smallfiles.h"

#include "store/error.h"
#include "store/numbers.h"
#include "store/records.h"

#include <QDir>
#include <QFile>

namespace store {

double readRate(const Paths &paths)
{
    const QString path = paths.rate();
    if (probeLength(path) == 0)
        writeLines(path, {kDefaultRate});
    RecordReader reader(path);
    return reader.atEnd() ? 0 : parseNumber(reader.items(1).first());
}

QString rateLine(const QString &typed)
{
    QString text = typed.trimmed();
    text.replace(u',', u'.');
    return u' ' + text;
}

void writeRate(const Paths &paths, const QString &typed)
{
    writeLines(paths.rate(), {rateLine(typed)});
}

double readDelay(const Paths &paths)
{
    const QStringList lines = readAllLines(paths.delay());
    if (lines.isEmpty())
        return 4;
    const QString &line = lines.first();
    const qsizetype comma = line.indexOf(u',');
    return parseNumber(comma < 0 ? QStringView(line) : QStringView(line).left(comma));
}

void writeDelay(const Paths &paths, const QString &boxText)
{
    writeLines(paths.delay(), {boxText + u',' + kDelayText});
}

void ensureDelaySetting(const Paths &paths)
{
    if (probeLength(paths.delay()) == 0)
        writeDelay(paths, QStringLiteral("4"));
}

QString editedInvoicePath(const Paths &paths) { return paths.editedInvoice(); }

void saveEditBackups(const Paths &paths, const QString &warehouseFile)
{
    copyFile(paths.journal(), paths.journalBackup());
    Rewrite stock(paths.stockBackup(), paths.stockBackupTemporary());
    stock.writeLine(warehouseFile);
    // A stock file that is there but cannot be read must not give a backup
    // that would empty it when the edit is left.
    refuseLink(paths.stockFile(warehouseFile));
    QFile source(paths.stockFile(warehouseFile));
    if (!source.open(QIODevice::ReadOnly)) {
        if (source.exists())
            throw StoreError(Fault::Open, source.fileName(), source.errorString());
    } else {
        for (QByteArray chunk; !(chunk = source.read(1 << 20)).isEmpty();)
            stock.writeRaw(chunk);
        if (source.error() != QFile::NoError)
            throw StoreError(Fault::Read, source.fileName(), source.errorString());
    }
    stock.commit();
}

bool restoreEditBackups(const Paths &paths)
{
    const QString journalBackup = paths.journalBackup();
    const QString stockBackup = paths.stockBackup();
    if (!QFile::exists(journalBackup) || !QFile::exists(stockBackup))
        return false;
    RecordReader reader(stockBackup);
    const QString warehouseFile = reader.wholeLine();
    if (warehouseFile.isEmpty() || warehouseFile == u"." || warehouseFile == u".." || warehouseFile.contains(u'/')
        || warehouseFile.contains(u'\\'))
        throw StoreError(Fault::NoWarehouse, stockBackup, QString(), 1);
    Rewrite stock(paths.stockFile(warehouseFile), paths.dataTemporary());
    while (!reader.atEndForLines())
        stock.writeLine(reader.wholeLine());
    copyFile(journalBackup, paths.journal());
    stock.commit();
    deleteIfExists(journalBackup);
    deleteIfExists(stockBackup);
    return true;
}

} // namespace store
