#pragma once
// The files one posting changes, described before anything is written and
// then made as one all-or-nothing change of the store.
#include "store/error.h"
#include "store/files.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <functional>
#include <optional>

namespace documents {

// Where a new version's lines go: a line of text (its line end is added),
// or the bytes of lines taken as they stand, line ends included.
class LineWriter
{
public:
    virtual ~LineWriter() = default;
    virtual void line(QStringView text) const = 0;
    virtual void raw(QByteArrayView bytes) const = 0;
    void operator()(QStringView text) const { line(text); }
};

struct FileChange {
    enum class Kind { Rewrite, Append, Remove };
    Kind kind = Kind::Append;
    QString target;
    // Rewrite: writes the whole new version, line by line; it reads the
    // file as it is before the change.
    std::function<void(const LineWriter &)> write;
    QStringList lines; // Append
    store::Access access = store::Access::Shared; // Rewrite: who may read the new version

    static FileChange rewrite(QString target, std::function<void(const LineWriter &)> write)
    {
        return {Kind::Rewrite, std::move(target), std::move(write), {}, store::Access::Shared};
    }
    static FileChange replaceWith(QString target, QStringList lines, store::Access access = store::Access::Shared)
    {
        FileChange c = rewrite(std::move(target), [lines](const LineWriter &write) {
            for (const QString &line : lines)
                write(line);
        });
        c.access = access;
        return c;
    }
    static FileChange append(QString target, QStringList lines)
    {
        return {Kind::Append, std::move(target), {}, std::move(lines), store::Access::Shared};
    }
    static FileChange remove(QString target)
    {
        return {Kind::Remove, std::move(target), {}, {}, store::Access::Shared};
    }
};

// What failed once a posting was made: a step after its commit record
// (Fault::Unfinished: the next program finishes it), or the sorting of the
// lots of unsortedWarehouse by date after an edit.
struct PostedWarning {
    store::StoreError failure;
    QString unsortedWarehouse;
};

// The warning in the language of languageIndex: the document is posted, and what failed.
QString postedWarningText(const PostedWarning &warning, int languageIndex);

// The outcome of a posting: refused (with the message that tells the
// operator why nothing was written), or made, perhaps with a warning.
struct Posting {
    QString refusal;
    std::optional<PostedWarning> warning;
    // Refused because another program changed what the window read (its
    // lists are to be read again).
    bool stale = false;
    bool posted() const { return refusal.isEmpty(); }
};

// Makes every change at once: a failure before the change is committed
// leaves every file as it was and throws StoreError naming the file; one
// after it is the warning of a change made. `stale`, asked first with the
// firm's write lock held, and `veto`, asked once every new version is
// written and before anything is put in place, may refuse the change with a
// message: then nothing is changed and the message returned.
Posting commitChanges(const store::Paths &paths, const QVector<FileChange> &changes,
                      const std::function<QString()> &veto = {}, const std::function<QString()> &stale = {});

} // namespace documents
