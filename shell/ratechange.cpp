#include "shell/ratechange.h"

#include "desk/app.h"
#include "desk/failure.h"
#include "desk/texttable.h"
#include "shell/commands.h"
#include "store/changeset.h"
#include "store/numbers.h"
#include "store/smallfiles.h"

#include "platform/dialogs.h"

#include <QList>

using desk::Text;

namespace shell {

using desk::ownText;
using desk::tt;
namespace {

// The prices a pass works on.
QList<double store::StockLot::*> passPrices(RepricingPass pass)
{
    if (pass == RepricingPass::Purchase)
        return {&store::StockLot::purchase};
    return {&store::StockLot::price1, &store::StockLot::price2, &store::StockLot::price3};
}

platform::Message rateQuestion(const QString &text, platform::Answer defaultButton)
{
    platform::Message question;
    question.title = tt(Text::AdditionalQuestion);
    question.text = text;
    question.buttons = platform::Buttons::OkCancel;
    question.defaultButton = defaultButton;
    question.systemModal = true;
    return question;
}

QString notARate(int languageIndex, const QString &typed)
{
    return ownText(languageIndex, u"Курс указан неверно: \"%1\".\nУкажите число, например 26.5",
                   u"Курс вказано невiрно: \"%1\".\nВкажiть число, наприклад 26.5",
                   u"Курс пазначаны няправiльна: \"%1\".\nПакажыце лiк, напрыклад 26.5")
        .arg(typed.trimmed());
}

} // namespace

QVector<store::StockLot> repriceLot(const store::StockLot &lot, RepricingPass pass, double ratio, int languageIndex)
{
    const auto prices = passPrices(pass);
    const auto withPrices = [&](double scale) {
        store::StockLot changed = lot;
        for (const auto price : prices)
            changed.*price = store::roundMoney(lot.*price * scale, languageIndex);
        return changed;
    };
    const bool repriced = lot.remaining != 0 && (pass == RepricingPass::Purchase || lot.price1 != 0);
    if (!repriced)
        return {withPrices(1)};
    if (lot.remaining == lot.received)
        return {withPrices(ratio)};
    store::StockLot issued = withPrices(1);
    issued.received = lot.received - lot.remaining;
    issued.remaining = 0;
    store::StockLot left = withPrices(ratio);
    left.received = lot.remaining;
    left.paid = 0;
    return {issued, left};
}

namespace {

// The lots of every stock file through the passes in order, as one change:
// every stock file repriced or none. A pass maps each lot by itself, so the
// passes go lot by lot in one reading of the file.
void repriceStockFiles(const store::Paths &paths, const QStringList &warehouseFiles,
                       const QVector<RepricingPass> &passes, double ratio, int languageIndex,
                       const QString &pendingRate = QString())
{
    if (passes.isEmpty())
        return;
    store::ChangeSet change(paths);
    if (!pendingRate.isEmpty())
        change.rewrite(paths.rate()).writeLine(store::rateLine(pendingRate));
    for (const QString &fileName : warehouseFiles) {
        const QString stockFile = paths.stockFile(fileName);
        store::NewVersion &out = change.rewrite(stockFile);
        std::optional<store::Malformed> malformed;
        store::forEachLot(stockFile, [&](const store::StockLot &read) {
            QVector<store::StockLot> lots{read};
            for (const RepricingPass pass : passes) {
                QVector<store::StockLot> next;
                for (const store::StockLot &lot : std::as_const(lots))
                    next += repriceLot(lot, pass, ratio, languageIndex);
                lots = next;
            }
            for (const store::StockLot &lot : std::as_const(lots))
                out.writeLine(store::stockLotLine(lot));
        }, &malformed);
        store::throwIfMalformed(malformed);
    }
    change.commit();
}

} // namespace

void runRepricingPass(const store::Paths &paths, const QStringList &warehouseFiles, RepricingPass pass, double ratio,
                      int languageIndex)
{
    repriceStockFiles(paths, warehouseFiles, {pass}, ratio, languageIndex);
}

RateDecision decideRateEntry(const store::Paths &paths, int languageIndex, const QString &fieldText, QWidget *parent)
{
    QString text = fieldText;
    text.replace(u',', u'.');
    bool wellFormed = false;
    const double rate = store::parseNumber(text, &wellFormed);
    RateDecision decision;
    if (!wellFormed || rate < 0) {
        desk::tellOperator(notARate(languageIndex, fieldText), parent);
        decision.valid = false;
        return decision;
    }
    const double old = store::readRate(paths);
    // The rate as it stands (the field only passed through): no file is
    // touched, no price rounded, no lot split.
    if (rate == old)
        return decision;
    const auto storeAlone = [&] {
        store::writeRate(paths, text);
        decision.stored = true;
        return decision;
    };
    // A rate of 0 has no use as a factor, and after a rate of 0 there is no ratio.
    if (rate == 0 || old == 0)
        return storeAlone();
    if (platform::ask(rateQuestion(tt(Text::RepriceAllGoods), platform::Answer::Ok), parent) != platform::Answer::Ok)
        return storeAlone();
    decision.purchasePass = platform::ask(rateQuestion(tt(Text::ChangePurchasePricesByRate), platform::Answer::Cancel), parent) == platform::Answer::Ok;
    decision.salePass = true;
    decision.ratio = rate / old;
    decision.pendingRate = text;
    return decision;
}

void runRepricing(const store::Paths &paths, const QStringList &warehouseFiles, const RateDecision &decision,
                  int languageIndex)
{
    QVector<RepricingPass> passes;
    if (decision.purchasePass)
        passes << RepricingPass::Purchase;
    if (decision.salePass)
        passes << RepricingPass::Sale;
    repriceStockFiles(paths, warehouseFiles, passes, decision.ratio, languageIndex, decision.pendingRate);
}

} // namespace shell
