#include "journals/filechange.h"

namespace journals {

store::Rewrite &FileChange::rewrite(const QString &target, const QString &temporary)
{
    m_rewrites.push_back(std::make_unique<store::Rewrite>(target, temporary));
    return *m_rewrites.back();
}

void FileChange::append(const QString &target, const QStringList &lines) { m_appends.emplace_back(target, lines); }

void FileChange::remove(const QString &target) { m_removals.append(target); }

void FileChange::commit()
{
    for (auto &rewrite : m_rewrites)
        rewrite->commit();
    for (const auto &[target, lines] : m_appends)
        store::appendLines(target, lines);
    for (const QString &target : m_removals)
        store::deleteIfExists(target);
    m_rewrites.clear();
    m_appends.clear();
    m_removals.clear();
}

} // namespace journals
