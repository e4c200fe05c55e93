#include "documents/tableimport.h"
#include "platform/testing.h"
#include "store/testing/firm.h"

using namespace documents;
using sheets::BadRow;
using sheets::Field;
using sheets::RowProblem;
using sheets::TableRefusal;
using sheets::Unreadable;

Q_DECLARE_METATYPE(sheets::BadRow)
Q_DECLARE_METATYPE(sheets::TableRefusal)

namespace {

sheets::CandidateLine row(int number, const QString &name, const QString &maker, double quantity)
{
    sheets::CandidateLine c;
    c.row = number;
    c.name = name;
    c.maker = maker;
    c.quantity = quantity;
    return c;
}

} // namespace

class TestTableImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Name and maker first; a name alone is the goods of that name, as the card takes it; the rest are new,
    // and a new goods named on two rows is one goods.
    void goodsOfEachRow()
    {
        store::testing::Firm firm;
        firm.goods({store::testing::goodsRecord(4, QStringLiteral("Мыло"), QStringLiteral("Хозторг")),
                    store::testing::goodsRecord(5, QStringLiteral("Мыло"), QStringLiteral("Дуру")),
                    store::testing::goodsRecord(6, QStringLiteral("Соль"))});
        store::GoodsTable goods = store::loadGoodsTable(firm.paths.catalogue());
        sheets::Candidates candidates;
        candidates.lines = {row(2, QStringLiteral("Мыло"), QStringLiteral("дуру"), 1),
                            row(3, QStringLiteral("Мыло"), QStringLiteral("Невский"), 2),
                            row(4, QStringLiteral("Чай, зелёный"), QString(), 3),
                            row(6, QStringLiteral("Чай, зелёный"), QString(), 4)};
        candidates.bad = {{5, sheets::RowProblem::NoName}};
        ImportPlan plan = planImport(DocumentKind::Incoming, candidates, goods, QStringLiteral("Чай"), {});
        QCOMPARE(plan.lines.size(), 4);
        QCOMPARE(goods.rows[plan.lines[0].goodsRow].code, 5);
        QCOMPARE(goods.rows[plan.lines[1].goodsRow].code, 4);
        QCOMPARE(plan.newGoodsCount(), 2);
        QCOMPARE(badRowTexts(plan.bad, 0), QStringList{"строка 5: нет наименования"});

        addNewGoods(firm.paths, goods, plan);
        QCOMPARE(plan.lines[2].goodsRow, plan.lines[3].goodsRow);
        const store::GoodsRecord &tea = goods.rows[plan.lines[2].goodsRow];
        QCOMPARE(tea.code, 7);
        QCOMPARE(tea.name, QStringLiteral("Чай. зелёный"));
        QCOMPARE(tea.group, QStringLiteral("Чай"));
        const store::GoodsTable reread = store::loadGoodsTable(firm.paths.catalogue());
        QCOMPARE(reread.rows.size(), 4);
        QCOMPARE(reread.maxCode, 7);

        // An outgoing invoice brings no goods in and takes no more than the stock: every row is named.
        candidates.lines.append(row(7, QStringLiteral("Перец"), QString(), 1));
        const ImportPlan outgoing = planImport(DocumentKind::Outgoing, candidates, goods, QString(), {});
        QVERIFY(outgoing.lines.isEmpty());
        QCOMPARE(badRowTexts(outgoing.bad, 0),
                 (QStringList{"строка 2: товара «Мыло» на складе 0, а нужно 1", "строка 3: товара «Мыло» на складе 0, а нужно 2",
                              "строка 4: товара «Чай. зелёный» на складе 0, а нужно 3", "строка 5: нет наименования",
                              "строка 6: товара «Чай. зелёный» на складе 0, а нужно 4", "строка 7: товара «Перец» нет в каталоге"}));
    }

    // Each reason a row is refused for, in each language of the session;
    // the Russian as the operator has always read it.
    void badRowsInTheSessionsLanguage_data()
    {
        QTest::addColumn<BadRow>("bad");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        const BadRow noName{7, RowProblem::NoName};
        const BadRow notANumber{4, RowProblem::NotANumber, Field::Quantity, QStringLiteral("много")};
        const BadRow negative{6, RowProblem::Negative, Field::Price1, QStringLiteral("-1")};
        const BadRow negativeVat{9, RowProblem::Negative, Field::Vat, QStringLiteral("-20")};
        const BadRow noQuantity{8, RowProblem::NoQuantity};
        const BadRow unknown{3, RowProblem::NotInCatalogue, Field::Name, QStringLiteral("Перец")};
        const BadRow short_{2, RowProblem::ShortInStock, Field::Quantity, QStringLiteral("Мыло"), 1.5, 3};
        QTest::newRow("no name ru") << noName << 0 << QStringLiteral("строка 7: нет наименования");
        QTest::newRow("no name uk") << noName << 1 << QStringLiteral("рядок 7: немає найменування");
        QTest::newRow("no name be") << noName << 2 << QStringLiteral("радок 7: няма найменння");
        QTest::newRow("not a number ru") << notANumber << 0 << QStringLiteral("строка 4: в столбце «Количество» не число: «много»");
        QTest::newRow("not a number uk") << notANumber << 1 << QStringLiteral("рядок 4: у стовпцi «Кiлькiсть» не число: «много»");
        QTest::newRow("not a number be") << notANumber << 2 << QStringLiteral("радок 4: у слупку «Колькасць» не лiк: «много»");
        QTest::newRow("negative ru") << negative << 0 << QStringLiteral("строка 6: в столбце «Цена 1» число меньше нуля: -1");
        QTest::newRow("negative uk") << negative << 1 << QStringLiteral("рядок 6: у стовпцi «Цiна 1» число менше нуля: -1");
        QTest::newRow("negative be") << negative << 2 << QStringLiteral("радок 6: у слупку «Цана 1» лiк меншы за нуль: -1");
        QTest::newRow("negative VAT uk") << negativeVat << 1 << QStringLiteral("рядок 9: у стовпцi «ПДВ, %» число менше нуля: -20");
        QTest::newRow("no quantity ru") << noQuantity << 0 << QStringLiteral("строка 8: нет количества");
        QTest::newRow("no quantity uk") << noQuantity << 1 << QStringLiteral("рядок 8: немає кiлькостi");
        QTest::newRow("no quantity be") << noQuantity << 2 << QStringLiteral("радок 8: няма колькасцi");
        QTest::newRow("not in the catalogue ru") << unknown << 0 << QStringLiteral("строка 3: товара «Перец» нет в каталоге");
        QTest::newRow("not in the catalogue uk") << unknown << 1 << QStringLiteral("рядок 3: товару «Перец» немає в каталозi");
        QTest::newRow("not in the catalogue be") << unknown << 2 << QStringLiteral("радок 3: тавару «Перец» няма ў каталогу");
        QTest::newRow("short ru") << short_ << 0 << QStringLiteral("строка 2: товара «Мыло» на складе 1.5, а нужно 3");
        QTest::newRow("short uk") << short_ << 1 << QStringLiteral("рядок 2: товару «Мыло» на складi 1.5, а потрiбно 3");
        QTest::newRow("short be") << short_ << 2 << QStringLiteral("радок 2: тавару «Мыло» на складзе 1.5, а трэба 3");
    }
    void badRowsInTheSessionsLanguage()
    {
        QFETCH(BadRow, bad);
        QFETCH(int, language);
        QFETCH(QString, text);
        QCOMPARE(badRowText(bad, language), text);
    }

    // Why a file is no table, in each language; the Russian as before.
    void unreadableInTheSessionsLanguage_data()
    {
        QTest::addColumn<TableRefusal>("refusal");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        const TableRefusal missing{Unreadable::NotOpened, QStringLiteral("/firm/t.csv"), 0, QStringLiteral("No such file or directory")};
        const TableRefusal large{Unreadable::TooLarge, QStringLiteral("/firm/t.csv")};
        const TableRefusal quote{Unreadable::QuoteNotClosed, {}, 5};
        const TableRefusal notZip{Unreadable::NotZip};
        const TableRefusal cut{Unreadable::DamagedSheet, {}, 12, QStringLiteral("Premature end of document.")};
        const TableRefusal noString{Unreadable::NoSharedString, {}, 4};
        QTest::newRow("not opened ru") << missing << 0 << QStringLiteral("файл /firm/t.csv не открывается: No such file or directory");
        QTest::newRow("not opened uk") << missing << 1 << QStringLiteral("файл /firm/t.csv не вiдкривається: No such file or directory");
        QTest::newRow("not opened be") << missing << 2 << QStringLiteral("файл /firm/t.csv не адкрываецца: No such file or directory");
        QTest::newRow("too large ru") << large << 0 << QStringLiteral("файл /firm/t.csv больше 64 МБ");
        QTest::newRow("too large bytes uk") << TableRefusal{Unreadable::TooLarge} << 1 << QStringLiteral("файл бiльший за 64 МБ");
        QTest::newRow("quote ru") << quote << 0 << QStringLiteral("строка 5: кавычка не закрыта до конца файла");
        QTest::newRow("quote uk") << quote << 1 << QStringLiteral("рядок 5: лапки не закрито до кiнця файлу");
        QTest::newRow("not a zip ru") << notZip << 0 << QStringLiteral("это не книга XLSX (не архив zip)");
        QTest::newRow("not a zip be") << notZip << 2 << QStringLiteral("гэта не кнiга XLSX (не архiў zip)");
        QTest::newRow("cut sheet ru") << cut << 0 << QStringLiteral("строка 12 листа: лист повреждён: Premature end of document.");
        QTest::newRow("cut sheet uk") << cut << 1 << QStringLiteral("рядок 12 аркуша: аркуш пошкоджено: Premature end of document.");
        QTest::newRow("no shared string be") << noString << 2 << QStringLiteral("радок 4 аркуша: спасылка на агульны радок, якога няма");
    }
    void unreadableInTheSessionsLanguage()
    {
        QFETCH(TableRefusal, refusal);
        QFETCH(int, language);
        QFETCH(QString, text);
        QCOMPARE(unreadableText(refusal, language), text);
    }
};

VORNA_TEST(TestTableImport)
#include "test_tableimport.moc"
