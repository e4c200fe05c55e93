#include "tools/common/toolwindow.h"
#include "tools/zelcount/inventorybatch.h"
#include "tools/zelcount/inventorywindow.h"

int main(int argc, char **argv)
{
    return tools::runTool(argc, argv, zelcount::inventoryTool(), [](const store::Paths &paths) -> QWidget * {
        auto *window = new zelcount::InventoryWindow(paths);
        window->show();
        return window;
    });
}
