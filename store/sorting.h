#pragma once
// The two files kept in order by whole-file rewrites: the catalogue (by
// group, then name) and a stock file (by date, number, supplier).
#include "store/files.h"

namespace store {

// Sorts towar.vrd through `1`. An empty result keeps the old catalogue and
// logs " Ошибка записи towar.vrd в <place>"; returns false then.
bool sortCatalogue(const Paths &paths, const QString &place = QStringLiteral("sortedFormUnload"));
// Sorts a stock file by yyyymmdd, document number and supplier, each number
// in number form, compared as text.
void sortStockFile(const Paths &paths, const QString &stockFileName);

} // namespace store
