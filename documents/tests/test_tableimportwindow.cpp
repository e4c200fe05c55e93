// F4 in the incoming invoice: a supplier's table read in with the keys of
// the window and of the mapping dialog; the lines, the new goods, the kept
// mapping, the repricing and the bad rows refused with nothing changed.
#include "docfixture.h"
#include "documents/tableimportwindow.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "printing/LForm.h"
#include "printing/Printor.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QTimer>

using namespace Qt::StringLiterals;
using documents::DocumentKind;
using platform::Answer;

namespace {

const platform::Expected kFileQuestion{.title = u"Из таблицы"_s, .text = u"Файл таблицы (.csv или .xlsx):"_s};

// The supplier chosen with the arrow keys, F4 in the goods list, the file
// named; `inDialog` then works the mapping dialog with its keys.
void importByKeys(doctest::Firm &f, platform::ScopedDialogs &dialogs, const QString &file,
                  const std::function<void(QDialog &)> &inDialog, const std::function<void()> &thenAsked = {},
                  const platform::Expected &fileQuestion = kFileQuestion)
{
    auto *party = f.control<QComboBox>("Combo1");
    party->setFocus();
    if (party->currentText() != u"Иванов, 4"_s)
        QTest::keyClick(party, Qt::Key_Down);
    QCOMPARE(party->currentText(), u"Иванов, 4"_s);
    dialogs->expectInput(fileQuestion, {true, file});
    if (thenAsked)
        thenAsked();
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != u"TableMapping"_s)
            return;
        seen = true;
        inDialog(*dialog);
    });
    QTest::keyClick(f.control<QListView>("List1"), Qt::Key_F4);
    QVERIFY(seen);
}

template <class T>
T *in(QDialog &dialog, const char *name)
{
    return dialog.findChild<T *>(QString::fromLatin1(name));
}

} // namespace

class TestTableImportWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deliveryBecomesLines()
    {
        doctest::Firm f;
        f.firm.put(u"Иванов.csv"_s, QByteArray("Наименование,Кол-во,Цена закупки,Цена 1\r\n"
                                               "Кофе,3,\"8,5\",12\r\n"
                                               "Печенье,2,5,7\r\n"
                                               "Соль,много,1,1\r\n"));
        f.open(DocumentKind::Incoming);
        QVERIFY(f.control<QLineEdit>("ImportHint")->text().startsWith(u"F4"_s));
        platform::ScopedDialogs dialogs;
        const auto badRows = [&] {
            dialogs->expectAsk({.title = u"Из таблицы"_s,
                                .text = u"Эти строки не прочитаны:\nстрока 4: в столбце «Количество» не число: «много»\n\n"
                                        u"Взять остальные строки (2)?"_s},
                               Answer::Yes);
        };
        importByKeys(f, dialogs, u"Иванов.csv"_s, [](QDialog &d) {
            // Guessed from the header row: name A, quantity B, purchase C, first price D.
            QCOMPARE(in<QComboBox>(d, "ColumnName")->currentText(), u"A: Наименование"_s);
            QCOMPARE(in<QComboBox>(d, "ColumnQuantity")->currentText(), u"B: Кол-во"_s);
            QCOMPARE(in<QComboBox>(d, "ColumnPurchase")->currentText(), u"C: Цена закупки"_s);
            QCOMPARE(in<QComboBox>(d, "ColumnPrice1")->currentText(), u"D: Цена 1"_s);
            QCOMPARE(in<QComboBox>(d, "ColumnMaker")->currentText(), u"-"_s);
            auto *group = in<QComboBox>(d, "NewGoodsGroup");
            group->setFocus();
            group->lineEdit()->selectAll();
            for (const QChar key : u"Сладости"_s) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
                QApplication::sendEvent(group->lineEdit(), &press);
            }
            QTest::keyClick(group, Qt::Key_Return);
        }, badRows);
        QVERIFY(dialogs->verifyDone());
        const QVector<documents::ListLine> chosen = f.window->list().chosenLines();
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(chosen[0].values.code, 3);
        QCOMPARE(chosen[0].values.quantity, 3.0);
        QCOMPARE(chosen[0].values.purchase, 8.5);
        QCOMPARE(chosen[0].values.price1, 12.0);
        QCOMPARE(chosen[0].values.price2, 13.0); // not in the table: the warehouse's
        QCOMPARE(chosen[1].values.code, 6);
        QCOMPARE(chosen[1].name, u"Печенье"_s);
        QCOMPARE(f.control<QLineEdit>("Text8")->text().trimmed(), u"35.50"_s);
        QVERIFY(f.window->changesPending());
        const store::GoodsTable goods = store::loadGoodsTable(f.firm.path(u"vorna/towar.vrd"_s));
        QCOMPARE(goods.rows.last().name, u"Печенье"_s);
        QCOMPARE(goods.rows.last().group, u"Сладости"_s);
        QCOMPARE(goods.rows.last().code, 6);
        // Kept for the supplier: the next import starts from it.
        QCOMPARE(f.lines(u"vorna/tablemap.txt"_s), QStringList{u"4\t1 0 -1 -1 1 2 3 -1 -1 -1\tauto\tСладости"_s});
        // Nothing is posted: the stock file is as it was.
        QCOMPARE(f.lines(doctest::kStock).size(), 4);
    }

    void badRowsTakeNone()
    {
        doctest::Firm f;
        f.firm.put(u"t.csv"_s, QByteArray("Наименование,Кол-во\r\nКофе,1\r\n,2\r\n"));
        f.open(DocumentKind::Incoming);
        const auto before = f.firm.snapshot();
        platform::ScopedDialogs dialogs;
        importByKeys(f, dialogs, u"t.csv"_s, [](QDialog &d) { QTest::keyClick(in<QComboBox>(d, "ImportMode"), Qt::Key_Return); },
                     [&] {
                         dialogs->expectAsk({.title = u"Из таблицы"_s, .text = u"строка 3: нет наименования"_s,
                                             .match = platform::TextMatch::Contains},
                                            Answer::No);
                     });
        QVERIFY(dialogs->verifyDone());
        QVERIFY(f.window->list().chosenLines().isEmpty());
        QVERIFY(f.firm.snapshot() == before);

        // Esc in the dialog leaves it, and nothing changes either.
        importByKeys(f, dialogs, u"t.csv"_s, [](QDialog &d) { QTest::keyClick(in<QComboBox>(d, "ImportMode"), Qt::Key_Escape); });
        QVERIFY(f.firm.snapshot() == before);
    }

    void priceListModes()
    {
        doctest::Firm f;
        f.firm.put(u"prices.csv"_s, QByteArray("Товар;Цена 1;Цена 2\r\nКофе;15;16\r\nЧай;30;31\r\n"));
        f.open(DocumentKind::Incoming);
        platform::ScopedDialogs dialogs;
        // A supplier's price list: lines of the goods it names with its sale prices, no quantity yet.
        importByKeys(f, dialogs, u"prices.csv"_s, [](QDialog &d) {
            QTest::keyClick(in<QComboBox>(d, "ImportMode"), Qt::Key_Down);
            QTest::keyClick(in<QComboBox>(d, "ImportMode"), Qt::Key_Return);
        });
        const QVector<documents::ListLine> chosen = f.window->list().chosenLines();
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(chosen[0].values.price1, 15.0);
        QCOMPARE(chosen[0].values.price2, 16.0);
        QCOMPARE(chosen[0].values.quantity, 0.0);
        QCOMPARE(chosen[1].values.code, 5);
        QCOMPARE(chosen[1].values.price1, 30.0);

        // Repricing: every lot of "Кофе" takes the new prices; the third price stays.
        importByKeys(f, dialogs, u"prices.csv"_s, [](QDialog &d) {
            auto *mode = in<QComboBox>(d, "ImportMode");
            QTest::keyClick(mode, Qt::Key_Down);
            QTest::keyClick(mode, Qt::Key_Down);
            QTest::keyClick(mode, Qt::Key_Return);
        }, [&] { dialogs->expectAsk({.text = u"Переоценено партий товара: 2"_s}, Answer::Ok); });
        QVERIFY(dialogs->verifyDone());
        QCOMPARE(f.lines(doctest::kStock), (QStringList{u" 4, 1,12-01-2026, 1, 3, 8, 15, 16, 12, 5, 5,0, 0, 0, 20"_s,
                                                        u" 4, 2,12-02-2026, 1, 2, 20, 25, 26, 27, 4, 4,0, 0, 0, 20"_s,
                                                        u" 4, 3,12-03-2026, 1, 3, 9, 15, 16, 14, 2, 2,0, 0, 0, 20"_s,
                                                        u" 4, 4,12-03-2026, 1, 4, 3, 4, 4, 4, 1, 1,0, 0, 0, 20"_s}));
    }

    // In a Ukrainian session the import speaks Ukrainian: the file question,
    // the mapping dialog's figures and the list of rows that cannot be read.
    void badRowsInUkrainian()
    {
        doctest::Firm f;
        desk::app().session.languageIndex = 1;
        f.firm.put(u"t.csv"_s, QByteArray("Наименование,Кол-во,Цена 1\r\nКофе,1,5\r\nСоль,много,1\r\nЧай,2,-3\r\n,4,1\r\n"));
        f.open(DocumentKind::Incoming);
        const auto before = f.firm.snapshot();
        platform::ScopedDialogs dialogs;
        QString quantityLabel;
        importByKeys(
            f, dialogs, u"t.csv"_s,
            [&](QDialog &d) {
                auto *quantity = in<QComboBox>(d, "ColumnQuantity");
                if (auto *label = qobject_cast<QLabel *>(d.findChild<QFormLayout *>()->labelForField(quantity)))
                    quantityLabel = label->text();
                QTest::keyClick(in<QComboBox>(d, "ImportMode"), Qt::Key_Return);
            },
            [&] {
                dialogs->expectAsk({.title = u"З таблицi"_s,
                                    .text = u"Цi рядки не прочитано:\n"
                                            u"рядок 3: у стовпцi «Кiлькiсть» не число: «много»\n"
                                            u"рядок 4: у стовпцi «Цiна 1» число менше нуля: -3\n"
                                            u"рядок 5: немає найменування\n\n"
                                            u"Взяти решту рядкiв (1)?"_s},
                                   Answer::No);
            },
            {.title = u"З таблицi"_s, .text = u"Файл таблицi (.csv або .xlsx):"_s});
        QVERIFY(dialogs->verifyDone());
        QCOMPARE(quantityLabel, u"Кiлькiсть"_s);
        QVERIFY(f.window->list().chosenLines().isEmpty());
        QVERIFY(f.firm.snapshot() == before);
    }
};

VORNA_TEST(TestTableImportWindow)
#include "test_tableimportwindow.moc"
