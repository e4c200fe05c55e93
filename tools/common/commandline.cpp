#include "tools/common/commandline.h"

#include "platform/homefirm.h"
#include "sheets/write.h"
#include "store/changeset.h"
#include "store/error.h"
#include "store/numbers.h"
#include "store/records.h"

#include <QDir>
#include <QRegularExpression>

namespace tools {
namespace {

const QString kBatch = QStringLiteral("batch");
const QString kDir = QStringLiteral("dir");
const QString kHelp = QStringLiteral("help");
const QString kHomeFirm = QString::fromLatin1(platform::kHomeFirmOption);

void addCommonOptions(const ToolDefinition &tool, QCommandLineParser &parser)
{
    parser.setApplicationDescription(tool.description + QStringLiteral("\nКод выхода 64 - неверная командная строка."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption({{QStringLiteral("h"), kHelp}, QStringLiteral("Показать эту справку.")});
    parser.addOption({kBatch, QStringLiteral("Выполнить работу без окна (для сценариев и ночных заданий).")});
    parser.addOption({kDir, QStringLiteral("Папка фирмы (с vorna.cnf и vorna/); по умолчанию текущая."),
                      QStringLiteral("PATH")});
    parser.addOption({kHomeFirm, QStringLiteral("Папка фирмы ~/vornadesk; так программу запускает меню рабочего стола.")});
    parser.addPositionalArgument(QStringLiteral("/<фирма>/<флаг>"),
                                 QStringLiteral("Так главная программа запускает свои приложения; не учитывается."),
                                 QStringLiteral("[/<фирма>/<флаг>]"));
    if (tool.addOptions)
        tool.addOptions(parser);
}

// The one positional argument allowed: the ignored /<firm>/<flag> in front.
QString positionalError(const QStringList &positional)
{
    for (int i = 0; i < positional.size(); ++i) {
        if (i == 0 && positional[i].startsWith(u'/'))
            continue;
        return QStringLiteral("Лишний аргумент: %1").arg(positional[i]);
    }
    return {};
}

} // namespace

Command parseCommand(const ToolDefinition &tool, QCommandLineParser &parser, const QStringList &arguments)
{
    addCommonOptions(tool, parser);
    Command command;
    if (!parser.parse(arguments)) {
        command.mode = Mode::Error;
        command.message = parser.errorText();
        return command;
    }
    if (parser.isSet(kHelp)) {
        command.mode = Mode::Help;
        return command;
    }
    command.message = positionalError(parser.positionalArguments());
    if (!command.message.isEmpty()) {
        command.mode = Mode::Error;
        return command;
    }
    const QString dir = parser.isSet(kDir)        ? parser.value(kDir)
                        : parser.isSet(kHomeFirm) ? platform::homeFirmFolder()
                                                  : QDir::currentPath();
    if (!QFileInfo(dir).isDir()) {
        command.mode = Mode::Error;
        command.message = QStringLiteral("Нет папки %1").arg(QDir::toNativeSeparators(dir));
        return command;
    }
    command.paths.work = QDir(dir).absolutePath();
    command.mode = parser.isSet(kBatch) ? Mode::Batch : Mode::Window;
    return command;
}

QString helpText(const ToolDefinition &tool)
{
    QCommandLineParser parser;
    addCommonOptions(tool, parser);
    QString text = parser.helpText();
    // The usage line names the program, not the path it was started by.
    const qsizetype end = text.indexOf(u'\n');
    const QString usage = QStringLiteral("Usage: %1 [options] [/<фирма>/<флаг>]").arg(tool.name);
    return end < 0 ? usage : usage + text.mid(end);
}

void recoverFirm(const ToolDefinition &tool, const store::Paths &paths)
{
    if (!tool.recoversItself)
        store::recoverInterruptedChange(paths);
}

int runWithoutWindow(const ToolDefinition &tool, const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    const Command command = parseCommand(tool, parser, arguments);
    switch (command.mode) {
    case Mode::Window:
        return -1;
    case Mode::Help:
        out << helpText(tool);
        out.flush();
        return kExitOk;
    case Mode::Error:
        err << tool.name << ": " << command.message << "\n" << QStringLiteral("Справка: %1 --help\n").arg(tool.name);
        err.flush();
        return kExitUsage;
    case Mode::Batch:
        break;
    }
    BatchRun run{command.paths, parser, out, err};
    int code = kExitFailed;
    try {
        recoverFirm(tool, command.paths);
        code = tool.runBatch(run);
    } catch (const store::StoreError &error) {
        err << tool.name << ": " << error.message() << "\n";
        code = kExitFailed;
    }
    out.flush();
    err.flush();
    return code;
}

QDate parseWindowDate(QStringView text)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d\\d)-(\\d\\d)-(\\d\\d\\d\\d)$"));
    const QRegularExpressionMatch m = shape.match(text.trimmed().toString());
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

qint64 parseCode(QStringView text)
{
    bool ok = false;
    const qint64 code = text.trimmed().toLongLong(&ok);
    return ok && code > 0 ? code : 0;
}

void addTableOption(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("table"), QStringLiteral("Отчет еще и таблицей: FILE.xlsx или FILE.csv."),
                      QStringLiteral("FILE")});
}

QString tableFile(const BatchRun &run)
{
    const QString file = run.options.value(QStringLiteral("table"));
    return file.isEmpty() ? QString() : QDir::current().absoluteFilePath(file);
}

void writeTableOption(const BatchRun &run, const sheets::Table &table)
{
    const QString file = tableFile(run);
    if (!file.isEmpty())
        sheets::writeTable(table, file);
}

} // namespace tools
