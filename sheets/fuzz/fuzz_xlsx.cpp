// The XLSX reader over any bytes: a table or a reason, never a crash.
#include "sheets/fuzz/fuzztable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::checkTable(sheets::parseXlsx(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size))));
    return 0;
}
