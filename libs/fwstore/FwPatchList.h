#pragma once
// The patch list: a text file whose lines map a unique id to an image file that replaces that
// mode's firmware image ("12, /home/me/fw/test.bin"). Lines are read in pieces of at most 259
// characters; fields are the non-empty runs between commas, trimmed of white space; the uid has
// an automatic base (0x hex, leading 0 octal, else decimal; not a number gives 0); lines with
// fewer than two fields are skipped, and the first line for a uid counts.

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

// The list and log file names inside the patch folder.
#define FWSTORE_PATCH_LIST_FILE "FWPatchList.txt"
#define FWSTORE_PATCH_LOG_FILE "FWPatchLog.txt"

// Reads every line of `list` into `table` (which is emptied first).
void fwReadPatchList(std::FILE *list, std::map<int32_t, std::string> &table);

// The folder holding the patch list and log (ends with "/"): JX_FWSTORE_PATCH_DIR when set,
// else the user's work folder, the documents folder followed by "Mirel/ZUV/".
std::string fwPatchFolder();
