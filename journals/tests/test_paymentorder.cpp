#include "journals/paymentform.h"
#include "journals/paymentorder.h"
#include "journalsfixture.h"
#include "platform/testing.h"
#include "store/clients.h"

using namespace journals;
using namespace journalstest;

class TestPaymentOrder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The number of a blank stands clear of its heading in either language,
    // and moves with the margins like every other text.
    void blankNumberAfterHeading_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Ukrainian") << 1;
        QTest::newRow("Belarusian") << 2;
    }
    void blankNumberAfterHeading()
    {
        QFETCH(int, language);
        PaymentOrderFill fill;
        fill.number = QStringLiteral("17");
        const TextWidthMm threeMmEach = [](const QString &text) { return 3.0 * text.size(); };
        const PaymentFormDrawing d = blankPaymentForm(language, fill, false, 5, 10, threeMmEach);
        const PlacedText &heading = d.fixedTexts.first();
        const auto number = std::find_if(d.values.begin(), d.values.end(),
                                         [](const PlacedText &t) { return t.text == QStringLiteral("17"); });
        QVERIFY(number != d.values.end());
        QVERIFY2(number->x >= heading.x + 3.0 * heading.text.size() * heading.sizeFactor,
                 qPrintable(QStringLiteral("number at %1 mm, heading ends at %2 mm")
                                .arg(number->x).arg(heading.x + 3.0 * heading.text.size() * heading.sizeFactor)));
        QCOMPARE(number->y, heading.y);
    }

    void typedAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("amount"); // empty: no amount
        QTest::newRow("1 250 = 50") << "1 250 = 50" << 0 << "1250.50";
        QTest::newRow("1 2 3 = 4 5") << "1 2 3 = 4 5" << 0 << "123.45";
        QTest::newRow("a comma") << "17,3" << 1 << "17.30";
        QTest::newRow("whole units in Belarusian") << "1 250 = 50" << 2 << "1251";
        QTest::newRow("no digit") << " = " << 0 << "";
    }
    void typedAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(int, language);
        QFETCH(QString, amount);
        QCOMPARE(paymentAmountText(typed, language).value_or(QString()), amount);
    }

    void amountInWords()
    {
        QCOMPARE(paymentAmountWords(*paymentAmountText(u"1 250 = 50", 0), 0),
                 QStringLiteral("Одна тысяча двести пятьдесят рублей  50 копеек"));
    }

    // A first use with an empty firmkl.vrd makes eighteen lines for every
    // client; a bank typed over two lines stays one line of the record.
    void clientFields()
    {
        Firm firm;
        putDirectory(firm);
        firm.put("vorna/firmkl.vrd", QByteArray());
        PaymentFields fields = readPaymentFields(firm.paths, 4);
        QCOMPARE(fields[0], QStringLiteral(" "));
        QCOMPARE(store::readAllLines(firm.paths.clientDetails()).size(), 4 * 18);
        fields[2] = QStringLiteral("ПАО Банк\nфилиал 5");
        fields[3] = QStringLiteral("40702810");
        writePaymentFields(firm.paths, 4, fields);
        const QStringList lines = store::readAllLines(firm.paths.clientDetails());
        QCOMPARE(lines.size(), 4 * 18);
        QCOMPARE(lines.mid(18, 6), (QStringList{" 4", " ", " ", "ПАО Банк филиал 5", "40702810", " "}));
        QCOMPARE(lines[36], QStringLiteral(" 5"));
        QCOMPARE(readPaymentFields(firm.paths, 4)[2], QStringLiteral("ПАО Банк филиал 5"));
    }

    void settingsFile()
    {
        Firm firm;
        const PaymentOrderSettings defaults = readPaymentSettings(firm.paths);
        QCOMPARE(store::readAllLines(firm.paths.paymentOrderSettings()),
                 (QStringList{"0,0,1,0", "", "Times New Roman Cyr", "8", "0", "Times New Roman Cyr", "10", "0"}));
        PaymentOrderSettings s = defaults;
        s.left = 5;
        s.top = 10;
        s.copies = 2;
        s.dateFormat = 5;
        s.secondSignature = QStringLiteral("Петрова");
        writePaymentSettings(firm.paths, s);
        const PaymentOrderSettings back = readPaymentSettings(firm.paths);
        QCOMPARE(back.left, 5.0);
        QCOMPARE(back.dateFormat, 5);
        QCOMPARE(back.secondSignature, QStringLiteral("Петрова"));
    }

    void datesAndNumbers()
    {
        const QDate d(2026, 3, 5);
        QCOMPARE(paymentDate(d, 0, 0), QStringLiteral("05 марта 2026 г."));
        QCOMPARE(paymentDate(d, 4, 0), QStringLiteral("03-05-26"));
        QCOMPARE(paymentDate(d, 7, 0), QStringLiteral("05.03.26"));
        QCOMPARE(paymentDateFormats().size(), 9);
        QCOMPARE(paymentNumber(u" 0"), QStringLiteral("1"));
        QCOMPARE(paymentNumber(u""), QStringLiteral("1"));
        QCOMPARE(paymentNumber(u"17"), QStringLiteral("17"));
        QCOMPARE(paymentClientLine(QStringLiteral("Иванов")), QStringLiteral("Иванов") + QString(25, u' '));
        QCOMPARE(paymentClientLine(QString(40, u'Я')), QString(31, u'Я'));
    }

    void formTexts()
    {
        auto find = [](const QVector<PlacedText> &texts, const QString &text) {
            for (const PlacedText &t : texts)
                if (t.text == text)
                    return t;
            return PlacedText{};
        };
        const QVector<PlacedText> stamped = russianFormTexts(false, 0, 0);
        QCOMPARE(find(stamped, "М.П.").x, 40.0);
        QVERIFY(find(stamped, "Без печати").text.isEmpty());
        const QVector<PlacedText> moved = russianFormTexts(true, 5, 10);
        QCOMPARE(find(moved, "Без печати").x, 35.0);
        QCOMPARE(find(moved, "Без печати").y, 201.0);
        QCOMPARE(find(moved, "0401060").x, 187.0);
        QVERIFY(find(moved, "М.П.").text.isEmpty());
    }

    void wrapping()
    {
        auto chars = [](const QString &s) { return double(s.size()); };
        QCOMPARE(wrapWords("один два три четыре", 9, chars), (QStringList{"один два", "три", "четыре"}));
        QCOMPARE(wrapWords(QString("а ").repeated(30), 1, chars).size(), 10);
    }
};

VORNA_TEST(TestPaymentOrder)
#include "test_paymentorder.moc"
