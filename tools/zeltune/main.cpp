// zeltune: the database optimizer, in its window or, with --batch, without one.
#include "platform/clock.h"
#include "tools/common/toolwindow.h"
#include "tools/zeltune/Form1.h"
#include "tools/zeltune/batch.h"

int main(int argc, char **argv)
{
    return tools::runTool(argc, argv, zeltune::zeltuneTool(&platform::today), [](const store::Paths &paths) {
        auto *form = new zeltune::Form1(paths, platform::today());
        form->show();
        return form;
    });
}
