#include "desk/commands.h"

#include "desk/app.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace desk {
namespace {

std::vector<CommandRegistration> &registry()
{
    static std::vector<CommandRegistration> registrations;
    return registrations;
}

CommandRegistration *find(Command command)
{
    std::vector<CommandRegistration> &all = registry();
    const auto it = std::find_if(all.begin(), all.end(),
                                 [&](const CommandRegistration &r) { return r.command == command; });
    return it == all.end() ? nullptr : &*it;
}

bool listed(CommandAccess access, bool hasPassword) { return access != CommandAccess::Password || hasPassword; }

} // namespace

QString commandText(Command command) { return tt(command); }

bool mayRun(CommandAccess access, bool hasPassword) { return access == CommandAccess::Everyone || hasPassword; }

bool registerCommand(CommandRegistration registration)
{
    for (const CommandRegistration &other : registry()) {
        if (other.command != registration.command && other.place.group == registration.place.group
            && other.place.position == registration.place.position) {
            std::fprintf(stderr, "command %d: position %d is command %d's\n", int(registration.command),
                         registration.place.position, int(other.command));
            return false;
        }
    }
    if (CommandRegistration *earlier = find(registration.command))
        *earlier = std::move(registration);
    else
        registry().push_back(std::move(registration));
    return true;
}

const CommandRegistration *registeredCommand(Command command) { return find(command); }

QList<Command> levelCommands(std::optional<Command> group, bool hasPassword)
{
    std::vector<const CommandRegistration *> level;
    for (const CommandRegistration &r : registry()) {
        if (r.place.group == group && listed(r.access, hasPassword))
            level.push_back(&r);
    }
    std::sort(level.begin(), level.end(), [](const CommandRegistration *a, const CommandRegistration *b) {
        return a->place.position < b->place.position;
    });
    QList<Command> commands;
    for (const CommandRegistration *r : level)
        commands.append(r->command);
    return commands;
}

CommandPrelude commandPrelude(Command command)
{
    const CommandRegistration *r = find(command);
    return r ? r->prelude : CommandPrelude{};
}

const CommandHandler *commandHandler(Command command)
{
    const CommandRegistration *r = find(command);
    return r && r->handler ? &r->handler : nullptr;
}

CommandHandler replaceHandler(Command command, CommandHandler handler)
{
    CommandRegistration *r = find(command);
    if (!r)
        return {};
    std::swap(r->handler, handler);
    return handler;
}

} // namespace desk
