// The session's values as the main program's readers take them from vorna.cnf.
#include "desk/session.h"

#include "platform/testing.h"
#include "store/testing/firm.h"

using namespace store;
using namespace Qt::StringLiterals;
using store::testing::crlf;
using store::testing::Firm;

class TestSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A firm name changed in the file while the program runs is undone by
    // the next writer, which writes the session's name.
    void sessionFirmNameWins()
    {
        Firm firm;
        firm.put(QStringLiteral("vorna.cnf"), QStringList{u"0123456789"_s, u"Чужая фирма"_s, u"12-11-2026"_s, u"0"_s, u" 2"_s});
        desk::SessionState session;
        session.firmName = u"Фирма"_s;
        Config c = desk::readConfigForSession(firm.paths, session);
        QCOMPARE(c.firmName, u"Фирма"_s);
        QCOMPARE(session.languageIndex, 2);
        c.workingDate = u"02-01-2025"_s;
        writeConfig(firm.paths, c);
        QCOMPARE(firm.bytes(QStringLiteral("vorna.cnf")),
                 crlf({u"0123456789"_s, u"Фирма"_s, u"02-01-2025"_s, u"0"_s, u" 2"_s}));
    }

    void accessFlagAtTheCommandLine()
    {
        QCOMPARE(desk::accessFlagText(desk::Access::Full), u"1"_s);
        QCOMPARE(desk::accessFlagText(desk::Access::Limited), QString());
    }
};

VORNA_TEST(TestSession)
#include "test_session.moc"
