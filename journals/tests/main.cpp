#include "desk/texttable.h"
#include "platform/testing.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    desk::buildTextTable();
    return platform::testing::runAll(argc, argv);
}
