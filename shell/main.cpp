// vornadesk: the main program. It works in the firm directory given by
// --dir PATH, or in the current directory. A first argument of the form
// /<firm>/<flag> (how the programs of the system start each other) is
// accepted and ignored. --startup-only runs the start-up steps without any
// window, answering every question with its standard answer on the error
// output (no run without a window ever waits on a box), and reports what it
// rewrote (for measuring the start-up).
//
// Exit codes: 0 done; 1 a file could not be read or written; 2 the command
// line is wrong or the firm is not set up; 3 there is no warehouse yet;
// 4 another copy works in this firm directory (the window says so);
// 5 the start-up left files with malformed records as they were (protokol.txt
// names them); 6 the lock was left by a copy on another computer; 7 a
// document posted from a table (--batch --post, shell/batchpost.h) was refused.
#include "desk/app.h"
#include "desk/failure.h"
#include "desk/texttable.h"
#include "documents/documentcommands.h"
#include "journals/journalcommands.h"
#include "platform/dialogs.h"
#include "platform/singleinstance.h"
#include "printing/printcommands.h"
#include "reports/reportcommands.h"
#include "shell/batchpost.h"
#include "shell/endsession.h"
#include "shell/resources/artwork.h"
#include "shell/startup.h"
#include "shell/startupflow.h"
#include "store/changeset.h"
#include "store/config.h"
#include "store/error.h"
#include "store/sessionfiles.h"
#include "store/stock.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <exception>

using desk::Text;

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitNoWarehouse = 3;
constexpr int kExitAnotherCopy = 4;
constexpr int kExitDamagedFiles = 5;
constexpr int kExitForeignLock = 6;

// The questions of a run without windows: each is written to the error
// output and gets the answer that lets the start-up go on.
class StandardAnswers : public platform::Dialogs
{
public:
    platform::Answer ask(const platform::Message &message, QWidget *) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(message.title), qPrintable(message.text));
        switch (message.buttons) {
        case platform::Buttons::Ok: return platform::Answer::Ok;
        case platform::Buttons::OkCancel: return platform::Answer::Ok;
        default: return platform::Answer::Yes;
        }
    }
    platform::InputAnswer input(const platform::InputRequest &request, QWidget *) override
    {
        std::fprintf(stderr, "%s: %s (no answer)\n", qPrintable(request.title), qPrintable(request.prompt));
        return {};
    }
    void beep() override {}
};

// The buttons of the message boxes speak the session's language.
platform::ButtonTexts buttonTextsOfLanguage()
{
    switch (desk::app().session.languageIndex) {
    case 1: return {QStringLiteral("Так"), QStringLiteral("Нi"), QStringLiteral("ОК"), desk::cancelText(1)};
    case 2: return {QStringLiteral("Так"), QStringLiteral("Не"), QStringLiteral("ОК"), desk::cancelText(2)};
    default: return {};
    }
}

qint64 sizeOf(const QString &path) { return QFileInfo(path).size(); }

// --restore: the message on standard output, done or refused (the exit code says which).
int runRestore(desk::App &app, const QString &archive)
{
    int language = 0;
    try {
        language = store::readConfig(app.paths).languageIndex;
    } catch (const store::StoreError &) {
        // The restore names the damaged vorna.cnf itself.
    }
    const shell::RestoreOutcome outcome = shell::restoreBackup(app.paths, QFileInfo(archive).absoluteFilePath(), language);
    std::fprintf(stdout, "%s\n", outcome.message.toUtf8().constData());
    return outcome.ok ? 0 : 1;
}

int startupOnly(desk::App &app)
{
    QElapsedTimer clock;
    clock.start();
    desk::buildTextTable();
    store::recoverInterruptedChange(app.paths);
    if (!shell::normaliseConfig(app.paths, app.session)) {
        shell::takeEmptyConfig(app.paths);
        std::fprintf(stderr, "no configuration in %s: the firm is not set up\n", qPrintable(app.paths.work));
        return 2;
    }
    shell::claimSessionMarker(app.paths);
    shell::openStartupLog(app.paths);
    const shell::StartupResult result = shell::runStartupSteps(app, shell::mainWindowWarehouses);
    const qint64 elapsed = clock.elapsed();
    store::deleteSessionMarker(app.paths);
    if (result == shell::StartupResult::EndProgram)
        return kExitNoWarehouse;

    // What the start-up rewrote: the catalogue twice (clean-up and sort),
    // every stock file and the journal once.
    qint64 rewritten = 2 * sizeOf(app.paths.catalogue()) + sizeOf(app.paths.journal());
    const QStringList stockFiles = store::warehouseFiles(app.paths);
    for (const QString &name : stockFiles)
        rewritten += sizeOf(app.paths.stockFile(name));
    std::printf("start-up: %lld ms, %lld bytes rewritten, %lld goods, %lld stock files\n", qint64(elapsed), rewritten,
                qint64(app.goods.rows.size()), qint64(stockFiles.size()));
    return result == shell::StartupResult::DoneLeavingDamage ? kExitDamagedFiles : 0;
}

// The start-up steps alone, as the start-up window's timer runs them. Every
// failure is a line on the error output and an exit code.
int runStartupOnly(desk::App &app)
{
    try {
        return startupOnly(app);
    } catch (const store::StoreError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    store::ignoringErrors([&] { store::deleteSessionMarker(app.paths); });
    return kExitFailed;
}

// Who holds this firm directory: this copy (true), or another one, and the
// program ends with exitCode. A lock whose copy is gone is taken over and
// logged; one left on another computer is taken over only when the
// operator says so (a run without windows reports it and ends).
bool holdFirm(platform::SingleInstance &instance, bool headless, const store::Paths &paths, int *exitCode)
{
    platform::InstanceState state = instance.acquire();
    if (state == platform::InstanceState::ForeignLock) {
        desk::buildTextTable();
        platform::Message question;
        question.title = desk::tt(Text::Attention);
        question.text = instance.message() + QStringLiteral("\nЕсли программа там не работает, нажмите <Да>");
        question.buttons = platform::Buttons::YesNo;
        question.defaultButton = platform::Answer::No;
        question.icon = platform::Icon::Question;
        if (headless) {
            std::fprintf(stderr, "%s\n", qPrintable(instance.message()));
            *exitCode = kExitForeignLock;
            return false;
        }
        if (platform::ask(question) != platform::Answer::Yes) {
            *exitCode = kExitForeignLock;
            return false;
        }
        state = instance.takeOverForeignLock();
    }
    switch (state) {
    case platform::InstanceState::Another:
        // A start never ends without a word: the operator learns why no window came.
        desk::buildTextTable();
        if (headless)
            std::fprintf(stderr, "%s\n", qPrintable(instance.message()));
        else
            desk::tellOperator(instance.message());
        *exitCode = kExitAnotherCopy;
        return false;
    case platform::InstanceState::ForeignLock:
    case platform::InstanceState::Failed:
        desk::buildTextTable();
        desk::tellOperator(instance.message());
        *exitCode = kExitFailed;
        return false;
    case platform::InstanceState::Only:
        break;
    }
    if (!instance.takenOver().isEmpty()) {
        try {
            store::logProtocol(paths, QString(u' ' + instance.takenOver()));
        } catch (const store::StoreError &error) {
            desk::buildTextTable();
            desk::showFailure(error);
            *exitCode = kExitFailed;
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    bool headless = false;
    for (int i = 1; i < argc; ++i)
        headless = headless || std::strcmp(argv[i], "--startup-only") == 0 || std::strcmp(argv[i], "--batch") == 0
                   || std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0
                   || std::strcmp(argv[i], "--restore") == 0;
    if (headless)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vornadesk"));
    QApplication::setWindowIcon(shell::programIcon());
    // From here on no run without windows can wait on a box nobody sees.
    if (headless)
        platform::installDialogs(std::make_unique<StandardAnswers>());
    platform::setButtonTextSource(buttonTextsOfLanguage);
    platform::setWording([](platform::Said what, const QStringList &arguments) {
        return desk::platformText(what, arguments, desk::app().session.languageIndex);
    });
    printing::registerCommands();
    documents::registerCommands();
    reports::registerCommands();
    journals::registerCommands();

    if (shell::wantsBatchPost(QApplication::arguments()))
        return shell::runBatchPost(QApplication::arguments());

    const shell::CommandLine options = shell::parseCommandLine(QApplication::arguments());
    if (options.help) {
        std::fputs(shell::usageText().toUtf8().constData(), stdout);
        return 0;
    }
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(options.error));
        return 2;
    }
    const QString directory = QDir(options.directory.isEmpty() ? QDir::currentPath() : options.directory).absolutePath();
    const bool created = !QFileInfo::exists(directory) && QDir().mkpath(directory);
    if (!QFileInfo(directory).isDir() || !QDir::setCurrent(directory)) {
        std::fprintf(stderr, "cannot work in %s\n", qPrintable(directory));
        return 1;
    }
    desk::App &app = desk::app();
    app.paths.work = directory;

    int exitCode = 0;
    {
        platform::SingleInstance instance(directory, QStringLiteral("vornadesk"));
        if (!holdFirm(instance, options.startupOnly || !options.restore.isEmpty(), app.paths, &exitCode)) {
            if (created)
                QDir().rmdir(directory);
            return exitCode;
        }
        if (!options.restore.isEmpty()) {
            exitCode = runRestore(app, options.restore);
        } else if (options.startupOnly) {
            exitCode = runStartupOnly(app);
        } else {
            shell::StartupFlow startup(app);
            if (startup.start())
                exitCode = QApplication::exec();
        }
    }
    // A directory made for a set-up that was declined goes again.
    if (created)
        QDir().rmdir(directory);
    return exitCode;
}
