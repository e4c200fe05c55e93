// Shows the four document windows and the goods card on a small firm, as an
// operator would fill them, and saves a picture of each (run under Xvfb):
//     xvfb-run -s "-screen 0 1400x900x24" build/bin/documents_screenshots OUTDIR
#include "docfixture.h"
#include "platform/testing.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <cstdio>

namespace {

using platform::testing::saveFramePicture;

void choose(doctest::Firm &f, const QList<std::pair<QString, QString>> &lines)
{
    for (const auto &[name, quantity] : lines)
        f.enterQuantity(name, quantity);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    using documents::DocumentKind;
    struct Shot {
        DocumentKind kind;
        const char *file;
        QString receiving;
    };
    for (const Shot &shot : {Shot{DocumentKind::Outgoing, "Ltowout.png", {}}, Shot{DocumentKind::Incoming, "ltowinp.png", {}},
                             Shot{DocumentKind::Transfer, "ltowmove.png", QStringLiteral("Магазин.2")},
                             Shot{DocumentKind::Bill, "scet.png", {}}}) {
        doctest::Firm f;
        f.firm.put(QStringLiteral("vorna/klient.vrd"), QStringList{QStringLiteral("Иванов, 4"), QStringLiteral("Петров, 3"),
                                                                  QStringLiteral("Склад.1, 6"), QStringLiteral("Магазин.2, 7")});
        if (shot.kind == DocumentKind::Transfer)
            desk::app().session.operation = desk::Operation::Transfer;
        f.open(shot.kind, shot.receiving);
        f.window->move(0, 0);
        if (auto *party = f.window->findChild<QComboBox *>(QStringLiteral("Combo1")))
            party->setCurrentIndex(party->findText(QStringLiteral("Петров, 3")));
        f.window->findChild<QComboBox *>(QStringLiteral("Combo2"))->setCurrentIndex(1);
        f.window->listGroup(QStringLiteral("Еда"));
        choose(f, {{QStringLiteral("Кофе"), QStringLiteral("2")}, {QStringLiteral("КОмпот"), QStringLiteral("3*1")}});
        f.window->selectRow(0);
        saveFramePicture(f.window, out + u'/' + QString::fromLatin1(shot.file));
        if (shot.kind == DocumentKind::Incoming) {
            f.window->selectRow(f.rowOf(QStringLiteral("Абрикос")));
            f.window->openCard(false);
            catalogue::Ftowarinp *card = catalogue::openCard();
            card->move(40, 40);
            card->adjustSize();
            saveFramePicture(card, out + QStringLiteral("/Ftowarinp.png"));
            card->close();
        }
    }
    return 0;
}
