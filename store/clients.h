#pragma once
// ClientDirectory vorna/klient.vrd ("name,code" lines, see namedlist.h) and
// ClientDetails vorna/firmkl.vrd: 18 whole lines per client.
#include "store/files.h"
#include "store/namedlist.h"
#include "store/records.h"

#include <QStringList>
#include <QVector>
#include <optional>

namespace store {

constexpr int kClientDetailsLines = 18;

// Line numbers (1-based) of a ClientDetails record.
enum ClientDetailsLine {
    kDetailsCode = 1,
    kDetailsPaymentKind = 2,
    kDetailsTaxNumbers = 3,
    kDetailsBank = 4,
    kDetailsAccount = 5,
    kDetailsBankCode = 6,
    kDetailsCorrAccount = 7,
    kDetailsAddress = 18,
};

// The number in line 1 of a record.
qint64 detailsCode(const QStringList &record);
// A record whose first line is not a code, or a file that ends inside a
// record, is noted as the first malformed record.
QVector<QStringList> readClientDetails(const QString &path, std::optional<Malformed> *malformed = nullptr);
std::optional<QStringList> findClientDetails(const QString &path, qint64 code);

// A record made on the client card: the code, " ", lines 3..7, ten lines " ",
// the address.
QStringList cardClientDetails(qint64 code, const QStringList &lines3to7, const QString &address);
void appendClientDetails(const QString &path, const QStringList &record);
// Replaces the record of one client (through `temporary`); the others stay.
void replaceClientDetails(const QString &path, const QString &temporary, const QStringList &record);
// The same into a new version that the caller puts in place (a change of
// several files); a record whose code the file does not hold is added at its end.
void writeClientDetails(const QString &path, NewVersion &out, const QStringList &record);
// Every client of the directory without a record gets one, in rising code
// order: the code written as a number with a blank before and after, then 17
// empty lines. Returns the codes added. A malformed directory adds nothing
// and throws MalformedFile.
QVector<qint64> addMissingClientDetails(const Paths &paths);

} // namespace store
