#pragma once
// The files one posting changes, described before anything is written and
// then made as one all-or-nothing change of the store.
#include "store/files.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <functional>

namespace documents {

using LineWriter = std::function<void(QStringView line)>;

struct FileChange {
    enum class Kind { Rewrite, Append, Remove };
    Kind kind = Kind::Append;
    QString target;
    // Rewrite: writes the whole new version, line by line; it reads the
    // file as it is before the change.
    std::function<void(const LineWriter &)> write;
    QStringList lines; // Append

    static FileChange rewrite(QString target, std::function<void(const LineWriter &)> write)
    {
        return {Kind::Rewrite, std::move(target), std::move(write), {}};
    }
    static FileChange replaceWith(QString target, QStringList lines)
    {
        return rewrite(std::move(target), [lines](const LineWriter &write) {
            for (const QString &line : lines)
                write(line);
        });
    }
    static FileChange append(QString target, QStringList lines)
    {
        return {Kind::Append, std::move(target), {}, std::move(lines)};
    }
    static FileChange remove(QString target) { return {Kind::Remove, std::move(target), {}, {}}; }
};

// Makes every change at once: a failure on the way leaves every file as it
// was and throws StoreError naming the file.
void commitChanges(const store::Paths &paths, const QVector<FileChange> &changes);

} // namespace documents
