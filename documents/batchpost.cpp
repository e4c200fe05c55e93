#include "documents/batchpost.h"

#include "documents/documentline.h"
#include "documents/numbering.h"
#include "documents/posting.h"
#include "documents/tableimport.h"
#include "platform/clock.h"
#include "sheets/candidates.h"
#include "store/config.h"
#include "store/dates.h"
#include "store/journal.h"
#include "store/namedlist.h"
#include "store/numbers.h"
#include "store/printsettings.h"
#include "store/stock.h"

namespace documents {

QString warehouseFileNamed(const store::Paths &paths, const QString &name)
{
    const QStringList files = store::warehouseFiles(paths);
    for (const QString &file : files)
        if (file == name)
            return file;
    for (const QString &file : files)
        if (file.left(file.lastIndexOf(u'.')) == name)
            return file;
    return {};
}

namespace {

// The list entry of a code as its box would show it; empty when the code is not there.
QString entryOfCode(const QString &listFile, qint64 code)
{
    std::optional<store::Malformed> malformed;
    for (const store::NamedEntry &e : store::readNamedList(listFile, &malformed))
        if (e.code == code && code != 0)
            return e.line;
    return {};
}

QString entryNamed(const QString &listFile, const QString &name)
{
    for (const store::NamedEntry &e : store::readNamedList(listFile))
        if (e.name == name)
            return e.line;
    return {};
}

} // namespace

TablePosted postTable(const store::Paths &paths, const TablePosting &p)
{
    TablePosted outcome;
    auto refuse = [&](const QString &why) {
        outcome.refusals.append(why);
        return outcome;
    };
    Document doc;
    doc.kind = p.kind;
    doc.warehouseFile = warehouseFileNamed(paths, p.warehouse);
    if (doc.warehouseFile.isEmpty())
        return refuse(QStringLiteral("нет склада «%1»").arg(p.warehouse));
    if (p.kind == DocumentKind::Transfer) {
        doc.receivingFile = warehouseFileNamed(paths, p.receiving);
        if (doc.receivingFile.isEmpty())
            return refuse(QStringLiteral("нет склада «%1», куда перемещать").arg(p.receiving));
        doc.partyEntry = entryNamed(paths.clients(), doc.warehouseFile);
        if (doc.partyEntry.isEmpty())
            return refuse(QStringLiteral("у склада «%1» нет клиента своего имени").arg(doc.warehouseFile));
    } else {
        doc.partyEntry = entryOfCode(paths.clients(), p.party);
        if (doc.partyEntry.isEmpty())
            return refuse(QStringLiteral("нет клиента с кодом %1").arg(p.party));
    }
    doc.basisEntry = entryOfCode(paths.bases(), p.basis);
    if (doc.basisEntry.isEmpty())
        return refuse(QStringLiteral("нет основания с кодом %1").arg(p.basis));

    // Every refusal of the batch posting is in Russian, as the posting's own.
    constexpr int kRussian = 0;
    const sheets::ReadTable table = sheets::readTableFile(p.tableFile, p.encoding);
    if (!table.ok())
        return refuse(unreadableText(table.refusal, kRussian));
    const sheets::Mapping mapping = sheets::guessMapping(table.rows.value(0));
    if (mapping.firstRow == 0 || !mapping.has(sheets::Field::Quantity))
        return refuse(QStringLiteral("строка 1: нет заголовков столбцов «%1» и «%2»")
                          .arg(fieldText(sheets::Field::Name, kRussian), fieldText(sheets::Field::Quantity, kRussian)));

    const store::Config config = store::readSoundConfig(paths);
    doc.firmName = config.firmName;
    doc.language = config.languageIndex;
    doc.date = platform::today();
    doc.priceList = std::clamp(p.priceList, 1, 3);
    doc.nameWidth = store::nameColumnWidth(10);

    std::optional<store::Malformed> malformed;
    store::GoodsTable goods = store::loadGoodsTable(paths.catalogue(), &malformed);
    if (malformed)
        return refuse(QStringLiteral("%1, строка %2: %3").arg(malformed->file).arg(malformed->line).arg(malformed->what));
    const QHash<qint64, store::GoodsStock> here = store::stockByGoods(paths.stockFile(doc.warehouseFile), p.numberingMode);
    const QHash<qint64, store::GoodsStock> receiver =
        p.kind == DocumentKind::Transfer ? store::stockByGoods(paths.stockFile(doc.receivingFile), p.numberingMode)
                                         : QHash<qint64, store::GoodsStock>();

    ImportPlan plan = planImport(p.kind, sheets::candidateLines(table.rows, mapping), goods, p.newGoodsGroup, here);
    if (!plan.bad.isEmpty()) {
        outcome.refusals = badRowTexts(plan.bad, kRussian);
        return outcome;
    }
    if (plan.lines.isEmpty())
        return refuse(QStringLiteral("в таблице нет ни одной строки товара"));

    const double typed = p.number.value_or(0);
    if (p.kind == DocumentKind::Incoming) {
        doc.number = DocumentNumber::of(incomingNumber(typed, doc.date));
        if (incomingInvoiceExists(paths.stockFile(doc.warehouseFile), double(p.party), doc.number.value,
                                  store::fileDate(doc.date)))
            return refuse(duplicateIncomingMessage(doc));
    } else {
        doc.number = DocumentNumber::of(
            p.number ? typed : proposedNumber(store::parseSeriesCounter(config.seriesCounter), p.numberingMode));
    }
    // The window's checks, on the quantities the lines will have, before the catalogue changes.
    Document probe = doc;
    for (const ImportedLine &line : plan.lines) {
        DocumentLine l;
        l.quantity = line.values.quantity;
        probe.lines.append(l);
    }
    if (const QString refusal = partyRefusal(probe); !refusal.isEmpty())
        return refuse(refusal);

    outcome.newGoods = plan.newGoodsCount();
    addNewGoods(paths, goods, plan);
    const LinePrices prices{doc.priceList, doc.language, false, true};
    for (const ImportedLine &line : plan.lines) {
        const store::GoodsRecord &g = goods.rows[line.goodsRow];
        const store::GoodsStock held = here.value(g.code);
        const auto other = receiver.constFind(g.code);
        ListLine listed = lineOfGoods(p.kind, g, line.goodsRow, held, other == receiver.constEnd() ? nullptr : &other.value(), prices);
        if (isOutgoingLayout(p.kind))
            listed.values.price = store::roundMoney(listed.shownPrice, doc.language);
        doc.lines.append(importedLine(p.kind, line, goods, listed, doc.language).values);
    }
    Posting posting;
    switch (p.kind) {
    case DocumentKind::Incoming:
        posting = postIncoming(paths, doc, goods);
        break;
    case DocumentKind::Transfer:
        posting = postTransfer(paths, doc, goods, p.numberingMode);
        break;
    default:
        posting = postOutgoing(paths, doc, goods, p.numberingMode);
        break;
    }
    if (!posting.posted())
        return refuse(posting.refusal);
    outcome.number = doc.number.value;
    outcome.lines = int(doc.lines.size());
    return outcome;
}

} // namespace documents
