#include "documents/filechanges.h"

#if __has_include("store/changeset.h")
#include "store/changeset.h"
#define DOCUMENTS_HAVE_CHANGESET 1
#endif

#include <memory>
#include <vector>

namespace documents {
namespace {

template <class Version>
class VersionWriter : public LineWriter
{
public:
    explicit VersionWriter(Version &version) : version_(version) {}
    void line(QStringView text) const override { version_.writeLine(text); }
    void raw(QByteArrayView bytes) const override { version_.writeRaw(bytes); }

private:
    Version &version_;
};

} // namespace

#ifdef DOCUMENTS_HAVE_CHANGESET
QString commitChanges(const store::Paths &paths, const QVector<FileChange> &changes,
                      const std::function<QString()> &veto)
{
    store::ChangeSet change(paths);
    for (const FileChange &c : changes) {
        switch (c.kind) {
        case FileChange::Kind::Rewrite:
            c.write(VersionWriter<store::NewVersion>(change.rewrite(c.target)));
            break;
        case FileChange::Kind::Append:
            if (!c.lines.isEmpty())
                change.append(c.target, c.lines);
            break;
        case FileChange::Kind::Remove:
            change.remove(c.target);
            break;
        }
    }
    if (veto) {
        if (QString refusal = veto(); !refusal.isEmpty())
            return refusal;
    }
    change.commit();
    return QString();
}
#else
// Until the store's all-or-nothing change is there: every new version is
// prepared first, then the files are put in place one after another.
QString commitChanges(const store::Paths &, const QVector<FileChange> &changes, const std::function<QString()> &veto)
{
    std::vector<std::unique_ptr<store::Rewrite>> rewrites;
    for (const FileChange &c : changes) {
        if (c.kind != FileChange::Kind::Rewrite)
            continue;
        auto rewrite = std::make_unique<store::Rewrite>(c.target, c.target + QStringLiteral(".new"));
        c.write(VersionWriter<store::Rewrite>(*rewrite));
        rewrites.push_back(std::move(rewrite));
    }
    if (veto) {
        if (QString refusal = veto(); !refusal.isEmpty())
            return refusal;
    }
    for (auto &rewrite : rewrites)
        rewrite->commit();
    for (const FileChange &c : changes) {
        if (c.kind == FileChange::Kind::Append && !c.lines.isEmpty())
            store::appendLines(c.target, c.lines);
        else if (c.kind == FileChange::Kind::Remove)
            store::deleteIfExists(c.target);
    }
    return QString();
}
#endif

} // namespace documents
