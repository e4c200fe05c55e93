#include "shell/batchpost.h"

#include "desk/texttable.h"
#include "documents/batchpost.h"
#include "store/changeset.h"
#include "store/error.h"
#include "store/numbers.h"

#include <QDir>
#include <cstdio>

namespace shell {
namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitRefused = 7;

const char *const kUsage =
    "usage: vornadesk --batch --post incoming|outgoing|transfer --warehouse NAME [--to NAME] [--party CODE]\n"
    "                 --basis CODE [--number N] [--group NAME] [--price-list 1|2|3] [--series main|second]\n"
    "                 [--encoding utf-8|windows-1251] [--dir PATH] FILE";

struct BatchLine {
    documents::TablePosting posting;
    QString directory;
    QString error;
};

BatchLine parsed(const QStringList &arguments)
{
    BatchLine line;
    documents::TablePosting &p = line.posting;
    bool kindGiven = false, partyGiven = false, basisGiven = false;
    auto fail = [&](const QString &why) {
        if (line.error.isEmpty())
            line.error = why;
    };
    auto code = [&](const QString &text, qint64 *into) {
        bool ok = false;
        *into = text.toLongLong(&ok);
        if (!ok || *into <= 0)
            fail(QStringLiteral("not a code: %1").arg(text));
    };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        const QString value = hasValue ? arguments[i + 1] : QString();
        if (a == u"--batch")
            continue;
        if (!a.startsWith(u"--")) {
            if (!p.tableFile.isEmpty())
                fail(QStringLiteral("one table file only: %1").arg(a));
            p.tableFile = a;
            continue;
        }
        if (!hasValue) {
            fail(QStringLiteral("%1 wants a value").arg(a));
            break;
        }
        ++i;
        if (a == u"--post") {
            kindGiven = true;
            if (value == u"incoming")
                p.kind = documents::DocumentKind::Incoming;
            else if (value == u"outgoing")
                p.kind = documents::DocumentKind::Outgoing;
            else if (value == u"transfer")
                p.kind = documents::DocumentKind::Transfer;
            else
                fail(QStringLiteral("--post takes incoming, outgoing or transfer, not %1").arg(value));
        } else if (a == u"--warehouse") {
            p.warehouse = value;
        } else if (a == u"--to") {
            p.receiving = value;
        } else if (a == u"--party") {
            partyGiven = true;
            code(value, &p.party);
        } else if (a == u"--basis") {
            basisGiven = true;
            code(value, &p.basis);
        } else if (a == u"--number") {
            bool wellFormed = false;
            const double number = store::parseNumber(value, &wellFormed);
            if (!wellFormed)
                fail(QStringLiteral("not a number: %1").arg(value));
            p.number = number;
        } else if (a == u"--group") {
            p.newGoodsGroup = value;
        } else if (a == u"--price-list") {
            p.priceList = value.toInt();
            if (p.priceList < 1 || p.priceList > 3)
                fail(QStringLiteral("--price-list takes 1, 2 or 3"));
        } else if (a == u"--series") {
            if (value != u"main" && value != u"second")
                fail(QStringLiteral("--series takes main or second"));
            p.numberingMode = value == u"second" ? u'-' : u' ';
        } else if (a == u"--encoding") {
            if (value == u"utf-8")
                p.encoding = sheets::Encoding::Utf8;
            else if (value == u"windows-1251")
                p.encoding = sheets::Encoding::Windows1251;
            else
                fail(QStringLiteral("--encoding takes utf-8 or windows-1251"));
        } else if (a == u"--dir") {
            line.directory = value;
        } else {
            fail(QStringLiteral("unknown argument: %1").arg(a));
        }
    }
    if (!kindGiven)
        fail(QStringLiteral("--post is missing"));
    if (p.warehouse.isEmpty())
        fail(QStringLiteral("--warehouse is missing"));
    if (p.kind == documents::DocumentKind::Transfer ? p.receiving.isEmpty() : !partyGiven)
        fail(p.kind == documents::DocumentKind::Transfer ? QStringLiteral("--to is missing") : QStringLiteral("--party is missing"));
    if (!basisGiven)
        fail(QStringLiteral("--basis is missing"));
    if (p.tableFile.isEmpty())
        fail(QStringLiteral("the table file is missing"));
    return line;
}

} // namespace

bool wantsBatchPost(const QStringList &arguments)
{
    return arguments.contains(QStringLiteral("--batch")) && arguments.contains(QStringLiteral("--post"));
}

int runBatchPost(const QStringList &arguments)
{
    BatchLine line = parsed(arguments);
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(line.error), kUsage);
        return kExitUsage;
    }
    // The table is named from where the caller stands; the firm may be elsewhere.
    line.posting.tableFile = QDir::current().absoluteFilePath(line.posting.tableFile);
    const QString directory = QDir(line.directory.isEmpty() ? QDir::currentPath() : line.directory).absolutePath();
    store::Paths paths{directory};
    desk::buildTextTable();
    try {
        // As every program: an interrupted change of another is finished or undone first.
        store::recoverInterruptedChange(paths);
        const documents::TablePosted posted = documents::postTable(paths, line.posting);
        if (!posted.posted()) {
            for (const QString &refusal : posted.refusals)
                std::fprintf(stderr, "%s\n", qPrintable(refusal));
            std::fprintf(stderr, "nothing posted\n");
            return kExitRefused;
        }
        std::printf("%s\n", qPrintable(store::decimalText(posted.number)));
    } catch (const store::StoreError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return kExitFailed;
    }
    return 0;
}

} // namespace shell
