#pragma once
// The warehouses of the main window's list: one stock file vorna/vorna/<name>.<n>
// each. New warehouses, renames and deletions, and the safe form of a name the
// operator types.
#include "store/files.h"

#include <QString>
#include <QStringList>

namespace shell {

// The name part of a stock file from a typed name: "." becomes "_" and ","
// a blank; path separators become "_" as well and control characters go, so
// the name never leaves WarehouseDir and its file name keeps one point; a
// character that Windows-1251 cannot write becomes "_" (the name is written
// into the edit backups in that code page). Empty when nothing is left.
QString warehouseName(const QString &typed);
// What the operator sees of a stock file name: the text before the first point.
QString shownWarehouseName(QStringView fileName);
// 1 more than the highest WarehouseNumber of the files (1 when there is none).
int nextWarehouseNumber(const QStringList &warehouseFiles);

// Creates the empty stock file of a new warehouse and returns its file name;
// empty (and nothing done) when the typed name maps to nothing. Throws
// StoreError when the file cannot be created.
QString createWarehouse(const store::Paths &paths, const QString &typed);
// Deletes the stock file when it holds nothing; returns whether it did.
bool deleteEmptyWarehouse(const store::Paths &paths, const QString &fileName);
// Gives the stock file the typed name with its WarehouseNumber unchanged and
// returns the new file name; empty when nothing changed (an empty name or the
// same one). Throws StoreError when the file cannot be renamed (another file
// of that name is never replaced).
QString renameWarehouse(const store::Paths &paths, const QString &fileName, const QString &typed);

} // namespace shell
