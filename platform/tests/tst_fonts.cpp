#include "platform/fonts.h"
#include "platform/testing.h"

#include <QFontDatabase>
#include <QFontInfo>

using namespace platform;

class FontsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QFontDatabase::families().contains(QString::fromLatin1(kPreferredFixedFamily)),
                 "the fixed-pitch Cyrillic font (package fonts-dejavu-core) must be installed");
    }

    void wantedFamilyOrFallback_data()
    {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("fellBack");
        const QString dejavu = QString::fromLatin1(kPreferredFixedFamily);
        QTest::newRow("installed fixed-pitch") << dejavu << dejavu << false;
        QTest::newRow("case of the name aside") << QStringLiteral("dejavu sans mono") << dejavu << false;
        QTest::newRow("not installed") << QStringLiteral("Courier New Cyr") << dejavu << true;
        QTest::newRow("proportional") << QStringLiteral("DejaVu Sans") << dejavu << true;
        QTest::newRow("no name") << QString() << dejavu << true;
    }

    void wantedFamilyOrFallback()
    {
        QFETCH(QString, wanted);
        QFETCH(QString, family);
        QFETCH(bool, fellBack);
        const ResolvedFont resolved = resolveFixedFont(wanted);
        QCOMPARE(resolved.family, family);
        QCOMPARE(resolved.fellBack, fellBack);
    }

    void otherInstalledFixedFamilyIsKept()
    {
        const QStringList fixed = fixedPitchFamilies();
        for (const QString &family : fixed) {
            if (family == QString::fromLatin1(kPreferredFixedFamily))
                continue;
            const ResolvedFont resolved = resolveFixedFont(family);
            QCOMPARE(resolved.family, family);
            QVERIFY(!resolved.fellBack);
            return;
        }
        QSKIP("only one fixed-pitch family is installed");
    }

    void familiesAreFixedPitch()
    {
        const QStringList fixed = fixedPitchFamilies();
        QVERIFY(fixed.contains(QString::fromLatin1(kPreferredFixedFamily)));
        QVERIFY(!fixed.contains(QStringLiteral("DejaVu Sans")));
        for (const QString &family : fixed)
            QVERIFY2(QFontDatabase::isFixedPitch(family), qPrintable(family));
    }

    void fixedFontHasSizeAndWeight()
    {
        const QFont font = fixedFont(QStringLiteral("Courier New"), 9, true);
        QCOMPARE(font.family(), QString::fromLatin1(kPreferredFixedFamily));
        QCOMPARE(font.pointSizeF(), 9.0);
        QVERIFY(font.bold());
        QVERIFY(QFontInfo(font).fixedPitch());
        QCOMPARE(fixedFont(QString(), 0).pointSizeF(), 10.0);
    }
};

VORNA_TEST(FontsTest)
#include "tst_fonts.moc"
