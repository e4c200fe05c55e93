// What fuzzing the readers found, kept as tests: damaged or small files that
// a rewrite used to get wrong.
#include "platform/testing.h"
#include "store/clients.h"
#include "store/codec.h"
#include "store/files.h"
#include "store/goods.h"
#include "store/namedlist.h"
#include "store/sorting.h"
#include "store/testing/firm.h"

#include <QFile>
#include <memory>

using namespace store;
using store::testing::crlf;
using store::testing::readBytes;
using store::testing::writeBytes;

class TestFuzzFindings : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<store::testing::Firm> m_firm;
    Paths m_paths;

private Q_SLOTS:
    void init()
    {
        m_firm = std::make_unique<store::testing::Firm>();
        m_paths = m_firm->paths;
    }

    // A catalogue small enough to stay in the rewrite's buffer until the
    // commit was taken for an empty result: the old file stayed and the
    // protocol got a write error.
    void smallCatalogueRewriteIsWritten_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("delete a goods") << "delete";
        QTest::newRow("sort") << "sort";
    }
    void smallCatalogueRewriteIsWritten()
    {
        QFETCH(QString, operation);
        GoodsRecord tea;
        tea.name = QStringLiteral("Чай");
        tea.code = 2;
        GoodsRecord bread;
        bread.name = QStringLiteral("Батон");
        bread.code = 1;
        bread.group = QStringLiteral("Хлеб");
        writeBytes(m_paths.inData(u"towar.vrd"), crlf(goodsLines(tea) + goodsLines(bread)));

        const bool written = operation == u"delete" ? deleteGoods(m_paths, 2, QStringLiteral("ltowoutF8"))
                                                    : sortCatalogue(m_paths);
        QVERIFY(written);
        const QStringList expected = operation == u"delete" ? goodsLines(bread) : goodsLines(tea) + goodsLines(bread);
        QCOMPARE(readBytes(m_paths.inData(u"towar.vrd")), crlf(expected));
        QVERIFY(!QFile::exists(m_paths.inWork(u"protokol.txt")));
        QVERIFY(!QFile::exists(m_paths.inWork(u"1")));
    }

    void emptyRewriteIsEmpty()
    {
        Rewrite rewrite(m_paths.inData(u"towar.vrd"), m_paths.inWork(u"1"));
        QVERIFY(rewrite.isEmpty());
        rewrite.writeLine(u"");
        QVERIFY(!rewrite.isEmpty());
    }

    // Lines appended to a file whose last line has no line end were glued
    // to it: both the old last record and the first new one were lost.
    void appendStartsOnItsOwnLine_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("missing file") << QByteArray() << QByteArray("c\r\n");
        QTest::newRow("ends in CR LF") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\nc\r\n");
        QTest::newRow("no final line end") << QByteArray("a\r\nb") << QByteArray("a\r\nb\r\nc\r\n");
        QTest::newRow("ends in LF") << QByteArray("a\n") << QByteArray("a\nc\r\n");
        QTest::newRow("ends in CR") << QByteArray("a\r") << QByteArray("a\rc\r\n");
    }
    void appendStartsOnItsOwnLine()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        const QString path = m_paths.inData(u"firmkl.vrd");
        if (!before.isEmpty())
            writeBytes(path, before);
        appendLines(path, {QStringLiteral("c")});
        QCOMPARE(readBytes(path), after);
    }

    // A code of 16 digits cannot be written back as a number item: the
    // start-up added a details record that it never found again, so the
    // file grew by 18 lines at every start. Such a code reads as no code.
    void detailsForLongCodesAreAddedOnce()
    {
        writeBytes(m_paths.inData(u"klient.vrd"), crlf({QStringLiteral("Иванов, 1497619667851471"), QStringLiteral("Петров, 2")}));
        addMissingClientDetails(m_paths);
        const QByteArray once = readBytes(m_paths.inData(u"firmkl.vrd"));
        QCOMPARE(readClientDetails(m_paths.inData(u"firmkl.vrd")).size(), 2);
        QVERIFY(addMissingClientDetails(m_paths).isEmpty());
        QCOMPARE(readBytes(m_paths.inData(u"firmkl.vrd")), once);
    }

    // A rewrite of the client directory copies codes without their blank; it
    // used to strip other white space too (a vertical tab, a no-break space),
    // so a damaged code that read as 0 came back as a real one.
    void copiedLinesKeepTheirCode_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("copied");
        QTest::newRow("number item") << "Иванов, 12" << "Иванов,12";
        QTest::newRow("tab around") << "Иванов,\t12\t" << "Иванов,12";
        QTest::newRow("vertical tab") << QStringLiteral("Иванов,\v9") << QStringLiteral("Иванов,\v9");
        QTest::newRow("no-break space") << QStringLiteral("Иванов,\u00A09") << QStringLiteral("Иванов,\u00A09");
        QTest::newRow("no comma") << "Иванов" << "Иванов";
    }
    void copiedLinesKeepTheirCode()
    {
        QFETCH(QString, line);
        QFETCH(QString, copied);
        const QString path = m_paths.inData(u"klient.vrd");
        writeBytes(path, crlf({line, QStringLiteral("Петров, 3")}));
        const qint64 code = readNamedList(path).first().code;
        removeNamedEntry(path, m_paths.inData(u"klient"), 3);
        QCOMPARE(readBytes(path), crlf({copied}));
        QCOMPARE(readNamedList(path).first().code, code);
    }
};

VORNA_TEST(TestFuzzFindings)
#include "test_fuzzfindings.moc"
