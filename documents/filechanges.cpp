#include "documents/filechanges.h"

#if __has_include("store/changeset.h")
#include "store/changeset.h"
#define DOCUMENTS_HAVE_CHANGESET 1
#endif

namespace documents {

#ifdef DOCUMENTS_HAVE_CHANGESET
void commitChanges(const store::Paths &paths, const QVector<FileChange> &changes)
{
    store::ChangeSet change(paths);
    for (const FileChange &c : changes) {
        switch (c.kind) {
        case FileChange::Kind::Rewrite: {
            store::NewVersion &version = change.rewrite(c.target);
            c.write([&](QStringView line) { version.writeLine(line); });
            break;
        }
        case FileChange::Kind::Append:
            if (!c.lines.isEmpty())
                change.append(c.target, c.lines);
            break;
        case FileChange::Kind::Remove:
            change.remove(c.target);
            break;
        }
    }
    change.commit();
}
#else
// Until the store's all-or-nothing change is there: every new version is
// prepared first, then the files are put in place one after another.
void commitChanges(const store::Paths &, const QVector<FileChange> &changes)
{
    std::vector<std::unique_ptr<store::Rewrite>> rewrites;
    for (const FileChange &c : changes) {
        if (c.kind != FileChange::Kind::Rewrite)
            continue;
        auto rewrite = std::make_unique<store::Rewrite>(c.target, c.target + QStringLiteral(".new"));
        c.write([&](QStringView line) { rewrite->writeLine(line); });
        rewrites.push_back(std::move(rewrite));
    }
    for (auto &rewrite : rewrites)
        rewrite->commit();
    for (const FileChange &c : changes) {
        if (c.kind == FileChange::Kind::Append && !c.lines.isEmpty())
            store::appendLines(c.target, c.lines);
        else if (c.kind == FileChange::Kind::Remove)
            store::deleteIfExists(c.target);
    }
}
#endif

} // namespace documents
