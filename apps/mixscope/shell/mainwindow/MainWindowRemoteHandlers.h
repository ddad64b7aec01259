#pragma once
// The remote commands the main window serves itself (identification, idle state, closing and
// selecting and adding windows, its own size and screen, its image). The interpreter runs them when no
// registered handler of the same type exists.

#include "apps/mixscope/shell/mainwindow/RemoteCommandRegistry.h"

namespace RemoteCommands {

// The main window's own handler of a command type; empty for any other type.
Handler mainWindowHandlerOf(uint32_t type);
// Of those, the file commands (open, save, analog export, new window).
Handler fileCommandHandlerOf(uint32_t type);

} // namespace RemoteCommands
