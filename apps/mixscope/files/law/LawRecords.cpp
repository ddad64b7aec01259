/*
 * Converts the fixed-layout records of a waveform file into labels, decoder settings, cursors and
 * a display scale. A 2.xx settings record must pass through ConvertLawSettingsV2 first, because
 * ConvertLawTiming reads the 3.xx offsets only. The channel list is independent of both:
 * ConvertLawChannelTable walks its entries up to the end entry, gathers bus members until the last
 * one arrives, and hands over its result only when the whole list was accepted.
 */
#include "apps/mixscope/files/law/LawRecords.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace jx::law {

namespace {

// Old colour index to the view's colour.
constexpr uint32_t kColourMap[16] = {15, 14, 12, 9, 3, 8, 10, 1, 11, 6, 5, 13, 2, 7, 4, 0};
// Volts per division (mV) by the entry's 4-bit index.
constexpr uint32_t kVoltsPerDiv[16] = {10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 15, 14, 12, 9};
// Byte offsets of 4-byte words that stay in place. None overlaps the 64-bit positions written at
// 52 to 75 and 88 to 119, and the shift counts at 24 and 28 are among them.
constexpr int kSharedWords[] = {0,   8,   12,  16,  20,  24,  28,  32,  36,  40,  44,  48,  76,
                                80,  120, 124, 128, 132, 136, 140, 144, 148, 152, 164, 168, 236};
constexpr uint32_t kLabelFlagBit = 1u << 13;
constexpr uint32_t kProbeX10Bit = 1u << 22;
// The kind word of a channel entry. Any value other than these three marks a bus member with more
// to follow.
constexpr int32_t kEndOfList = 0;
constexpr int32_t kSingleChannel = 1;
constexpr int32_t kLastMember = 9999;

template <typename T>
T Get(const uint8_t *p, int64_t at)
{
    return qFromLittleEndian<T>(p + at);
}

template <typename T>
void Put(uint8_t *p, int at, T v)
{
    qToLittleEndian<T>(v, p + at);
}

QByteArray TypeText(const uint8_t *entry)
{
    const char *text = reinterpret_cast<const char *>(entry + 44);
    // The field may fill all 16 bytes without a terminator, so the length is bounded.
    return QByteArray(text, int(qstrnlen(text, 16)));
}

} // namespace

void ConvertLawSettingsV2(const uint8_t in[kSettingsRecordBytes], uint8_t out[kSettingsRecordBytes])
{
    // Clears the output before the input is read, so the two records must not overlap.
    std::memset(out, 0, kSettingsRecordBytes);
    for (int at : kSharedWords)
        std::memcpy(out + at, in + at, 4);
    // Paired by index with the list below: the cursors are 32-bit words here and 64-bit ones
    // there. Reading them as signed keeps a position of -5 at -5.
    const int from[] = {52, 60, 68, 100, 108, 116};
    const int to[] = {rec::kCursorA, rec::kCursorB, rec::kCursorT, rec::kCursorC, rec::kCursorD, rec::kCursorE};
    for (int i = 0; i < 6; ++i)
        Put<int64_t>(out, to[i], Get<int32_t>(in, from[i]));
    Put<int64_t>(out, rec::kStart, Get<int32_t>(in, 16));
}

int LawTimeScaleCount()
{
    // Seventeen decades of three steps; the last, 5 x 10^16, still fits 64 bits.
    return 51;
}

uint64_t LawTimeScale(int index)
{
    if (index < 0 || index >= LawTimeScaleCount())
        return 0;
    static constexpr uint64_t kSteps[3] = {1, 2, 5};
    uint64_t decade = 1;
    // Index 7 gives two decades and step 1, so 2 * 100 = 200.
    for (int i = 0; i < index / 3; ++i)
        decade *= 10;
    return kSteps[index % 3] * decade;
}

LawTiming ConvertLawTiming(const uint8_t record[kSettingsRecordBytes], uint64_t rate, int screenWidth)
{
    LawTiming t;
    const uint64_t P = rate ? uint64_t(uint32_t(int64_t(1e12 / double(rate)))) : 0;
    CURSOR_INFO &c = t.cursors;
    std::fill(std::begin(c.fShow), std::end(c.fShow), uint8_t(0));
    std::fill(std::begin(c.i64Position), std::end(c.i64Position), int64_t(0));
    const int cursors[] = {0, 1, 2, 3, 4, 19}; // A .. E and T
    const int offsets[] = {rec::kCursorA, rec::kCursorB, rec::kCursorC, rec::kCursorD, rec::kCursorE, rec::kCursorT};
    for (int i = 0; i < 6; ++i) {
        c.fShow[cursors[i]] = 1;
        // Wrapping products: a damaged position gives an odd cursor, never undefined arithmetic.
        c.i64Position[cursors[i]] = int64_t(uint64_t(Get<int64_t>(record, offsets[i])) * P);
    }
    t.startTime = uint64_t(Get<int64_t>(record, rec::kStart)) * P;
    const int s1 = Get<int32_t>(record, rec::kShiftS1), s2 = Get<int32_t>(record, rec::kShiftS2);
    // Cursors and start time are already set, so a refused shift count loses only the scale, which
    // stays at its default of 50 with index 5.
    if (s1 < 0 || s1 > kMaxScaleShift || s2 < 0 || s2 > kMaxScaleShift)
        return t;
    // With both shifts 0 the threshold is 1000000, and the first step above it is 2000000 at index
    // 19. A 1920-pixel screen then gets 2000000 * 1620 / 100 = 32400000 ps per division.
    const uint64_t threshold = ((uint64_t(250000) << s2) >> s1) * 4;
    for (int i = 0; i < LawTimeScaleCount(); ++i) {
        const uint64_t g = LawTimeScale(i);
        if (g > threshold) {
            const double scaled = double(g) * double(screenWidth - 300) / 100.0;
            // A screen of 300 pixels or less gives no positive scale and leaves the defaults. The
            // upper bound keeps the cast within 64 bits.
            const uint64_t scale = scaled > 0 && scaled < 1.8e19 ? uint64_t(scaled) : 0;
            if (scale) {
                t.timeScale = scale;
                t.scaleIndex = i;
            }
            break;
        }
    }
    return t;
}

const char *ConvertLawChannelTable(const uint8_t *file, int64_t fileSize, int64_t tableOffset, int64_t decodeBlocks,
                                   int defaultHeight, LawLabels &out)
{
    out = LawLabels();
    // Everything is built here and moved to out at the end, so a refusal halfway leaves no partial
    // list.
    LawLabels work;
    std::vector<int32_t> pending;
    bool scope = false;
    auto fail = [&out](const char *why) {
        out = LawLabels();
        return why;
    };
    if (tableOffset < 0)
        return fail("the channel list lies outside the file");
    for (int64_t i = 0;; ++i) {
        const int64_t at = tableOffset + i * kChannelEntryBytes;
        // Compared by subtraction, so a file shorter than one entry is refused at the first pass.
        if (at > fileSize - kChannelEntryBytes)
            return fail("the channel list is not ended inside the file");
        const uint8_t *e = file + at;
        const int32_t kind = Get<int32_t>(e, 84);
        // Tested before the decoder block is looked up, so the end entry needs no block.
        if (kind == kEndOfList)
            break;
        const uint8_t *block = nullptr;
        if (decodeBlocks >= 0) {
            const int64_t b = decodeBlocks + i * kDecodeBlockBytes;
            if (b < 0 || b > fileSize - kDecodeBlockBytes)
                return fail("a decoder parameter block lies outside the file");
            block = file + b;
        }
        const int32_t channel = Get<int32_t>(e, 0);
        if (channel < 0 || channel > kMaxChannelNumber)
            return fail("a channel number lies outside 0 to 4095");
        const uint32_t flags = Get<uint32_t>(e, 88);
        int32_t colour = Get<int32_t>(e, 76);
        // The colour indexes a table of 16, so a value outside it is replaced before use.
        if (colour < 0 || colour > 15)
            colour = 14;
        CHINFO label;
        jx::section::DecoderEntry decoder;
        const QByteArray text = TypeText(e);
        bool isDecoder = false;
        if (text.toUpper().startsWith("DSO")) {
            // Stays set for the rest of the list: single channels after a DSO entry become
            // external scope labels too, unless they are decoders.
            scope = true;
            int32_t probe = 1;
            if (channel < kProbeChannels) {
                probe = (flags & kProbeX10Bit) ? 10 : 1;
                work.probeFactor[channel] = probe;
            }
            // Index 3 with a x10 probe gives 1000 * 10 * 1000 = 10000000. The largest product,
            // 100000000, fits 32 bits.
            const uint32_t product = kVoltsPerDiv[(flags >> 16) & 0xF] * uint32_t(probe) * 1000u;
            label.i64VoltDiv = int64_t(uint64_t(product));
            // Within 32 bits for every stored code: |code| x 2.5 can pass INT32_MAX.
            label.iOffset = int32_t(std::clamp(double(Get<int32_t>(e, 60)) * -2.5, -2147483648.0, 2147483647.0));
        } else if (!text.isEmpty() && !text.toUpper().startsWith("LA")) {
            isDecoder = true;
            QByteArray name = text;
            if (name.endsWith(' '))
                name.chop(1);
            std::memcpy(label.szDecodeName, name.constData(), size_t(std::min<int>(name.size(), 15)));
            decoder.present = 1;
            decoder.aiWords[0] = Get<int32_t>(e, 60);
            decoder.aiWords[1] = Get<int32_t>(e, 64);
            decoder.aiWords[2] = Get<int32_t>(e, 68);
            // The 29 words of the block follow the three taken from the entry, filling places 3 to
            // 31.
            for (int k = 0; block && k < kDecodeBlockBytes / 4; ++k)
                decoder.aiWords[3 + k] = Get<int32_t>(block, 4 * k);
            // The upper half of the flags word read above at 88.
            decoder.wSettings = Get<uint16_t>(e, 90);
            decoder.dwFlags = Get<uint16_t>(e, 74);
        }
        std::memcpy(label.szName, e + 12, 31);
        label.szName[31] = 0;
        label.uiFlags = (flags & kLabelFlagBit) ? kChFlagExpanded : 0;
        const int16_t height = Get<int16_t>(e, 94);
        label.iHeight = height ? height : defaultHeight;
        label.uiColor = kColourMap[colour];
        label.iDecodeIndex = 0;
        if (kind == kSingleChannel) {
            if (int(work.labels.size()) >= kMaxLawLabels)
                return fail("the channel list makes more than 250 labels");
            int32_t member = channel;
            if (isDecoder) {
                label.iType = kLabelDecode;
                decoder.aiChannelMap[0] = channel;
            } else if (scope) {
                label.iType = kLabelExtScope;
                member = channel + kExtScopeChannelBase;
            } else {
                label.iType = kLabelSignal;
            }
            label.SetChannels(&member, 1);
        } else {
            // Tested before the push, so a 257th member refuses the list and the copy into the
            // decoder's channel map stays within 256.
            if (int(pending.size()) >= kMaxGroupMembers)
                return fail("a bus has more than 256 members");
            pending.push_back(channel);
            // The label and decoder built for this entry are dropped here; a bus takes its name,
            // colour and height from its last member.
            if (kind != kLastMember)
                continue;
            if (int(work.labels.size()) >= kMaxLawLabels)
                return fail("the channel list makes more than 250 labels");
            if (isDecoder) {
                label.iType = kLabelDecode;
                // A decoder keeps its inputs in file order, while a plain bus is reversed: members
                // 0, 1, 2, 3 become 3, 2, 1, 0.
                std::copy(pending.begin(), pending.end(), decoder.aiChannelMap);
                decoder.i64Inputs = int64_t(pending.size());
            } else {
                label.iType = kLabelGroup;
                std::reverse(pending.begin(), pending.end());
                label.uiValueType = Get<uint32_t>(e, 8);
            }
            label.SetChannels(pending.data(), int32_t(pending.size()));
            pending.clear();
        }
        // Both lists grow together, which keeps one decoder entry per label as the project writer
        // requires.
        work.labels.push_back(label);
        work.decoders.push_back(decoder);
    }
    out = std::move(work);
    return nullptr;
}

} // namespace jx::law
