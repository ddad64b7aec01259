#pragma once
// Where the running code was loaded from: the program file or the shared library.

#include <QString>

// Full path of the program or shared library whose code holds address; empty when unknown.
QString ModuleFilePathOf(const void *address);

// Folder (without a trailing "/") of the module whose code holds address; empty when unknown.
QString ModuleFolderOf(const void *address);

// Folder of the module this code is linked into. This layer is compiled into each program and
// library with hidden symbols, so each caller gets its own module's folder.
QString ModuleFolder();
