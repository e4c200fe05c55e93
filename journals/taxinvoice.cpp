#include "journals/taxinvoice.h"

#include "documents/printouts.h"
#include "journals/texts.h"
#include "sheets/table.h"
#include "store/clients.h"
#include "store/dates.h"
#include "store/firmdetails.h"
#include "store/numbers.h"

#include <iterator>

using desk::Text;

namespace journals {
namespace {

// kopecks = numerator / denominator, rounded half away from zero to the
// money format's step (a kopeck, or a whole unit in Belarusian).
store::Money rounded(store::WideInt numerator, store::WideInt denominator, int language)
{
    if (denominator == 0)
        return {};
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const store::WideInt step = language == 2 ? 100 : 1;
    denominator *= step;
    const bool negative = numerator < 0;
    const store::WideInt magnitude = negative ? -numerator : numerator;
    store::WideInt whole = magnitude / denominator;
    if ((magnitude % denominator) * 2 >= denominator)
        ++whole;
    return store::Money::fromKopecks(qint64((negative ? -whole : whole) * step));
}

QString cell(const QString &text, int width) { return text.leftJustified(width, u' ', true); }

} // namespace

TaxAmounts taxAmounts(double quantity, double price, double nds, double ak, int language)
{
    const store::Decimal q = store::Decimal::fromValue(quantity);
    const store::Decimal p = store::Decimal::fromValue(price);
    const store::Decimal rate = store::Decimal::fromValue(nds);
    const store::Decimal excise = store::Decimal::fromValue(ak);
    TaxAmounts t;
    t.a = rounded(store::WideInt(q.units) * p.units * 100, store::powerOfTen(q.scale + p.scale), language);
    t.v = rounded(store::WideInt(t.a.kopecks) * rate.units, 100 * store::powerOfTen(rate.scale) + rate.units, language);
    t.n = t.a - t.v;
    t.p = q.units == 0 ? store::Money() : rounded(store::WideInt(t.n.kopecks) * store::powerOfTen(q.scale), q.units, language);
    t.e = rounded(store::WideInt(t.n.kopecks) * excise.units, 100 * store::powerOfTen(excise.scale), language);
    return t;
}

QString dateInWords(QStringView fileDate, int language)
{
    return desk::dateInWords(language, fileDate.mid(3, 2).toInt(), fileDate.left(2).toInt(),
                             store::yearOf(fileDate).toInt());
}

TaxInvoice readTaxInvoice(const store::Paths &paths, const Directory &directory, const InvoiceKey &key,
                          const QString &firmName)
{
    TaxInvoice t;
    t.number = key.number;
    t.date = key.date;
    t.lines = outgoingInvoiceLines(paths.journal(), key);
    t.buyerName = directory.client(key.client);
    store::probeLength(paths.clientDetails());
    if (const auto details = store::findClientDetails(paths.clientDetails(), key.client)) {
        t.buyerTaxNumbers = details->value(store::kDetailsTaxNumbers - 1);
        t.buyerAddress = details->value(store::kDetailsAddress - 1);
    }
    const store::FirmDetails firm = store::readFirmDetails(paths);
    t.sellerName = firmName;
    t.sellerTaxNumbers = firm.taxNumbers();
    t.sellerAddress = firm.address();
    return t;
}

namespace {

// One line of the tax invoice as typed values: what its row prints.
struct TaxRow {
    QString name;
    QString unit;
    double quantity = 0;
    double rate = 0; // НДС, %
    TaxAmounts amounts;
    QString country; // the manufacturer, as the column shows it
    QString customs;
};

QVector<TaxRow> taxRows(const TaxInvoice &inv, const store::GoodsTable &goods, int lang)
{
    QVector<TaxRow> rows;
    for (const store::JournalLine &line : inv.lines) {
        const store::GoodsRecord *g = goods.find(store::codeOf(line.goods));
        rows.append({g ? g->name : QString(), g ? g->unit : QString(), line.quantity, line.nds,
                     taxAmounts(line.quantity, line.price, line.nds, line.ak, lang),
                     g ? g->maker.mid(1, 8) : QString(), g ? g->customs.mid(1, 10) : QString()});
    }
    return rows;
}

// The column headings of the table: the three heading lines of the printed
// form read column by column ("Цена" "за ед-у" "измер." -> "Цена за ед-у измер.").
QVector<sheets::Column> taxColumns(const QStringList &headingLines)
{
    static constexpr sheets::Kind kinds[] = {sheets::Kind::Text,  sheets::Kind::Text,  sheets::Kind::Quantity,
                                             sheets::Kind::Money, sheets::Kind::Money, sheets::Kind::Money,
                                             sheets::Kind::Text,  sheets::Kind::Money, sheets::Kind::Money,
                                             sheets::Kind::Text,  sheets::Kind::Text};
    QVector<sheets::Column> columns;
    for (qsizetype c = 0; c < qsizetype(std::size(kinds)); ++c) {
        QStringList parts;
        for (const QString &line : headingLines) {
            const QString part = line.section(u'|', int(c), int(c)).trimmed().replace(QStringLiteral("%%"), QStringLiteral("%"));
            if (!part.isEmpty())
                parts << part;
        }
        columns.append({parts.join(u' '), kinds[c]});
    }
    return columns;
}

} // namespace

documents::PrintedDocument printedTaxInvoice(const TaxInvoice &inv, const store::GoodsTable &goods, int lang)
{
    auto t = [&](desk::Text entry) { return tx(lang, entry); };
    auto money = [&](store::Money m, int width) -> QString { return store::formatMoney(m, lang).rightJustified(width); };
    const QString dashes(114, u'-');
    const QString words = dateInWords(inv.date, lang);
    const QVector<TaxRow> rows = taxRows(inv, goods, lang);
    documents::PrintedDocument printed;
    QStringList &out = printed.lines;
    out << dashes << t(Text::TaxInvoice) + QStringLiteral(" № ") + store::numberItem(inv.number) + u' ' + t(Text::Dated) + u' ' + words
        << QStringLiteral(" ");
    out << QStringLiteral("Продавец : ") + cell(inv.sellerName, 52) + QStringLiteral(" (2)  ") + t(Text::BuyerCaption)
               + QStringLiteral(": ") + cell(inv.buyerName, 52) + QStringLiteral(" (6)");
    out << cell(t(Text::Address), 9) + QStringLiteral(": ") + cell(inv.sellerAddress, 52) + QStringLiteral("(2a)  ") + t(Text::Address)
               + QStringLiteral(": ") + cell(inv.buyerAddress, 52) + QStringLiteral("(6а)");
    out << t(Text::SellerTaxId) + cell(inv.sellerTaxNumbers, 52) + QStringLiteral("(2б)  ") + t(Text::BuyerTaxId) + cell(inv.buyerTaxNumbers, 52)
               + QStringLiteral("(6б)");
    out << cell(t(Text::ShipperSame), 52) + QStringLiteral(" (3) ") << cell(t(Text::ConsigneeSame), 52) + QStringLiteral(" (4) ")
        << QString(52, u' ') + QStringLiteral(" (5) ");
    out << t(Text::ToPaymentDocument) + store::numberItem(inv.number) + u' ' + t(Text::Dated) + u' ' + words << dashes;
    const QString b25(25, u' ');
    const QStringList heading{
        b25 + u'|' + t(Text::Unit).left(5) + u'|' + cell(t(Text::Quantity), 7) + u'|' + cell(t(Text::Price), 8) + u'|' + cell(t(Text::Cost), 10) + u'|'
            + cell(t(Text::IncludingShort), 7) + u'|' + t(Text::TaxShort) + u'|' + cell(t(Text::Sum), 9) + u'|' + cell(t(Text::Cost), 10) + u'|' + t(Text::CountryCargoHeading),
        cell(t(Text::GoodsName), 25) + u'|' + QString(5, u' ') + u'|' + QString(7, u' ') + u'|' + t(Text::PerUnitHeading),
        b25 + u'|' + QString(5, u' ') + u'|' + QString(7, u' ') + u'|' + t(Text::UnitTaxHeading) + QString(7, u' ')
            + QStringLiteral("| %% |") + QString(9, u' ') + u'|' + t(Text::TaxDeclarationHeading)};
    out << heading << dashes;

    const QString emptyCells = QString(5, u' ') + u'|' + QString(7, u' ') + u'|' + QString(8, u' ') + u'|'
        + QString(10, u' ') + u'|' + QString(7, u' ') + u'|' + QString(4, u' ') + u'|' + QString(9, u' ') + u'|'
        + QString(10, u' ') + u'|' + QString(8, u' ') + u'|' + QString(10, u' ') + u'|';
    store::Money sumN, sumE, sumV, sumA;
    sheets::Table &table = printed.table;
    for (const TaxRow &r : rows) {
        const TaxAmounts &a = r.amounts;
        sumN += a.n;
        sumE += a.e;
        sumV += a.v;
        sumA += a.a;
        out << cell(r.name, 25) + u'|' + cell(r.unit, 5) + u'|'
                   + store::formatPattern(r.quantity, u"#0.0##").rightJustified(7) + u'|' + money(a.p, 8) + u'|'
                   + money(a.n, 10) + u'|' + money(a.e, 7) + u'|' + store::numberItem(r.rate).trimmed().rightJustified(4)
                   + u'|' + money(a.v, 9) + u'|' + money(a.a, 10) + u'|' + cell(r.country, 8)
                   + u'|' + cell(r.customs, 10) + u'|';
        if (r.name.size() > 25)
            out << QStringLiteral("  ") + cell(r.name.mid(25, 23), 23) + u'|' + emptyCells;
        if (r.name.size() > 48)
            out << QStringLiteral("  ") + cell(r.name.mid(48, 23), 23) + u'|' + emptyCells;
        table.rows << sheets::Row{sheets::Cell::ofText(r.name),       sheets::Cell::ofText(r.unit),
                                  sheets::Cell::ofNumber(r.quantity), sheets::Cell::ofMoney(a.p),
                                  sheets::Cell::ofMoney(a.n),         sheets::Cell::ofMoney(a.e),
                                  sheets::Cell::ofNumber(r.rate),
                                  sheets::Cell::ofMoney(a.v),         sheets::Cell::ofMoney(a.a),
                                  sheets::Cell::ofText(r.country),    sheets::Cell::ofText(r.customs)};
    }
    out << dashes;
    out << cell(t(Text::Total), 6) + u':' + QString(41, u' ') + u'|' + money(sumN, 10) + u'|' + money(sumE, 7) + u'|'
               + QString(4, u' ') + u'|' + money(sumV, 9) + u'|' + money(sumA, 10) + u'|';
    out << dashes << QStringLiteral(" ") << QStringLiteral(" ");
    out << t(Text::Director).rightJustified(24) + QString(21, u'_') + QString(7, u' ') + t(Text::Accountant) + QString(21, u'_');
    out << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ");
    out << documents::makerFooter(67);

    table.title = documents::tableTitle(t(Text::TaxInvoice), store::numberItem(inv.number), store::parseFileDate(inv.date), lang);
    table.notes = {documents::headNote(QStringLiteral("Продавец"), inv.sellerName),
                   documents::headNote(t(Text::Address), inv.sellerAddress),
                   documents::headNote(t(Text::SellerTaxId), inv.sellerTaxNumbers),
                   documents::headNote(t(Text::BuyerCaption), inv.buyerName),
                   documents::headNote(t(Text::Address), inv.buyerAddress),
                   documents::headNote(t(Text::BuyerTaxId), inv.buyerTaxNumbers)};
    table.columns = taxColumns(heading);
    sheets::Row total(table.columns.size());
    total[0] = sheets::Cell::ofText(t(Text::Total));
    total[4] = sheets::Cell::columnSum(sumN.value());
    total[5] = sheets::Cell::columnSum(sumE.value());
    total[7] = sheets::Cell::columnSum(sumV.value());
    total[8] = sheets::Cell::columnSum(sumA.value());
    table.totals << total;
    return printed;
}

QStringList taxInvoiceLines(const TaxInvoice &inv, const store::GoodsTable &goods, int lang)
{
    return printedTaxInvoice(inv, goods, lang).lines;
}

void writeTaxInvoice(const store::Paths &paths, const QStringList &lines) { store::writeLines(paths.taxInvoiceText(), lines); }

} // namespace journals
