#pragma once
// For the operator-run walkers of the window folders: a preview printed as
// the operator prints it, with its pictures and the PDF kept.
#include "platform/testing.h"
#include "printing/LForm.h"
#include "printing/Printor.h"

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace printing::testing {

// The preview's picture, F5, the print window's picture and OK: the PDF is
// copied to `out` as <name>.pdf.
inline void printPreview(LForm *preview, const QString &out, const QString &name)
{
    preview->move(0, 0);
    platform::testing::saveFramePicture(preview, out + u'/' + name + QStringLiteral("-preview.png"));
    QTest::keyClick(preview->list(), Qt::Key_F5);
    if (Printor *printor = preview->printor()) {
        printor->move(60, 60);
        platform::testing::saveFramePicture(printor, out + u'/' + name + QStringLiteral("-printor.png"));
        const QString before = lastPdfPath();
        printor->print();
        QFile::remove(out + u'/' + name + QStringLiteral(".pdf"));
        if (lastPdfPath() != before)
            QFile::copy(lastPdfPath(), out + u'/' + name + QStringLiteral(".pdf"));
    }
}

// "в таблицу" in the print window shown: the box reached with Tab, ticked
// with Space, OK pressed with Enter. The file name is what the scripted
// dialogs answer.
inline void tickTableAndPrint(Printor *printor)
{
    QVERIFY(printor && printor->isVisible());
    auto *box = printor->findChild<QCheckBox *>(QStringLiteral("toTable"));
    QVERIFY(box && box->isEnabled());
    for (int i = 0; i < 40 && printor->focusWidget() != box; ++i)
        QTest::keyClick(printor->focusWidget() ? printor->focusWidget() : printor, Qt::Key_Tab);
    QCOMPARE(printor->focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(box->isChecked());
    QTest::keyClick(printor->findChild<QPushButton *>(QStringLiteral("OK")), Qt::Key_Return);
}

// F5 in the preview, then "в таблицу" as above.
inline void previewToTable(LForm *preview)
{
    QVERIFY(preview && preview->isVisible());
    QTest::keyClick(preview->list(), Qt::Key_F5);
    tickTableAndPrint(preview->printor());
}

} // namespace printing::testing
