#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace platform {
namespace {

struct Loaded {
    std::unique_ptr<QTranslator> translator;
    QString language;
};

Loaded &loaded()
{
    static Loaded current;
    return current;
}

} // namespace

bool useQtTranslations(const QString &language)
{
    Loaded &current = loaded();
    if (current.translator && current.language == language)
        return true;
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_") + language, folder))
        return false;
    if (current.translator)
        QCoreApplication::removeTranslator(current.translator.get());
    QCoreApplication::installTranslator(translator.get());
    current.translator = std::move(translator);
    current.language = language;
    return true;
}

QString qtTranslationsLanguage() { return loaded().language; }

} // namespace platform
