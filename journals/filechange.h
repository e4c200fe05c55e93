#pragma once
// One task's changes of several files, prepared in full before any file is
// put in place: new versions written beside their targets, appends and
// deletions noted, then all carried out by commit(). Dropped without
// commit(), it leaves every file as it was.
#include "store/files.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace journals {

class FileChange
{
public:
    explicit FileChange(const store::Paths &paths) : m_paths(paths) {}
    FileChange(const FileChange &) = delete;
    FileChange &operator=(const FileChange &) = delete;

    // The new version of a file, written line by line (through `temporary`).
    store::Rewrite &rewrite(const QString &target, const QString &temporary);
    void append(const QString &target, const QStringList &lines);
    void remove(const QString &target);
    void commit();

private:
    store::Paths m_paths;
    std::vector<std::unique_ptr<store::Rewrite>> m_rewrites;
    std::vector<std::pair<QString, QStringList>> m_appends;
    QStringList m_removals;
};

} // namespace journals
