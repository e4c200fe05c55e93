#include "platform/testing.h"
#include "desk/texttable.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    desk::buildTextTable();
    return platform::testing::runAll(argc, argv);
}
