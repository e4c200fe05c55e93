#include "documents/filechanges.h"

#include "desk/failure.h"
#include "desk/texttable.h"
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
            return {refusal, std::nullopt, true};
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
    Posting posting;
    if (std::optional<store::StoreError> unfinished = change.commit())
        posting.warning = PostedWarning{*unfinished, {}};
    return posting;
}

QString postedWarningText(const PostedWarning &warning, int languageIndex)
{
    const QString failure = desk::failureText(warning.failure, languageIndex);
    if (warning.unsortedWarehouse.isEmpty())
        return desk::ownText(languageIndex, u"Документ проведен. ", u"Документ проведено. ", u"Дакумент праведзены. ")
            + failure;
    return desk::ownText(languageIndex, u"Документ проведен, но партии склада %1 не упорядочены по дате: %2",
                         u"Документ проведено, але партiї складу %1 не впорядковано за датою: %2",
                         u"Дакумент праведзены, але партыi склада %1 не ўпарадкаваны па даце: %2")
        .arg(warning.unsortedWarehouse, failure);
}

} // namespace documents
