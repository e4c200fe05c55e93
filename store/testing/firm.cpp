#include "store/testing/firm.h"

#include "store/codec.h"
#include "store/files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace store::testing {
namespace {

QStringList below(const QString &root, QDir::Filters filters)
{
    QStringList out;
    const QDir base(root);
    QDirIterator it(root, filters | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << base.relativeFilePath(it.next());
    out.sort();
    return out;
}

} // namespace

QDateTime testMoment() { return QDateTime(QDate(2026, 12, 11), QTime(10, 15, 30)); }

QByteArray crlf(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines)
        out += store::encodeLine(line);
    return out;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void putLines(const QString &path, const QStringList &lines) { writeBytes(path, crlf(lines)); }

QStringList readLines(const QString &path)
{
    QStringList lines = store::fromCp1251(readBytes(path)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList readCrlfLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QTest::qFail(qPrintable(QStringLiteral("cannot read %1").arg(path)), __FILE__, __LINE__);
        return {};
    }
    const QByteArray bytes = file.readAll();
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf("\r\n", start);
        if (end < 0) {
            QTest::qFail(qPrintable(QStringLiteral("%1: the last line does not end in CR LF").arg(path)), __FILE__,
                         __LINE__);
            break;
        }
        const QByteArray line = bytes.mid(start, end - start);
        if (line.contains('\n') || line.contains('\r'))
            QTest::qFail(qPrintable(QStringLiteral("%1: a line end other than CR LF").arg(path)), __FILE__,
                         __LINE__);
        lines << store::fromCp1251(line);
        start = end + 2;
    }
    return lines;
}

QStringList readGoldenText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no golden text %1>").arg(path)};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString lineDifference(const QStringList &actual, const QStringList &expected)
{
    const qsizetype common = std::min(actual.size(), expected.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (actual[i] != expected[i])
            return QStringLiteral("line %1 differs:\n   got: [%2]\n  want: [%3]").arg(i + 1).arg(actual[i], expected[i]);
    }
    if (actual.size() != expected.size())
        return QStringLiteral("%1 lines, want %2").arg(actual.size()).arg(expected.size());
    return {};
}

void copyTree(const QString &from, const QString &to)
{
    if (!QDir(from).exists())
        qFatal("missing fixture folder %s", qPrintable(from));
    const QDir source(from);
    for (const QString &relative : below(from, QDir::AllEntries)) {
        const QString target = to + u'/' + relative;
        if (QFileInfo(source.filePath(relative)).isDir())
            QDir().mkpath(target);
        else
            writeBytes(target, readBytes(source.filePath(relative)));
    }
}

QStringList filesBelow(const QString &root) { return below(root, QDir::Files); }

QStringList entriesBelow(const QString &root) { return below(root, QDir::AllEntries); }

QMap<QString, QByteArray> snapshotOf(const QString &root)
{
    QMap<QString, QByteArray> files;
    for (const QString &relative : filesBelow(root))
        files.insert(relative, readBytes(root + u'/' + relative));
    return files;
}

store::GoodsRecord goodsRecord(qint64 code, const QString &name, const QString &maker, const QString &unit)
{
    store::GoodsRecord g;
    g.code = code;
    g.name = name;
    g.maker = maker;
    g.unit = unit;
    return g;
}

store::StockLot lot(double supplier, double number, const QString &date, double basis, double goods,
                    double purchase, double price1, double price2, double price3, double received,
                    double remaining, const QString &settled)
{
    store::StockLot l;
    l.supplier = supplier;
    l.number = number;
    l.date = date;
    l.basis = basis;
    l.goods = goods;
    l.purchase = purchase;
    l.price1 = price1;
    l.price2 = price2;
    l.price3 = price3;
    l.received = received;
    l.remaining = remaining;
    l.settled = settled;
    return l;
}

store::JournalLine sale(double client, double number, const QString &date, double basis, double goods,
                        double warehouse, double quantity, double price, const QString &settled)
{
    store::JournalLine j;
    j.client = client;
    j.number = number;
    j.date = date;
    j.basis = basis;
    j.goods = goods;
    j.warehouse = warehouse;
    j.quantity = quantity;
    j.price = price;
    j.settled = settled;
    return j;
}

Firm::Firm(Layout layout)
{
    paths.work = m_dir.path();
    if (layout == Layout::DataDirectories)
        QDir().mkpath(paths.warehouseDir());
}

Firm::Firm(const QString &copyOf) : Firm()
{
    copyFrom(copyOf);
}

bool Firm::exists(const QString &relative) const { return QFileInfo::exists(path(relative)); }

void Firm::putUnlessNoFile(const QString &relative, const QByteArray &content) const
{
    if (content != kNoFile)
        put(relative, content);
}

Firm &Firm::config(const QString &firmName)
{
    store::writeLines(paths.config(), {QStringLiteral("abcdefghij"), firmName, QStringLiteral("03-15-2026"),
                                       QStringLiteral("0"), QStringLiteral(" 0")});
    return *this;
}

Firm &Firm::clients(const QStringList &lines)
{
    store::appendLines(paths.clients(), lines);
    return *this;
}

Firm &Firm::bases(const QStringList &lines)
{
    store::appendLines(paths.bases(), lines);
    return *this;
}

Firm &Firm::goods(const QVector<store::GoodsRecord> &records)
{
    QStringList lines;
    for (const store::GoodsRecord &g : records)
        lines += store::goodsLines(g);
    store::appendLines(paths.catalogue(), lines);
    return *this;
}

Firm &Firm::stock(const QString &fileName, const QVector<store::StockLot> &lots)
{
    QStringList lines;
    for (const store::StockLot &l : lots)
        lines << store::stockLotLine(l);
    store::appendLines(paths.stockFile(fileName), lines);
    return *this;
}

Firm &Firm::journal(const QVector<store::JournalLine> &lines)
{
    store::appendJournalLines(paths.journal(), lines);
    return *this;
}

} // namespace store::testing
