#include "platform/testing.h"
#include "store/error.h"
#include "store/files.h"
#include "store/testing/firm.h"

using namespace store;
using namespace Qt::StringLiterals;
using store::testing::crlf;
using store::testing::Firm;

class TestFileOperations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deleteIfExists()
    {
        Firm firm;
        store::deleteIfExists(firm.path(QStringLiteral("vorna/wwod.vrd"))); // no file: no error
        firm.put(QStringLiteral("vorna/wwod.vrd"), QByteArray("x\r\n"));
        store::deleteIfExists(firm.path(QStringLiteral("vorna/wwod.vrd")));
        QVERIFY(firm.files().isEmpty());
    }

    // Missing and empty read alike: probing creates the file empty.
    void probeLength_data()
    {
        QTest::addColumn<QByteArray>("content"); // Firm::kNoFile: no file
        QTest::addColumn<qint64>("length");
        QTest::newRow("missing") << QByteArray(Firm::kNoFile) << qint64(0);
        QTest::newRow("empty") << QByteArray() << qint64(0);
        QTest::newRow("one line") << QByteArray(" 27.5\r\n") << qint64(7);
    }
    void probeLength()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, length);
        Firm firm;
        firm.putUnlessNoFile(QStringLiteral("vorna/kurs.vrd"), content);
        QCOMPARE(store::probeLength(firm.path(QStringLiteral("vorna/kurs.vrd"))), length);
        QCOMPARE(firm.bytes(QStringLiteral("vorna/kurs.vrd")), content == Firm::kNoFile ? QByteArray() : content);
        QVERIFY(firm.exists(QStringLiteral("vorna/kurs.vrd")));
    }

    void appendCreatesAndAdds()
    {
        Firm firm;
        const QString path = firm.path(QStringLiteral("vorna/naklout.vrd"));
        appendLines(path, {u"Один"_s, QString()});
        appendLine(path, u"два, три");
        QCOMPARE(firm.bytes(QStringLiteral("vorna/naklout.vrd")), QByteArray("\xce\xe4\xe8\xed\r\n\r\n\xe4\xe2\xe0, \xf2\xf0\xe8\r\n"));
    }

    // Without commit() the target stays as it was and the temporary goes.
    void abandonedRewriteChangesNothing()
    {
        Firm firm;
        const QByteArray before = crlf({u"старое"_s});
        firm.put(QStringLiteral("vorna/towar.vrd"), before);
        {
            Rewrite rewrite(firm.path(QStringLiteral("vorna/towar.vrd")), firm.path(QStringLiteral("1")));
            rewrite.writeLine(u"новое");
            QVERIFY(!rewrite.isEmpty());
        }
        QCOMPARE(firm.bytes(QStringLiteral("vorna/towar.vrd")), before);
        QCOMPARE(firm.files(), QStringList{u"vorna/towar.vrd"_s});
    }

    void committedRewriteReplaces_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("lines") << QStringList{u"новое"_s, u" 1, 2"_s};
        QTest::newRow("no lines: an empty file") << QStringList();
    }
    void committedRewriteReplaces()
    {
        QFETCH(QStringList, lines);
        Firm firm;
        firm.put(QStringLiteral("vorna/naklout.vrd"), crlf({u"старое"_s}));
        Rewrite rewrite(firm.path(QStringLiteral("vorna/naklout.vrd")), firm.path(QStringLiteral("vorna/naklout")));
        for (const QString &line : lines)
            rewrite.writeLine(line);
        QCOMPARE(rewrite.isEmpty(), lines.isEmpty());
        rewrite.commit();
        QCOMPARE(firm.bytes(QStringLiteral("vorna/naklout.vrd")), crlf(lines));
        QCOMPARE(firm.files(), QStringList{u"vorna/naklout.vrd"_s});
    }

    // The "~" copies of the start-up: lines already in the "~" file come back
    // in front of the copied ones, and the "~" file is gone afterwards. A
    // last kept line without its line end still ends before the copied ones.
    void keepExistingTemporary_data()
    {
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("kept line ended") << crlf({u"lot 1"_s});
        QTest::newRow("kept line unended") << QByteArray("lot 1");
        QTest::newRow("kept line ended by LF") << QByteArray("lot 1\n");
    }
    void keepExistingTemporary()
    {
        QFETCH(QByteArray, kept);
        Firm firm;
        firm.put(QStringLiteral("vorna/vorna/sklad.1"), crlf({u"lot 2"_s}));
        firm.put(QStringLiteral("vorna/~sklad.1"), kept);
        Rewrite rewrite(firm.path(QStringLiteral("vorna/vorna/sklad.1")), firm.path(QStringLiteral("vorna/~sklad.1")),
                        Rewrite::Temp::KeepExisting);
        QVERIFY(!rewrite.isEmpty());
        rewrite.writeLine(u"lot 2");
        rewrite.commit();
        QCOMPARE(readAllLines(firm.path(QStringLiteral("vorna/vorna/sklad.1"))), (QStringList{u"lot 1"_s, u"lot 2"_s}));
        QVERIFY(firm.bytes(QStringLiteral("vorna/vorna/sklad.1")).endsWith(crlf({u"lot 2"_s})));
        QCOMPARE(firm.files(), QStringList{u"vorna/vorna/sklad.1"_s});
    }

    // A copy that fails or is left unfinished keeps the archived lines of the
    // "~" file where they were.
    void keepExistingTemporarySurvivesAFailure()
    {
        Firm firm;
        firm.put(QStringLiteral("vorna/~sklad.1"), crlf({u"lot 1"_s}));
        {
            Rewrite unfinished(firm.path(QStringLiteral("vorna/vorna/sklad.1")),
                               firm.path(QStringLiteral("vorna/~sklad.1")), Rewrite::Temp::KeepExisting);
            unfinished.writeLine(u"lot 2");
        }
        QCOMPARE(firm.files(), QStringList{u"vorna/~sklad.1"_s});
        QDir(firm.paths.work).mkpath(QStringLiteral("vorna/vorna/sklad.1/inside")); // cannot be replaced
        Rewrite failing(firm.path(QStringLiteral("vorna/vorna/sklad.1")), firm.path(QStringLiteral("vorna/~sklad.1")),
                        Rewrite::Temp::KeepExisting);
        failing.writeLine(u"lot 2");
        QVERIFY_THROWS_EXCEPTION(StoreError, failing.commit());
        QCOMPARE(firm.bytes(QStringLiteral("vorna/~sklad.1")), crlf({u"lot 1"_s}));
        QCOMPARE(firm.files(), QStringList{u"vorna/~sklad.1"_s});
    }

    void rewriteIntoMissingDirectoryFails()
    {
        Firm firm;
        QVERIFY_THROWS_EXCEPTION(StoreError, Rewrite(firm.path(QStringLiteral("nowhere/x.vrd")),
                                                     firm.path(QStringLiteral("nowhere/x.tmp"))));
    }

    void copyAndReadLines()
    {
        Firm firm;
        const QByteArray content("a,b\r\n\r\nc\rd\ne");
        firm.put(QStringLiteral("vorna/naklout.vrd"), content);
        copyFile(firm.path(QStringLiteral("vorna/naklout.vrd")), firm.path(QStringLiteral("vorna/n.bak")));
        QCOMPARE(firm.bytes(QStringLiteral("vorna/n.bak")), content);
        QCOMPARE(readAllLines(firm.path(QStringLiteral("vorna/n.bak"))), (QStringList{"a,b", "", "c", "d", "e"}));
        QCOMPARE(firm.files(), (QStringList{u"vorna/n.bak"_s, u"vorna/naklout.vrd"_s}));
        QVERIFY_THROWS_EXCEPTION(StoreError, copyFile(firm.path(QStringLiteral("vorna/none")), firm.path(QStringLiteral("vorna/x"))));
        QVERIFY(!firm.exists(QStringLiteral("vorna/x")));
    }
};

VORNA_TEST(TestFileOperations)
#include "test_files.moc"
