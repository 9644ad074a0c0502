/*
 * Finds a window command by its control's name with a linear search; the first match wins.
 */
#include "WindowCommands.h"

#include <cstring>

const TWindowCommand* WindowCommandOf(std::span<const TWindowCommand> commands, const char* control)
{
    for (const TWindowCommand& command : commands) {
        // Rows without a control hold nullptr, which strcmp must not receive.
        if (command.Control != nullptr && std::strcmp(command.Control, control) == 0)
            return &command;
    }
    return nullptr;
}
