#include "documents/filechanges.h"

#include "store/changeset.h"

namespace documents {
namespace {

class VersionWriter : public LineWriter
{
public:
    explicit VersionWriter(store::NewVersion &version) : m_version(version) {}
    void line(QStringView text) const override { m_version.writeLine(text); }
    void raw(QByteArrayView bytes) const override { m_version.writeRaw(bytes); }

private:
    store::NewVersion &m_version;
};

} // namespace

Posting commitChanges(const store::Paths &paths, const QVector<FileChange> &changes,
                      const std::function<QString()> &veto, const std::function<QString()> &stale)
{
    store::ChangeSet change(paths);
    if (stale) {
        if (QString refusal = stale(); !refusal.isEmpty())
            return {refusal, QString(), true};
    }
    for (const FileChange &c : changes) {
        switch (c.kind) {
        case FileChange::Kind::Rewrite:
            c.write(VersionWriter(change.rewrite(c.target, c.access)));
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
            return {refusal};
    }
    const QString warning = change.commit();
    return {QString(), warning.isEmpty() ? QString() : QStringLiteral("Документ проведен. ") + warning};
}

} // namespace documents
