#include "platform/wording.h"

namespace platform {
namespace {

std::function<QString(Said, const QStringList &)> &installed()
{
    static std::function<QString(Said, const QStringList &)> wording;
    return wording;
}

const char16_t *russian(Said what)
{
    switch (what) {
    case Said::NoProgram: return u"Не указана программа для запуска";
    case Said::NotStarted: return u"Не удалось запустить %1: %2";
    case Said::NoFile: return u"Нет файла %1";
    case Said::BadAddress: return u"Неверный адрес: %1";
    case Said::NotOpened: return u"Не удалось открыть %1";
    case Said::FileNotOpened: return u"Не удалось открыть файл %1: %2";
    case Said::NoWindows1251: return u"Кодировка windows-1251 недоступна";
    case Said::NoHelpFolder: return u"Не задан каталог справки";
    case Said::NoHelpPage: return u"Нет справки по теме %1 (%2)";
    case Said::PdfNotWritten: return u"Не удалось записать файл %1";
    case Said::PrintNotStarted: return u"Не удалось начать печать на %1";
    case Said::PrintInterrupted: return u"Печать прервана на листе %1";
    case Said::NoImage: return u"Нет изображения для печати";
    case Said::NoWindow: return u"Нет окна для печати";
    case Said::NoRawCommand: return u"Не задана команда печати DOS-методом (переменная VORNA_RAW_PRINT)";
    case Said::RawHung: return u"Команда печати %1 не завершилась";
    case Said::RawFailed: return u"Команда печати %1 завершилась с ошибкой %2%3";
    case Said::ArchiveNotWritten: return u"Не удалось создать архив %1: %2";
    case Said::ArchiveUnreadable: return u"Архив %1 не читается: %2";
    case Said::NoFolder: return u"нет каталога %1";
    case Said::FolderNotSynced: return u"каталог не записан на диск: %1";
    }
    return u"";
}

} // namespace

QString withArguments(QString text, const QStringList &arguments)
{
    // One pass, so that an argument holding "%2" stays as it is.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9') {
            out += arguments.value(text[i + 1].digitValue() - 1);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString ownWords(Said what, const QStringList &arguments)
{
    return withArguments(QString::fromUtf16(russian(what)), arguments);
}

QString say(Said what, const QStringList &arguments)
{
    return installed() ? installed()(what, arguments) : ownWords(what, arguments);
}

void setWording(std::function<QString(Said, const QStringList &)> wording) { installed() = std::move(wording); }

} // namespace platform
