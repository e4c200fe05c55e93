#include "shell/commands.h"

#include "desk/app.h"
#include "desk/failure.h"
#include "shell/password.h"
#include "shell/startup.h"
#include "store/error.h"
#include "store/files.h"
#include "store/sessionfiles.h"

#include "platform/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

using desk::Text;

namespace shell {

using desk::tt;
namespace {

bool lessAlphabetically(const Application &a, const Application &b)
{
    const int folded = QString::compare(a.item, b.item, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a.item < b.item;
}

} // namespace

QStringList companionPrograms()
{
    return {QStringLiteral("zeltest"), QStringLiteral("zeltune"), QStringLiteral("zelmaker"),
            QStringLiteral("zelforw"), QStringLiteral("zelturn"), QStringLiteral("zelcount")};
}

QString fileKind(QStringView fileName)
{
    const qsizetype point = fileName.indexOf(u'.');
    return point < 0 ? QString() : fileName.mid(point + 1).toString();
}

std::optional<ApplicationKind> offeredDocumentKind(QStringView fileName)
{
    if (fileName.startsWith(u"vorna"))
        return std::nullopt;
    const QString kind = fileKind(fileName);
    if (kind == u"htm" || kind == u"html")
        return ApplicationKind::WebPage;
    if (kind == u"doc")
        return ApplicationKind::TextDocument;
    if (kind == u"sh")
        return ApplicationKind::Script;
    return std::nullopt;
}

QList<Application> applications(const QString &programDir, const QString &workDir)
{
    QList<Application> found;
    const QDir programs(programDir);
    for (const QString &name : companionPrograms()) {
        const QFileInfo program(programs.filePath(name));
        if (program.isFile() && program.isExecutable())
            found.append({name, program.absoluteFilePath(), ApplicationKind::Program});
    }
    const QDir work(workDir);
    for (const QString &name : work.entryList(QDir::Files)) {
        if (const auto kind = offeredDocumentKind(name))
            found.append({name, work.absoluteFilePath(name), *kind});
    }
    std::sort(found.begin(), found.end(), lessAlphabetically);
    return found;
}

QString programArgument(const desk::SessionState &session)
{
    return u'/' + session.firmName + u'/' + desk::accessFlagText(session.access);
}

platform::LaunchResult startApplication(const Application &application, const desk::SessionState &session,
                                        const QString &workDir)
{
    switch (application.kind) {
    case ApplicationKind::Program:
        return platform::startProgram(application.path, {programArgument(session)}, workDir);
    case ApplicationKind::WebPage:
        return platform::openDocument(application.path);
    case ApplicationKind::TextDocument:
        return platform::showTextFile(application.path, true);
    case ApplicationKind::Script:
        // The script's own path as the one argument: nothing in its name is
        // read as a command or an option.
        return platform::startProgram(QStringLiteral("/bin/sh"), {application.path}, workDir);
    }
    return {false, {}};
}

bool runArchivedInvoiceCheck(const store::Paths &paths, const QStringList &warehouseFiles, QWidget *parent)
{
    try {
        if (!hasArchivedInvoices(paths))
            return true;
        platform::Message question;
        question.title = tt(Text::Attention);
        question.text = tt(Text::ArchivedInvoicesWarning) + u'\n' + tt(Text::DoItNow);
        question.buttons = platform::Buttons::OkCancel;
        question.defaultButton = platform::Answer::Cancel;
        question.icon = platform::Icon::Information;
        question.systemModal = true;
        if (platform::ask(question, parent) == platform::Answer::Ok)
            mergeArchivedInvoices(paths, warehouseFiles);
        return true;
    } catch (const store::StoreError &error) {
        desk::showFailure(error, parent);
        return false;
    }
}

bool changePassword(const store::Paths &paths, const desk::SessionState &session, QWidget *parent)
{
    // Both boxes mask what is typed, as the login does.
    const platform::InputAnswer first = platform::input({tt(Text::EnterNewPassword), tt(Text::EnterNewPassword), {}, true}, parent);
    const platform::InputAnswer second = platform::input({tt(Text::ConfirmNewPassword), tt(Text::ConfirmNewPassword), {}, true}, parent);
    // A cancelled box is no answer: two cancels must not set an empty password.
    if (!first.accepted || !second.accepted || first.text != second.text)
        return false;
    try {
        const QString stored = passwordDigest(first.text);
        return store::rewriteConfig(paths, session.firmName, [&](store::Config &config) { config.password = stored; });
    } catch (const store::StoreError &error) {
        desk::showFailure(error, parent);
        return false;
    }
}

} // namespace shell
