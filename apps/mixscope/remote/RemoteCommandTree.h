#pragma once
// The analyser program's remote-command tree: every command word a client may write, with the
// command type its path stands for and the flags the interpreter checks before it runs it. The
// main window hands it to the server once (JxVISA::setCommandTree).

#include "core/remote/RemoteCommandTree.h"

extern const RemoteCommandRow RemoteCommandTree[];
extern const int RemoteCommandTreeRows;  // 115
