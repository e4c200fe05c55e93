#include "platform/testing.h"
#include "store/error.h"
#include "tools/common/commandline.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace tools;

namespace {

// A program whose batch work reports what it was given.
ToolDefinition echoTool()
{
    ToolDefinition tool;
    tool.name = QStringLiteral("zelecho");
    tool.description = QStringLiteral("Проба командной строки.");
    tool.addOptions = [](QCommandLineParser &parser) {
        parser.addOption({QStringLiteral("code"), QStringLiteral("Код."), QStringLiteral("CODE")});
        parser.addOption({QStringLiteral("fail"), QStringLiteral("Отказ хранилища.")});
    };
    tool.runBatch = [](BatchRun &run) {
        if (run.options.isSet(QStringLiteral("fail")))
            throw store::StoreError(QStringLiteral("Не удалось записать файл report.doc"));
        run.out << "dir=" << run.paths.work << " code=" << run.options.value(QStringLiteral("code"));
        return kExitOk;
    };
    return tool;
}

struct Outcome {
    int code = 0;
    QString out;
    QString err;
};

Outcome run(const QStringList &arguments)
{
    Outcome o;
    QTextStream out(&o.out);
    QTextStream err(&o.err);
    o.code = runWithoutWindow(echoTool(), QStringList{QStringLiteral("zelecho")} + arguments, out, err);
    return o;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void modes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("mode");
        QTest::newRow("nothing: the window") << QStringList{} << int(Mode::Window);
        QTest::newRow("firm and flag ignored") << QStringList{"/Фирма Ромашка/1"} << int(Mode::Window);
        QTest::newRow("firm before batch") << QStringList{"/Фирма/", "--batch"} << int(Mode::Batch);
        QTest::newRow("batch") << QStringList{"--batch"} << int(Mode::Batch);
        QTest::newRow("help") << QStringList{"--help"} << int(Mode::Help);
        QTest::newRow("short help") << QStringList{"-h"} << int(Mode::Help);
        QTest::newRow("unknown option") << QStringList{"--batch", "--nonsense"} << int(Mode::Error);
        QTest::newRow("stray argument") << QStringList{"report.doc"} << int(Mode::Error);
        QTest::newRow("second positional") << QStringList{"/Фирма/1", "/x/y"} << int(Mode::Error);
        QTest::newRow("missing directory") << QStringList{"--dir", "/no/such/firm/dir"} << int(Mode::Error);
    }
    void modes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, mode);
        QCommandLineParser parser;
        const Command command = parseCommand(echoTool(), parser, QStringList{"zelecho"} + arguments);
        QCOMPARE(int(command.mode), mode);
        if (command.mode == Mode::Error)
            QVERIFY(!command.message.isEmpty());
    }

    void dirNamesTheFirm()
    {
        QTemporaryDir firm;
        const Outcome o = run({"--batch", "--dir", firm.path(), "--code", "7"});
        QCOMPARE(o.code, kExitOk);
        QCOMPARE(o.out, QStringLiteral("dir=%1 code=7").arg(firm.path()));
        QVERIFY(o.err.isEmpty());
    }

    // The desktop's menu starts a tool with --home-firm, wherever the desktop
    // starts it: it works in ~/vornadesk, and says so when there is none.
    void homeFirmIsTheFolderInTheHome()
    {
        QTemporaryDir home;
        const QByteArray homeBefore = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        const auto restore = qScopeGuard([&] { qputenv("HOME", homeBefore); });
        const Outcome missing = run({"--batch", "--home-firm"});
        QCOMPARE(missing.code, kExitUsage);
        QVERIFY2(missing.err.contains(QDir::toNativeSeparators(home.filePath(QStringLiteral("vornadesk")))),
                 qPrintable(missing.err));
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("vornadesk")));
        const Outcome o = run({"--batch", "--home-firm", "--code", "3"});
        QCOMPARE(o.code, kExitOk);
        QCOMPARE(o.out, QStringLiteral("dir=%1 code=3").arg(home.filePath(QStringLiteral("vornadesk"))));
        // --dir still names another firm.
        QTemporaryDir other;
        QCOMPARE(run({"--batch", "--home-firm", "--dir", other.path()}).out, QStringLiteral("dir=%1 code=").arg(other.path()));
    }

    void windowCommandIsLeftToTheWindow()
    {
        QCOMPARE(run({}).code, -1);
    }

    void usageErrorNamesTheProblem()
    {
        const Outcome o = run({"--batch", "stray"});
        QCOMPARE(o.code, kExitUsage);
        QVERIFY2(o.err.contains("stray"), qPrintable(o.err));
        QVERIFY(o.err.contains("zelecho --help"));
    }

    void storeFailureIsReported()
    {
        QTemporaryDir firm;
        const Outcome o = run({"--batch", "--dir", firm.path(), "--fail"});
        QCOMPARE(o.code, kExitFailed);
        QVERIFY2(o.err.contains("Не удалось записать файл report.doc"), qPrintable(o.err));
    }

    void helpListsEveryOption()
    {
        const Outcome o = run({"--help"});
        QCOMPARE(o.code, kExitOk);
        QVERIFY(o.out.startsWith("Usage: zelecho"));
        for (const char *option : {"--batch", "--dir", "--code", "--fail", "--help"})
            QVERIFY2(o.out.contains(QLatin1String(option)), option);
    }

    void windowDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("date") << "15-03-2026" << QDate(2026, 3, 15);
        QTest::newRow("blanks around") << " 01-01-2026 " << QDate(2026, 1, 1);
        QTest::newRow("file order is no window date") << "03-15-2026" << QDate();
        QTest::newRow("one digit day") << "1-03-2026" << QDate();
        QTest::newRow("no such day") << "30-02-2026" << QDate();
        QTest::newRow("text") << "вчера" << QDate();
    }
    void windowDates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(parseWindowDate(text), date);
    }

    void codes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("code");
        QTest::newRow("code") << "12" << qint64(12);
        QTest::newRow("blank") << " 12" << qint64(12);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("negative") << "-3" << qint64(0);
        QTest::newRow("fraction") << "2.5" << qint64(0);
        QTest::newRow("text") << "abc" << qint64(0);
    }
    void codes()
    {
        QFETCH(QString, text);
        QFETCH(qint64, code);
        QCOMPARE(parseCode(text), code);
    }
};

VORNA_TEST(TestCommandLine)
#include "test_commandline.moc"
