#include "shell/warehouses.h"

#include "store/changeset.h"
#include "store/codec.h"
#include "store/error.h"
#include "store/stock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace shell {

QString warehouseName(const QString &typed)
{
    QString name;
    name.reserve(typed.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        if (c.isHighSurrogate() && i + 1 < typed.size() && typed[i + 1].isLowSurrogate()) {
            ++i; // one character outside Windows-1251
            name += u'_';
        } else if (c == u'.' || c == u'/' || c == u'\\') {
            name += u'_';
        } else if (c == u',') {
            name += u' ';
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            continue;
        } else {
            name += store::cp1251Code(c) < 0 ? QChar(u'_') : c;
        }
    }
    return name;
}

QString shownWarehouseName(QStringView fileName)
{
    const qsizetype point = fileName.indexOf(u'.');
    return (point < 0 ? fileName : fileName.left(point)).toString();
}

int nextWarehouseNumber(const QStringList &warehouseFiles)
{
    int highest = 0;
    for (const QString &file : warehouseFiles)
        highest = std::max(highest, store::warehouseNumber(file));
    return highest + 1;
}

QString createWarehouse(const store::Paths &paths, const QString &typed)
{
    const QString name = warehouseName(typed);
    if (name.isEmpty())
        return {};
    const QString fileName = name + u'.' + QString::number(nextWarehouseNumber(store::warehouseFiles(paths)));
    const QString path = paths.stockFile(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw store::StoreError(store::Fault::NewFile, path, file.errorString());
    return fileName;
}

bool deleteEmptyWarehouse(const store::Paths &paths, const QString &fileName)
{
    const QString path = paths.stockFile(fileName);
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != 0)
        return false;
    // Archived lots waiting in its "~" copy make a warehouse no empty one.
    const QFileInfo copy(paths.stockCopy(fileName));
    if (copy.exists() && copy.size() != 0)
        return false;
    store::ChangeSet change(paths);
    change.remove(path);
    if (copy.exists())
        change.remove(copy.filePath());
    change.commit();
    return true;
}

QString renameWarehouse(const store::Paths &paths, const QString &fileName, const QString &typed)
{
    const QString name = warehouseName(typed);
    const qsizetype point = fileName.indexOf(u'.');
    const QString number = point < 0 ? QString() : fileName.mid(point + 1);
    const QString renamed = name + u'.' + number;
    if (name.isEmpty() || renamed == fileName)
        return {};
    const QString to = paths.stockFile(renamed);
    if (QFileInfo::exists(to) || QFileInfo::exists(paths.stockCopy(renamed)))
        throw store::StoreError(store::Fault::WarehouseExists, to, renamed);
    // The stock file and its "~" copy (archived lots that the next start-up
    // puts back in front) take the new name together.
    store::ChangeSet change(paths);
    change.move(paths.stockFile(fileName), to);
    if (QFileInfo::exists(paths.stockCopy(fileName)))
        change.move(paths.stockCopy(fileName), paths.stockCopy(renamed));
    change.commit();
    return renamed;
}

} // namespace shell
