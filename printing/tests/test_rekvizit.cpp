#include "platform/testing.h"
#include "printfixture.h"
#include "printing/Rekvizit.h"
#include "store/firmdetails.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

using namespace printing;
using printtest::Firm;

namespace {

const QStringList kDefaults{QStringLiteral("ИНН фирмы"), QStringLiteral("Банк фирмы"), QStringLiteral("Номер счета"),
                            QStringLiteral("БИК"), QStringLiteral("Кор счет"), QStringLiteral("Адрес фирмы")};

QString boxText(QWidget *window, int line)
{
    const QString name = QStringLiteral("Text%1").arg(line);
    if (auto *one = window->findChild<QLineEdit *>(name))
        return one->text();
    if (auto *several = window->findChild<QPlainTextEdit *>(name))
        return several->toPlainText();
    qFatal("no box %s", qPrintable(name));
}

void typeInto(QWidget *window, int line, const QString &text)
{
    const QString name = QStringLiteral("Text%1").arg(line);
    if (auto *one = window->findChild<QLineEdit *>(name)) {
        one->setText(text);
    } else {
        auto *several = window->findChild<QPlainTextEdit *>(name);
        several->clear();
        const QStringList lines = text.split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(several, Qt::Key_Return); // a line break typed into the box
            several->insertPlainText(lines[i]);
        }
    }
}

} // namespace

class TestFirmDetails : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lineBreaksBecomeBlanks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");
        QTest::newRow("one line") << "ул. Ленина, 5" << "ул. Ленина, 5";
        QTest::newRow("LF") << "г. Минск\nул. Ленина, 5" << "г. Минск ул. Ленина, 5";
        QTest::newRow("CR LF") << "г. Минск\r\nул. Ленина" << "г. Минск ул. Ленина";
        QTest::newRow("CR") << "a\rb" << "a b";
        QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b") << "a b";
    }
    void lineBreaksBecomeBlanks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, line);
        QCOMPARE(store::firmDetailLine(typed), line);
    }

    void taxNumbers_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("inn");
        QTest::addColumn<QString>("kpp");
        QTest::newRow("both") << "7701234567/770101001" << "7701234567" << "770101001";
        QTest::newRow("no slash") << "7701234567" << "7701234567" << "0";
        QTest::newRow("empty КПП") << "7701234567/" << "7701234567" << "";
    }
    void taxNumbers()
    {
        QFETCH(QString, line);
        QFETCH(QString, inn);
        QFETCH(QString, kpp);
        store::FirmDetails details;
        details.lines[0] = line;
        QCOMPARE(details.inn(), inn);
        QCOMPARE(details.kpp(), kpp);
    }

    void aShortFileReadsEmptyLines()
    {
        Firm firm;
        firm.put(QStringLiteral("vorna/firma.vrd"), {QStringLiteral("123/456"), QStringLiteral("Банк")});
        const store::FirmDetails details = store::readFirmDetails(desk::app().paths);
        QCOMPARE(details.inn(), QStringLiteral("123"));
        QCOMPARE(details.bank(), QStringLiteral("Банк"));
        QCOMPARE(details.address(), QString());
    }
};

class TestRekvizit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { desk::buildTextTable(); }

    void showsTheDefaultsOfTheStartUp()
    {
        Firm firm;
        store::ensureFirmDetails(desk::app().paths);
        Rekvizit window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Изменить реквизиты"));
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("firmName"))->text(), desk::app().session.firmName);
        for (int line = 1; line <= 6; ++line)
            QCOMPARE(boxText(&window, line), kDefaults[line - 1]);
        // The bank and the address take several display lines.
        QVERIFY(window.findChild<QPlainTextEdit *>(QStringLiteral("Text2")));
        QVERIFY(window.findChild<QPlainTextEdit *>(QStringLiteral("Text6")));
    }

    void savingKeepsSixLines()
    {
        Firm firm;
        firm.put(QStringLiteral("vorna/firma.vrd"), kDefaults);
        QPointer<Rekvizit> window = new Rekvizit;
        window->show();
        typeInto(window, 1, QStringLiteral("7701234567/770101001"));
        typeInto(window, 2, QStringLiteral("ПАО Сбербанк\nг. Москва"));
        typeInto(window, 3, QStringLiteral("40702810900000000001"));
        typeInto(window, 6, QStringLiteral("г. Москва,\nул. Ленина, д. 5\n"));
        window->findChild<QPushButton *>(QStringLiteral("save"))->click();
        QCOMPARE(firm.bytes(QStringLiteral("vorna/firma.vrd")),
                 printtest::crlf({QStringLiteral("7701234567/770101001"), QStringLiteral("ПАО Сбербанк г. Москва"),
                                  QStringLiteral("40702810900000000001"), QStringLiteral("БИК"), QStringLiteral("Кор счет"),
                                  QStringLiteral("г. Москва, ул. Ленина, д. 5 ")}));
        printtest::flushDeletes();
        QVERIFY(!window);
        // Read back, every line is where it was written.
        QCOMPARE(store::readFirmDetails(desk::app().paths).correspondentAccount(), QStringLiteral("Кор счет"));
    }

    void cancelWritesNothing()
    {
        Firm firm;
        firm.put(QStringLiteral("vorna/firma.vrd"), kDefaults);
        QPointer<Rekvizit> window = new Rekvizit;
        window->show();
        typeInto(window, 4, QStringLiteral("044525225"));
        window->findChild<QPushButton *>(QStringLiteral("cancel"))->click();
        printtest::flushDeletes();
        QVERIFY(!window);
        QCOMPARE(firm.bytes(QStringLiteral("vorna/firma.vrd")), printtest::crlf(kDefaults));
    }

    void looksRight()
    {
        Firm firm;
        firm.put(QStringLiteral("vorna/firma.vrd"),
                      {QStringLiteral("7701234567/770101001"), QStringLiteral("ПАО Сбербанк, г. Москва"),
                       QStringLiteral("40702810900000000001"), QStringLiteral("044525225"),
                       QStringLiteral("30101810400000000225"), QStringLiteral("117997, г. Москва, ул. Вавилова, д. 19")});
        Rekvizit window;
        window.show();
        printtest::saveScreenshot(&window, QStringLiteral("Rekvizit"));
        QCOMPARE_CUT(printtest::cutOffTexts(&window), QStringList());
    }
};

VORNA_TEST(TestFirmDetails)
VORNA_TEST(TestRekvizit)
#include "test_rekvizit.moc"
