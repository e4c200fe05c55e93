#include "desk/failure.h"

#include "desk/app.h"

#include "store/files.h"
#include "store/records.h"

namespace desk {

void tellOperator(const QString &text, QWidget *parent, platform::Icon icon)
{
    platform::Message message;
    message.title = tt(7);
    message.text = text;
    message.icon = icon;
    platform::ask(message, parent);
}

void showFailure(const store::StoreError &error, QWidget *parent, platform::Icon icon)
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
    tellOperator(text, parent, icon);
}

} // namespace desk
