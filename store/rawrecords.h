#pragma once
// A fast pass over a large record file for readers that need a few items of
// every line (listings and reports over the journal and the stock files):
// the file is read in pieces, each line split into its items as byte views,
// nothing decoded or converted that the reader does not ask for.
#include "store/money.h"
#include "store/records.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace store {

// The decimal an item holds, read as parseNumber reads it (blanks ignored,
// reading stops at the first character that belongs to no number). Texts
// parseNumber reads but this cannot hold exactly (an exponent, more than
// 18 digits) are taken through parseNumber and its decimal text.
Decimal decimalOfItem(QByteArrayView item);
// A whole-number item (a code, a document number) read fast: blanks, an
// optional "-" and digits only. False for any other text (read it then
// with decimalOfItem).
bool wholeOfItem(QByteArrayView item, qint64 *value);

class RawRecords
{
public:
    // A missing file has no lines; one that cannot be read throws StoreError.
    explicit RawRecords(const QString &path);
    RawRecords(const RawRecords &) = delete;
    RawRecords &operator=(const RawRecords &) = delete;

    // The next line that holds anything but blanks; false at the end.
    bool next();
    // The line is split only as far as the items asked for.
    int itemCount();
    // Item i of the line (0-based), blanks around it dropped; empty past the end.
    QByteArrayView item(int i);
    QByteArrayView line() const { return m_lineView; }
    qint64 lineNumber() const { return m_lineNo; }
    const QString &path() const { return m_path; }

    // A line of another number of items than the format's is noted (the
    // first one only) and should be passed over by the caller.
    bool hasItems(int count);
    const std::optional<Malformed> &firstMalformed() const { return m_malformed; }

private:
    bool fillLine();
    bool splitTo(int index);

    QString m_path;
    QFile m_file;
    bool m_done = false;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    QByteArray m_carry;          // a line that crosses pieces
    QByteArrayView m_lineView;
    std::vector<QByteArrayView> m_items;
    const char *m_rest = nullptr; // where the next item starts; null after the last
    qint64 m_lineNo = 0;
    std::optional<Malformed> m_malformed;
};

// Text items (dates, settlement marks) compared with a QString without decoding.
bool sameAscii(QByteArrayView bytes, QStringView text);

} // namespace store
