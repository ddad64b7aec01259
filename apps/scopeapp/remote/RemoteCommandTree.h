#pragma once
// The oscilloscope program's remote-command tree: every command word a client may write and
// the handler id its path stands for. The main window hands it to the server once
// (JxVISA::setCommandTable); the interpreter dispatches on the ids.

#include "core/remote/RemoteCommandTree.h"

namespace scopeapp {

extern const RemoteCommandRow RemoteCommandTree[];
constexpr int RemoteCommandTreeRows = 224;

} // namespace scopeapp
