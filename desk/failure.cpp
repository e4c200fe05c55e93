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
    // Without a reason the text ends at the file.
    const auto withReason = [&](QStringView ru, QStringView uk, QStringView be) {
        QString text = say(ru, uk, be);
        return error.detail().isEmpty() ? text.remove(QStringLiteral(": %2")).arg(file) : text.arg(file, error.detail());
    };
    // The file and the line of it, then what the text adds.
    const auto atLine = [&](QStringView ru, QStringView uk, QStringView be) {
        return say(ru, uk, be).arg(file).arg(error.line());
    };
    // How a change's or an edit's record is damaged is the store's detail,
    // in Russian (the protocol log keeps it): a Russian text adds it, the
    // others name the file and the line.
    const auto damagedRecord = [&](QStringView ru, QStringView uk, QStringView be) {
        const QString told = atLine(ru, uk, be);
        return languageIndex == 0 ? QString(told + u": " + error.detail()) : QString(told + u'.');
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
        return atLine(u"Файл %1 поврежден: строка %2 - запись не того вида. Файл оставлен как есть; запустите тест базы данных.",
                      u"Файл %1 пошкоджено: рядок %2 - запис не того виду. Файл залишено як є; запустiть тест бази даних.",
                      u"Файл %1 пашкоджаны: радок %2 - запiс не таго вiду. Файл пакiнуты як ёсць; запусцiце тэст базы даных.");
    case Fault::DamagedChange:
        return damagedRecord(u"Запись изменения файлов %1 повреждена, строка %2",
                             u"Запис змiни файлiв %1 пошкоджено, рядок %2", u"Запiс змены файлаў %1 пашкоджаны, радок %2");
    case Fault::DamagedEdit:
        return damagedRecord(u"Запись правки накладной %1 повреждена, строка %2",
                             u"Запис правки накладної %1 пошкоджено, рядок %2",
                             u"Запiс праўкi накладной %1 пашкоджаны, радок %2");
    case Fault::CreateFolder:
        return withReason(u"Не удалось создать папку %1: %2", u"Не вдалося створити теку %1: %2",
                          u"Не ўдалося стварыць тэчку %1: %2");
    case Fault::RemoveFolder:
        return withReason(u"Не удалось удалить папку %1: %2", u"Не вдалося видалити теку %1: %2",
                          u"Не ўдалося выдалiць тэчку %1: %2");
    case Fault::NotStockFile:
        return withReason(u"В папке складов %1 не файл склада: %2", u"У тецi складiв %1 не файл складу: %2",
                          u"У тэчцы складоў %1 не файл склада: %2");
    case Fault::NoWarehouse:
        return say(u"Копия склада %1 повреждена, строка 1: нет имени склада",
                   u"Копiю складу %1 пошкоджено, рядок 1: немає назви складу",
                   u"Копiя склада %1 пашкоджана, радок 1: няма назвы склада")
            .arg(file);
    case Fault::Shrunk:
        return say(u"Файл %1 короче, чем был до изменения (%2 байт вместо %3)",
                   u"Файл %1 коротший, нiж був до змiни (%2 байт замiсть %3)",
                   u"Файл %1 карацейшы, чым быў да змены (%2 байт замест %3)")
            .arg(file, error.detail())
            .arg(error.line());
    case Fault::ChangeDone:
        return say(u"Изменение файлов уже сделано", u"Змiну файлiв уже зроблено", u"Змена файлаў ужо зроблена");
    case Fault::OutsideFirm:
        return say(u"Файл %1 лежит вне папки фирмы", u"Файл %1 лежить поза текою фiрми",
                   u"Файл %1 ляжыць па-за тэчкай фiрмы")
            .arg(file);
    case Fault::ChangedTwice:
        return say(u"Файл %1 уже изменяется в этом изменении", u"Файл %1 уже змiнюється в цiй змiнi",
                   u"Файл %1 ужо змяняецца ў гэтай змене")
            .arg(file);
    case Fault::NewFile:
        return withReason(u"Не удалось создать файл %1: %2", u"Не вдалося створити файл %1: %2",
                          u"Не ўдалося стварыць файл %1: %2");
    case Fault::WarehouseExists:
        return say(u"Склад %1 уже есть", u"Склад %1 вже є", u"Склад %1 ужо ёсць").arg(error.detail());
    case Fault::NoReport:
        return atLine(u"Файл %1 поврежден (строка %2). Отчет не составлен.",
                      u"Файл %1 пошкоджено (рядок %2). Звiт не складено.",
                      u"Файл %1 пашкоджаны (радок %2). Справаздача не складзена.");
    case Fault::Linked:
        return say(u"Не удалось открыть файл %1: на месте файла стоит ссылка на другой файл",
                   u"Не вдалося вiдкрити файл %1: на мiсцi файлу стоїть посилання на iнший файл",
                   u"Не ўдалося адкрыць файл %1: на месцы файла стаiць спасылка на iншы файл")
            .arg(file);
    case Fault::Unfinished:
        return say(u"Изменение файлов сделано, но не доведено до конца (%1); его закончит следующая программа, "
                   u"открывшая фирму.",
                   u"Змiну файлiв зроблено, але не доведено до кiнця (%1); її закiнчить наступна програма, "
                   u"що вiдкриє фiрму.",
                   u"Змена файлаў зроблена, але не даведзена да канца (%1); яе скончыць наступная праграма, "
                   u"якая адкрые фiрму.")
            .arg(error.cause() ? failureText(*error.cause(), languageIndex) : error.detail());
    }
    return error.message();
}

QString platformText(platform::Said what, const QStringList &arguments, int languageIndex)
{
    using platform::Said;
    const auto say = [&](QStringView ru, QStringView uk, QStringView be) {
        return platform::withArguments(ownText(languageIndex, ru, uk, be), arguments);
    };
    switch (what) {
    case Said::NoProgram:
        return say(u"Не указана программа для запуска", u"Не вказано програму для запуску",
                   u"Не паказана праграма для запуску");
    case Said::NotStarted:
        return say(u"Не удалось запустить %1: %2", u"Не вдалося запустити %1: %2", u"Не ўдалося запусцiць %1: %2");
    case Said::NoFile: return say(u"Нет файла %1", u"Немає файлу %1", u"Няма файла %1");
    case Said::BadAddress: return say(u"Неверный адрес: %1", u"Невiрна адреса: %1", u"Няправiльны адрас: %1");
    case Said::NotOpened: return say(u"Не удалось открыть %1", u"Не вдалося вiдкрити %1", u"Не ўдалося адкрыць %1");
    case Said::FileNotOpened:
        return say(u"Не удалось открыть файл %1: %2", u"Не вдалося вiдкрити файл %1: %2",
                   u"Не ўдалося адкрыць файл %1: %2");
    case Said::NoWindows1251:
        return say(u"Кодировка windows-1251 недоступна", u"Кодування windows-1251 недоступне",
                   u"Кадоўка windows-1251 недаступная");
    case Said::NoHelpFolder:
        return say(u"Не задан каталог справки", u"Не задано теку довiдки", u"Не зададзена тэчка даведкi");
    case Said::NoHelpPage:
        return say(u"Нет справки по теме %1 (%2)", u"Немає довiдки з теми %1 (%2)", u"Няма даведкi па тэме %1 (%2)");
    case Said::PdfNotWritten:
        return say(u"Не удалось записать файл %1", u"Не вдалося записати файл %1", u"Не ўдалося запiсаць файл %1");
    case Said::PrintNotStarted:
        return say(u"Не удалось начать печать на %1", u"Не вдалося почати друк на %1",
                   u"Не ўдалося пачаць друк на %1");
    case Said::PrintInterrupted:
        return say(u"Печать прервана на листе %1", u"Друк перервано на аркушi %1", u"Друк перапынены на аркушы %1");
    case Said::NoImage:
        return say(u"Нет изображения для печати", u"Немає зображення для друку", u"Няма выявы для друку");
    case Said::NoWindow: return say(u"Нет окна для печати", u"Немає вiкна для друку", u"Няма акна для друку");
    case Said::NoRawCommand:
        return say(u"Не задана команда печати DOS-методом (переменная VORNA_RAW_PRINT)",
                   u"Не задано команду друку DOS-методом (змiнна VORNA_RAW_PRINT)",
                   u"Не зададзена каманда друку DOS-метадам (пераменная VORNA_RAW_PRINT)");
    case Said::RawHung:
        return say(u"Команда печати %1 не завершилась", u"Команда друку %1 не завершилася",
                   u"Каманда друку %1 не завяршылася");
    case Said::RawFailed:
        return say(u"Команда печати %1 завершилась с ошибкой %2%3", u"Команда друку %1 завершилася з помилкою %2%3",
                   u"Каманда друку %1 завяршылася з памылкай %2%3");
    case Said::ArchiveNotWritten:
        return say(u"Не удалось создать архив %1: %2", u"Не вдалося створити архiв %1: %2",
                   u"Не ўдалося стварыць архiў %1: %2");
    case Said::ArchiveUnreadable:
        return say(u"Архив %1 не читается: %2", u"Архiв %1 не читається: %2", u"Архiў %1 не чытаецца: %2");
    case Said::NoFolder: return say(u"нет каталога %1", u"немає теки %1", u"няма тэчкi %1");
    case Said::FolderNotSynced:
        return say(u"каталог не записан на диск: %1", u"теку не записано на диск: %1", u"тэчка не запiсана на дыск: %1");
    }
    return platform::ownWords(what, arguments);
}

QString editRecoveryText(const store::EditRecovery &recovery, int languageIndex)
{
    using Outcome = store::EditRecovery::Outcome;
    const auto say = [&](QStringView ru, QStringView uk, QStringView be) {
        return ownText(languageIndex, ru, uk, be);
    };
    const QString invoice = say(u"№ %1 от %2", u"№ %1 вiд %2", u"№ %1 ад %2").arg(recovery.number, recovery.date);
    switch (recovery.outcome) {
    case Outcome::None: return QString();
    case Outcome::NoRecord:
        return say(u"Найдены файлы незаконченной правки накладной без ее записи: %1. "
                   u"Накладная не восстановлена; ее копия в этих файлах.",
                   u"Знайдено файли незакiнченої правки накладної без її запису: %1. "
                   u"Накладну не вiдновлено; її копiя в цих файлах.",
                   u"Знойдзены файлы незакончанай праўкi накладной без яе запiсу: %1. "
                   u"Накладная не адноўлена; яе копiя ў гэтых файлах.")
            .arg(recovery.files);
    case Outcome::DamagedRecord: {
        QString damage = failureText(*recovery.damage, languageIndex);
        if (damage.endsWith(u'.'))
            damage.chop(1);
        return damage
            + say(u". Прерванная правка накладной не восстановлена; копия накладной в файлах: %1.",
                  u". Перервану правку накладної не вiдновлено; копiя накладної у файлах: %1.",
                  u". Перапыненая праўка накладной не адноўлена; копiя накладной у файлах: %1.")
                  .arg(recovery.files);
    }
    case Outcome::WarehouseGone:
        return say(u"Прерванная правка накладной %1 не восстановлена: склада %2 больше нет. "
                   u"Ничего не изменено; копия накладной в файлах: %3.",
                   u"Перервану правку накладної %1 не вiдновлено: складу %2 бiльше немає. "
                   u"Нiчого не змiнено; копiя накладної у файлах: %3.",
                   u"Перапыненая праўка накладной %1 не адноўлена: склада %2 больш няма. "
                   u"Нiчога не зменена; копiя накладной у файлах: %3.")
            .arg(invoice, recovery.warehouse, recovery.files);
    case Outcome::AlreadyThere:
        return say(u"Прерванная правка накладной %1 не восстановлена: накладная уже есть в "
                   u"файле %2. Ничего не изменено; копия накладной в файлах: %3.",
                   u"Перервану правку накладної %1 не вiдновлено: накладна вже є у "
                   u"файлi %2. Нiчого не змiнено; копiя накладної у файлах: %3.",
                   u"Перапыненая праўка накладной %1 не адноўлена: накладная ўжо ёсць у "
                   u"файле %2. Нiчога не зменена; копiя накладной у файлах: %3.")
            .arg(invoice, recovery.target, recovery.files);
    case Outcome::PutBack: {
        QString told = recovery.outgoing
            ? say(u"Правка накладной %1 была прервана; накладная возвращена в журнал как была, ее товар "
                  u"снова снят со склада %2.",
                  u"Правку накладної %1 було перервано; накладну повернено до журналу як була, її товар "
                  u"знову знято зi складу %2.",
                  u"Праўка накладной %1 была перапынена; накладная вернута ў журнал як была, яе тавар "
                  u"зноў зняты са склада %2.")
            : say(u"Правка приходной накладной %1 была прервана; накладная возвращена на склад %2 как была.",
                  u"Правку прибуткової накладної %1 було перервано; накладну повернено на склад %2 як була.",
                  u"Праўка прыходнай накладной %1 была перапынена; накладная вернута на склад %2 як была.");
        told = told.arg(invoice, recovery.warehouse);
        if (!recovery.missed.isEmpty())
            told += say(u" Партии, принявшие ее товар, изменились после начала правки, и их остаток не "
                        u"уменьшен снова: ",
                        u" Партiї, що прийняли її товар, змiнилися пiсля початку правки, i їх залишок не "
                        u"зменшено знову: ",
                        u" Партыi, якiя прынялi яе тавар, змянiлiся пасля пачатку праўкi, i iх рэшта не "
                        u"зменшана зноў: ")
                + recovery.missed.join(QStringLiteral("; ")) + u'.';
        return told;
    }
    }
    return recovery.message;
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
