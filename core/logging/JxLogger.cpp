/*
 * Changes the configuration of one registered logger. Each switch goes through setItem, which
 * copies the logger's configuration, edits the copy for one level or for all, and hands it back to
 * the library; setLevel instead writes a record and hands back an unedited copy.
 */
#include "core/logging/JxLogger.h"

#include <easylogging++.h>

#include <string>

namespace {

const char kLoggerId[] = "trivial";

// The global setting first, then every level of the library in the order of its values.
const el::Level kEveryLevel[] = {
    el::Level::Global, el::Level::Trace,   el::Level::Debug,   el::Level::Fatal,
    el::Level::Error,  el::Level::Warning, el::Level::Verbose, el::Level::Info,
};

// Decides between one level and all: 30 is a single level, while 0 or 35 makes setItem change
// every entry.
bool isSingleLevel(int level)
{
    return level == JxLogger::Debug || level == JxLogger::Info || level == JxLogger::Warning
           || level == JxLogger::Error || level == JxLogger::Fatal;
}

el::Level libraryLevel(int level)
{
    switch (level) {
    case JxLogger::Debug:
        return el::Level::Debug;
    case JxLogger::Info:
        return el::Level::Info;
    case JxLogger::Warning:
        return el::Level::Warning;
    case JxLogger::Error:
        return el::Level::Error;
    // Only Fatal arrives here, because setItem asks isSingleLevel first.
    default:
        return el::Level::Fatal;
    }
}

// The logger, or null when it is not registered (looking it up must not register it).
el::Logger *trivialLogger()
{
    return el::Loggers::getLogger(kLoggerId, false);
}

void setItem(el::ConfigurationType item, bool on, int level)
{
    el::Logger *logger = trivialLogger();
    if (!logger)
        return;
    // Edits go to a copy, so the logger sees none of them until reconfigureLogger applies them
    // together.
    el::Configurations changed(*logger->configurations());
    const std::string value = on ? "true" : "false";
    if (isSingleLevel(level)) {
        changed.set(libraryLevel(level), item, value);
    } else {
        for (el::Level each : kEveryLevel)
            changed.set(each, item, value);
    }
    el::Loggers::reconfigureLogger(logger, changed);
}

} // namespace

namespace JxLogger {

void setEnabled(bool on, int level)
{
    setItem(el::ConfigurationType::Enabled, on, level);
}

void setToFile(bool on, int level)
{
    setItem(el::ConfigurationType::ToFile, on, level);
}

void setToStandardOutput(bool on, int level)
{
    setItem(el::ConfigurationType::ToStandardOutput, on, level);
}

void setLevel(int level)
{
    el::Logger *logger = trivialLogger();
    if (!logger)
        return;
    const el::Configurations unchanged(*logger->configurations());
    switch (level) {
    case Debug:
        break;
    case Info:
        CLOG(INFO, kLoggerId) << "";
        break;
    case Error:
        CLOG(ERROR, kLoggerId) << "";
        break;
    case Fatal:
        // Returns to the caller, as the library is built with its abort on FATAL records switched
        // off.
        CLOG(FATAL, kLoggerId) << "";
        break;
    case Warning:
    default:
        CLOG(WARNING, kLoggerId) << "";
        break;
    }
    el::Loggers::reconfigureLogger(logger, unchanged);
}

} // namespace JxLogger
