#pragma once
// For the windows' "в таблицу" tests: the file a preview's table was written
// to reads back cell for cell, and the table's cells stand in the preview's
// printed lines (texts by their start, "Итого" being the table's own word).
#include "printing/LForm.h"
#include "sheets/testing.h"

#include <QTest>

namespace journalstest {

inline void checkWrittenTable(const printing::LForm &preview, const QString &path)
{
    QVERIFY(!preview.table().isEmpty());
    const QString read = sheets::testing::fileDiffers(preview.table(), path);
    QVERIFY2(read.isEmpty(), qPrintable(read));
    const QString printed = sheets::testing::renderingsDiffer(
        preview.table(), preview.lines(), [](const sheets::Cell &cell, qsizetype, sheets::Kind kind) {
            if (cell.holds == sheets::Cell::Holds::Text)
                return cell.text == QStringLiteral("Итого") ? QString() : cell.text.left(23);
            return sheets::cellText(cell, kind);
        });
    QVERIFY2(printed.isEmpty(), qPrintable(printed));
}

} // namespace journalstest
