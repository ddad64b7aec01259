#pragma once
// Switches for the logging library's logger "trivial", the default logger of both programs. The
// program entry calls them once, before any other thread exists, to silence the library.
//
// A level code selects one library level; any other value selects the global setting and every
// level. When "trivial" is not registered, none of these changes anything.
namespace JxLogger {

enum LogLevel {
    Debug = 10,
    Info = 20,
    Warning = 30,
    Error = 40,
    Fatal = 50,
};

// Set the configuration item ENABLED, TO_FILE or TO_STANDARD_OUTPUT to "true" or "false" for
// the level(s) of the code, adding the item where the configuration lacks it, and re-apply the
// configuration.
void setEnabled(bool on, int level);
void setToFile(bool on, int level);
void setToStandardOutput(bool on, int level);

// Writes one empty record at the code's severity (INFO, WARNING, ERROR, FATAL for 20-50,
// WARNING for any value outside 10-50, nothing for 10) and re-applies the configuration
// unchanged; which levels are written stays as it was.
void setLevel(int level);

} // namespace JxLogger
