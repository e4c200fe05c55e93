#include "tools/common/firmfixture.h"

#include "store/codec.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

namespace tools::testing {
namespace {

void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            QTest::qFail(qPrintable(QStringLiteral("cannot copy %1").arg(file)), __FILE__, __LINE__);
    }
}

} // namespace

FirmFixture::FirmFixture()
{
    paths_.work = dir_.path();
    QDir().mkpath(paths_.warehouseDir());
}

FirmFixture::FirmFixture(const QString &copyOf) : FirmFixture()
{
    copyTree(copyOf, paths_.work);
}

FirmFixture &FirmFixture::config(const QString &firmName)
{
    store::writeLines(paths_.config(), {QStringLiteral("abcdefghij"), firmName, QStringLiteral("03-15-2026"),
                                        QStringLiteral("0"), QStringLiteral(" 0")});
    return *this;
}

FirmFixture &FirmFixture::clients(const QStringList &lines)
{
    store::appendLines(paths_.clients(), lines);
    return *this;
}

FirmFixture &FirmFixture::bases(const QStringList &lines)
{
    store::appendLines(paths_.bases(), lines);
    return *this;
}

FirmFixture &FirmFixture::goods(const QVector<store::GoodsRecord> &records)
{
    QStringList lines;
    for (const store::GoodsRecord &g : records)
        lines += store::goodsLines(g);
    store::appendLines(paths_.catalogue(), lines);
    return *this;
}

FirmFixture &FirmFixture::stock(const QString &fileName, const QVector<store::StockLot> &lots)
{
    QStringList lines;
    for (const store::StockLot &l : lots)
        lines << store::stockLotLine(l);
    store::appendLines(paths_.stockFile(fileName), lines);
    return *this;
}

FirmFixture &FirmFixture::journal(const QVector<store::JournalLine> &lines)
{
    store::appendJournalLines(paths_.journal(), lines);
    return *this;
}

QStringList FirmFixture::outputLines(const QString &name) const
{
    return readCp1251Lines(paths_.inWork(name));
}

bool FirmFixture::exists(const QString &name) const
{
    return QFileInfo::exists(paths_.inWork(name));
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

QStringList readCp1251Lines(const QString &path)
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

BatchOutcome runBatch(const tools::ToolDefinition &tool, const FirmFixture &firm, const QStringList &arguments)
{
    BatchOutcome o;
    QTextStream out(&o.out);
    QTextStream err(&o.err);
    o.code = tools::runWithoutWindow(tool, QStringList{tool.name, "--dir", firm.work(), "--batch"} + arguments, out, err);
    return o;
}

QString realisticFirm() { return QStringLiteral(VORNA_TOOL_FIXTURE_DIR "/firm"); }

} // namespace tools::testing
