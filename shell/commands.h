#pragma once
// The commands that the main window's dispatcher carries out itself, without
// the window: the programs and documents of "Приложения", the archived-invoice
// check and the password change.
#include "desk/commands.h"
#include "desk/session.h"
#include "platform/launcher.h"
#include "store/config.h"
#include "store/files.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace shell {

// "Приложения": the companion programs beside vornadesk and the documents
// and scripts of the working directory.
enum class ApplicationKind {
    Program,      // a companion program: started with /<firm>/<access flag>
    WebPage,      // htm, html: the desktop's browser
    TextDocument, // doc: the texts the system writes, shown to the operator
    Script,       // sh: run by /bin/sh in the working directory
};
struct Application {
    QString item; // the text in the list
    QString path; // absolute
    ApplicationKind kind = ApplicationKind::Program;
};

// The six programs that come with vornadesk.
QStringList companionPrograms();
// The text after the first point of a file name (empty without a point).
QString fileKind(QStringView fileName);
// A file of the working directory is offered when its kind is htm, html,
// doc or sh and its name does not begin with "vorna" (case-sensitive).
std::optional<ApplicationKind> offeredDocumentKind(QStringView fileName);
// The companion programs found (executable) in programDir and the offered
// files of workDir, in alphabetical order.
QList<Application> applications(const QString &programDir, const QString &workDir);
// The one argument a started program receives: "/<firm name>/<access flag>".
QString programArgument(const desk::SessionState &session);
platform::LaunchResult startApplication(const Application &application, const desk::SessionState &session,
                                        const QString &workDir);

// The question, and the merge when the operator agrees. Returns false when
// the merge failed (the operator was told why).
bool runArchivedInvoiceCheck(const store::Paths &paths, const QStringList &warehouseFiles, QWidget *parent);

// The password change: the new password twice through input boxes. Returns
// true when both answers were given, are equal and value 1 now holds the new
// password's stored form.
bool changePassword(const store::Paths &paths, const desk::SessionState &session, QWidget *parent);

} // namespace shell
