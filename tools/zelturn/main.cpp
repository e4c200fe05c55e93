#include "tools/common/toolwindow.h"
#include "tools/zelturn/turnoverbatch.h"
#include "tools/zelturn/turnoverwindow.h"

int main(int argc, char **argv)
{
    return tools::runTool(argc, argv, zelturn::turnoverTool(), [](const store::Paths &paths) -> QWidget * {
        auto *window = new zelturn::TurnoverWindow(paths);
        window->show();
        return window;
    });
}
