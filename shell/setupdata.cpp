#include "shell/setupdata.h"

#include "desk/texttable.h"
#include "shell/commands.h"
#include "store/config.h"
#include "store/dates.h"
#include "store/error.h"

namespace shell {
namespace {

using desk::ownText;

QString incompleteConfigText(int languageIndex)
{
    return ownText(languageIndex, u"В файле vorna.cnf недостает значений. Дата не записана, файл не изменен.",
                   u"У файлi vorna.cnf бракує значень. Дату не записано, файл не змiнено.",
                   u"У файле vorna.cnf не хапае значэнняў. Дата не запiсана, файл не зменены.");
}

// A vorna.cnf short of a value is left as it is: written back whole it would
// lose the values it lacks, the password among them.
QString storeWorkingDate(const store::Paths &paths, const QString &firmName, int language, const QString &date)
{
    try {
        const QString workingDate = store::windowToFile(date);
        if (!store::rewriteConfig(paths, firmName, [&](store::Config &config) { config.workingDate = workingDate; }))
            return incompleteConfigText(language);
    } catch (const store::StoreError &error) {
        return error.message();
    }
    return {};
}

} // namespace

setupdata *openDateDialog(QWidget *caller, const QString &tag, const desk::App &session)
{
    setupdata *dialog = desk::openDatePrompt(caller, tag);
    if (tag == u"menu") {
        dialog->setStoring([&session](const QString &date) {
            return storeWorkingDate(session.paths, session.session.firmName, session.session.languageIndex, date);
        });
    }
    return dialog;
}

} // namespace shell
