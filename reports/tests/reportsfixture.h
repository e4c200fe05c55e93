#pragma once
// The small hand-made firm of the report tests, copied into the shared firm
// fixture, and its session: "ООО Ромашка", today 25 May 2026, Russian, price
// list 1, main series.
#include "reports/reportkit.h"

#include "desk/app.h"
#include "desk/texttable.h"
#include "store/goods.h"
#include "store/testing/firm.h"

#include <QTest>

namespace reports::testing {

struct FixtureFirm : store::testing::Firm {
    store::GoodsTable goods;
    ReportSession session;

    FixtureFirm() : store::testing::Firm(QStringLiteral(REPORTS_FIXTURES_DIR "/firm"))
    {
        desk::buildTextTable();
        session.paths = paths;
        reload();
        session.firmName = QStringLiteral("ООО Ромашка");
        session.today = QDate(2026, 5, 25);
    }
    // The main program's session on this firm, for the report windows.
    void pointDesk() const
    {
        desk::App &a = desk::app();
        a.paths = session.paths;
        a.goods = goods;
        a.session.firmName = session.firmName;
        a.session.numberingMode = u' ';
        a.session.languageIndex = 0;
        a.session.priceList = QStringLiteral("1");
    }
    void reload()
    {
        goods = store::loadGoodsTable(session.paths.inData(u"towar.vrd"));
        session.goods = &goods;
    }
};

// The lines of a golden text (UTF-8, one line a line).
inline QStringList golden(const QString &name)
{
    return store::testing::readGoldenText(QStringLiteral(REPORTS_FIXTURES_DIR "/golden/") + name);
}

// Compares line by line, so that a failure names the first line that differs.
#define COMPARE_LINES(actual, expected)                                                                            \
    do {                                                                                                           \
        const QStringList a_ = (actual);                                                                           \
        const QStringList e_ = (expected);                                                                         \
        for (qsizetype i_ = 0; i_ < qMin(a_.size(), e_.size()); ++i_)                                              \
            QCOMPARE(QString::number(i_ + 1) + u": " + a_[i_], QString::number(i_ + 1) + u": " + e_[i_]);          \
        QCOMPARE(a_.size(), e_.size());                                                                            \
    } while (false)

} // namespace reports::testing
