#include "shell/startup.h"

#include "platform/clock.h"
#include "platform/homefirm.h"
#include "shell/password.h"
#include "desk/failure.h"
#include "desk/texttable.h"
#include "shell/warehouses.h"
#include "store/changeset.h"
#include "store/clients.h"
#include "store/codec.h"
#include "store/config.h"
#include "store/dates.h"
#include "store/error.h"
#include "store/firmdetails.h"
#include "store/goods.h"
#include "store/numbers.h"
#include "store/printsettings.h"
#include "store/sessionfiles.h"
#include "store/settlements.h"
#include "store/records.h"
#include "store/smallfiles.h"
#include "store/sorting.h"
#include "store/stock.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <future>

using desk::Text;

namespace shell {

using desk::tt;

using store::ignoringErrors;
using store::Paths;

namespace {

// A file of one line written only when it is empty or missing.
void writeIfEmpty(const QString &path, const QStringList &lines)
{
    if (store::probeLength(path) == 0)
        store::writeLines(path, lines);
}

void makeDirectory(const QString &path) { QDir().mkpath(path); }

// Exactly two commas in the first line: the price-tag file is usable.
bool isValidPriceTagFile(const QString &path)
{
    const QStringList lines = store::readAllLines(path);
    return !lines.isEmpty() && lines.first().count(u',') == 2;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    static const QRegularExpression callerForm(QStringLiteral("^/[^/]*/[^/]*$"));
    CommandLine line;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == u"--dir" && i + 1 < arguments.size())
            line.directory = arguments[++i];
        else if (a.startsWith(u"--dir="))
            line.directory = a.mid(6);
        else if (a == u"--" + QLatin1StringView(platform::kHomeFirmOption))
            line.directory = platform::homeFirmFolder();
        else if (a == u"--startup-only")
            line.startupOnly = true;
        else if (a == u"--help" || a == u"-h")
            line.help = true;
        else if (a == u"--restore" && i + 1 < arguments.size())
            line.restore = arguments[++i];
        else if (i == 1 && callerForm.match(a).hasMatch())
            continue;
        else
            line.error = QStringLiteral("unknown argument: %1\nusage: vornadesk [/<firm>/<flag>] [--dir PATH | --home-firm] [--startup-only]").arg(a);
    }
    return line;
}

QString usageText()
{
    return QStringLiteral(
        "Usage: vornadesk [options] [/<фирма>/<флаг>]\n"
        "Склад, документы и расчеты небольшой торговой фирмы: главная программа. Работает в папке фирмы\n"
        "(vorna.cnf, vorna/, arhiw/); F1 в каждом окне открывает его страницу помощи.\n"
        "\n"
        "Options:\n"
        "  -h, --help      Показать эту справку.\n"
        "  --dir <PATH>    Папка фирмы (с vorna.cnf и vorna/); по умолчанию текущая.\n"
        "  --home-firm     Папка фирмы ~/vornadesk (первый запуск создает ее); так программу\n"
        "                  запускает меню рабочего стола.\n"
        "  --startup-only  Выполнить шаги запуска без окон и закончить (код выхода 0 - выполнено).\n"
        "  --batch --post  Провести документ из таблицы CSV или XLSX без окна (--batch один называет\n"
        "                  остальные параметры).\n"
        "  --restore <ZIP> Восстановить данные фирмы из резервного архива (например arhiw/~05.zip):\n"
        "                  сначала нынешние данные записываются в следующий архив.\n"
        "\n"
        "Arguments:\n"
        "  /<фирма>/<флаг> Так главная программа запускает свои приложения; не учитывается.\n");
}

bool normaliseConfig(const Paths &paths, desk::SessionState &session)
{
    if (store::probeLength(paths.config()) == 0)
        return false;
    std::optional<store::Malformed> malformed;
    const store::Config config = store::readConfig(paths, nullptr, &malformed);
    // A damaged file stays as it is: the start-up steps name it.
    if (!malformed)
        store::writeConfig(paths, config);
    session.languageIndex = config.languageIndex;
    desk::useLanguageForQt(session.languageIndex);
    return true;
}

bool claimSessionMarker(const Paths &paths, QWidget *parent)
{
    if (store::sessionMarkerTaken(paths)) {
        platform::Message busy;
        busy.title = tt(Text::Attention);
        busy.text = tt(Text::DatabaseBusy) + u'\n' + tt(Text::StartProgramQuestion);
        busy.buttons = platform::Buttons::YesNo;
        busy.defaultButton = platform::Answer::No;
        if (platform::ask(busy, parent) != platform::Answer::Yes)
            return false;
    }
    store::writeSessionMarker(paths);
    return true;
}

bool takeEmptyConfig(const Paths &paths)
{
    if (store::probeLength(paths.config()) != 0)
        return false;
    store::deleteIfExists(paths.config());
    return true;
}

void openStartupLog(const Paths &paths)
{
    makeDirectory(paths.dataDir());
    makeDirectory(paths.warehouseDir());
    store::logProtocol(paths, u" Старт");
}

void installFirm(const Paths &paths, const FirstRunAnswers &answers)
{
    // Names become items of one-line records: no commas, quotes or line breaks.
    const QString firm = store::mapTypedText(answers.firmName);
    const QString client = store::mapTypedText(answers.client);
    const QString basis = store::mapTypedText(answers.basis);

    makeDirectory(paths.dataDir());
    makeDirectory(paths.warehouseDir());
    makeDirectory(paths.archiveDir());
    {
        // The configuration is the firm: a set-up that cannot write it fails.
        store::Config config;
        config.password = passwordDigest(answers.password);
        config.firmName = firm;
        config.workingDate = store::fileDate(platform::today());
        config.seriesCounter = QStringLiteral("0");
        config.languageIndex = answers.languageIndex;
        store::writeConfig(paths, config);
    }
    ignoringErrors([&] { store::writeLines(paths.endBatch(), {QStringLiteral("RAR a -r arhiw\\~0 vorna\\*")}); });
    ignoringErrors([&] { writeIfEmpty(paths.clients(), {client + u",1"}); });
    ignoringErrors([&] {
        store::probeLength(paths.journal());
        store::probeLength(paths.catalogue());
    });
    ignoringErrors([&] { writeIfEmpty(paths.bases(), {basis + u",1"}); });
    ignoringErrors([&] {
        const QString priceTags = paths.priceTags();
        if (!isValidPriceTagFile(priceTags))
            store::writeLines(priceTags, {firm + u",3420, 4800"});
    });
    // Warehouse 1 is made only once: a data directory brought along with
    // its warehouses keeps them, and no second warehouse gets the number 1.
    const QString warehouse = warehouseName(answers.warehouse);
    if (!warehouse.isEmpty())
        ignoringErrors([&] {
            const QStringList existing = store::warehouseFiles(paths);
            const bool numberOneTaken = std::any_of(existing.begin(), existing.end(), [](const QString &file) {
                return store::warehouseNumber(file) == 1;
            });
            if (!numberOneTaken)
                store::probeLength(paths.stockFile(QString(warehouse + u".1")));
        });
    ignoringErrors([&] { store::probeLength(paths.expenses()); });
    // The archiver's probe: an empty RAR.EXE left by it goes again.
    const QFileInfo archiver(paths.archiver());
    if (archiver.exists() && archiver.size() == 0)
        QFile::remove(archiver.filePath());
}

void writeMissingDefaults(const Paths &paths)
{
    store::ensureDelaySetting(paths);
    writeIfEmpty(store::incomingSettlementsPath(paths), {store::kSettlementPlaceholder});
    writeIfEmpty(store::outgoingSettlementsPath(paths), {store::kSettlementPlaceholder});
    store::ensurePrintSettings(paths);
    // Last: a damaged directory stops this step (no record is made from it).
    store::addMissingClientDetails(paths);
}

namespace {

bool numbersOnly(const QStringList &items)
{
    for (const QString &item : items) {
        bool wellFormed = false;
        store::parseNumber(item, &wellFormed);
        if (!wellFormed)
            return false;
    }
    return true;
}

// The catalogue in the form before groups, read whole before anything is
// written from it: six lines a record, line 2 the code and a date, line 4
// three numbers. A record out of step (one stray line) would put the group
// on other lines of every record after it: such a file throws MalformedFile
// with its line, as every other reader's does.
void checkCatalogueBeforeGroups(const QString &catalogue)
{
    store::RecordReader reader(catalogue);
    QStringList lines;
    while (!reader.atEndForLines())
        lines.append(reader.wholeLine());
    store::throwIfMalformed(reader.firstMalformed());
    qsizetype count = lines.size();
    while (count > 0 && lines[count - 1].trimmed().isEmpty())
        --count; // blank lines after the last record
    for (qsizetype n = 0; n < count; ++n) {
        const QStringList items = lines[n].split(u',');
        QString what;
        if (n % 6 == 1 && (items.size() != 2 || !numbersOnly(items.mid(0, 1))))
            what = QStringLiteral("line 2 of a goods record is not its code and date");
        else if (n % 6 == 3 && (items.size() != 3 || !numbersOnly(items)))
            what = QStringLiteral("line 4 of a goods record is not three numbers");
        if (!what.isEmpty())
            throw store::MalformedFile({catalogue, n + 1, what});
    }
    if (count % 6 != 0)
        throw store::MalformedFile({catalogue, count, QStringLiteral("the last goods record has fewer than six lines")});
}

} // namespace

bool upgradeCatalogue(const Paths &paths)
{
    const QString catalogue = paths.catalogue();
    if (store::probeLength(catalogue) == 0)
        return false;
    {
        store::RecordReader first(catalogue);
        QString line4;
        for (int i = 0; i < 4; ++i) {
            if (first.atEndForLines())
                return false; // not even one record: nothing to upgrade
            line4 = first.wholeLine();
        }
        if (line4.count(u',') > 2)
            return false;
    }
    checkCatalogueBeforeGroups(catalogue);
    store::logProtocol(paths, u" Исправляем файл товара (добавлена группа товаров)");
    store::Rewrite rewrite(catalogue, paths.catalogueTemporary());
    store::RecordReader reader(catalogue);
    for (qint64 n = 0; !reader.atEndForLines(); ++n) {
        QString line = reader.wholeLine();
        // Blank lines after the last record are no line 4 of a record.
        if (n % 6 == 3 && !line.trimmed().isEmpty())
            line += u",Без группы,0";
        rewrite.writeLine(line);
    }
    return store::commitCatalogue(rewrite, paths, kStartupPlace);
}

QString cleanGoodsName(const QString &name)
{
    const qsizetype close = name.indexOf(u')');
    if (close < 0)
        return name;
    const qsizetype open = name.indexOf(u'(');
    if (open >= 0 && open + 1 == close)
        return name.left(open);
    return name.left(close + 1);
}

void cleanCatalogue(const Paths &paths)
{
    // An empty catalogue has nothing to clean (and must not trip the guard).
    if (store::probeLength(paths.catalogue()) == 0)
        return;
    store::rewriteCatalogue(paths, paths.catalogueTemporary(), kStartupPlace, [](store::GoodsRecord &goods) {
        goods.name = cleanGoodsName(goods.name);
        return true;
    });
}

void sortCatalogueAtStart(const Paths &paths)
{
    // An empty catalogue is sorted already; its empty result is no write error.
    if (store::probeLength(paths.catalogue()) == 0)
        return;
    store::sortCatalogue(paths);
}

void loadGoods(const Paths &paths, store::GoodsTable &table, std::optional<store::Malformed> *malformed)
{
    const qint64 before = table.maxCode;
    table = store::loadGoodsTable(paths.catalogue(), malformed);
    table.maxCode = std::max(table.maxCode, before);
}

void writeFirmDetailsDefaults(const Paths &paths) { store::ensureFirmDetails(paths); }

void writeArchiveBatch(const Paths &paths)
{
    store::writeLines(paths.diskArchiveBatch(), {QStringLiteral("RAR a -r A:\\~00 vorna\\*")});
}

void removePartialArchives(const Paths &paths)
{
    static const QRegularExpression partial(QStringLiteral("^~\\d\\d\\.zip\\..{6}$"));
    const QDir archives(paths.archiveDir());
    for (const QString &name : archives.entryList(QDir::Files | QDir::Hidden))
        if (partial.match(name).hasMatch())
            ignoringErrors([&] { store::deleteIfExists(archives.filePath(name)); });
}

bool isNewYear(QStringView lastJournalDate, QDate today)
{
    return store::yearOf(lastJournalDate) != QString::number(today.year()) && today.month() == 1;
}

platform::Message newYearGreeting(QDate today)
{
    platform::Message greeting;
    greeting.title = QStringLiteral("Одну минутку !");
    greeting.text = u"Наступил новый " + QString::number(today.year()) + u" год.\n"
        + u"Примите наши поздравления и пожелания\n" + u"всяческих благ и успехов !\n";
    greeting.buttons = platform::Buttons::Ok;
    greeting.icon = platform::Icon::Information;
    greeting.systemModal = true;
    return greeting;
}

namespace {

platform::Message interruptedEditNotice(const QString &told, int language)
{
    platform::Message notice;
    notice.title = desk::text(language, Text::Attention);
    notice.text = told;
    notice.buttons = platform::Buttons::Ok;
    notice.icon = platform::Icon::Information;
    return notice;
}

} // namespace

namespace {

// Files whose reading met a malformed record: each is left as it is, and
// once the steps are done the protocol log and the operator learn where.
class DamagedFiles
{
public:
    explicit DamagedFiles(const Paths &paths) : m_paths(paths) {}

    // Runs a step that rewrites a file; a malformed one is noted, not rewritten.
    template <class Step>
    bool leavingDamaged(Step step)
    {
        try {
            step();
            return true;
        } catch (const store::MalformedFile &damage) {
            note(damage.where());
            return false;
        }
    }
    void note(const std::optional<store::Malformed> &damage)
    {
        if (!damage || contains(damage->file))
            return;
        store::Malformed shown = *damage;
        shown.file = QDir(m_paths.work).relativeFilePath(shown.file);
        m_found.push_back(shown);
    }
    bool contains(const QString &path) const
    {
        const QString relative = QDir(m_paths.work).relativeFilePath(path);
        return std::any_of(m_found.begin(), m_found.end(), [&](const store::Malformed &m) { return m.file == relative; });
    }
    bool any() const { return !m_found.empty(); }

    // One protocol line for each file, and one warning for all of them.
    void tell(QWidget *parent) const
    {
        if (m_found.empty())
            return;
        QStringList lines;
        for (const store::Malformed &m : m_found) {
            const QString line = store::malformedMessage(m);
            store::logProtocol(m_paths, QString(u' ' + line));
            lines << line;
        }
        platform::Message warning;
        warning.title = tt(Text::Attention);
        warning.text = lines.join(u'\n');
        warning.buttons = platform::Buttons::Ok;
        warning.icon = platform::Icon::Warning;
        platform::ask(warning, parent);
    }

private:
    const Paths &m_paths;
    std::vector<store::Malformed> m_found;
};

} // namespace

StartupResult runStartupSteps(desk::App &app, const WarehouseList &warehouses, QWidget *parent)
{
    const Paths &paths = app.paths;
    const QDate today = platform::today();
    DamagedFiles damaged(paths);

    damaged.leavingDamaged([&] { writeMissingDefaults(paths); });
    damaged.leavingDamaged([&] { upgradeCatalogue(paths); });
    damaged.leavingDamaged([&] { cleanCatalogue(paths); }) && damaged.leavingDamaged([&] { sortCatalogueAtStart(paths); });
    std::optional<store::Malformed> catalogueDamage;
    loadGoods(paths, app.goods, &catalogueDamage);
    damaged.note(catalogueDamage);
    // An edit of a posted invoice that a crash cut short goes back as it
    // stood, before the copies and the counter see the journal.
    if (const store::EditRecovery recovery = store::restoreInterruptedEdit(paths); recovery.found())
        platform::ask(interruptedEditNotice(desk::editRecoveryText(recovery, app.session.languageIndex),
                                            app.session.languageIndex),
                      parent);
    writeFirmDetailsDefaults(paths);
    writeArchiveBatch(paths);
    removePartialArchives(paths);

    std::optional<store::Malformed> configDamage;
    store::Config config = store::readConfig(paths, nullptr, &configDamage);
    damaged.note(configDamage);
    app.session.firmName = config.firmName;

    const std::optional<QStringList> stockFiles = warehouses();
    if (!stockFiles)
        return StartupResult::EndProgram;
    // The copies are one change: a damaged stock file is left out and the
    // rest copied; a damaged journal leaves every file, and the counter, as
    // they were.
    QStringList copied = *stockFiles;
    std::optional<store::JournalSummary> journal;
    for (;;) {
        if (damaged.leavingDamaged([&] { journal = copyStockAndJournal(paths, copied, store::NegativeRemainders::BecomeZero, today); }))
            break;
        const qsizetype before = copied.size();
        copied.removeIf([&](const QString &fileName) { return damaged.contains(paths.stockFile(fileName)); });
        if (copied.size() == before)
            break; // the journal is damaged
    }
    if (journal) {
        config.seriesCounter = store::seriesCounterText(journal->counter);
        if (isNewYear(journal->lastDate, today)) {
            config.seriesCounter = QStringLiteral("0");
            platform::ask(newYearGreeting(today), parent);
        }
    } else if (config.seriesCounter != u"0") {
        // The counter as it was, in the form it is written in.
        config.seriesCounter = store::seriesCounterText(store::parseSeriesCounter(config.seriesCounter));
    }

    config.workingDate = store::fileDate(today);
    config.languageIndex = app.session.languageIndex;
    config.languageRead = true;
    if (!configDamage)
        store::writeConfig(paths, config);
    damaged.tell(parent);
    return damaged.any() ? StartupResult::DoneLeavingDamage : StartupResult::Done;
}

} // namespace shell
