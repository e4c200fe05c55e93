#include "tools/common/toolwindow.h"
#include "tools/zelmaker/makerbatch.h"
#include "tools/zelmaker/spsfirm.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char **argv)
{
#if defined(__GLIBC__)
    // The report's threads hand buffers to each other: those of megabytes
    // (the lists, the lots, the sold quantities) stay mapped and are given
    // back when freed, with a threshold the C library does not raise on its
    // own; the smaller ones of the pieces and batches are reused from the heaps.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
    return tools::runTool(argc, argv, zelmaker::makerTool(), [](const store::Paths &paths) -> QWidget * {
        auto *window = new zelmaker::spsfirm(paths);
        window->show();
        return window;
    });
}
