// The child of the posting kill test: posts the next document of the
// counter through the postings the windows use, for ever, until it is
// killed. It says "ready" once it has posted one.
#include "documents/posting.h"
#include "documents/tests/crash/postingfirm.h"
#include "store/config.h"
#include "store/error.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: documents_posting_child FIRM_DIR\n");
        return 2;
    }
    const store::Paths paths{QString::fromLocal8Bit(argv[1])};
    const store::GoodsTable goods = postingtest::goods();
    try {
        for (bool first = true;; first = false) {
            const store::SeriesCounter counter = store::parseSeriesCounter(store::readConfig(paths).seriesCounter);
            const double number = documents::proposedNumber(counter, u' ');
            const documents::Document doc = postingtest::document(number);
            const documents::Posting posting = postingtest::isTransfer(number)
                                                   ? documents::postTransfer(paths, doc, goods, u' ')
                                                   : documents::postOutgoing(paths, doc, goods, u' ');
            if (!posting.posted()) {
                std::fprintf(stderr, "%s\n", qPrintable(posting.refusal));
                return 1;
            }
            if (first) {
                std::fputs("ready\n", stdout);
                std::fflush(stdout);
            }
        }
    } catch (const store::StoreError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}
