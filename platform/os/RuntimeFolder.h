// The user's private folder for what only the user may reach (the programs' remote-control
// sockets), without Qt, so that the programs and the libraries that look for their sockets find
// the same folder.
#pragma once

#include <string>

namespace jxos {

// $XDG_RUNTIME_DIR when it is set and private to the user, else "<TempFolder()>/jxremote-<uid>"
// (uid: the effective user's), made with mode 0700 when `create` and missing. Private means a
// folder owned by the effective user that its group and others can neither enter, read nor
// write; the fall-back is also not a symbolic link, since the temporary folder is shared and
// another user may have made it first. Empty when neither may be used, with the reason in *why.
std::string UserRuntimeFolder(bool create, std::string *why = nullptr);

} // namespace jxos
