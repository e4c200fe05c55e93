#include "platform/testing.h"
#include "store/clients.h"
#include "store/codec.h"
#include "store/namedlist.h"
#include "store/testing/firm.h"

using namespace store;
using namespace Qt::StringLiterals;
using store::testing::crlf;
using store::testing::Firm;

namespace {

const QString kKlient = QStringLiteral("vorna/klient.vrd");
const QString kOplata = QStringLiteral("vorna/oplata.vrd");
const QString kFirmkl = QStringLiteral("vorna/firmkl.vrd");

// A ClientDetails record with a recognisable line 2.
QStringList details(const QString &code, const QString &mark)
{
    QStringList r{code, mark};
    for (int i = 3; i <= kClientDetailsLines; ++i)
        r << mark + QString::number(i);
    return r;
}

QStringList emptyDetails(const QString &codeLine)
{
    QStringList r{codeLine};
    for (int i = 2; i <= kClientDetailsLines; ++i)
        r << QString();
    return r;
}

} // namespace

class TestNamedLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void entryCode_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("code");
        QTest::newRow("number item") << u"Рога и копыта, 12"_s << u"Рога и копыта"_s << qint64(12);
        QTest::newRow("copied form") << u"Рога и копыта,12"_s << u"Рога и копыта"_s << qint64(12);
        QTest::newRow("trailing blank") << u"ООО Лес, 5 "_s << u"ООО Лес"_s << qint64(5);
        QTest::newRow("no comma: still to be created") << u"Новый клиент"_s << u"Новый клиент"_s << qint64(0);
        QTest::newRow("the first comma counts") << u"А,7,9"_s << u"А"_s << qint64(7);
        QTest::newRow("warehouse client") << u"sklad.2, 4"_s << u"sklad.2"_s << qint64(4);
        QTest::newRow("damaged code") << u"Х, 1e300"_s << u"Х"_s << qint64(0);
        QTest::newRow("text code") << u"Х,abc"_s << u"Х"_s << qint64(0);
    }
    void entryCode()
    {
        QFETCH(QString, entry);
        QFETCH(QString, name);
        QFETCH(qint64, code);
        QCOMPARE(store::entryCode(entry), code);
        QCOMPARE(entryName(entry), name);
    }

    void nextCode_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<qint64>("next");
        QTest::newRow("empty file") << QStringList() << qint64(1);
        QTest::newRow("largest plus one") << QStringList{u"А, 3"_s, u"Б,9"_s, u"В, 4"_s} << qint64(10);
        QTest::newRow("blank lines ignored") << QStringList{u"А, 3"_s, QString(), u"  "_s} << qint64(4);
    }
    void nextCode()
    {
        QFETCH(QStringList, lines);
        QFETCH(qint64, next);
        Firm firm;
        firm.put(kOplata, lines);
        QCOMPARE(store::nextCode(readNamedList(firm.path(kOplata))), next);
    }

    void malformedLines_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("line"); // 0: well formed
        QTest::newRow("both code forms") << QByteArray("A, 1\r\nB,2\r\n") << qint64(0);
        QTest::newRow("no comma") << QByteArray("A, 1\r\nB\r\nC,3\r\n") << qint64(2);
        QTest::newRow("no number") << QByteArray("A, 1\r\nB,2\r\nC,x\r\n") << qint64(3);
        QTest::newRow("two commas") << QByteArray("A, 1, 2\r\n") << qint64(1);
    }
    void malformedLines()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, line);
        Firm firm;
        firm.put(QStringLiteral("vorna/oplata.vrd"), content);
        std::optional<Malformed> malformed;
        const auto entries = readNamedList(firm.path(QStringLiteral("vorna/oplata.vrd")), &malformed);
        QCOMPARE(entries.size(), content.count('\n'));
        QCOMPARE(malformed ? malformed->line : 0, line);
    }

    void appendWritesANumberItem()
    {
        Firm firm;
        const NamedEntry e = appendNamedEntry(firm.path(kOplata), mapTypedText(u"Нал, \"касса\""), 1);
        QCOMPARE(e.line, u"Нал. 'касса', 1"_s);
        QCOMPARE(e.code, qint64(1));
        appendNamedEntry(firm.path(kOplata), u"Банк"_s, 2);
        QCOMPARE(firm.bytes(kOplata), QByteArray("\xcd\xe0\xeb. '\xea\xe0\xf1\xf1\xe0', 1\r\n\xc1\xe0\xed\xea, 2\r\n"));
        const QVector<NamedEntry> entries = readNamedList(firm.path(kOplata));
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[1].name, u"Банк"_s);
        QCOMPARE(entries[1].line, u"Банк, 2"_s);
    }

    // Copied lines keep their code as read, without the blank of a number
    // item; the changed or removed line is the only other difference.
    void rewrites_data()
    {
        QTest::addColumn<int>("op"); // 0 remove, 1 rename
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QStringList>("after");
        const QString typed = u"Безнал, перечисление"_s;
        QTest::newRow("remove 2") << 0 << qint64(2) << QString()
                                  << QStringList{u"Нал,1"_s, u"Бартер,3"_s, u"Прочее,x"_s};
        QTest::newRow("remove absent") << 0 << qint64(7) << QString()
                                       << QStringList{u"Нал,1"_s, u"Банк,2"_s, u"Бартер,3"_s, u"Прочее,x"_s};
        QTest::newRow("rename 3 maps the comma") << 1 << qint64(3) << typed
                                                 << QStringList{u"Нал,1"_s, u"Банк,2"_s, u"Безнал. перечисление,3"_s,
                                                                u"Прочее,x"_s};
    }
    void rewrites()
    {
        QFETCH(int, op);
        QFETCH(qint64, code);
        QFETCH(QString, typedName);
        QFETCH(QStringList, after);
        Firm firm;
        firm.put(kOplata, QStringList{u"Нал, 1"_s, u"Банк,2"_s, u"Бартер, 3 "_s, u"Прочее, x"_s});
        const QString temporary = firm.path(QStringLiteral("vorna/oplata"));
        if (op == 0)
            removeNamedEntry(firm.path(kOplata), temporary, code);
        else
            renameNamedEntry(firm.path(kOplata), temporary, code, mapTypedText(typedName));
        QCOMPARE(firm.bytes(kOplata), crlf(after));
        QCOMPARE(firm.files(), QStringList{kOplata});
    }
};

class TestClientFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The first client of an empty directory: code 1, and an 18-line record.
    void firstClient()
    {
        Firm firm;
        const qint64 code = store::nextCode(readNamedList(firm.path(kKlient)));
        QCOMPARE(code, qint64(1));
        appendNamedEntry(firm.path(kKlient), mapTypedText(u"ИП Петров; опт"), code);
        const QStringList card{u"7701234567/770101001"_s, u"Банк \"Альфа\""_s, u"40702810000000000001"_s,
                               u"044525593"_s, u"30101810200000000593"_s};
        appendClientDetails(firm.path(kFirmkl), cardClientDetails(code, card, u"Москва, ул. Мира, 1"_s));
        QCOMPARE(firm.bytes(kKlient), crlf({u"ИП Петров: опт, 1"_s}));
        const QStringList expected = QStringList{u" 1"_s, u" "_s} + card + QStringList(10, u" "_s)
            + QStringList{u"Москва, ул. Мира, 1"_s};
        QCOMPARE(expected.size(), kClientDetailsLines);
        QCOMPARE(firm.bytes(kFirmkl), crlf(expected));
        const auto found = findClientDetails(firm.path(kFirmkl), 1);
        QVERIFY(found.has_value());
        QCOMPARE(*found, expected);
    }

    void findDetails_data()
    {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("mark"); // empty: not found
        QTest::newRow("first") << qint64(4) << u"Д"_s;
        QTest::newRow("read as a number") << qint64(12) << u"М"_s;
        QTest::newRow("absent") << qint64(5) << QString();
    }
    void findDetails()
    {
        QFETCH(qint64, code);
        QFETCH(QString, mark);
        Firm firm;
        firm.put(kFirmkl, details(u" 4"_s, u"Д"_s) + details(u"12 "_s, u"М"_s) + details(u" 4"_s, u"Дубль"_s));
        const auto found = findClientDetails(firm.path(kFirmkl), code);
        QCOMPARE(found.has_value(), !mark.isEmpty());
        if (found)
            QCOMPARE(found->at(1), mark);
        QCOMPARE(readClientDetails(firm.path(kFirmkl)).size(), 3);
    }

    // Blank lines between or after records are no records.
    void blankLinesAroundDetails()
    {
        Firm firm;
        firm.put(kFirmkl, crlf(details(u" 4"_s, u"Д"_s)) + "\r\n  \r\n" + crlf(details(u" 12"_s, u"М"_s)) + "\r\n");
        firm.put(kKlient, QStringList{u"Д, 4"_s, u"М, 12"_s, u"Н, 13"_s});
        QCOMPARE(readClientDetails(firm.path(kFirmkl)).size(), 2);
        QCOMPARE(findClientDetails(firm.path(kFirmkl), 12)->at(1), u"М"_s);
        // The record appended after a blank last line is found again, so
        // the next start adds nothing.
        QCOMPARE(addMissingClientDetails(firm.paths), QVector<qint64>{13});
        QVERIFY(addMissingClientDetails(firm.paths).isEmpty());
        QCOMPARE(readClientDetails(firm.path(kFirmkl)).size(), 3);
        replaceClientDetails(firm.path(kFirmkl), firm.path(QStringLiteral("1")), details(u" 13"_s, u"Н"_s));
        QCOMPARE(firm.bytes(kFirmkl),
                 crlf(details(u" 4"_s, u"Д"_s) + details(u" 12"_s, u"М"_s) + details(u" 13"_s, u"Н"_s)));
    }

    void malformedDetails()
    {
        Firm firm;
        QByteArray content = " 1 \r\n";
        for (int i = 1; i < 18; ++i)
            content += "\r\n";
        content += "Иванов\r\n"; // line 19: a record that begins with no code
        firm.put(QStringLiteral("vorna/firmkl.vrd"), content);
        std::optional<Malformed> malformed;
        readClientDetails(firm.path(QStringLiteral("vorna/firmkl.vrd")), &malformed);
        QVERIFY(malformed);
        QCOMPARE(malformed->line, qint64(19));
    }

    // A code read from a damaged line would get a record of its own.
    void damagedDirectoryAddsNoDetails()
    {
        Firm firm;
        firm.put(kKlient, "Ivanov, 1\r\nPetrov\r\nSidorov, 3\r\n");
        try {
            addMissingClientDetails(firm.paths);
            QFAIL("a damaged directory was taken");
        } catch (const MalformedFile &damage) {
            QCOMPARE(damage.where().line, qint64(2));
        }
        QVERIFY(!QFile::exists(firm.path(kFirmkl)) || firm.bytes(kFirmkl).isEmpty());
    }

    void replaceDetails()
    {
        Firm firm;
        firm.put(kFirmkl, details(u" 4"_s, u"Д"_s) + details(u" 12"_s, u"М"_s) + details(u" 7"_s, u"С"_s));
        const QStringList changed = details(u" 12"_s, u"Новый, с запятой"_s);
        replaceClientDetails(firm.path(kFirmkl), firm.path(QStringLiteral("1")), changed);
        QCOMPARE(firm.bytes(kFirmkl), crlf(details(u" 4"_s, u"Д"_s) + changed + details(u" 7"_s, u"С"_s)));
        QCOMPARE(firm.files(), QStringList{kFirmkl});
    }

    // Start-up: every client without details gets a record, in rising code
    // order: " <code> " and 17 empty lines; what is there stays untouched.
    void addMissingDetails_data()
    {
        QTest::addColumn<QStringList>("clients");
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<QList<qint64>>("added");
        const QByteArray record9 = crlf(details(u" 9"_s, u"Девять"_s));
        const QStringList clients{u"Пятый, 5"_s, u"Второй,2"_s, u"Девятый, 9"_s, u"Пятый снова, 5"_s};
        QTest::newRow("two missing, in rising order") << clients << record9 << QList<qint64>{2, 5};
        QTest::newRow("no details file") << clients << QByteArray() << QList<qint64>{2, 5, 9};
        QTest::newRow("details for a client no longer listed")
            << QStringList{u"Девятый, 9"_s} << crlf(details(u" 3"_s, u"Три"_s)) + record9 << QList<qint64>();
        QTest::newRow("no clients") << QStringList() << QByteArray() << QList<qint64>();
    }
    void addMissingDetails()
    {
        QFETCH(QStringList, clients);
        QFETCH(QByteArray, existing);
        QFETCH(QList<qint64>, added);
        Firm firm;
        if (!clients.isEmpty())
            firm.put(kKlient, clients);
        if (!existing.isEmpty())
            firm.put(kFirmkl, existing);
        QCOMPARE(addMissingClientDetails(firm.paths), QVector<qint64>(added));
        QByteArray expected = existing;
        for (qint64 code : added)
            expected += crlf(emptyDetails(u' ' + QString::number(code) + u' '));
        QCOMPARE(firm.bytes(kFirmkl), expected);
        // Both files exist afterwards, and a second run adds nothing.
        QVERIFY(firm.exists(kKlient));
        QVERIFY(addMissingClientDetails(firm.paths).isEmpty());
        QCOMPARE(firm.bytes(kFirmkl), expected);
    }
};

VORNA_TEST(TestNamedLists)
VORNA_TEST(TestClientFiles)
#include "test_lists.moc"
