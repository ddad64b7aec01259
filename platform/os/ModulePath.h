// Where running code was loaded from, without Qt: the run-time libraries, the plug-ins and the
// build tools use these; ModuleFolder.h gives the same answers as QString.
#pragma once

#include <string>

namespace jxos {

// Full path of the program or shared library whose code holds `address`; empty when unknown.
std::string ModuleFilePathOfAddress(const void *address);

// Folder (without a trailing "/") of the module whose code holds `address`; empty when unknown.
// A caller passes an address inside itself (a function of its own) to learn its own folder.
std::string ModuleFolderOfAddress(const void *address);

// Folder (without a trailing "/") of the running program's file; empty when unknown.
std::string ProgramFolder();

} // namespace jxos
