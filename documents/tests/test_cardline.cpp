#include "documents/cardline.h"
#include "platform/testing.h"

using namespace documents;

Q_DECLARE_METATYPE(documents::CardLineInput)
Q_DECLARE_METATYPE(documents::CardLineQuestion)
Q_DECLARE_METATYPE(documents::CardLineAnswer)

namespace {

// An issue line of goods with 10 in stock, 2 on the line at 5.00.
CardLineInput issueLine(double entered, double price)
{
    CardLineInput in;
    in.entered = entered;
    in.newPrice = price;
    in.lineQuantity = 2;
    in.linePrice = 5;
    in.goodsTaken = 2;
    in.available = 10;
    in.stockCapped = true;
    in.lineChosen = true;
    return in;
}

} // namespace

// The card's line joining the goods list: the question, the answer, the
// merged quantity, the stock cap.
class TestCardLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void merge_data()
    {
        QTest::addColumn<CardLineInput>("in");
        QTest::addColumn<CardLineQuestion>("question");
        QTest::addColumn<CardLineAnswer>("answer");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<bool>("dropsChosen");
        QTest::addColumn<bool>("replacesChosen");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<bool>("capped");
        using Q = CardLineQuestion;
        using A = CardLineAnswer;
        QTest::newRow("same price: added to the line") << issueLine(3, 5) << Q::AddToLine << A::Yes << true << false
                                                       << true << 5.0 << false;
        QTest::newRow("same price: in the line's place") << issueLine(3, 5) << Q::AddToLine << A::No << true << false
                                                         << true << 3.0 << false;
        QTest::newRow("same price: cancelled") << issueLine(3, 5) << Q::AddToLine << A::Cancel << false << false
                                               << false << 0.0 << false;
        QTest::newRow("new price: a line beside it") << issueLine(3, 6) << Q::PriceChanged << A::Yes << true << false
                                                     << false << 3.0 << false;
        QTest::newRow("new price: in its place") << issueLine(3, 6) << Q::PriceChanged << A::No << true << false
                                                 << true << 3.0 << false;
        QTest::newRow("new price beside it, capped by what the line takes")
            << issueLine(9, 6) << Q::PriceChanged << A::Yes << true << false << false << 8.0 << true;
        QTest::newRow("added past the stock: capped") << issueLine(9.5, 5) << Q::AddToLine << A::Yes << true << false
                                                      << true << 10.0 << true;
        CardLineInput fractions = issueLine(0.2, 5);
        fractions.lineQuantity = fractions.goodsTaken = 0.1;
        fractions.available = 0.3;
        QTest::newRow("0.1 + 0.2 of 0.3 in stock: exact, not capped")
            << fractions << Q::AddToLine << A::Yes << true << false << true << 0.3 << false;
        CardLineInput zero = issueLine(0, 6);
        zero.goodsTaken = 5; // another line of the goods takes 3
        QTest::newRow("0 while another line takes the goods: the line goes")
            << zero << Q::None << A::Yes << true << true << false << 0.0 << false;
        CardLineInput zeroAlone = issueLine(0, 6);
        QTest::newRow("0 on the only line: asked as a quantity")
            << zeroAlone << Q::AddToLine << A::No << true << false << true << 0.0 << false;
        CardLineInput separator = issueLine(4, 5);
        separator.lineQuantity = separator.linePrice = separator.goodsTaken = separator.available = 0;
        separator.lineChosen = false;
        separator.stockCapped = false;
        QTest::newRow("the separator of a receipt: no question") << separator << Q::None << A::Yes << true << false
                                                                 << false << 4.0 << false;
        CardLineInput empty = separator;
        empty.lineChosen = true;
        empty.lineEmpty = true;
        QTest::newRow("an empty line is replaced") << empty << Q::None << A::Yes << true << false << true << 4.0
                                                   << false;
        CardLineInput newReceipt = issueLine(4, 6);
        newReceipt.newReceipt = true;
        newReceipt.stockCapped = false;
        QTest::newRow("a new goods of a receipt: no question, kept beside")
            << newReceipt << Q::None << A::Yes << true << false << false << 4.0 << false;
    }
    void merge()
    {
        QFETCH(CardLineInput, in);
        QFETCH(CardLineAnswer, answer);
        QTEST(cardLineQuestion(in), "question");
        const CardLineOutcome out = mergeCardLine(in, answer);
        QTEST(out.changes, "changes");
        QTEST(out.dropsChosen, "dropsChosen");
        QTEST(out.replacesChosen, "replacesChosen");
        if (out.changes && !out.dropsChosen)
            QTEST(out.quantity, "quantity");
        QTEST(out.capped, "capped");
    }
};


VORNA_TEST(TestCardLine)
#include "test_cardline.moc"
