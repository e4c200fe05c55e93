#pragma once
// The goods catalogue vorna/towar.vrd: six lines per goods.
#include "store/files.h"
#include "store/records.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace store {

struct GoodsRecord {
    QString name;           // line 1, whole
    qint64 code = 0;        // line 2, item 1
    QString date = QStringLiteral("00-00-0000"); // line 2, item 2 (expiry)
    QString maker;          // line 3, whole
    double ak = 0;          // line 4: "Ак" rate
    double nds = 0;         //         "НДС" rate
    double weight = 0;      //         kg
    QString group = QStringLiteral("Без группы");
    double perPackage = 0;  //         pieces per package, 0 = not packed
    QString customs;        // line 5, whole
    QString unit = QStringLiteral("шт."); // line 6, whole
};

// The six lines of a record, as the catalogue holds them.
QStringList goodsLines(const GoodsRecord &goods);
// Line 4 alone: three number items, the group, a number item.
QString goodsLine4(const GoodsRecord &goods);

// Reads one record (six lines) at the reader's position.
GoodsRecord readGoodsRecord(RecordReader &reader);
// Calls visit for each record of the catalogue in file order.
void forEachGoods(const QString &path, const std::function<void(const GoodsRecord &)> &visit,
                  std::optional<Malformed> *malformed = nullptr);

// A code as read from a file: whole numbers only, anything beyond the range
// of codes reads as 0 (so a damaged code cannot size a table).
qint64 codeOf(double value);

// GoodsTable: the in-memory catalogue, in file order, with a look-up by code.
struct GoodsTable {
    QVector<GoodsRecord> rows;
    QHash<qint64, int> rowOfCode;
    qint64 maxCode = 0; // MaxGoodsCode
    // The catalogue as it stood when the table was read from it (taken just
    // before); none for a table made in memory.
    std::optional<FileStamp> readFrom;

    const GoodsRecord *find(qint64 code) const;
    void add(const GoodsRecord &goods);
    // A goods whose record left the catalogue: its rows keep their place
    // (rows are numbered) with an empty name, which listings and rewrites skip.
    void clear(qint64 code);
};

GoodsTable loadGoodsTable(const QString &path, std::optional<Malformed> *malformed = nullptr);
qint64 maxGoodsCode(const QString &path);

// Appends a new goods with code MaxGoodsCode + 1; returns the code.
qint64 appendGoods(const Paths &paths, GoodsTable &table, GoodsRecord goods);

// Rewrites the catalogue through `temporary`, keeping each record that keep()
// accepts, in the form change() gives it. When nothing is written the old
// catalogue stays and the protocol gets " Ошибка записи towar.vrd в <place>";
// returns false then.
// The records keepAndChange keeps, into a new version the caller puts in place.
void writeCatalogue(const QString &path, NewVersion &out, const std::function<bool(GoodsRecord &)> &keepAndChange);
// The catalogue's guard on a finished new version: an empty one is thrown
// away, the old catalogue stays and the protocol gets " Ошибка записи
// towar.vrd в <place>"; otherwise the new catalogue is put in place. Returns
// whether it was.
bool commitCatalogue(Rewrite &rewrite, const Paths &paths, QStringView place);
bool rewriteCatalogue(const Paths &paths, const QString &temporary, const QString &place,
                      const std::function<bool(GoodsRecord &)> &keepAndChange);

// Deletes a goods (keys F8/Delete): every record whose code is above 0 and
// differs from `code` stays; placeholders of code 0 go too. Through `1`.
bool deleteGoods(const Paths &paths, qint64 code, const QString &place);

} // namespace store
