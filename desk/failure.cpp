#include "desk/failure.h"

#include "desk/app.h"

#include "desk/texttable.h"
#include "platform/help.h"
#include "store/files.h"
#include "store/records.h"

#include <QDir>

namespace desk {

QString failureText(const store::StoreError &error, int languageIndex)
{
    using store::Fault;
    const QString file = QDir::toNativeSeparators(error.file());
    const auto say = [&](QStringView ru, QStringView uk, QStringView be) {
        return ownText(languageIndex, ru, uk, be);
    };
    const auto withReason = [&](QStringView ru, QStringView uk, QStringView be) {
        return say(ru, uk, be).arg(file, error.detail());
    };
    switch (error.kind()) {
    case Fault::Other: return error.message();
    case Fault::Open:
        return withReason(u"Не удалось открыть файл %1: %2", u"Не вдалося вiдкрити файл %1: %2",
                          u"Не ўдалося адкрыць файл %1: %2");
    case Fault::Read:
        return withReason(u"Не удалось прочитать файл %1: %2", u"Не вдалося прочитати файл %1: %2",
                          u"Не ўдалося прачытаць файл %1: %2");
    case Fault::Write:
        return withReason(u"Не удалось записать файл %1: %2", u"Не вдалося записати файл %1: %2",
                          u"Не ўдалося запiсаць файл %1: %2");
    case Fault::Sync:
        return withReason(u"Не удалось сохранить файл %1: %2", u"Не вдалося зберегти файл %1: %2",
                          u"Не ўдалося захаваць файл %1: %2");
    case Fault::Close:
        return withReason(u"Не удалось закрыть файл %1: %2", u"Не вдалося закрити файл %1: %2",
                          u"Не ўдалося закрыць файл %1: %2");
    case Fault::Create:
        return withReason(u"Не удалось создать временный файл %1: %2", u"Не вдалося створити тимчасовий файл %1: %2",
                          u"Не ўдалося стварыць часовы файл %1: %2");
    case Fault::Remove:
        return withReason(u"Не удалось удалить файл %1: %2", u"Не вдалося видалити файл %1: %2",
                          u"Не ўдалося выдалiць файл %1: %2");
    case Fault::Replace:
        return withReason(u"Не удалось заменить файл %1: %2", u"Не вдалося замiнити файл %1: %2",
                          u"Не ўдалося замянiць файл %1: %2");
    case Fault::SetMode:
        return withReason(u"Не удалось задать права файла %1: %2", u"Не вдалося задати права файлу %1: %2",
                          u"Не ўдалося задаць правы файла %1: %2");
    case Fault::OpenFolder:
        return withReason(u"Не удалось открыть папку %1: %2", u"Не вдалося вiдкрити теку %1: %2",
                          u"Не ўдалося адкрыць тэчку %1: %2");
    case Fault::SyncFolder:
        return withReason(u"Не удалось сохранить папку %1: %2", u"Не вдалося зберегти теку %1: %2",
                          u"Не ўдалося захаваць тэчку %1: %2");
    case Fault::Lock:
        return withReason(u"Не удалось занять файл блокировки %1: %2", u"Не вдалося зайняти файл блокування %1: %2",
                          u"Не ўдалося заняць файл блакiроўкi %1: %2");
    case Fault::Busy:
        return say(u"Файлы фирмы сейчас изменяет другая программа (%1, процесс %2). Повторите, когда она закончит.",
                   u"Файли фiрми зараз змiнює iнша програма (%1, процес %2). Повторiть, коли вона закiнчить.",
                   u"Файлы фiрмы зараз змяняе iншая праграма (%1, працэс %2). Паўтарыце, калi яна скончыць.")
            .arg(error.detail(), error.line() > 0 ? QString::number(error.line()) : QStringLiteral("?"));
    case Fault::BusyHere:
        return say(u"Файлы фирмы уже изменяются этой программой", u"Файли фiрми вже змiнюються цiєю програмою",
                   u"Файлы фiрмы ўжо змяняюцца гэтай праграмай");
    case Fault::Damaged:
        return say(u"Файл %1 поврежден: строка %2 - запись не того вида. Файл оставлен как есть; запустите тест базы данных.",
                   u"Файл %1 пошкоджено: рядок %2 - запис не того виду. Файл залишено як є; запустiть тест бази даних.",
                   u"Файл %1 пашкоджаны: радок %2 - запiс не таго вiду. Файл пакiнуты як ёсць; запусцiце тэст базы даных.")
            .arg(file)
            .arg(error.line());
    case Fault::DamagedChange:
        return say(u"Запись изменения файлов %1 повреждена, строка %2: %3",
                   u"Запис змiни файлiв %1 пошкоджено, рядок %2: %3",
                   u"Запiс змены файлаў %1 пашкоджаны, радок %2: %3")
            .arg(file)
            .arg(error.line())
            .arg(error.detail());
    }
    return error.message();
}

QString failureText(const store::StoreError &error) { return failureText(error, app().session.languageIndex); }

void tellOperator(const QString &text, QWidget *parent, platform::Icon icon)
{
    platform::Message message;
    message.title = tt(Text::Attention);
    message.text = text;
    message.icon = icon;
    platform::ask(message, parent);
}

void addHelpKey(QWidget *window, int page)
{
    platform::addHelpKey(window, page, [window](const QString &why) { tellOperator(why, window); });
}

void showFailure(const store::StoreError &error, QWidget *parent, platform::Icon icon)
{
    QString text = failureText(error);
    // A damaged file is logged as well, for whoever runs the database test.
    if (dynamic_cast<const store::MalformedFile *>(&error)) {
        try {
            store::logProtocol(app().paths, QString(u' ' + error.message()));
        } catch (const store::StoreError &logError) {
            text += u'\n' + failureText(logError);
        }
    }
    tellOperator(text, parent, icon);
}

} // namespace desk
