#include "store/changeset.h"

#include "store/error.h"
#include "store/sidebyside.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace store {

enum class StepKind { Replace, Append, Remove, Move };

struct ChangeSet::Step {
    StepKind kind;
    QString target;        // absolute
    QString source;        // Replace, Append: the temporary; Move: the file that takes the name
    qint64 oldLength = 0;  // Append: the target's length before, to append again after a crash
    std::unique_ptr<NewVersion> version; // Replace, Append: the temporary being written
};

namespace {

constexpr QLatin1StringView kHeader("VORNA CHANGE 1");

QString recordPath(const Paths &paths) { return paths.changeRecord(); }
QString recordTemporary(const Paths &paths) { return paths.changeRecordTemporary(); }
QString lockPath(const Paths &paths) { return paths.writeLock(); }

QString clean(const QString &path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }
QString directoryOf(const QString &path) { return QFileInfo(path).absolutePath(); }

// The directories where temporaries of a change may lie.
QStringList changeDirectories(const Paths &paths)
{
    return {clean(paths.work), clean(paths.dataDir()), clean(paths.archiveDir())};
}

bool isChangeTemporary(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^.+\\.[0-9]+\\.chg$"));
    return pattern.match(name).hasMatch();
}

// The firm's write lock: a kernel lock (flock) on the lock file, so that the
// lock of a program that was killed goes with it and never needs clearing.
// The file names its holder, for the message a second writer gets, and goes
// when the lock is let go. Locks of this process are kept in `held` too: a
// second change of the same firm inside one program is a mistake of the
// program, told at once.
QMutex heldMutex;
QSet<QString> held;

QString thisProgram() { return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section(u'/', -1); }

// The lock file cannot be made (a firm directory that is read-only, or not there).
class NoLockFile : public StoreError
{
public:
    using StoreError::StoreError;
};

[[noreturn]] void lockFailed(const QString &path)
{
    throw NoLockFile(Fault::Lock, path, QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

// The write lock, held from the first temporary to the cleanup.
class WriteLock
{
public:
    WriteLock(const Paths &paths, std::chrono::milliseconds wait) : m_path(clean(lockPath(paths)))
    {
        {
            QMutexLocker locker(&heldMutex);
            if (held.contains(m_path))
                throw StoreError(Fault::BusyHere, m_path);
        }
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (!tryTake()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                const QStringList holder = QString::fromUtf8(m_holder).split(u'\n');
                throw StoreError(Fault::Busy, m_path, holder.value(1, QStringLiteral("?")), holder.value(0).toLongLong());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Who holds it (not synced: it only serves the message).
        const QByteArray holder = QByteArray::number(qint64(::getpid())) + '\n' + thisProgram().toUtf8() + '\n';
        if (::ftruncate(m_fd, 0) != 0 || ::pwrite(m_fd, holder.constData(), size_t(holder.size()), 0) < 0) {
            // The lock is held all the same.
        }
        QMutexLocker locker(&heldMutex);
        held.insert(m_path);
    }
    ~WriteLock()
    {
        {
            QMutexLocker locker(&heldMutex);
            held.remove(m_path);
        }
        // The file goes while it is locked; a writer that opened it before
        // finds, once it has the lock, that it locked a removed file and
        // opens the name again.
        ::unlink(QFile::encodeName(m_path).constData());
        ::close(m_fd); // releases the lock
    }
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

private:
    // Locks the file of that name; false when another writer holds it (its
    // holder noted for the message).
    bool tryTake()
    {
        const QByteArray name = QFile::encodeName(m_path);
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0)
            lockFailed(m_path);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            char buffer[256];
            const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
            m_holder = n > 0 ? QByteArray(buffer, n) : QByteArray();
            ::close(fd);
            if (error != EWOULDBLOCK && error != EINTR) {
                errno = error;
                lockFailed(m_path);
            }
            return false;
        }
        // The lock must be on the file that has the name now, not on one the
        // last holder removed as it let go.
        struct stat locked, named;
        if (::fstat(fd, &locked) != 0 || ::stat(name.constData(), &named) != 0 || locked.st_ino != named.st_ino
            || locked.st_dev != named.st_dev) {
            ::close(fd);
            return false;
        }
        m_fd = fd;
        return true;
    }

    QString m_path;
    int m_fd = -1;
    QByteArray m_holder;
};

namespace {

const char *keyword(StepKind kind)
{
    switch (kind) {
    case StepKind::Replace: return "replace";
    case StepKind::Append: return "append";
    case StepKind::Remove: return "remove";
    case StepKind::Move: break;
    }
    return "move";
}

// A step as the record names it: paths relative to the working directory.
struct RecordedStep {
    StepKind kind;
    QString target;
    QString source;
    qint64 oldLength = 0;
};

QByteArray recordText(const std::vector<RecordedStep> &steps)
{
    QByteArray text = QByteArray(kHeader.data(), kHeader.size()) + '\n';
    for (const RecordedStep &step : steps) {
        text += keyword(step.kind);
        if (step.kind == StepKind::Append)
            text += ' ' + QByteArray::number(step.oldLength);
        text += '\n';
        if (step.kind != StepKind::Remove)
            text += step.source.toUtf8() + '\n';
        text += step.target.toUtf8() + '\n';
    }
    text += "end " + QByteArray::number(qsizetype(steps.size())) + '\n';
    return text;
}

[[noreturn]] void damagedRecord(const QString &path, int line, const QString &what)
{
    throw StoreError(Fault::DamagedChange, path, what, line);
}

std::vector<RecordedStep> readRecord(const QString &path)
{
    refuseLink(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(Fault::Read, path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError)
        throw StoreError(Fault::Read, path, file.errorString());
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty() || !lines.back().isEmpty())
        damagedRecord(path, int(lines.size()), QStringLiteral("последняя строка оборвана"));
    lines.removeLast();
    int at = 0;
    auto next = [&]() -> QString {
        if (at >= lines.size())
            damagedRecord(path, at + 1, QStringLiteral("запись кончается раньше своего конца"));
        return QString::fromUtf8(lines[at++]);
    };
    auto nextPath = [&]() {
        const QString p = next();
        const QString cleaned = QDir::cleanPath(p);
        if (p.isEmpty() || QDir::isAbsolutePath(p) || cleaned == u".." || cleaned.startsWith(u"../"))
            damagedRecord(path, at, QStringLiteral("\"%1\" не путь внутри папки фирмы").arg(p));
        return p;
    };
    if (next() != kHeader)
        damagedRecord(path, 1, QStringLiteral("нет заголовка"));
    std::vector<RecordedStep> steps;
    for (;;) {
        const QString line = next();
        const int lineNumber = at;
        const QStringList words = line.split(u' ');
        if (words[0] == u"end") {
            bool ok = false;
            if (words.size() != 2 || words[1].toLongLong(&ok) != qint64(steps.size()) || !ok)
                damagedRecord(path, lineNumber, QStringLiteral("число шагов не совпадает"));
            if (at != lines.size())
                damagedRecord(path, at + 1, QStringLiteral("строки после конца записи"));
            return steps;
        }
        RecordedStep step;
        if (line == u"replace") {
            step.kind = StepKind::Replace;
        } else if (line == u"remove") {
            step.kind = StepKind::Remove;
        } else if (line == u"move") {
            step.kind = StepKind::Move;
        } else if (words.size() == 2 && words[0] == u"append") {
            bool ok = false;
            step.kind = StepKind::Append;
            step.oldLength = words[1].toLongLong(&ok);
            if (!ok || step.oldLength < 0)
                damagedRecord(path, lineNumber, QStringLiteral("неверная длина \"%1\"").arg(words[1]));
        } else {
            damagedRecord(path, lineNumber, QStringLiteral("неизвестный шаг \"%1\"").arg(line));
        }
        if (step.kind != StepKind::Remove)
            step.source = nextPath();
        step.target = nextPath();
        steps.push_back(step);
    }
}

// Carries the steps out. Each can be done again after a crash in the middle:
// a temporary already renamed is gone, an append cuts back to the old length
// first, a removed file is no error. The renames and removals are made
// durable by syncing their directories, the appends by syncing their files
// (a file an append creates has its directory synced as it is created),
// all side by side.
void carryOut(const Paths &paths, const std::vector<RecordedStep> &steps)
{
    std::set<QString> directories;
    std::vector<std::function<void()>> syncs;
    for (const RecordedStep &step : steps) {
        const QString target = paths.inWork(step.target);
        const QString source = paths.inWork(step.source);
        switch (step.kind) {
        case StepKind::Replace:
        case StepKind::Move:
            if (QFileInfo::exists(source))
                renameFile(source, target);
            directories.insert(directoryOf(source));
            directories.insert(directoryOf(target));
            break;
        case StepKind::Append:
            syncs.push_back([target, source, length = step.oldLength] { writeAt(target, length, readWholeFile(source)); });
            break;
        case StepKind::Remove:
            deleteIfExists(target);
            directories.insert(directoryOf(target));
            break;
        }
    }
    for (const QString &directory : directories)
        syncs.push_back([directory] { syncDirectory(directory); });
    runSideBySide(syncs);
}

// What is left of a change's temporaries (those of the appends, or all of
// them for a change that was never committed), as paths.
// The temporaries of the rewrites that are no change of several files: a
// "<file>.new" or "<file>.copy" beside its file (in the working directory
// only beside a file the programs write there), and the fixed names of the
// older rewrites (not `1`, where a replacement of a code keeps its entry).
bool isRewriteTemporary(const Paths &paths, const QString &directory, const QString &name)
{
    static const QSet<QString> fixed = [] {
        const Paths names{QString()};
        QSet<QString> set;
        for (const QString &path : {names.dataTemporary(), names.postingTemporary(), names.settlementTemporary(),
                                    names.printerSheetTemporary(), names.clientDetailsTemporary(), names.journalTemporary(), names.clientsTemporary(), names.basesTemporary(),
                                    names.catalogueTemporary(), names.settlementsCompaction()})
            set.insert(path);
        return set;
    }();
    const QString relative = QDir(clean(paths.work)).relativeFilePath(directory + u'/' + name);
    if (fixed.contains(u'/' + relative))
        return true;
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0 || (name.mid(dot) != u".new" && name.mid(dot) != u".copy"))
        return false;
    if (directory != clean(paths.work))
        return true;
    static const QSet<QString> written{fileName::config, fileName::sessionMarker, fileName::protocol,
                                       fileName::report, fileName::salesReport, fileName::taxInvoice,
                                       fileName::surplusReport, fileName::turnoverReport, fileName::databaseTestLog,
                                       QStringLiteral("vrlend.bat"), QStringLiteral("Создать архив на диске A.bat"),
                                       QStringLiteral("prnstr")};
    const QString stem = name.left(dot);
    return written.contains(stem) || QFileInfo(directory + u'/' + stem).isFile();
}

// What is left of the temporaries a program writes (those of a change's
// appends, all of a change that was never committed, those of single-file
// rewrites), as paths; none that a program is writing now.
QStringList leftTemporaries(const Paths &paths)
{
    QStringList left;
    for (const QString &directory : changeDirectories(paths)) {
        const QStringList names = QDir(directory).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &name : names) {
            const QString path = directory + u'/' + name;
            const bool change = isChangeTemporary(name) || path == clean(recordTemporary(paths));
            if ((change || isRewriteTemporary(paths, directory, name)) && !temporaryInUse(path))
                left << path;
        }
    }
    // The optimizer's copies of the files before its run, still being gathered
    // when it stopped (it puts them in place by renaming the whole folder).
    const QString staging = clean(paths.optimizerBackupDir() + QStringLiteral(".new"));
    if (QFileInfo(staging).isDir() && !QFileInfo(staging).isSymLink()) {
        bool inUse = false;
        QDirIterator files(staging, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (files.hasNext() && !inUse)
            inUse = temporaryInUse(files.next());
        if (!inUse)
            left << staging;
    }
    return left;
}

// Removes them; returns them relative to the working directory.
QStringList removeTemporaries(const Paths &paths)
{
    QStringList removed;
    std::set<QString> directories;
    const QDir work(clean(paths.work));
    for (const QString &path : leftTemporaries(paths)) {
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()) {
            if (!QDir(path).removeRecursively())
                throw StoreError(Fault::Remove, path);
        } else {
            deleteIfExists(path);
        }
        removed << work.relativeFilePath(path);
        directories.insert(directoryOf(path));
    }
    std::vector<std::function<void()>> syncs;
    for (const QString &directory : directories)
        syncs.push_back([directory] { syncDirectory(directory); });
    runSideBySide(syncs);
    return removed;
}

void removeRecord(const Paths &paths)
{
    deleteIfExists(recordPath(paths));
    syncDirectory(clean(paths.work));
}

// The steps of a committed change carried out, its record and temporaries
// gone; done again after a failure part way, it does what is left (the
// record goes, durably, before the appends' temporaries it names).
void finishCommitted(const Paths &paths, const std::vector<RecordedStep> &steps)
{
    if (QFileInfo::exists(recordPath(paths)))
        carryOut(paths, steps);
    removeRecord(paths);
    removeTemporaries(paths);
}

// With the write lock held.
Recovery recoverLocked(const Paths &paths)
{
    Recovery recovery;
    if (QFileInfo::exists(recordPath(paths))) {
        const std::vector<RecordedStep> steps = readRecord(recordPath(paths));
        finishCommitted(paths, steps);
        recovery.outcome = Recovery::Outcome::Finished;
        for (const RecordedStep &step : steps)
            recovery.files << step.target;
    } else {
        recovery.files = removeTemporaries(paths);
        if (!recovery.files.isEmpty())
            recovery.outcome = Recovery::Outcome::Discarded;
    }
    if (recovery.outcome != Recovery::Outcome::NothingFound)
        logProtocol(paths, recovery.message());
    return recovery;
}

} // namespace

QString Recovery::message() const
{
    switch (outcome) {
    case Outcome::NothingFound: break;
    case Outcome::Finished: return u" Завершено прерванное изменение файлов: " + files.join(u", ");
    case Outcome::Discarded: return u" Отменено незаконченное изменение файлов: " + files.join(u", ");
    }
    return QString();
}

Recovery recoverInterruptedChange(const Paths &paths, std::chrono::milliseconds lockWait)
{
    std::unique_ptr<WriteLock> lock;
    try {
        lock = std::make_unique<WriteLock>(paths, lockWait);
    } catch (const NoLockFile &) {
        // A firm that cannot be written (a copy on read-only media) can still
        // be read, as long as no change of it waits to be finished.
        if (!QFileInfo::exists(recordPath(paths)) && leftTemporaries(paths).isEmpty())
            return Recovery();
        throw;
    }
    return recoverLocked(paths);
}

ChangeSet::ChangeSet(const Paths &paths, std::chrono::milliseconds lockWait)
    : m_paths(paths), m_lock(std::make_unique<WriteLock>(paths, lockWait))
{
    recoverLocked(m_paths);
}

ChangeSet::~ChangeSet()
{
    // Uncommitted: the temporaries go with their steps.
    m_steps.clear();
    m_lock.reset();
}

ChangeSet::Step &ChangeSet::addStep(int kind, const QString &target)
{
    if (m_committed)
        throw StoreError(Fault::ChangeDone, QString());
    const QString path = clean(target);
    const QString directory = directoryOf(path);
    const QStringList allowed = changeDirectories(m_paths) << clean(m_paths.warehouseDir());
    if (!allowed.contains(directory))
        throw StoreError(Fault::OutsideFirm, path);
    for (const auto &step : m_steps)
        if (step->target == path || step->source == path)
            throw StoreError(Fault::ChangedTwice, path);
    auto step = std::make_unique<Step>();
    step->kind = StepKind(kind);
    step->target = path;
    m_steps.push_back(std::move(step));
    return *m_steps.back();
}

// The temporary of step `index`: beside its target, a stock file's in the data directory.
static QString temporaryFor(const Paths &paths, const QString &target, std::size_t index)
{
    QString directory = directoryOf(target);
    if (directory == clean(paths.warehouseDir()))
        directory = clean(paths.dataDir());
    return directory + u'/' + QFileInfo(target).fileName() + u'.' + QString::number(index) + u".chg";
}

NewVersion &ChangeSet::rewrite(const QString &target, Access access)
{
    Step &step = addStep(int(StepKind::Replace), target);
    try {
        step.source = temporaryFor(m_paths, step.target, m_steps.size() - 1);
        step.version.reset(new NewVersion(step.source, step.target, access));
    } catch (...) {
        m_steps.pop_back();
        throw;
    }
    return *step.version;
}

NewVersion &ChangeSet::rewriteKeeping(const QString &target, const QString &kept)
{
    NewVersion &out = rewrite(target);
    out.writeLinesOf(kept);
    if (QFileInfo::exists(kept))
        remove(kept);
    return out;
}

void ChangeSet::append(const QString &target, const QStringList &lines)
{
    const QString path = clean(target);
    for (const auto &step : m_steps)
        if (step->kind == StepKind::Append && step->target == path) {
            for (const QString &line : lines)
                step->version->writeLine(line);
            return;
        }
    Step &step = addStep(int(StepKind::Append), target);
    try {
        const QFileInfo info(step.target);
        step.oldLength = info.exists() ? info.size() : 0;
        step.source = temporaryFor(m_paths, step.target, m_steps.size() - 1);
        step.version.reset(new NewVersion(step.source, step.target, Access::Shared));
        step.version->writeRaw(appendedBytes(step.target, lines));
    } catch (...) {
        m_steps.pop_back();
        throw;
    }
}

void ChangeSet::remove(const QString &target) { addStep(int(StepKind::Remove), target); }

void ChangeSet::move(const QString &from, const QString &to)
{
    const QString source = clean(from);
    for (const auto &step : m_steps)
        if (step->target == source || step->source == source)
            throw StoreError(Fault::ChangedTwice, source);
    Step &step = addStep(int(StepKind::Move), to);
    step.source = source;
}

std::optional<StoreError> ChangeSet::commit()
{
    if (m_committed)
        throw StoreError(Fault::ChangeDone, QString());
    m_committed = true;
    if (m_steps.empty()) {
        m_lock.reset();
        return std::nullopt;
    }
    const QDir work(clean(m_paths.work));
    std::vector<RecordedStep> recorded;
    std::set<QString> temporaryDirectories;
    for (const auto &step : m_steps) {
        if (step->version)
            temporaryDirectories.insert(directoryOf(step->source));
        recorded.push_back({step->kind, work.relativeFilePath(step->target),
                            step->source.isEmpty() ? QString() : work.relativeFilePath(step->source), step->oldLength});
    }
    std::unique_ptr<Rewrite> record;
    try {
        record = std::make_unique<Rewrite>(recordPath(m_paths), recordTemporary(m_paths));
        record->writeRaw(recordText(recorded));
        // Every temporary whole on disk, and their names, before the record
        // takes its name: side by side, with the record's own temporary
        // (which no recovery takes for a change until it has that name).
        std::vector<std::function<void()>> syncs;
        for (const auto &step : m_steps)
            if (step->version)
                syncs.push_back([version = step->version.get()] { version->finish(); });
        for (const QString &directory : temporaryDirectories)
            syncs.push_back([directory] { syncDirectory(directory); });
        syncs.push_back([version = static_cast<NewVersion *>(record.get())] { version->finish(); });
        runSideBySide(syncs);
    } catch (...) {
        record.reset(); // its temporary goes
        throw;
    }
    try {
        record->commit();
    } catch (...) {
        // The record may be in place with its directory unsynced: it goes,
        // so that the change is not made later either. A record that cannot
        // be taken away stands for the change, which then goes on from it.
        bool withdrawn = false;
        ignoringErrors([&] {
            deleteIfExists(recordPath(m_paths));
            withdrawn = true;
        });
        if (withdrawn || !QFileInfo::exists(recordPath(m_paths)))
            throw;
    }
    // The change is made: the temporaries belong to the record now, and
    // nothing that fails from here on undoes it.
    for (const auto &step : m_steps)
        if (step->version)
            step->version->released();
    m_steps.clear();
    std::optional<StoreError> warning;
    try {
        finishCommitted(m_paths, recorded);
    } catch (const StoreError &first) {
        // Each step can be done again; what still fails the next program's
        // recovery finishes.
        try {
            finishCommitted(m_paths, recorded);
        } catch (const StoreError &) {
            warning.emplace(Fault::Unfinished, first);
            ignoringErrors([&] { logProtocol(m_paths, QString(u' ' + warning->message())); });
        }
    }
    m_lock.reset();
    return warning;
}

} // namespace store
