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

StoreError::StoreError(Fault kind, const StoreError &cause)
    : StoreError(kind, cause.file(), cause.message(), cause.line())
{
    m_cause = std::make_shared<const StoreError>(cause);
}

QString faultMessage(Fault kind, const QString &file, const QString &detail, qint64 line)
{
    const QString path = QDir::toNativeSeparators(file);
    // Without a reason the text ends at the file.
    const auto withReason = [&](const char16_t *what) {
        QString text = QString::fromUtf16(what);
        return detail.isEmpty() ? text.remove(QStringLiteral(": %2")).arg(path) : text.arg(path, detail);
    };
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
    case Fault::DamagedEdit:
        return QStringLiteral("Запись правки накладной %1 повреждена, строка %2: %3").arg(path).arg(line).arg(detail);
    case Fault::CreateFolder: return withReason(u"Не удалось создать папку %1: %2");
    case Fault::RemoveFolder: return withReason(u"Не удалось удалить папку %1: %2");
    case Fault::NotStockFile: return withReason(u"В папке складов %1 не файл склада: %2");
    case Fault::NoWarehouse:
        return QStringLiteral("Копия склада %1 повреждена, строка 1: нет имени склада").arg(path);
    case Fault::Shrunk:
        return QStringLiteral("Файл %1 короче, чем был до изменения (%2 байт вместо %3)").arg(path, detail).arg(line);
    case Fault::ChangeDone: return QStringLiteral("Изменение файлов уже сделано");
    case Fault::OutsideFirm: return QStringLiteral("Файл %1 лежит вне папки фирмы").arg(path);
    case Fault::ChangedTwice: return QStringLiteral("Файл %1 уже изменяется в этом изменении").arg(path);
    case Fault::NewFile: return withReason(u"Не удалось создать файл %1: %2");
    case Fault::WarehouseExists: return QStringLiteral("Склад %1 уже есть").arg(detail);
    case Fault::NoReport:
        return QStringLiteral("Файл %1 поврежден (строка %2). Отчет не составлен.").arg(path).arg(line);
    case Fault::Linked:
        return QStringLiteral("Не удалось открыть файл %1: на месте файла стоит ссылка на другой файл").arg(path);
    case Fault::Unfinished:
        return QStringLiteral("Изменение файлов сделано, но не доведено до конца (%1); его закончит "
                              "следующая программа, открывшая фирму.")
            .arg(detail);
    }
    return detail;
}

} // namespace store
