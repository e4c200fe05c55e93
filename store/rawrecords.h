#pragma once
// A fast pass over a large record file for readers that need a few items of
// every line (listings and reports over the journal and the stock files):
// the file is read in pieces, each line split into its items as byte views,
// nothing decoded or converted that the reader does not ask for.
#include "store/records.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace store {

// A number item read exactly: units x 10^-scale.
struct Decimal {
    qint64 units = 0;
    int scale = 0;
    double value() const;
    bool isZero() const { return units == 0; }
    bool isNegative() const { return units < 0; }
    static Decimal fromValue(double value); // from its shortest decimal text
};
// The decimal an item holds, read as parseNumber reads it (blanks ignored,
// reading stops at the first character that belongs to no number). Texts
// parseNumber reads but this cannot hold exactly (an exponent, more than
// 18 digits) are taken through parseNumber and its decimal text.
Decimal decimalOfItem(QByteArrayView item);

class RawRecords
{
public:
    // A missing file has no lines; one that cannot be read throws StoreError.
    explicit RawRecords(const QString &path);
    RawRecords(const RawRecords &) = delete;
    RawRecords &operator=(const RawRecords &) = delete;

    // The next line that holds anything but blanks; false at the end.
    bool next();
    int itemCount() const { return int(m_items.size()); }
    // Item i of the line (0-based), blanks around it dropped; empty past the end.
    QByteArrayView item(int i) const { return i < itemCount() ? m_items[size_t(i)] : QByteArrayView(); }
    QByteArrayView line() const { return m_lineView; }
    qint64 lineNumber() const { return m_lineNo; }
    const QString &path() const { return m_path; }

    // A line of another number of items than the format's is noted (the
    // first one only) and should be passed over by the caller.
    bool hasItems(int count);
    const std::optional<Malformed> &firstMalformed() const { return m_malformed; }

private:
    bool fillLine();
    void split();

    QString m_path;
    QFile m_file;
    bool m_done = false;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    QByteArray m_carry;          // a line that crosses pieces
    QByteArrayView m_lineView;
    std::vector<QByteArrayView> m_items;
    qint64 m_lineNo = 0;
    std::optional<Malformed> m_malformed;
};

// Text items (dates, settlement marks) compared with a QString without decoding.
bool sameAscii(QByteArrayView bytes, QStringView text);

} // namespace store
