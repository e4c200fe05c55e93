#include "tools/zeltest/databasetest.h"

#include "store/changeset.h"
#include "store/clients.h"
#include "store/error.h"
#include "store/goods.h"
#include "store/namedlist.h"
#include "store/numbers.h"
#include "store/records.h"
#include "store/stock.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <optional>

namespace zeltest {
namespace {

const QString kIndent = QStringLiteral("      ");
const QString kUnusedEnding = QStringLiteral(" не используется системой. Рекомендуется переиндексация. (zeltune.exe)");
const QString kUnusedRunEnding = QStringLiteral(" не используются системой. Рекомендуется переиндексация. (zeltune.exe)");
const QString kBadName = QStringLiteral(" плохое название. Допустимо, но не желательно.");
// A longer run of unused codes is one line, so that a single damaged large
// code cannot make the log endless.
constexpr qint64 kLongestListedRun = 1000;

// One piece of a record: `count` comma-separated items, or `count` whole lines.
struct Piece {
    bool items = true;
    int count = 1;
};
using Shape = QVector<Piece>;

Piece itemsOf(int count) { return {true, count}; }
Piece linesOf(int count) { return {false, count}; }

// A record as read: its items and whole lines in order, and the file line of each.
struct Record {
    QStringList fields;
    QVector<qint64> lines;
};

// Reads one record into `r`, whose buffers are kept from record to record.
void readRecord(store::RecordReader &reader, const Shape &shape, Record &r)
{
    if (shape.size() == 1 && shape.first().items) {
        // Most files: one line of items.
        reader.atEnd(); // past blank lines, so that the line number is the record's
        const qint64 line = reader.lineNumber();
        r.fields = QStringList(); // lets the reader reuse its list instead of copying it
        r.fields = reader.items(shape.first().count);
        r.lines.fill(line, r.fields.size());
        return;
    }
    r.fields.clear();
    r.lines.clear();
    for (const Piece &piece : shape) {
        if (piece.items) {
            reader.atEnd();
            const qint64 line = reader.lineNumber();
            r.fields += reader.items(piece.count);
            r.lines.insert(r.lines.size(), piece.count, line);
            continue;
        }
        for (int i = 0; i < piece.count; ++i) {
            r.lines.append(reader.lineNumber());
            r.fields.append(reader.wholeLine());
        }
    }
}

// A file of the test: its path, the path the log shows, the shape of its
// records and how many there are (0: records to the end of the file).
struct DataFile {
    QString shown;
    QString path;
    Shape shape;
    int records = 0;
    bool blankLinesBetween = false; // blank lines before a record are none (client details)
};

// Reads the records of a file in its shape; stops at the first one that is
// not of that shape and returns where.
std::optional<store::Malformed> forEachRecord(const DataFile &file, const std::function<void(const Record &)> &visit)
{
    store::RecordReader reader(file.path);
    // Records of items, and those whose first line is never blank, may have
    // blank lines between them, as the store's readers take them.
    const bool skipBlank = file.shape.first().items || file.blankLinesBetween;
    Record record;
    for (int n = 0;; ++n) {
        if (file.records > 0 ? n >= file.records : (skipBlank ? reader.atEnd() : reader.atEndForLines()))
            break;
        readRecord(reader, file.shape, record);
        if (reader.firstMalformed())
            return reader.firstMalformed();
        if (visit)
            visit(record);
    }
    return std::nullopt;
}

// What the logical pass learns about one code.
struct CodeUse {
    bool defined = false;
    bool journal = false;
    bool stock = false;
    int details = 0; // records in firmkl.vrd
    bool incoming = false;
    bool outgoing = false;
};
using CodeTable = QHash<qint64, CodeUse>;

CodeUse &use(CodeTable &table, const QString &item) { return table[store::codeOf(store::parseNumber(item))]; }

// Ends the run; the outcome says how.
struct Stop {
    Outcome outcome;
};

// What one file holds: whether it is of its shape, and what the checks of
// its items found.
struct FileReport {
    std::optional<store::Malformed> damage;
    QString unreadable; // the file is there but cannot be read
    QStringList lines; // warnings, and the lines of the error that ended the checks
    bool error = false;
    CodeTable goods;
    CodeTable bases;
    CodeTable clients;
};

// Reads one file in the shape of its records and checks the value of every
// item (until the first error), by itself, so that files can be read side by
// side.
class FileChecker
{
public:
    using Check = void (FileChecker::*)(const Record &);

    FileChecker(const DataFile &file, Check check, const FontResolver *fonts)
        : m_file(file), m_check(check), m_fonts(fonts)
    {
    }

    FileReport run()
    {
        try {
            m_report.damage = forEachRecord(m_file, [this](const Record &r) {
                if (!m_check || m_report.error)
                    return; // the rest is still read in its shape
                try {
                    (this->*m_check)(r);
                } catch (const Stop &) {
                    m_report.error = true;
                }
            });
        } catch (const store::StoreError &error) {
            // Files are read on worker threads: the failure is told in the
            // log, where the file's physical check stands.
            m_report.unreadable = error.message();
        }
        return m_report;
    }

    static QString header(const DataFile &file) { return kIndent + u"Ошибка в файле " + file.shown + u'!'; }
    static QString at(qint64 line) { return kIndent + u"Строка " + store::numberItem(double(line)); }

    // The checks of the files, one record at a time.

    void warn(const QStringList &faults)
    {
        log(header(m_file));
        m_report.lines += faults;
    }
    [[noreturn]] void fail(const QStringList &faults)
    {
        warn(faults);
        throw Stop{Outcome::Error};
    }
    void warnAt(qint64 line, const QString &fault) { warn({at(line) + fault}); }
    void failAt(qint64 line, const QString &fault) { fail({at(line) + fault}); }

    void checkConfig(const Record &r)
    {
        if (r.fields[0].size() == 10 && !r.fields[1].trimmed().isEmpty() && isDateText(r.fields[2].trimmed()))
            return;
        log(QStringLiteral("     Ошибка файла vorna.cnf!"));
        log(QStringLiteral("     1.Удалите файл vorna.cnf"));
        throw Stop{Outcome::Error};
    }

    void checkPriceTag(const Record &r)
    {
        if (!isNumberText(r.fields[1]))
            fail({kIndent + u"xxxxxx , должно быть число , xxxxxx"});
        if (!isNumberText(r.fields[2]))
            fail({kIndent + u"xxxxxx , xxxxxx , должно быть число"});
        if (store::parseNumber(r.fields[1]) < 100 || store::parseNumber(r.fields[2]) < 100)
            warn({kIndent + u"Размер ценника очень мал!"});
    }

    void checkClient(const Record &r)
    {
        if (r.fields[0].trimmed().isEmpty())
            warnAt(r.lines[0], kBadName);
        if (!isNumberText(r.fields[1]))
            failAt(r.lines[1], QStringLiteral(" код клиента не число"));
        use(m_report.clients, r.fields[1]).defined = true;
    }

    void checkDetails(const Record &r)
    {
        if (!isNumberText(r.fields[0]))
            failAt(r.lines[0], QStringLiteral(" Код клиента должно быть число"));
        use(m_report.clients, r.fields[0]).details += 1;
    }

    void checkSettlement(const Record &r, bool incoming)
    {
        static const QString faults[] = {
            QStringLiteral("должно быть число, xxx , xxx , xxx , xxx"),
            QStringLiteral("xxx, должна быть дата , xxx , xxx , xxx"),
            QStringLiteral("xxx , xxx ,должно быть число, xxx , xxx"),
            QStringLiteral("xxx,  xxx , xxx ,должна быть дата , xxx"),
            QStringLiteral("xxx , xxx , xxx , xxx , должно быть число"),
        };
        const bool sound[] = {isNumberText(r.fields[0]), isDateText(r.fields[1]), isNumberText(r.fields[2]),
                              isDateText(r.fields[3]), isNumberText(r.fields[4])};
        for (int i = 0; i < 5; ++i)
            if (!sound[i])
                fail({at(r.lines[i]), kIndent + faults[i]});
        CodeUse &client = use(m_report.clients, r.fields[2]);
        (incoming ? client.incoming : client.outgoing) = true;
    }
    void checkIncomingSettlement(const Record &r) { checkSettlement(r, true); }
    void checkOutgoingSettlement(const Record &r) { checkSettlement(r, false); }

    // Items of journal lines and stock lots: a date, a settlement field
    // (checked as a date when its value is above 0), the document number or
    // another number.
    enum class Item { Number, DocumentNumber, Date, SettlementDate };

    bool itemSound(Item kind, const QString &text) const
    {
        switch (kind) {
        case Item::Number: return isNumberText(text);
        case Item::DocumentNumber: return isDocumentNumberText(text);
        case Item::Date: return isDateText(text);
        case Item::SettlementDate: return store::parseNumber(text) <= 0 || isDateText(text);
        }
        return true;
    }

    void checkJournalLine(const Record &r)
    {
        for (int i = 0; i < r.fields.size(); ++i) {
            const Item kind = i == 1 ? Item::DocumentNumber : i == 2 ? Item::Date : i == 8 ? Item::SettlementDate : Item::Number;
            if (itemSound(kind, r.fields[i]))
                continue;
            const bool date = kind == Item::Date || kind == Item::SettlementDate;
            failAt(r.lines[i], QStringLiteral(" Параметр %1 %2").arg(i + 1).arg(date ? u"не дата" : u"не число"));
        }
        use(m_report.clients, r.fields[0]).journal = true;
        use(m_report.bases, r.fields[3]).journal = true;
        use(m_report.goods, r.fields[4]).journal = true;
    }

    void checkLot(const Record &r)
    {
        for (int i = 0; i < r.fields.size(); ++i) {
            const Item kind = i == 1 ? Item::DocumentNumber : i == 2 ? Item::Date : i == 11 ? Item::SettlementDate : Item::Number;
            if (itemSound(kind, r.fields[i]))
                continue;
            const bool date = kind == Item::Date || kind == Item::SettlementDate;
            failAt(r.lines[i], date ? QStringLiteral(" Параметр %1 не дата").arg(i + 1)
                                    : QStringLiteral(" параметр %1 - не число").arg(i + 1));
        }
        use(m_report.clients, r.fields[0]).stock = true;
        use(m_report.bases, r.fields[3]).stock = true;
        use(m_report.goods, r.fields[4]).stock = true;
    }

    void checkBasis(const Record &r)
    {
        if (!isNumberText(r.fields[1]))
            failAt(r.lines[1], QStringLiteral(" Параметр 2 не число"));
        use(m_report.bases, r.fields[1]).defined = true;
    }

    void checkExpense(const Record &r)
    {
        if (!isDateText(r.fields[0]))
            failAt(r.lines[0], QStringLiteral(" не дата"));
        if (!isNumberText(r.fields[2]))
            failAt(r.lines[2], QStringLiteral(" не число"));
    }

    void checkPrintSettings(const Record &r)
    {
        for (int i = 0; i < 5; ++i)
            if (!isNumberText(r.fields[i]))
                failAt(r.lines[i], QStringLiteral(" не число"));
        const QString &name = r.fields[5];
        const FontUse font = name.trimmed().isEmpty() ? FontUse{} : (*m_fonts)(name);
        if (!font.usable)
            failAt(r.lines[5], QStringLiteral(" нет такого шрифта"));
        // A machine without the named font prints with another fixed-pitch
        // family, as the documents do (the set-up's default "Courier New Cyr"
        // is a Windows font): nothing is wrong with the file, so the operator
        // reads one note per font, not an error.
        if (!font.asNamed && !m_notedFonts.contains(name)) {
            m_notedFonts.insert(name);
            log(kIndent + u"Шрифт " + name + u" заменяется на " + font.family);
        }
    }

    void checkGoods(const Record &r)
    {
        const QString &name = r.fields[0];
        if (name.trimmed().isEmpty())
            warnAt(r.lines[0], kBadName);
        if (name.contains(u"()"))
            failAt(r.lines[0], QStringLiteral(" плохое название."));
        if (!isNumberText(r.fields[1]))
            failAt(r.lines[1], QStringLiteral(" код товара должно быть число"));
        use(m_report.goods, r.fields[1]).defined = true;
        // Line 4: "Ак", "НДС", weight, group, pieces per package.
        for (int item : {1, 2, 3, 5})
            if (!isNumberText(r.fields[3 + item]))
                failAt(r.lines[3 + item], QStringLiteral(" параметр %1 - не число").arg(item));
    }


private:
    void log(const QString &line) { m_report.lines.append(line); }

    DataFile m_file;
    Check m_check;
    const FontResolver *m_fonts;
    QSet<QString> m_notedFonts;
    FileReport m_report;
};

class Tester
{
public:
    Tester(const store::Paths &paths, const FontResolver &fonts, const Progress &progress)
        : m_paths(paths), m_fonts(fonts), m_progress(progress)
    {
        m_warehouses = store::warehouseFiles(m_paths);
        m_total = 12 + 11 + 2 * int(m_warehouses.size()) + 4;
    }

    Outcome run()
    {
        try {
            passes();
            reviewCodes();
            log(QString());
            log(QStringLiteral("Ну, вот и все. Больше ничего <<наковырять>> не удалось."));
            step();
            return Outcome::Finished;
        } catch (const Stop &stop) {
            closeOnError();
            return stop.outcome;
        } catch (const store::StoreError &error) {
            log(kIndent + error.message());
            closeOnError();
            return Outcome::Error;
        }
    }

    QStringList m_log;

private:
    void log(const QString &line) { m_log.append(line); }
    void closeOnError()
    {
        log(QString());
        log(QStringLiteral("Необходимо исправить ошибки и запустить тест заново."));
    }
    void step()
    {
        ++m_done;
        if (m_progress)
            m_progress(m_done, m_total);
    }

    DataFile inData(const QString &name, const Shape &shape, int records = 0) const
    {
        return {u"vorna\\" + name, m_paths.inData(name), shape, records};
    }
    DataFile config() const { return {QStringLiteral("vorna.cnf"), m_paths.config(), {linesOf(4)}, 1}; }

    DataFile clientDetails() const
    {
        DataFile file = inData(store::fileName::clientDetails, {linesOf(store::kClientDetailsLines)});
        file.blankLinesBetween = true;
        return file;
    }

    DataFile catalogue() const
    {
        return inData(store::fileName::catalogue, {linesOf(1), itemsOf(2), linesOf(1), itemsOf(5), linesOf(2)});
    }

    // The two passes. Each file is read once, and the files side by side,
    // for its shape and for the value of its items; the log then tells the
    // physical pass of every file, in order up to the first damaged one, and
    // after it the logical pass, in order up to the first error, with the
    // repairs where they belong. The print settings are checked on this
    // thread: the font database lives here.
    struct Job {
        DataFile file;
        FileChecker::Check check = nullptr; // none: the physical pass only
        void (Tester::*repair)() = nullptr;
        bool onThisThread = false;
    };

    QVector<Job> jobs() const
    {
        QVector<Job> jobs = {
            {config(), &FileChecker::checkConfig},
            {inData(store::fileName::priceTags, {itemsOf(3)}, 1), &FileChecker::checkPriceTag},
            {inData(store::fileName::firmDetails, {linesOf(6)}, 1)},
            {inData(store::fileName::clients, {itemsOf(2)}), &FileChecker::checkClient},
            {clientDetails(), &FileChecker::checkDetails, &Tester::repairDuplicateDetails},
            {inData(store::fileName::incomingSettlements, {itemsOf(5)}), &FileChecker::checkIncomingSettlement},
            {inData(store::fileName::outgoingSettlements, {itemsOf(5)}), &FileChecker::checkOutgoingSettlement},
            {inData(store::fileName::journal, {itemsOf(12)}), &FileChecker::checkJournalLine},
            {inData(store::fileName::bases, {itemsOf(2)}), &FileChecker::checkBasis},
            {inData(store::fileName::expenses, {itemsOf(1), linesOf(1), itemsOf(1)}), &FileChecker::checkExpense},
            {inData(store::fileName::printSettings, {itemsOf(6)}, 6), &FileChecker::checkPrintSettings, nullptr, true},
            {catalogue(), &FileChecker::checkGoods},
        };
        for (const QString &name : m_warehouses)
            jobs.append({{u"vorna\\vorna\\" + name, m_paths.stockFile(name), {itemsOf(store::kStockLotItems)}, 0},
                         &FileChecker::checkLot});
        return jobs;
    }

    void passes()
    {
        const QVector<Job> all = jobs();
        const FontResolver *fonts = &m_fonts;
        QVector<FileReport> reports = QtConcurrent::blockingMapped<QVector<FileReport>>(all, [fonts](const Job &job) {
            return job.onThisThread ? FileReport{} : FileChecker(job.file, job.check, fonts).run();
        });
        for (qsizetype i = 0; i < all.size(); ++i)
            if (all[i].onThisThread)
                reports[i] = FileChecker(all[i].file, all[i].check, fonts).run();

        for (qsizetype i = 0; i < all.size(); ++i) {
            log(u"Начало физическoй проверки файла " + all[i].file.shown);
            if (!reports[i].unreadable.isEmpty())
                unreadable(all[i].file, reports[i].unreadable);
            if (reports[i].damage)
                damaged(all[i].file, *reports[i].damage);
            log(all[i].file.shown + u" OK!");
            step();
        }
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (!all[i].check)
                continue;
            const FileReport &report = reports[i];
            log(u"Начало логической проверки файла " + all[i].file.shown);
            m_log += report.lines;
            if (report.error)
                throw Stop{Outcome::Error};
            merge(m_goods, report.goods);
            merge(m_bases, report.bases);
            merge(m_clients, report.clients);
            if (all[i].repair)
                (this->*all[i].repair)();
            log(all[i].file.shown + u" OK!");
            step();
        }
    }

    static void merge(CodeTable &into, const CodeTable &from)
    {
        for (auto it = from.cbegin(); it != from.cend(); ++it) {
            CodeUse &u = into[it.key()];
            u.defined = u.defined || it->defined;
            u.journal = u.journal || it->journal;
            u.stock = u.stock || it->stock;
            u.details += it->details;
            u.incoming = u.incoming || it->incoming;
            u.outgoing = u.outgoing || it->outgoing;
        }
    }

    [[noreturn]] void damaged(const DataFile &file, const store::Malformed &bad)
    {
        log(FileChecker::header(file));
        if (!QFileInfo::exists(file.path))
            log(kIndent + u"Файл не найден");
        else
            log(FileChecker::at(std::max<qint64>(bad.line, 1)) + u" запись не того вида (физическая ошибка)");
        throw Stop{Outcome::Damaged};
    }

    [[noreturn]] void unreadable(const DataFile &file, const QString &why)
    {
        log(FileChecker::header(file));
        log(kIndent + why);
        throw Stop{Outcome::Damaged};
    }

    // A client's details stored twice: the file is written anew with each
    // client's record once (the first one), its code line in number form.
    void repairDuplicateDetails()
    {
        const bool twice = std::any_of(m_clients.cbegin(), m_clients.cend(), [](const CodeUse &u) { return u.details > 1; });
        if (!twice)
            return;
        log(kIndent + u"Ошибка в файле vorna\\" + store::fileName::clientDetails + u"! Двойная запись в файле, исправляем");
        const QString path = m_paths.clientDetails();
        QSet<qint64> written;
        store::Rewrite rewrite(path, m_paths.clientDetailsTemporary());
        for (QStringList record : store::readClientDetails(path)) {
            const qint64 code = store::detailsCode(record);
            if (written.contains(code))
                continue;
            written.insert(code);
            record[0] = store::numberItem(double(code));
            for (const QString &line : record)
                rewrite.writeLine(line);
        }
        rewrite.commit();
    }

    // Reviews and repairs.

    void reviewCodes()
    {
        reportUnused(m_goods, QStringLiteral("Код товара "), QStringLiteral("Коды товара с"));
        step();
        reportUnused(m_bases, QStringLiteral("Код оплаты "), QStringLiteral("Коды оплаты с"));
        reportUnused(m_clients, QStringLiteral("Код клиента "), QStringLiteral("Коды клиента с"));
        step();
        repairLostCodes();
        step();
    }

    // Codes from 1 to the largest met that neither the journal nor a stock
    // file uses (0 is no code: it stands for "none").
    void reportUnused(const CodeTable &table, const QString &one, const QString &run)
    {
        QList<qint64> used;
        qint64 largest = 0;
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            largest = std::max(largest, it.key());
            if (it->journal || it->stock)
                used.append(it.key());
        }
        std::sort(used.begin(), used.end());
        used.append(largest + 1);
        qint64 next = 1;
        for (qint64 code : used) {
            if (code < next)
                continue;
            if (code - next > kLongestListedRun)
                log(run + store::numberItem(double(next)) + u" по" + store::numberItem(double(code - 1)) + kUnusedRunEnding);
            else
                for (qint64 c = next; c < code; ++c)
                    log(one + store::numberItem(double(c)) + kUnusedEnding);
            next = code + 1;
        }
    }

    static QList<qint64> lostCodes(const CodeTable &table, qint64 from, bool (*used)(const CodeUse &))
    {
        QList<qint64> lost;
        for (auto it = table.cbegin(); it != table.cend(); ++it)
            if (it.key() >= from && !it->defined && used(*it))
                lost.append(it.key());
        std::sort(lost.begin(), lost.end());
        return lost;
    }

    // Codes that records use and no file defines get a placeholder entry.
    // Goods code 0 is the lost-goods entry that the optimizer keeps; client
    // and basis code 0 means none (the settlement logs' placeholder line).
    void repairLostCodes()
    {
        const auto inRecords = [](const CodeUse &u) { return u.journal || u.stock; };
        const auto anywhere = [](const CodeUse &u) {
            return u.journal || u.stock || u.details > 0 || u.incoming || u.outgoing;
        };
        // The entries of all three files are one change of the firm.
        store::ChangeSet change(m_paths);
        QStringList logged;
        const QList<qint64> goods = lostCodes(m_goods, 0, inRecords);
        if (!goods.isEmpty()) {
            QStringList lines;
            for (qint64 code : goods)
                lines += store::goodsLines(lostGoods(code));
            change.append(m_paths.catalogue(), lines);
            for (qint64 code : goods)
                logged << u"В " + store::fileName::catalogue + u" добавлен Потерянный товар с кодом " + store::numberItem(double(code));
        }
        for (qint64 code : lostCodes(m_bases, 1, inRecords)) {
            change.append(m_paths.bases(), {lostEntry(u"Потерянный тип оплаты с кодом ", code)});
            logged << u"В " + store::fileName::bases + u" добавлен Потерянный тип оплаты с кодом " + store::numberItem(double(code));
        }
        for (qint64 code : lostCodes(m_clients, 1, anywhere)) {
            change.append(m_paths.clients(), {lostEntry(u"Потерянный клиент с кодом ", code)});
            logged << u"В " + store::fileName::clients + u" добавлен Потерянный клиент с кодом " + store::numberItem(double(code));
        }
        change.commit();
        for (const QString &line : std::as_const(logged))
            log(line);
    }

    // A "name,code" line of the client directory or the basis list.
    static QString lostEntry(QStringView name, qint64 code)
    {
        const QString number = store::numberItem(double(code));
        return name + number + u',' + number;
    }

    static store::GoodsRecord lostGoods(qint64 code)
    {
        store::GoodsRecord g;
        g.name = u"Потерянный товар с кодом " + store::numberItem(double(code));
        g.code = code;
        g.group = QStringLiteral("Потерянный товар");
        g.unit = QStringLiteral(" шт.");
        return g;
    }

    store::Paths m_paths;
    FontResolver m_fonts;
    Progress m_progress;
    QStringList m_warehouses;
    int m_total = 0;
    int m_done = 0;
    CodeTable m_goods;
    CodeTable m_bases;
    CodeTable m_clients;
};

bool onlyDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

bool isNumberText(QStringView text)
{
    if (!std::all_of(text.begin(), text.end(),
                     [](QChar c) { return c == u' ' || c == u'.' || (c >= u'0' && c <= u'9'); }))
        return false;
    // Points without a digit, or two points, are no number to any program
    // that reads the files ("." or "1.2.3"), though each character is one a
    // number has.
    bool wellFormed = false;
    store::parseNumber(text, &wellFormed);
    return wellFormed || text.trimmed().isEmpty();
}

bool isDocumentNumberText(QStringView text)
{
    text = text.trimmed();
    return isNumberText(text.startsWith(u'-') ? text.mid(1) : text);
}

bool isDateText(QStringView text)
{
    if (text.size() < 7 || text[2] != u'-' || text[5] != u'-')
        return false;
    const QStringView month = text.left(2), day = text.mid(3, 2), year = text.mid(6);
    if (!onlyDigits(month) || !onlyDigits(day) || !onlyDigits(year))
        return false;
    return month.toInt() <= 12 && day.toInt() <= 31 && year.size() <= 4 && year.toInt() <= 3000;
}

QString logPath(const store::Paths &paths) { return paths.databaseTestLog(); }

TestRun runDatabaseTest(const store::Paths &paths, const FontResolver &fonts, const Progress &progress)
{
    TestRun run;
    try {
        const store::Recovery recovery = store::recoverInterruptedChange(paths);
        if (recovery.outcome != store::Recovery::Outcome::NothingFound)
            run.log << recovery.message().trimmed() << QString();
    } catch (const store::StoreError &error) {
        run.outcome = Outcome::Damaged;
        run.log << error.message() << QString() << QStringLiteral("Необходимо исправить ошибки и запустить тест заново.");
    }
    if (run.outcome == Outcome::Finished) {
        Tester tester(paths, fonts, progress);
        run.outcome = tester.run();
        run.log += tester.m_log;
    }
    try {
        store::writeLines(logPath(paths), run.log);
    } catch (const store::StoreError &error) {
        run.logWriteError = error.message();
    }
    return run;
}

int exitCode(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Finished: return 0;
    case Outcome::Error: return 1;
    case Outcome::Damaged: return 2;
    }
    return 1;
}

} // namespace zeltest
