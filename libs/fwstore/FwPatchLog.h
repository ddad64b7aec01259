#pragma once
// The patch log: one line per firmware override, "<day>/<month>/<year> <h>:<m>:<s> <message>".

#include <ctime>
#include <string>

// Appends one line with the local time to the log in the patch folder; a log that does not open
// drops the line silently.
void WriteFwPatchLog(const std::string &folder, const char *message);

// The line for `message` at `when` (local time), line feed included.
std::string fwPatchLogLine(const std::tm &when, const char *message);
