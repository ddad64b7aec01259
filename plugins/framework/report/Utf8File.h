#pragma once
// File access by names that may be UTF-8, and unique temporary names in the host's data folder.
// Linux file names are bytes, so UTF-8 and other names both go to the system unchanged; IsUtf8
// stays for the callers that decide how to show a name.

#include <cstddef>
#include <cstdio>

bool IsUtf8(const char *bytes, size_t length);
// Returns 0 or the errno of the failed open.
int Utf8FOpen(FILE **stream, const char *name, const char *mode);
// Nonzero when the file was deleted.
int Utf8DeleteFile(const char *name);
// A read-write descriptor of an existing file, -1 on failure.
int Utf8OpenExisting(const char *name);
// True when a file or folder of that name exists.
bool Utf8FileExists(const char *name);
// "<data folder>Jx<ms>_<counter>.tmp", unused so far; false without a data folder.
bool MakeTempFileName(char *text, size_t size);
