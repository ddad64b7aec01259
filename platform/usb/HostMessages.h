// Messages that a run-time library would show in a message box go to the host, which shows them
// on its GUI thread; libraries never create widgets. Without a host sink they go to stderr.
#pragma once

#include "platform/usb/UsbApi.h"

#include <functional>
#include <string>

namespace jxusb {

using HostMessageSink = std::function<void(const std::string &text, const std::string &title)>;

JXUSB_API void setHostMessageSink(HostMessageSink sink);
JXUSB_API void hostMessage(const std::string &text, const std::string &title);

} // namespace jxusb
