#include "documents/documentline.h"

#include "platform/testing.h"
#include "store/codec.h"

using namespace Qt::StringLiterals;
using documents::DocumentKind;
using documents::ListLine;

Q_DECLARE_METATYPE(DocumentKind)

namespace {

// A line as each window holds it: the document price is the sale price in
// Ltowout and scet, the purchase (transfer) price in the others.
ListLine sample(DocumentKind kind)
{
    ListLine l;
    l.name = u"Кофе молотый"_s;
    l.values.unit = u"шт."_s;
    l.values.code = 7;
    l.shownPrice = 12.5;
    l.values.stock = 2.5;
    l.values.quantity = 3;
    l.values.purchase = 10;
    l.values.price = documents::isOutgoingLayout(kind) ? 12.5 : 10;
    l.values.price1 = 12.5;
    return l;
}

} // namespace

class TestDocumentLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void visibleColumns_data()
    {
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("Ltowout") << DocumentKind::Outgoing << 0
                                 << u"Кофе молотый                    |шт.     |     12.50|       2.5|         3|     12.50|"_s;
        QTest::newRow("scet, Belarusian money") << DocumentKind::Bill << 2
                                 << u"Кофе молотый                    |шт.     |        13|       2.5|         3|        13|"_s;
        QTest::newRow("ltowinp") << DocumentKind::Incoming << 0
                                 << u"Кофе молотый                             |шт.       |     10.00|     12.50|         3|"_s;
        QTest::newRow("ltowmove") << DocumentKind::Transfer << 0
                                  << u"Кофе молотый                    |шт.     |     10.00|     12.50|       2.5|         3|"_s;
    }
    void visibleColumns()
    {
        QFETCH(DocumentKind, kind);
        QFETCH(int, language);
        QFETCH(QString, text);
        const QString shown = documents::visibleText(kind, sample(kind), language);
        QCOMPARE(shown, text);
        QCOMPARE(shown.size(), 86);
        // The quantity stands where the windows read it.
        const int column = documents::quantityColumn(kind);
        QCOMPARE(shown.mid(column - 1, 10).trimmed(), u"3"_s);
    }

    void longNamesAreCutNumbersNever()
    {
        ListLine l = sample(DocumentKind::Outgoing);
        l.name = QString(50, u'Я');
        l.values.quantity = 1234567.125;
        const QString shown = documents::visibleText(DocumentKind::Outgoing, l, 0);
        QCOMPARE(shown.left(33), QString(32, u'Я') + u'|');
        QVERIFY(shown.contains(u"1234567.125|"_s));
        // Nothing of the tail is in the visible text.
        QVERIFY(!shown.contains(store::cp1251Char(7)));
    }

    void quantitiesAndStockCut()
    {
        QCOMPARE(documents::quantityText(5), u"5"_s);
        QCOMPARE(documents::quantityText(2.5), u"2.5"_s);
        QCOMPARE(documents::quantityText(0.0004), u"0"_s);
        QCOMPARE(documents::cutToThousandths(2.9999), 2.999);
        QCOMPARE(documents::cutToThousandths(0.3), 0.3);
        QCOMPARE(documents::cutToThousandths(7), 7.0);
    }

    void separatorAndMarker()
    {
        const QString separator = documents::separatorText(u"Отобранный товар"_s);
        QCOMPARE(separator, QString(35, u'=') + u" Отобранный товар "_s + QString(35, u'='));
        const QString visible = documents::visibleText(DocumentKind::Outgoing, sample(DocumentKind::Outgoing), 0);
        const QString marked = documents::replaceMarked(DocumentKind::Outgoing, visible);
        QCOMPARE(marked.size(), visible.size());
        QCOMPARE(marked.at(0), store::cp1251Char(16));
        QCOMPARE(marked.mid(1, 40), visible.left(40));
        QCOMPARE(marked.mid(41), visible.mid(41));
        const QString movedMarked = documents::replaceMarked(DocumentKind::Transfer, visible);
        QCOMPARE(movedMarked.mid(1, 31), visible.left(31));
        QCOMPARE(movedMarked.mid(32), visible.mid(32));
    }

    void typeAhead()
    {
        const QStringList lines{u"Абрикос"_s, u"Капуста"_s, u"КОмпот"_s, u"Кофе"_s, u"Quark"_s};
        // "ко" typed: both keys become capitals, the first "КО..." line is found.
        QString search;
        for (const QChar key : u"ко"_s)
            search += *documents::typeAheadKey(key, false);
        QCOMPARE(search, u"КО"_s);
        QCOMPARE(documents::typeAheadMatch(lines, search), 2);
        QCOMPARE(documents::typeAheadMatch(lines, u"КОФ"_s), 3);
        QCOMPARE(documents::typeAheadMatch(lines, u"Я"_s), -1);
        // Latin letters are compared as they are.
        QCOMPARE(documents::typeAheadMatch(lines, u"Q"_s), 4);
        QCOMPARE(documents::typeAheadMatch(lines, u"q"_s), -1);
        // Control keys do not search; the bill searches by Cyrillic letters only.
        QVERIFY(!documents::typeAheadKey(QChar(8), false));
        QCOMPARE(*documents::typeAheadKey(u'5', false), u'5');
        QVERIFY(!documents::typeAheadKey(u'5', true));
        QVERIFY(!documents::typeAheadKey(u'q', true));
        QCOMPARE(*documents::typeAheadKey(u'я', true), u'Я');
    }

    void substringSearch()
    {
        const QStringList lines{u"чай черный"_s, u"кофе"_s, u"чай зеленый"_s};
        QCOMPARE(documents::nextContaining(lines, -1, u"чай"_s), 0);
        QCOMPARE(documents::nextContaining(lines, 0, u"чай"_s), 2);
        // Nothing wraps around; the search is exact.
        QCOMPARE(documents::nextContaining(lines, 2, u"чай"_s), -1);
        QCOMPARE(documents::nextContaining(lines, -1, u"Чай"_s), -1);
    }
};

VORNA_TEST(TestDocumentLine)
#include "test_documentline.moc"
