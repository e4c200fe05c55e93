#pragma once
// The old names of the shared firm fixture, for the folders not yet moved to it.
#include "platform/testing.h"
#include "store/testing/firm.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace storetest {

using store::testing::crlf;
using store::testing::Firm;
using store::testing::readBytes;
using store::testing::testMoment;

struct FixedClock : platform::testing::FixedClock {
    FixedClock() : platform::testing::FixedClock(testMoment()) {}
};

} // namespace storetest
