#pragma once
// A small firm for the document windows: goods in two groups, one
// warehouse with stock, clients and bases, the session pointed at it.
#include "catalogue/Ftowarinp.h"
#include "desk/app.h"
#include "desk/testing.h"
#include "documents/documentwindow.h"
#include "platform/testing.h"
#include "store/config.h"
#include "store/goods.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>

namespace doctest {

using namespace Qt::StringLiterals;

inline const QString kStock = u"vorna/vorna/Склад.1"_s;
inline const QString kOther = u"vorna/vorna/Магазин.2"_s;

// Keys typed as an operator types them: each with its text (Cyrillic too).
inline void type(QWidget *widget, const QString &keys)
{
    for (const QChar key : keys) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
        QApplication::sendEvent(widget, &press);
    }
}

inline store::GoodsRecord goods(qint64 code, const QString &name, const QString &group)
{
    store::GoodsRecord g;
    g.code = code;
    g.name = name;
    g.group = group;
    g.nds = 20;
    return g;
}

// Goods 1 "Капуста", 2 "КОмпот", 3 "Кофе", 4 "Абрикос" in "Еда"; 5 "Чай" in
// "Напитки". Stock: 3 has 5 + 2, 2 has 4, 4 has 1; 1 and 5 have none.
// Client 4 "Иванов" supplied the lots, client 3 "Петров" bought goods 3.
struct Firm : desk::testing::SessionFirm {
    Firm()
    {
        desk::App &a = desk::app();
        a.session.firmName = u"Фирма"_s;
        a.session.access = desk::Access::Full;
        store::Config config;
        config.password = u"abcdefghij"_s;
        config.firmName = u"Фирма"_s;
        config.workingDate = u"12-11-2026"_s;
        config.seriesCounter = u"12. 5"_s;
        store::writeConfig(firm.paths, config);
        QStringList towar;
        for (const store::GoodsRecord &g : {goods(1, u"Капуста"_s, u"Еда"_s), goods(2, u"КОмпот"_s, u"Еда"_s),
                                            goods(3, u"Кофе"_s, u"Еда"_s), goods(4, u"Абрикос"_s, u"Еда"_s),
                                            goods(5, u"Чай"_s, u"Напитки"_s)})
            towar += store::goodsLines(g);
        firm.put(u"vorna/towar.vrd"_s, towar);
        firm.put(kStock, QStringList{u" 4, 1,12-01-2026, 1, 3, 8, 10, 11, 12, 5, 5,0, 0, 0, 20"_s,
                                     u" 4, 2,12-02-2026, 1, 2, 20, 25, 26, 27, 4, 4,0, 0, 0, 20"_s,
                                     u" 4, 3,12-03-2026, 1, 3, 9, 12.5, 13, 14, 2, 2,0, 0, 0, 20"_s,
                                     u" 4, 4,12-03-2026, 1, 4, 3, 4, 4, 4, 1, 1,0, 0, 0, 20"_s});
        firm.put(kOther, QByteArray());
        firm.put(u"vorna/naklout.vrd"_s, QStringList{u" 3, 7,12-04-2026, 1, 3, 1, 1, 12.5,0, 0, 0, 20"_s});
        firm.put(u"vorna/klient.vrd"_s, QStringList{u"Иванов, 4"_s, u"Петров, 3"_s, u"Сидоров, 5"_s});
        firm.put(u"vorna/oplata.vrd"_s, QStringList{u"Наличные, 1"_s, u"Банк, 2"_s});
        firm.put(u"vorna/adjustment.vrd"_s, QStringList{u"4,Время задержки при выборе из списка"_s});
        reloadGoods();
    }
    ~Firm()
    {
        QList<QPointer<QWidget>> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            open.append(w);
        for (const QPointer<QWidget> &w : open)
            delete w.data();
    }
    Firm(const Firm &) = delete;
    Firm &operator=(const Firm &) = delete;

    void reloadGoods() { desk::app().goods = store::loadGoodsTable(firm.path(u"vorna/towar.vrd"_s)); }
    QStringList lines(const QString &relative) const { return firm.lines(relative); }

    documents::DocumentWindow *open(documents::DocumentKind kind, const QString &receiving = {})
    {
        documents::Opening o;
        o.warehouseFile = u"Склад.1"_s;
        o.receivingFile = receiving;
        window = documents::openDocument(kind, o);
        return window;
    }
    template <class T>
    T *control(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    QStringList listTexts() const { return window->list().texts(); }
    int rowOf(const QString &name) const
    {
        const QStringList texts = listTexts();
        for (int i = 0; i < texts.size(); ++i) {
            if (texts[i].startsWith(name + u' ') || texts[i].mid(1).startsWith(name + u' '))
                return i;
        }
        return -1;
    }
    // The goods card on the selected line, its quantity typed, confirmed.
    void enterQuantity(const QString &name, const QString &quantity)
    {
        window->selectRow(rowOf(name));
        window->openCard(false);
        catalogue::Ftowarinp *card = catalogue::openCard();
        QVERIFY(card);
        card->findChild<QLineEdit *>(u"Text5"_s)->setText(quantity);
        QVERIFY(card->confirm());
    }

    // What the journal browser leaves when it takes invoice 7 out for an
    // edit: its line in wwod1.vrd, the backups, a journal without it.
    QString takeOutInvoice7()
    {
        const QString posted = u" 3, 7,12-04-2026, 1, 3, 1, 1, 12.5,0, 0, 0, 20"_s;
        firm.put(u"vorna/wwod1.vrd"_s, QStringList{posted});
        firm.put(u"vorna/n.bak"_s, QStringList{posted});
        firm.put(u"vorna/s.bak"_s, QStringList{u"Склад.1"_s} + lines(kStock));
        firm.put(u"vorna/naklout.vrd"_s, QByteArray());
        return posted;
    }

    // A receipt's card opened on the separator: an empty card, a new goods.
    catalogue::Ftowarinp *emptyReceiptCard()
    {
        open(documents::DocumentKind::Incoming);
        window->listGroup(u"Еда"_s);
        window->selectRow(window->list().separatorRow());
        window->openCard(false);
        return catalogue::openCard();
    }

    platform::testing::FixedClock clock{store::testing::testMoment()};
    documents::DocumentWindow *window = nullptr;
};

} // namespace doctest
