#include "store/error.h"

#include <QDir>

namespace store {

StoreError::StoreError(Fault kind, const QString &file, const QString &detail, qint64 line)
    : StoreError(faultMessage(kind, file, detail, line))
{
    m_kind = kind;
    m_file = file;
    m_detail = detail;
    m_line = line;
}

QString faultMessage(Fault kind, const QString &file, const QString &detail, qint64 line)
{
    const QString path = QDir::toNativeSeparators(file);
    const auto withReason = [&](const char16_t *what) { return QString::fromUtf16(what).arg(path, detail); };
    switch (kind) {
    case Fault::Other: return detail;
    case Fault::Open: return withReason(u"Не удалось открыть файл %1: %2");
    case Fault::Read: return withReason(u"Не удалось прочитать файл %1: %2");
    case Fault::Write: return withReason(u"Не удалось записать файл %1: %2");
    case Fault::Sync: return withReason(u"Не удалось сохранить файл %1: %2");
    case Fault::Close: return withReason(u"Не удалось закрыть файл %1: %2");
    case Fault::Create: return withReason(u"Не удалось создать временный файл %1: %2");
    case Fault::Remove: return withReason(u"Не удалось удалить файл %1: %2");
    case Fault::Replace: return withReason(u"Не удалось заменить файл %1: %2");
    case Fault::SetMode: return withReason(u"Не удалось задать права файла %1: %2");
    case Fault::OpenFolder: return withReason(u"Не удалось открыть папку %1: %2");
    case Fault::SyncFolder: return withReason(u"Не удалось сохранить папку %1: %2");
    case Fault::Lock: return withReason(u"Не удалось занять файл блокировки %1: %2");
    case Fault::Busy:
        return QStringLiteral("Файлы фирмы сейчас изменяет другая программа (%1, процесс %2). "
                              "Повторите, когда она закончит.")
            .arg(detail, line > 0 ? QString::number(line) : QStringLiteral("?"));
    case Fault::BusyHere: return QStringLiteral("Файлы фирмы уже изменяются этой программой");
    case Fault::Damaged:
        return QStringLiteral("Файл %1 поврежден: строка %2 - запись не того вида. "
                              "Файл оставлен как есть; запустите тест базы данных.")
            .arg(path)
            .arg(std::max<qint64>(line, 1));
    case Fault::DamagedChange:
        return QStringLiteral("Запись изменения файлов %1 повреждена, строка %2: %3").arg(path).arg(line).arg(detail);
    }
    return detail;
}

} // namespace store
