// Works the three stock documents as an operator would, on the screen of an
// X server (run under Xvfb, not a test): an incoming invoice, an outgoing
// invoice and a transfer, each chosen with the keys of its window, printed
// from the preview with F5 (no printer: the print goes to a PDF) and posted.
// Saves a picture of each window and preview, a copy of each PDF and the
// firm's files after posting into OUTDIR:
//     xvfb-run -s "-screen 0 1400x1000x24" build/bin/documents_personrun OUTDIR
#include "docfixture.h"

#include "documents/documentcommands.h"
#include "platform/dialogs.h"
#include "printing/LForm.h"
#include "printing/Printor.h"
#include "printing/testing.h"
#include "platform/testing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>

namespace {

using platform::testing::saveFramePicture;

using documents::DocumentKind;

// The operator's answers: Yes to posting, Cancel to "... с ценами для
// реализации ?" (purchase prices), OK to every notice. Each question is logged.
class Operator : public platform::Dialogs
{
public:
    platform::Answer ask(const platform::Message &m, QWidget *) override
    {
        std::printf("  asked: %s | %s\n", qPrintable(m.title), qPrintable(QString(m.text).replace(u'\n', u' ')));
        if (m.buttons == platform::Buttons::YesNo)
            return platform::Answer::Yes;
        if (m.buttons == platform::Buttons::OkCancel)
            return m.text.contains(QStringLiteral("с ценами для реализации")) ? platform::Answer::Cancel
                                                                               : platform::Answer::Ok;
        return platform::Answer::Ok;
    }
    platform::InputAnswer input(const platform::InputRequest &, QWidget *) override { return {}; }
    void beep() override {}
};

// Letters as the keyboard types them (Cyrillic too: each key with its text).
void type(QWidget *widget, const QString &keys)
{
    for (const QChar key : keys) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(key));
        QApplication::sendEvent(widget, &release);
    }
}

// A goods chosen as the operator does: type-ahead on its first letters in
// the list, Enter opens the card, the quantity typed, Enter on the card.
// On an incoming invoice the purchase and the first sale price are typed too.
// The operator waits out the type-ahead delay (the delay box) before the next goods.
void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    type(box, text);
}

void chooseByKeys(doctest::Firm &f, const QString &firstLetters, const QString &quantity,
                  const QStringList &prices = {})
{
    QTest::qWait(int(f.control<QLineEdit>(f.window->policy().delayName.toLatin1().constData())->text().toDouble() * 1000) + 100);
    QListView *list = f.control<QListView>("List1");
    list->setFocus();
    type(list, firstLetters);
    QTest::keyClick(list, Qt::Key_Return);
    catalogue::Ftowarinp *card = catalogue::openCard();
    if (!card) {
        std::fprintf(stderr, "no card for %s\n", qPrintable(firstLetters));
        return;
    }
    if (prices.size() == 2) {
        typeInto(card->purchaseField(), prices[0]);
        typeInto(card->priceFields()[0], prices[1]);
    }
    typeInto(card->findChild<QLineEdit *>(QStringLiteral("Text5")), quantity);
    if (!card->confirm())
        std::fprintf(stderr, "card refused %s\n", qPrintable(quantity));
}

void run(doctest::Firm &f, DocumentKind kind, const QString &receiving, const QString &out, const QString &name,
         const QList<QStringList> &goods)
{
    std::printf("%s\n", qPrintable(name));
    f.open(kind, receiving);
    f.window->move(0, 0);
    if (auto *party = f.control<QComboBox>("Combo1"))
        party->setCurrentIndex(party->findText(kind == DocumentKind::Incoming ? QStringLiteral("Иванов, 4")
                                                                              : QStringLiteral("Петров, 3")));
    f.control<QComboBox>("Combo2")->setCurrentIndex(0);
    QTest::mouseClick(f.control<QPushButton>("Command5"), Qt::LeftButton); // "Все"
    for (const QStringList &g : goods)
        chooseByKeys(f, g[0], g[1], g.mid(2));
    saveFramePicture(f.window, out + u'/' + name + QStringLiteral("-window.png"));
    QTest::mouseClick(f.control<QPushButton>("Command1"), Qt::LeftButton); // "Документ"
    printing::LForm *preview = printing::loadedPreview();
    if (!preview) {
        std::fprintf(stderr, "no preview for %s\n", qPrintable(name));
        return;
    }
    printing::testing::printPreview(preview, out, name);
    QTest::keyClick(preview->list(), Qt::Key_Escape); // closing asks to post
    QApplication::processEvents();
}

void copyFile(doctest::Firm &f, const QString &relative, const QString &out, const QString &as)
{
    QFile::remove(out + u'/' + as);
    QFile::copy(f.firm.path(relative), out + u'/' + as);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".")).absolutePath();
    QDir().mkpath(out);
    platform::installDialogs(std::make_unique<Operator>());
    documents::registerCommands();
    doctest::Firm f;
    f.firm.put(QStringLiteral("vorna/klient.vrd"), QStringList{QStringLiteral("Иванов, 4"), QStringLiteral("Петров, 3"),
                                                              QStringLiteral("Склад.1, 6"), QStringLiteral("Магазин.2, 7")});
    QDir::setCurrent(f.firm.paths.work);
    run(f, DocumentKind::Incoming, {}, out, QStringLiteral("incoming"), {{QStringLiteral("ча"), QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("42.5")}});
    run(f, DocumentKind::Outgoing, {}, out, QStringLiteral("outgoing"),
        {{QStringLiteral("коф"), QStringLiteral("6")}, {QStringLiteral("ча"), QStringLiteral("3")}});
    run(f, DocumentKind::Transfer, QStringLiteral("Магазин.2"), out, QStringLiteral("transfer"),
        {{QStringLiteral("ча"), QStringLiteral("4")}});
    copyFile(f, QStringLiteral("vorna/naklout.vrd"), out, QStringLiteral("naklout.vrd"));
    copyFile(f, doctest::kStock, out, QStringLiteral("Склад.1"));
    copyFile(f, doctest::kOther, out, QStringLiteral("Магазин.2"));
    copyFile(f, QStringLiteral("vorna.cnf"), out, QStringLiteral("vorna.cnf"));
    return 0;
}
