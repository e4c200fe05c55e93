#include "tools/common/toolwindow.h"
#include "tools/zelmaker/makerbatch.h"
#include "tools/zelmaker/spsfirm.h"

int main(int argc, char **argv)
{
    return tools::runTool(argc, argv, zelmaker::makerTool(), [](const store::Paths &paths) -> QWidget * {
        auto *window = new zelmaker::spsfirm(paths);
        window->show();
        return window;
    });
}
