#include "desk/failure.h"

#include "desk/app.h"

#include "platform/dialogs.h"
#include "store/files.h"
#include "store/records.h"

namespace desk {

void showFailure(const store::StoreError &error, QWidget *parent)
{
    QString text = error.message();
    // A damaged file is logged as well, for whoever runs the database test.
    if (dynamic_cast<const store::MalformedFile *>(&error)) {
        try {
            store::logProtocol(app().paths, QString(u' ' + text));
        } catch (const store::StoreError &logError) {
            text += u'\n' + logError.message();
        }
    }
    platform::inform(tt(7), text, parent);
}

} // namespace desk
