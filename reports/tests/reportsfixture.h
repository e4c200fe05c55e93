#pragma once
// The small hand-made firm of the report tests, copied into a temporary
// directory, and its session: "ООО Ромашка", today 25 May 2026, Russian, price
// list 1, main series.
#include "reports/reportkit.h"

#include "desk/texttable.h"
#include "store/codec.h"
#include "store/goods.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace reports::testing {

inline void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(path);
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(path, target);
    }
}

struct FixtureFirm {
    QTemporaryDir dir;
    store::GoodsTable goods;
    ReportSession session;

    FixtureFirm()
    {
        desk::buildTextTable();
        copyTree(QStringLiteral(REPORTS_FIXTURES_DIR "/firm"), dir.path());
        session.paths = store::Paths{dir.path()};
        reload();
        session.firmName = QStringLiteral("ООО Ромашка");
        session.today = QDate(2026, 5, 25);
    }
    void reload()
    {
        goods = store::loadGoodsTable(session.paths.inData(u"towar.vrd"));
        session.goods = &goods;
    }
    // Replaces a data file (relative to the working directory) with these lines.
    void put(const QString &relative, const QStringList &lines) const
    {
        QFile f(dir.filePath(relative));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString &l : lines)
            f.write(store::encodeLine(l));
    }
    QByteArray bytes(const QString &relative) const
    {
        QFile f(dir.filePath(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The lines of a golden text (UTF-8, one line a line).
inline QStringList golden(const QString &name)
{
    QFile f(QStringLiteral(REPORTS_FIXTURES_DIR "/golden/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {u"<no golden text "_qs + name + u'>'};
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Compares line by line, so that a failure names the first line that differs.
#define COMPARE_LINES(actual, expected)                                                                            \
    do {                                                                                                           \
        const QStringList a_ = (actual);                                                                           \
        const QStringList e_ = (expected);                                                                         \
        for (qsizetype i_ = 0; i_ < qMin(a_.size(), e_.size()); ++i_)                                              \
            QCOMPARE(QString::number(i_ + 1) + u": " + a_[i_], QString::number(i_ + 1) + u": " + e_[i_]);          \
        QCOMPARE(a_.size(), e_.size());                                                                            \
    } while (false)

} // namespace reports::testing
