// vorna_generate: writes a firm directory of a chosen size with consistent,
// realistic data in the store's own formats: the catalogue, the client and
// basis lists with their details, one stock file per warehouse, the journal
// over several years up to an end date, and a valid vorna.cnf. The same
// seed and end date give the same bytes.
#include "platform/clock.h"
#include "store/clients.h"
#include "store/config.h"
#include "store/dates.h"
#include "store/error.h"
#include "store/files.h"
#include "store/goods.h"
#include "store/journal.h"
#include "store/numbers.h"
#include "store/smallfiles.h"
#include "store/sorting.h"
#include "store/stock.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>

#include <cstdio>

namespace {

struct Sizes {
    int goods = 20000;
    int groups = 40;
    int clients = 2000;
    int bases = 20;
    int warehouses = 5;
    int lotsPerWarehouse = 40000;
    int journalLines = 500000;
    int years = 3;
};

// Draws from a seeded generator; every choice of the data goes through it,
// in a fixed order, so the output depends on the seed alone.
class Dice
{
public:
    explicit Dice(quint32 seed) : m_random(seed) {}
    int below(int n) { return n <= 1 ? 0 : int(m_random.bounded(quint32(n))); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool percent(int p) { return below(100) < p; }
    template <typename List>
    const auto &pick(const List &list) { return list[below(int(list.size()))]; }

private:
    QRandomGenerator m_random;
};

const QStringList kGroupWords = {
    QStringLiteral("Бакалея"), QStringLiteral("Молочные продукты"), QStringLiteral("Кондитерские изделия"),
    QStringLiteral("Напитки"), QStringLiteral("Консервы"), QStringLiteral("Бытовая химия"),
    QStringLiteral("Хозтовары"), QStringLiteral("Посуда"), QStringLiteral("Канцтовары"),
    QStringLiteral("Электротовары"), QStringLiteral("Инструмент"), QStringLiteral("Крепеж"),
    QStringLiteral("Лакокрасочные"), QStringLiteral("Сантехника"), QStringLiteral("Текстиль"),
    QStringLiteral("Обувь"), QStringLiteral("Игрушки"), QStringLiteral("Косметика"),
    QStringLiteral("Табак"), QStringLiteral("Заморозка"),
};
const QStringList kNouns = {
    QStringLiteral("Мука"), QStringLiteral("Сахар"), QStringLiteral("Крупа"), QStringLiteral("Масло"),
    QStringLiteral("Молоко"), QStringLiteral("Сыр"), QStringLiteral("Печенье"), QStringLiteral("Конфеты"),
    QStringLiteral("Сок"), QStringLiteral("Вода"), QStringLiteral("Чай"), QStringLiteral("Кофе"),
    QStringLiteral("Тушенка"), QStringLiteral("Порошок"), QStringLiteral("Мыло"), QStringLiteral("Ведро"),
    QStringLiteral("Тарелка"), QStringLiteral("Тетрадь"), QStringLiteral("Лампа"), QStringLiteral("Молоток"),
    QStringLiteral("Шуруп"), QStringLiteral("Краска"), QStringLiteral("Смеситель"), QStringLiteral("Полотенце"),
    QStringLiteral("Ботинки"), QStringLiteral("Мяч"), QStringLiteral("Крем"), QStringLiteral("Пельмени"),
};
const QStringList kAdjectives = {
    QStringLiteral("Весна"), QStringLiteral("Рассвет"), QStringLiteral("Южный"), QStringLiteral("Северная"),
    QStringLiteral("Домашний"), QStringLiteral("Отборная"), QStringLiteral("Классика"), QStringLiteral("Экстра"),
    QStringLiteral("Люкс"), QStringLiteral("Эконом"), QStringLiteral("Премиум"), QStringLiteral("Белая"),
    QStringLiteral("Золотой"), QStringLiteral("Лесная"), QStringLiteral("Ёлочка"), QStringLiteral("Заря"),
};
const QStringList kMakers = {
    QStringLiteral("ООО Рассвет"), QStringLiteral("ОАО Хлебпром"), QStringLiteral("ЗАО Молочный край"),
    QStringLiteral("ЧП Ковальчук"), QStringLiteral("ООО Химбыт"), QStringLiteral("ТД Инструмент-Сервис"),
    QStringLiteral("Минский завод"), QStringLiteral("Киевхлеб"), QStringLiteral("ООО Южная линия"),
    QStringLiteral("Импорт"), QString(),
};
const QStringList kUnits = {QStringLiteral("шт."), QStringLiteral("кг"), QStringLiteral("л"), QStringLiteral("уп."),
                            QStringLiteral("м")};
const QStringList kClientKinds = {QStringLiteral("ООО"), QStringLiteral("ЧП"), QStringLiteral("ОАО"),
                                  QStringLiteral("ИП"), QStringLiteral("ЗАО"), QStringLiteral("Магазин")};
const QStringList kClientNames = {
    QStringLiteral("Ромашка"), QStringLiteral("Колос"), QStringLiteral("Берёзка"), QStringLiteral("Стройдвор"),
    QStringLiteral("Продукты у дома"), QStringLiteral("Светлана"), QStringLiteral("Восход"), QStringLiteral("Ника"),
    QStringLiteral("Гастроном"), QStringLiteral("Фортуна"), QStringLiteral("Уют"), QStringLiteral("Меридиан"),
};
const QStringList kStreets = {QStringLiteral("ул. Ленина"), QStringLiteral("пр. Мира"), QStringLiteral("ул. Садовая"),
                              QStringLiteral("ул. Шевченко"), QStringLiteral("ул. Советская")};
const QStringList kCities = {QStringLiteral("г. Минск"), QStringLiteral("г. Киев"), QStringLiteral("г. Москва"),
                             QStringLiteral("г. Гомель"), QStringLiteral("г. Харьков")};
const QStringList kBases = {
    QStringLiteral("Наличные"), QStringLiteral("Безналичный расчет"), QStringLiteral("Консигнация"),
    QStringLiteral("Бартер"), QStringLiteral("Предоплата"), QStringLiteral("Отсрочка 14 дней"),
    QStringLiteral("Отсрочка 30 дней"), QStringLiteral("Взаимозачет"), QStringLiteral("Карта"),
    QStringLiteral("Векселя"),
};
const QStringList kWarehouseNames = {QStringLiteral("Основной"), QStringLiteral("Магазин"), QStringLiteral("Розница"),
                                     QStringLiteral("Оптовый"), QStringLiteral("Резерв"), QStringLiteral("Филиал")};

QString digits(Dice &dice, int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += QChar(u'0' + dice.below(10));
    return s;
}

// A name made unique by its number where the word lists run out.
QString numbered(const QString &name, int index, int listSize)
{
    return index < listSize ? name : name + u' ' + QString::number(index / listSize + 1);
}

struct Goods {
    double price = 0; // purchase price
    double nds = 20;
};

struct Firm {
    store::Paths paths;
    Sizes sizes;
    QDate start;
    QDate end;
    QVector<Goods> goods;        // index code - 1
    QStringList warehouseFiles;  // "<name>.<n>", n = index + 1
    int firstWarehouseClient = 0; // client code of warehouse 1's entry
};

int totalDays(const Firm &firm) { return int(firm.start.daysTo(firm.end)) + 1; }

// Item i of n, spread over the period in order: the date it is posted on.
QDate postingDate(const Firm &firm, qint64 i, qint64 n)
{
    return firm.start.addDays(qint64(double(i) * totalDays(firm) / double(n)));
}

// A settlement date some days after the document, or "0" when not yet paid.
QString settlementDate(const Firm &firm, Dice &dice, QDate date)
{
    const qint64 age = date.daysTo(firm.end);
    if (dice.percent(age > 60 ? 3 : 40))
        return QStringLiteral("0");
    const QDate paid = date.addDays(dice.below(int(std::min<qint64>(age, 30)) + 1));
    return store::fileDate(paid);
}

class Writer
{
public:
    explicit Writer(const QString &path) : m_rewrite(path, path + QStringLiteral(".new")) {}
    void line(const QString &text) { m_rewrite.writeLine(text); }
    void lines(const QStringList &text)
    {
        for (const QString &l : text)
            m_rewrite.writeLine(l);
    }
    void done() { m_rewrite.commit(); }

private:
    store::Rewrite m_rewrite;
};

QStringList groupNames(const Sizes &sizes)
{
    QStringList groups;
    for (int g = 0; g < sizes.groups; ++g)
        groups << numbered(kGroupWords[g % kGroupWords.size()], g, int(kGroupWords.size()));
    return groups;
}

void writeCatalogue(Firm &firm, Dice &dice)
{
    const QStringList groups = groupNames(firm.sizes);
    Writer out(firm.paths.catalogue());
    for (int code = 1; code <= firm.sizes.goods; ++code) {
        store::GoodsRecord g;
        g.code = code;
        const int group = dice.below(int(groups.size()));
        g.group = groups[group];
        // Each group has its own few kinds of goods.
        g.name = kNouns[(group * 5 + dice.below(3)) % kNouns.size()] + u' ' + dice.pick(kAdjectives) + u' ' + QString::number(dice.between(1, 999))
            + (dice.percent(30) ? QStringLiteral(" (") + digits(dice, 3) + u')' : QString());
        g.date = dice.percent(20) ? store::fileDate(firm.end.addDays(dice.between(30, 720))) : store::kEmptyDate;
        g.maker = dice.pick(kMakers);
        g.ak = dice.percent(10) ? 5 : 0;
        g.nds = dice.percent(25) ? 10 : 20;
        g.weight = store::roundDecimal(dice.between(1, 20000) / 1000.0, 3);
        g.perPackage = dice.percent(40) ? dice.pick(QVector<int>{6, 10, 12, 20, 24}) : 0;
        g.customs = dice.percent(15) ? digits(dice, 8) + u'/' + digits(dice, 6) + u'/' + digits(dice, 7) : QString();
        g.unit = dice.pick(kUnits);
        out.lines(store::goodsLines(g));
        firm.goods.append(Goods{store::roundMoney(dice.between(50, 500000) / 100.0, 0), g.nds});
    }
    out.done();
}

QString clientName(Dice &dice, int code)
{
    return dice.pick(kClientKinds) + u' ' + dice.pick(kClientNames) + u'-' + QString::number(code);
}

// klient.vrd and firmkl.vrd: the clients, then one entry per warehouse named
// as its stock file; every entry has its 18-line details record.
void writeClients(Firm &firm, Dice &dice)
{
    const auto &s = firm.sizes;
    for (int w = 0; w < s.warehouses; ++w)
        firm.warehouseFiles << numbered(kWarehouseNames[w % kWarehouseNames.size()], w, int(kWarehouseNames.size()))
                + u'.' + QString::number(w + 1);
    firm.firstWarehouseClient = s.clients + 1;
    Writer list(firm.paths.clients());
    Writer details(firm.paths.clientDetails());
    for (int code = 1; code <= s.clients + s.warehouses; ++code) {
        const bool warehouse = code > s.clients;
        const QString name = warehouse ? firm.warehouseFiles[code - s.clients - 1] : clientName(dice, code);
        list.line(name + u',' + store::numberItem(code));
        const QStringList bank = {digits(dice, 10) + u'/' + digits(dice, 9), QStringLiteral("АКБ ") + dice.pick(kClientNames),
                                  digits(dice, 20), digits(dice, 9), digits(dice, 20)};
        const QString address = dice.pick(kCities) + QStringLiteral(", ") + dice.pick(kStreets) + u' '
            + QString::number(dice.between(1, 150));
        details.lines(store::cardClientDetails(code, warehouse ? QStringList() : bank, warehouse ? QString() : address));
    }
    list.done();
    details.done();
}

void writeBases(Firm &firm)
{
    Writer out(firm.paths.bases());
    for (int code = 1; code <= firm.sizes.bases; ++code)
        out.line(numbered(kBases[(code - 1) % kBases.size()], code - 1, int(kBases.size())) + u','
                 + store::numberItem(code));
    out.done();
}

double salePrice(double purchase, double markup) { return store::roundMoney(purchase * markup, 0); }

// One stock file: incoming invoices and transfers in, oldest first; the
// older a lot, the more of it has been sold.
void writeStockFile(Firm &firm, Dice &dice, int warehouse)
{
    const auto &s = firm.sizes;
    Writer out(firm.paths.stockFile(firm.warehouseFiles[warehouse]));
    for (int i = 0; i < s.lotsPerWarehouse;) {
        const QDate date = postingDate(firm, i, s.lotsPerWarehouse);
        const qint64 age = date.daysTo(firm.end);
        const bool transfer = s.warehouses > 1 && dice.percent(8);
        int sender = dice.below(s.warehouses - 1);
        if (sender >= warehouse)
            ++sender;
        store::StockLot head;
        head.supplier = transfer ? firm.firstWarehouseClient + sender : dice.between(1, s.clients);
        head.number = dice.between(1, 9999) * (dice.percent(6) ? -1 : 1);
        head.date = store::fileDate(date);
        head.basis = dice.between(1, s.bases);
        head.settled = transfer ? QStringLiteral("-1") : settlementDate(firm, dice, date);
        QVector<store::StockLot> lots;
        for (int k = std::min(dice.between(1, 20), s.lotsPerWarehouse - i); k > 0; --k, ++i) {
            store::StockLot lot = head;
            const int code = dice.between(1, s.goods);
            const Goods &g = firm.goods[code - 1];
            lot.goods = code;
            lot.purchase = g.price;
            lot.price1 = salePrice(g.price, 1.25);
            lot.price2 = salePrice(g.price, 1.18);
            lot.price3 = salePrice(g.price, 1.12);
            lot.received = dice.between(1, 200);
            lot.remaining = age > 180 ? (dice.percent(85) ? 0 : dice.below(int(lot.received) + 1))
                                      : dice.below(int(lot.received) + 1);
            lot.ak = 0;
            lot.nds = g.nds;
            lots.append(lot);
        }
        if (!transfer && head.settled != u"0") {
            double total = 0;
            for (const store::StockLot &lot : lots)
                total += lot.purchase * lot.received;
            lots.first().paid = store::roundMoney(total, 0);
        }
        for (const store::StockLot &lot : lots)
            out.line(store::stockLotLine(lot));
    }
    out.done();
}

// The journal: outgoing invoices and transfers in posting order; numbering
// starts again at 1 and -1 every year, and transfers share the counter.
void writeJournal(Firm &firm, Dice &dice)
{
    const auto &s = firm.sizes;
    Writer out(firm.paths.journal());
    int year = 0;
    store::SeriesCounter counter;
    for (int i = 0; i < s.journalLines;) {
        const QDate date = postingDate(firm, i, s.journalLines);
        if (date.year() != year) {
            year = date.year();
            counter = store::SeriesCounter();
        }
        const bool transfer = s.warehouses > 1 && dice.percent(3);
        const bool second = !transfer && dice.percent(7);
        const int from = dice.below(s.warehouses);
        int to = dice.below(s.warehouses - 1);
        if (to >= from)
            ++to;
        const double number = second ? store::nextSecondNumber(counter) : store::nextMainNumber(counter);
        counter = store::afterPosting(counter, number);
        store::JournalLine head;
        head.client = transfer ? firm.firstWarehouseClient + to : dice.between(1, s.clients);
        head.number = number;
        head.date = store::fileDate(date);
        head.basis = dice.between(1, s.bases);
        head.warehouse = from + 1;
        head.settled = transfer ? QStringLiteral("-1") : settlementDate(firm, dice, date);
        const double discount = dice.percent(20) ? dice.pick(QVector<double>{0.03, 0.05, 0.1}) : 0;
        QVector<store::JournalLine> lines;
        for (int k = std::min(dice.between(1, 12), s.journalLines - i); k > 0; --k, ++i) {
            store::JournalLine line = head;
            const int code = dice.between(1, s.goods);
            const Goods &g = firm.goods[code - 1];
            line.goods = code;
            line.quantity = dice.between(1, 30);
            line.price = transfer ? g.price : store::roundMoney(salePrice(g.price, 1.25) * (1 - discount), 0);
            line.ak = 0;
            line.nds = g.nds;
            lines.append(line);
        }
        if (!transfer && head.settled != u"0") {
            double total = 0;
            for (const store::JournalLine &line : lines)
                total += line.quantity * line.price;
            lines.first().paid = store::roundMoney(total, 0);
        }
        for (const store::JournalLine &line : lines)
            out.line(store::journalLineText(line));
    }
    out.done();
}

// vorna.cnf as the start-up leaves it: today's date and the counter of
// the current year's journal lines; the small settings files with defaults.
void writeSettings(const Firm &firm, const QString &passwordField)
{
    const store::JournalSummary summary =
        store::summarizeJournal(firm.paths.journal(), store::yearOf(store::fileDate(firm.end)));
    store::Config config;
    config.password = passwordField;
    config.firmName = QStringLiteral("Торговый дом Весна");
    config.workingDate = store::fileDate(firm.end);
    config.seriesCounter = store::seriesCounterText(summary.counter);
    config.languageIndex = 0;
    store::writeConfig(firm.paths, config);
    store::readRate(firm.paths);
    store::ensureDelaySetting(firm.paths);
}

int option(const QCommandLineParser &parser, const QString &name, int fallback)
{
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < 0)
        throw store::StoreError(QStringLiteral("--%1 wants a whole number, not \"%2\"").arg(name, parser.value(name)));
    return value;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes a firm directory with generated data (default: the large firm). The same seed and end date give the same files."));
    parser.addHelpOption();
    const Sizes defaults;
    parser.addOptions({
        {QStringLiteral("out"), QStringLiteral("Firm directory to write (created; must not hold a firm yet)."), QStringLiteral("dir")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the data (1)."), QStringLiteral("n")},
        {QStringLiteral("end"), QStringLiteral("Last posting date, mm-dd-yyyy (today)."), QStringLiteral("date")},
        {QStringLiteral("goods"), QStringLiteral("Goods in the catalogue (%1).").arg(defaults.goods), QStringLiteral("n")},
        {QStringLiteral("groups"), QStringLiteral("Goods groups (%1).").arg(defaults.groups), QStringLiteral("n")},
        {QStringLiteral("clients"), QStringLiteral("Clients (%1).").arg(defaults.clients), QStringLiteral("n")},
        {QStringLiteral("bases"), QStringLiteral("Settlement bases (%1).").arg(defaults.bases), QStringLiteral("n")},
        {QStringLiteral("warehouses"), QStringLiteral("Warehouses (%1).").arg(defaults.warehouses), QStringLiteral("n")},
        {QStringLiteral("lots"), QStringLiteral("Lots per warehouse (%1).").arg(defaults.lotsPerWarehouse), QStringLiteral("n")},
        {QStringLiteral("journal"), QStringLiteral("Journal lines (%1).").arg(defaults.journalLines), QStringLiteral("n")},
        {QStringLiteral("years"), QStringLiteral("Years of history (%1).").arg(defaults.years), QStringLiteral("n")},
        {QStringLiteral("password-field"),
         QStringLiteral("Value 1 of vorna.cnf: the 10-character stored form of the password."), QStringLiteral("text")},
    });
    parser.process(app);

    try {
        if (!parser.isSet(QStringLiteral("out")))
            throw store::StoreError(QStringLiteral("--out is required"));
        Firm firm;
        firm.paths = store::Paths{QDir(parser.value(QStringLiteral("out"))).absolutePath()};
        Sizes &s = firm.sizes;
        s.goods = std::max(1, option(parser, QStringLiteral("goods"), s.goods));
        s.groups = std::max(1, option(parser, QStringLiteral("groups"), s.groups));
        s.clients = std::max(1, option(parser, QStringLiteral("clients"), s.clients));
        s.bases = std::max(1, option(parser, QStringLiteral("bases"), s.bases));
        s.warehouses = std::max(1, option(parser, QStringLiteral("warehouses"), s.warehouses));
        s.lotsPerWarehouse = option(parser, QStringLiteral("lots"), s.lotsPerWarehouse);
        s.journalLines = option(parser, QStringLiteral("journal"), s.journalLines);
        s.years = std::max(1, option(parser, QStringLiteral("years"), s.years));
        const quint32 seed = quint32(option(parser, QStringLiteral("seed"), 1));
        firm.end = parser.isSet(QStringLiteral("end")) ? store::parseFileDate(parser.value(QStringLiteral("end")))
                                                       : platform::today();
        if (!firm.end.isValid())
            throw store::StoreError(QStringLiteral("--end wants a date mm-dd-yyyy"));
        firm.start = firm.end.addYears(-s.years).addDays(1);
        const QString passwordField = parser.isSet(QStringLiteral("password-field"))
            ? parser.value(QStringLiteral("password-field"))
            : QStringLiteral("Vn7Kq2Lm9X");
        if (passwordField.size() != 10 || passwordField.contains(u',') || passwordField.contains(u'"'))
            throw store::StoreError(QStringLiteral("--password-field wants 10 characters without comma or quote"));
        if (QFile::exists(firm.paths.config()) || QFile::exists(firm.paths.dataDir()))
            throw store::StoreError(QStringLiteral("%1 already holds a firm").arg(firm.paths.work));
        if (!QDir().mkpath(firm.paths.warehouseDir()))
            throw store::StoreError(QStringLiteral("cannot create %1").arg(firm.paths.warehouseDir()));

        Dice dice(seed);
        writeBases(firm);
        writeClients(firm, dice);
        writeCatalogue(firm, dice);
        for (int w = 0; w < s.warehouses; ++w)
            writeStockFile(firm, dice, w);
        writeJournal(firm, dice);
        writeSettings(firm, passwordField);
        // A running firm's catalogue is in group and name order: every start sorts it.
        store::sortCatalogue(firm.paths, QStringLiteral("vorna_generate"));
    } catch (const store::StoreError &e) {
        std::fprintf(stderr, "vorna_generate: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
