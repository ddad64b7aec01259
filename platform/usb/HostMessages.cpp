/*
 * Hands a message and its title to the installed sink, or prints them to stderr when there is
 * none. The sink is copied under the mutex and called after its release, so it may install
 * another.
 */
#include "platform/usb/HostMessages.h"

#include <cstdio>
#include <mutex>

namespace jxusb {

namespace {
std::mutex g_sinkMutex;
HostMessageSink &sinkRef()
{
    static HostMessageSink sink;
    return sink;
}
} // namespace

void setHostMessageSink(HostMessageSink sink)
{
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    sinkRef() = std::move(sink);
}

void hostMessage(const std::string &text, const std::string &title)
{
    HostMessageSink sink;
    {
        std::lock_guard<std::mutex> lock(g_sinkMutex);
        sink = sinkRef();
    }
    if (sink)
        sink(text, title);
    else
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

} // namespace jxusb
