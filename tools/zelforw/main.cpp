#include "store/error.h"
#include "tools/common/toolwindow.h"
#include "tools/zelforw/forwarderbatch.h"
#include "tools/zelforw/forwarderwindow.h"

int main(int argc, char **argv)
{
    return tools::runTool(argc, argv, zelforw::forwarderTool(), [](const store::Paths &paths) -> QWidget * {
        try {
            auto *window = new zelforw::ForwarderWindow(paths);
            window->show();
            return window;
        } catch (const store::StoreError &error) {
            tools::warnFailure(error.message(), nullptr);
            return nullptr;
        }
    });
}
