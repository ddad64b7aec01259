/*
 * Cuts a flat byte string into plug-in number, settings block and capture bytes, and sets a
 * DecodeHost up from them. Split comes first, CaptureOf builds the capture, and Apply passes it on
 * by pointer, so it must outlive the decode.
 */
#include "testing/decodehost/DecoderBlockInput.h"

#include "testing/decodehost/DecodeHost.h"

#include <algorithm>
#include <cstring>

namespace DecoderBlockInput {

bool Split(const uint8_t *data, size_t size, Input *input)
{
    // The least input is 1 + 208 = 209 bytes, which leaves raw empty. A shorter one leaves the
    // output untouched.
    if (size < 1 + sizeof(StoredSettings))
        return false;
    input->plugin = data[0];
    std::memcpy(&input->stored, data + 1, sizeof(StoredSettings));
    input->raw = QByteArray(reinterpret_cast<const char *>(data + 1 + sizeof(StoredSettings)),
                            int(size - 1 - sizeof(StoredSettings)));
    return true;
}

Capture CaptureOf(const Input &input)
{
    return Capture::FromRaw(input.raw, 1 + input.stored.unit % 2);
}

void Apply(DecodeHost &host, const Input &input, const Capture *capture)
{
    const StoredSettings &stored = input.stored;
    host.SetCapture(capture, kRates[stored.rate % (sizeof kRates / sizeof kRates[0])]);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwRadix = stored.radix;
    cfg.dwFlags = stored.flags & ~uint32_t(kCfgRecordList); // set by the host per call only
    cfg.dwInputCount = stored.inputCount;
    cfg.wDecoderFlags = stored.decoderFlags;
    std::memcpy(cfg.iChannelMap, stored.channelMap, sizeof stored.channelMap);
    std::memcpy(cfg.dwSettings, stored.settings, sizeof stored.settings);
    // The end is held at 0 or above because clamp needs a low bound no higher than its high one.
    const int64_t end = std::max<int64_t>(capture->End(), 0);
    for (int k = 0; k < 6; ++k) {
        const int64_t at = stored.cursors[k]; // a packed field: read by value
        cfg.i64Marks[1 + k] = std::clamp<int64_t>(at, 0, end);
    }
}

} // namespace DecoderBlockInput
