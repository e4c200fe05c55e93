#pragma once
// Firm directories for the journals' tests (the shared firm fixture), the
// hand-made golden texts, and a small firm most tests start from.
#include "store/testing/firm.h"

#include <QString>
#include <QStringList>

namespace journalstest {

using store::testing::crlf;
using store::testing::Firm;

// A golden text of tests/golden, as lines (the file is UTF-8, one line a line).
inline QStringList golden(const QString &name)
{
    return store::testing::readGoldenText(QStringLiteral(JOURNALS_GOLDEN_DIR) + u'/' + name);
}

// Three clients, two bases, two warehouses ("Склад.2" and "Магазин.3").
inline void putDirectory(const Firm &firm)
{
    firm.put(QStringLiteral("vorna/klient.vrd"),
             QStringList{QStringLiteral("Иванов, 3"), QStringLiteral("Петров, 4"), QStringLiteral("Сидоров, 5"),
                         QStringLiteral("Склад.2, 6")});
    firm.put(QStringLiteral("vorna/oplata.vrd"), QStringList{QStringLiteral("Наличные, 1"), QStringLiteral("Безнал, 2")});
    firm.put(QStringLiteral("vorna/vorna/Склад.2"), QByteArray());
    firm.put(QStringLiteral("vorna/vorna/Магазин.3"), QByteArray());
}

} // namespace journalstest
