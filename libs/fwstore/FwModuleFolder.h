#pragma once
// The folder that holds this library's own file, found with dladdr on an address inside it,
// ending with "/"; empty when it cannot be determined.

#include <string>

std::string fwModuleFolder();
