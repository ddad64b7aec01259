#pragma once
// The input of the decoder-block fuzz target (fuzz/fuzz_decoder_block.cpp), and of the fixtures
// the plug-ins' tests keep of the inputs that once failed it: u8 plug-in (its place in
// fuzz/decoder_plugins.txt, modulo the count), then a settings block as a stored project would
// hand it over, then the capture (little-endian units). Little-endian throughout.

#include "testing/decodehost/Capture.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

class DecodeHost;

namespace DecoderBlockInput {

#pragma pack(push, 1)
struct StoredSettings {
    uint8_t unit;   // 1 + unit % 2 bytes a sample
    uint8_t rate;   // index into kRates, modulo its length
    uint32_t radix;
    uint32_t flags;
    uint32_t inputCount;
    uint16_t decoderFlags;
    int32_t channelMap[4];
    uint32_t settings[32];
    int64_t cursors[6]; // trigger, A..E
};
#pragma pack(pop)
static_assert(sizeof(StoredSettings) == 208, "the seeds' layout");

// Sample rates the analysers offer, from the slowest to the fastest.
constexpr uint64_t kRates[] = {1000, 1000000, 10000000, 100000000, 500000000, 1000000000, 2000000000, 5000000000};

// The block first: at the start of the record its words lie on their natural boundaries. Its
// fields are still those of a packed record: read them by value.
struct Input {
    StoredSettings stored{};
    uint8_t plugin = 0;
    QByteArray raw; // the capture's bytes
};

// False when the input is shorter than the plug-in byte and the settings block.
bool Split(const uint8_t *data, size_t size, Input *input);
// The capture the block's unit size makes of its bytes.
Capture CaptureOf(const Input &input);
// The host serves `capture` at the block's rate and takes the decoder's own fields from the
// block; the fields the host owns (pointers, the capture's extent, the per-call record-list flag)
// stay the host's, and the cursors are held inside the capture.
void Apply(DecodeHost &host, const Input &input, const Capture *capture);

} // namespace DecoderBlockInput
