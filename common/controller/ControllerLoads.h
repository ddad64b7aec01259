// The USB controller's own exchanges, over one opened device: the RAM download of a start-up
// image into the boot loader, the second configuration-load protocol, and the emptying of stale
// bulk-IN data. What the run time and the oscilloscopes' USB manager share of the protocol.
#pragma once

#include "platform/usb/UsbDevice.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace jxctl {

// Results of `downloadFirmware`.
enum DownloadResult : int32_t {
    kDownloadDone = 0,
    kDownloadFailed = 1,      // a piece failed its write, read-back or comparison three times
    kDownloadNotImage = 3,    // the image does not begin with "CY"
    kDownloadPastEnd = 5,     // a section runs past the image's end
    kDownloadTooLarge = 8,    // a piece larger than the whole image, or a cut section header
};

// The "CY" image into the boot loader's RAM: sections {u32 words, u32 address, data} from byte 4,
// each in pieces of at most 2048 bytes written with `request` and read back for comparison, three
// passes a piece (only the third counts); a section of 0 words is the entry record, whose address
// goes out as a request without data. Nothing is read outside the image.
int32_t downloadFirmware(jxusb::Device &dev, const uint8_t *image, size_t size, uint8_t request, uint32_t timeoutMs);

// Writes a stream on bulk OUT; true when all of it went.
using StreamWriter = std::function<bool(const uint8_t *data, size_t length)>;
// Pause seam of the caller (its clock).
using Pause = std::function<void(uint32_t ms)>;

struct SecondLoadOptions
{
    uint32_t controlTimeoutMs = 1000;
    bool pauseForLength = false;   // also wait 1 ms per 128 bytes sent before the result
};

// The second load protocol: B5 capability (byte 2 = 2 on a high-speed link: a 512-byte zero
// lead-in), B2 announcing the length in the capability block, the stream padded to 512 bytes,
// then B1's result byte. True when the instrument reports the load done.
bool loadSecondProtocol(jxusb::Device &dev, const uint8_t *image, size_t size, const StreamWriter &write,
                        const Pause &pause, const SecondLoadOptions &options);

// Up to `reads` reads of `piece` bytes; stops at the first that fails or moves fewer. True when
// every read was full (the pipe may hold more).
bool drainInput(jxusb::Device &dev, uint32_t timeoutMs, int reads = 10, size_t piece = 20480);

} // namespace jxctl
