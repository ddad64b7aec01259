// The logging library's one compiled copy, with its storage. The settings below are read only by
// the library's own source; those that every includer must share are set on the target.

// Until a logger is given a file, it writes to none (the library would otherwise create
// "myeasylog.log" in the working folder).
#define ELPP_NO_DEFAULT_LOG_FILE

// A FATAL record is written like any other; it never aborts the program.
#define ELPP_DEFAULT_LOGGING_FLAGS \
    static_cast<el::base::type::EnumType>(el::LoggingFlag::DisableApplicationAbortOnFatalLog)

#include <easylogging++.cc>

INITIALIZE_EASYLOGGINGPP
