// The login: the one-way password form, the stars, Enter and the close box,
// the numbering-mode switch, and what the closing login opens.
#include "platform/testing.h"
#include "shell/menu.h"
#include "shell/parol.h"
#include "shell/password.h"
#include "shell/pusk.h"
#include "shell/startupflow.h"
#include "startupfixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace shell;
using namespace desk;
using namespace startuptest;

namespace {

QLineEdit *edit(QWidget *window, const char *name) { return window->findChild<QLineEdit *>(QLatin1String(name)); }

// A configured firm whose value 1 is the form of `password`; the login open.
parol *openLoginFor(StartupFlow &flow, Firm &firm, const QString &password)
{
    putLines(firm.work(u"vorna.cnf"),
             {passwordDigest(password), QStringLiteral("Фирма"), QStringLiteral("03-14-2025"), QStringLiteral("0"),
              QStringLiteral(" 0")});
    app().session.firmName = QStringLiteral("Рога и копыта");
    return flow.openLogin();
}

// Types a text key by key (QTest's own key clicks know only Latin-1 letters).
void typeText(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

class TestLogin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void digestForm_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("empty") << "";
        QTest::newRow("cyrillic") << "секрет";
        QTest::newRow("ten") << "0123456789";
        QTest::newRow("comma and quote") << "a,b\"c";
    }
    void digestForm()
    {
        QFETCH(QString, password);
        const QString stored = passwordDigest(password);
        QCOMPARE(stored.size(), 10);
        for (QChar c : stored)
            QVERIFY2(c.isLetterOrNumber() && c.unicode() < 128, qPrintable(stored));
        QCOMPARE(passwordDigest(password), stored);
        QVERIFY(passwordMatches(password, stored));
    }

    void digestMatching_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("same") << "секрет" << "секрет" << true;
        QTest::newRow("twelve, first ten match") << "abcdefghij" << "abcdefghijXY" << true;
        QTest::newRow("trailing blanks") << "abc" << "abc   " << true;
        QTest::newRow("one letter differs") << "abcdefghij" << "abcdefghik" << false;
        QTest::newRow("case") << "Секрет" << "секрет" << false;
        QTest::newRow("empty against a password") << "секрет" << "" << false;
        QTest::newRow("empty chosen, blank typed") << "" << " " << true;
    }
    void digestMatching()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QCOMPARE(passwordMatches(typed, passwordDigest(chosen)), matches);
    }

    void windowShowsTheRequest()
    {
        Firm firm;
        StartupFlow flow(app());
        parol *login = openLoginFor(flow, firm, QStringLiteral("секрет"));
        QCOMPARE(login->windowTitle(), QStringLiteral("Пароль"));
        QCOMPARE(edit(login, "text2")->text(), QStringLiteral("Доступ не определен. Введите пароль:"));
        QCOMPARE(login->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral(" "));
        QCOMPARE(login->storedPassword(), passwordDigest(QStringLiteral("секрет")));
        QCOMPARE(edit(login, "Text3")->echoMode(), QLineEdit::NoEcho);
        QCOMPARE(edit(login, "Text1")->focusProxy(), edit(login, "Text3"));
    }

    void everyKeyShowsAStar()
    {
        Firm firm;
        StartupFlow flow(app());
        parol *login = openLoginFor(flow, firm, QStringLiteral("секрет"));
        QLineEdit *typed = edit(login, "Text3");
        typeText(typed, QStringLiteral("сек"));
        QCOMPARE(edit(login, "Text1")->text(), QStringLiteral("***"));
        QTest::keyClick(typed, Qt::Key_Backspace);
        QTest::keyClick(typed, Qt::Key_Shift);
        QCOMPARE(edit(login, "Text1")->text(), QStringLiteral("*****"));
        QTest::keyClick(typed, Qt::Key_F1);
        QCOMPARE(edit(login, "Text1")->text(), QStringLiteral("*****"));
        QCOMPARE(typed->text(), QStringLiteral("се"));
        QVERIFY(login->isVisible());
    }

    void closingGrantsAccess_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<QString>("access");
        QTest::newRow("Enter, right") << "секрет" << "секрет" << false << "1";
        QTest::newRow("Enter, wrong") << "секрет" << "секре" << false << "";
        QTest::newRow("Enter, twelve characters") << "abcdefghij" << "abcdefghijkl" << false << "1";
        QTest::newRow("close box, right") << "секрет" << "секрет" << true << "1";
        QTest::newRow("close box, nothing typed") << "секрет" << "" << true << "";
        QTest::newRow("empty password, Enter") << "" << "" << false << "1";
    }
    void closingGrantsAccess()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, typed);
        QFETCH(bool, closeBox);
        QFETCH(QString, access);
        Firm firm;
        StartupFlow flow(app());
        parol *login = openLoginFor(flow, firm, chosen);
        typeText(edit(login, "Text3"), typed);
        if (closeBox)
            login->close();
        else
            QTest::keyClick(edit(login, "Text3"), Qt::Key_Return);
        QVERIFY(!login->isVisible());
        QCOMPARE(desk::accessFlagText(app().session.access), access);
    }

    void modeLabelSwitches_data()
    {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("caption");
        QTest::newRow("none") << 0 << " ";
        QTest::newRow("one") << 1 << "0";
        QTest::newRow("two") << 2 << "-";
        QTest::newRow("three") << 3 << " ";
        QTest::newRow("four") << 4 << "0";
    }
    void modeLabelSwitches()
    {
        QFETCH(int, clicks);
        QFETCH(QString, caption);
        Firm firm;
        StartupFlow flow(app());
        parol *login = openLoginFor(flow, firm, QString());
        auto *mode = login->findChild<QLabel *>(QStringLiteral("Label1"));
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(mode, Qt::LeftButton);
        QCOMPARE(mode->text(), caption);
        app().session.numberingMode = u'?';
        login->close();
        QCOMPARE(app().session.numberingMode, caption.front());
    }

    // The desk opens whatever the password: accepted, the session may edit;
    // not accepted, its caption says that the session only views.
    void closingOpensTheDesk_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("caption");
        QTest::newRow("accepted") << "секрет" << int(Qt::Key_Enter) << int(desk::Access::Full)
                                  << "План работы на сегодня";
        QTest::newRow("not accepted") << "секре" << int(Qt::Key_Return) << int(desk::Access::Limited)
                                      << "План работы на сегодня   (только просмотр: пароль не принят)";
    }
    void closingOpensTheDesk()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, access);
        QFETCH(QString, caption);
        Firm firm;
        StartupFlow flow(app());
        putLines(firm.stock(u"Склад.1"), {});
        QVERIFY(flow.loadStartupWindow());
        flow.startupWindow()->show();
        QVERIFY(loadMainWindow());
        QWidget *desk = mainWindow();
        parol *login = openLoginFor(flow, firm, QStringLiteral("секрет"));
        typeText(edit(login, "Text3"), typed);
        QTest::keyClick(edit(login, "Text3"), Qt::Key(key));
        QVERIFY(desk->isVisible());
        QVERIFY(!flow.startupWindow()->isVisible());
        QCOMPARE(edit(desk, "Text5")->text(), QStringLiteral("Рога и копыта"));
        QCOMPARE(int(app().session.access), access);
        QCOMPARE(desk->windowTitle(), caption);
        desk->hide();
    }
};

VORNA_TEST(TestLogin)
#include "test_login.moc"
