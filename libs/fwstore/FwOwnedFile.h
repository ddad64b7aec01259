#pragma once
// Opening the files that can replace firmware (the patch list, the images it names) and the patch
// log. Only regular files that belong to the user and that other users cannot write are taken,
// so that nobody else can plant a firmware image or a list.

#include <string>

// Opens `path` for reading; -1 when it does not open or is not the user's own regular file.
int fwOpenOwnedForReading(const std::string &path);

// Opens `path` for appending, creating it (mode 0600) when missing; never follows a link.
// -1 when it does not open or is not the user's own regular file.
int fwOpenOwnedForAppending(const std::string &path);
