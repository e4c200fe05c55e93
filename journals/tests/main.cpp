#include "platform/testing.h"
#include "shell/texttable.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    shell::buildTextTable();
    return platform::testing::runAll(argc, argv);
}
