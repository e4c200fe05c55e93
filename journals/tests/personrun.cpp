// Works a posted outgoing invoice as an operator would, on the screen of an
// X server (run under Xvfb, not a test), on a firm directory made by
// vorna_generate: the invoice found in the settlement window and paid in
// part, then in full; the history of its payments; its duplicate and its
// tax invoice found in the browser and printed from the preview with F5
// (no printer: to a PDF). Every question asked is logged with its answer.
// Pictures and PDFs go to OUTDIR; the firm's files are changed as the
// program changes them:
//     xvfb-run -s "-screen 0 1400x1000x24" build/bin/journals_personrun FIRMDIR OUTDIR
#include "desk/app.h"
#include "desk/texttable.h"
#include "journals/GashNakl.h"
#include "journals/browser.h"
#include "journals/spsnakl.h"
#include "platform/dialogs.h"
#include "printing/FrmPrih.h"
#include "printing/LForm.h"
#include "printing/Printor.h"
#include "printing/testing.h"
#include "store/config.h"
#include "store/goods.h"
#include "store/stock.h"
#include "platform/testing.h"
#include "platform/widgets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <deque>

namespace {

using platform::testing::saveFramePicture;

// The operator: the typed answers in order, Ok/Yes to every question
// except the settled invoices (listed: no) and carrying a surplus over (no).
class Operator : public platform::Dialogs
{
public:
    std::deque<QString> typed;
    platform::Answer ask(const platform::Message &m, QWidget *) override
    {
        platform::Answer a = platform::Answer::Ok;
        if (m.buttons == platform::Buttons::YesNo || m.buttons == platform::Buttons::YesNoCancel)
            a = platform::Answer::Yes;
        if (m.text.contains(QStringLiteral("снять метку")))
            a = platform::Answer::No; // only the settlement mark off
        if (m.text.contains(QStringLiteral("погашенные")) || m.text.contains(QStringLiteral("следующ")))
            a = m.buttons == platform::Buttons::OkCancel ? platform::Answer::Cancel : platform::Answer::No;
        std::printf("  asked: %s | %s -> %d\n", qPrintable(m.title), qPrintable(QString(m.text).replace(u'\n', u' ')),
                    int(a));
        return a;
    }
    platform::InputAnswer input(const platform::InputRequest &r, QWidget *) override
    {
        QString answer = typed.empty() ? r.proposed : typed.front();
        if (!typed.empty())
            typed.pop_front();
        if (answer == QStringLiteral("="))
            answer = r.proposed;
        std::printf("  typed: %s | %s [%s] -> %s\n", qPrintable(r.title), qPrintable(QString(r.prompt).replace(u'\n', u' ')),
                    qPrintable(r.proposed), qPrintable(answer));
        return {true, answer};
    }
    void beep() override {}
};

int rowContaining(const QListView *list, const QString &text)
{
    return platform::nextRowContaining(*list->model(), -1, text);
}


} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: journals_personrun FIRMDIR OUTDIR\n");
        return 2;
    }
    const QString firm = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString out = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(out);
    auto owned = std::make_unique<Operator>();
    Operator *op = owned.get();
    platform::installDialogs(std::move(owned));
    desk::buildTextTable();
    desk::App &a = desk::app();
    a.paths.work = firm;
    const store::Config config = store::readConfig(a.paths);
    a.session.firmName = config.firmName;
    a.session.access = desk::Access::Full;
    a.goods = store::loadGoodsTable(a.paths.inData(u"towar.vrd"));
    QDir::setCurrent(firm);
    const QStringList warehouses = store::warehouseFiles(a.paths);

    // A settled invoice of the firm made unsettled again in the browser (No: only the mark off).
    std::printf("unsettling\n");
    {
        journals::spsnakl edit(journals::BrowserMode::EditOutgoing);
        edit.resize(900, 600);
        edit.move(0, 0);
        op->typed = {QStringLiteral("0")};
        edit.makeList(warehouses);
        edit.list()->setCurrentRow(0);
        saveFramePicture(&edit, out + QStringLiteral("/browser-edit.png"));
        std::printf("  chosen: %s\n", qPrintable(edit.lines().value(0)));
        QTest::keyClick(edit.list(), Qt::Key_Return);
        edit.close();
    }

    // The settlement window: every unsettled outgoing invoice; the first one paid 1.00, then the rest.
    std::printf("settling\n");
    journals::GashNakl settle(journals::Side::Outgoing);
    settle.resize(900, 600);
    settle.move(0, 0);
    op->typed = {QStringLiteral("0")};
    settle.makeList(warehouses);
    saveFramePicture(&settle, out + QStringLiteral("/settle-list.png"));
    if (settle.list()->count() == 0) {
        std::fprintf(stderr, "no unsettled outgoing invoice\n");
        return 1;
    }
    settle.list()->setCurrentRow(0);
    const QString chosen = settle.lines().value(0);
    std::printf("  chosen: %s\n", qPrintable(chosen));
    op->typed = {QStringLiteral("1")};
    QTest::keyClick(settle.list(), Qt::Key_Return);
    saveFramePicture(&settle, out + QStringLiteral("/settle-part.png"));
    op->typed = {QStringLiteral("=")};
    QTest::keyClick(settle.list(), Qt::Key_Return);
    saveFramePicture(&settle, out + QStringLiteral("/settle-full.png"));
    QTest::keyClick(settle.list(), Qt::Key_F4);
    if (settle.preview())
        saveFramePicture(settle.preview(), out + QStringLiteral("/settle-history.png"));
    settle.close();
    if (settle.preview())
        settle.preview()->close();

    // The invoice's number as the list shows it (the first field).
    const QString number = chosen.section(u'|', 0, 0).trimmed();
    std::printf("duplicate of %s\n", qPrintable(number));
    journals::spsnakl browser(journals::BrowserMode::OutgoingDuplicate);
    browser.resize(900, 600);
    browser.move(0, 0);
    op->typed = {QStringLiteral("0")};
    browser.makeList(warehouses);
    const int row = rowContaining(browser.list(), chosen.left(20));
    browser.list()->setCurrentRow(row < 0 ? 0 : row);
    saveFramePicture(&browser, out + QStringLiteral("/browser.png"));
    QTest::keyClick(browser.list(), Qt::Key_Return);
    if (browser.cashOrder())
        saveFramePicture(browser.cashOrder(), out + QStringLiteral("/cash-order.png"));
    if (browser.preview())
        printing::testing::printPreview(browser.preview(), out, QStringLiteral("duplicate"));
    browser.close();

    std::printf("tax invoice\n");
    journals::spsnakl tax(journals::BrowserMode::TaxInvoice);
    tax.resize(900, 600);
    tax.move(0, 0);
    desk::Period all;
    all.month = QStringLiteral("00");
    tax.setLines(journals::taxInvoiceList(a.paths, journals::Directory::load(a.paths), all, a.session.numberingMode), all);
    const int taxRow = rowContaining(tax.list(), chosen.left(20));
    tax.list()->setCurrentRow(taxRow < 0 ? 0 : taxRow);
    saveFramePicture(&tax, out + QStringLiteral("/tax-list.png"));
    QTest::keyClick(tax.list(), Qt::Key_Return);
    if (tax.preview())
        printing::testing::printPreview(tax.preview(), out, QStringLiteral("taxinvoice"));
    return 0;
}
