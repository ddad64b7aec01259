/*
 * Keeps the LTPI settings in one flat byte block and turns them into what the capture hardware
 * takes: configuration records and a firmware block. SetDefaults, LoadParam and SetField write the
 * block; HwConfig, Prefix and BuildFwConfig read it by offset. BuildFwConfig also writes a
 * threshold, capture options and the sample rate back, so it changes the settings it reads. The
 * LA-side and raw-waveform switches together choose between one decoding record and one plain
 * record per signal.
 */
#include "apps/mixscope/protocol/modules/ltpi/cLTPIParam.h"

#include "apps/mixscope/protocol/session/ClauseFwBlockHolder.h"

#include <algorithm>
#include <cstring>

namespace B = PAParamBlock;
namespace P = LTPIParamBlock;

namespace {
constexpr int kLtpiTrigType = 52;
constexpr int kHwTagStride = 5;
constexpr int kHwNameStride = 32;
const char *const kLtpiSignalNames[4] = {"Tx CLK", "Tx DATA", "Rx CLK", "Rx DATA"};
} // namespace

cLTPIParam::cLTPIParam() : cProtocolParam(m_block, P::kSize)
{
    SetFwBlockHolder(std::make_unique<ClauseFwBlockHolder>(kLtpiTrigType));
    SetDefaults();
}

int32_t cLTPIParam::Field(int offset) const { return B::Get<int32_t>(m_block, offset); }

void cLTPIParam::SetField(int offset, int32_t value) { B::Put<int32_t>(m_block, offset, value); }

void cLTPIParam::SetDefaults()
{
    ResetHeader(m_block, P::kSize, true);
    // Clears option bits 1 to 3 and sets bit 0; bits 4 to 7 stay as ResetHeader left them.
    m_block[B::kOptions] = uint8_t((m_block[B::kOptions] & ~0x0E) | 1);
    m_block[8] = 0;
    m_block[B::kLaSideCapture] = 1;
    B::Put<int64_t>(m_block, B::kChannelMask, -1);
    B::Put<int64_t>(m_block, B::kSecondMask, -1);
    static const struct { int offset; int32_t value; } kDefaults[] = {
        {P::kLayout, 3}, {P::kSignalInput, 32}, {P::kSignalInput + 4, 33}, {P::kSignalInput + 8, 34},
        {P::kSignalInput + 12, 35}, {P::kRateMode, 2}, {P::kHwOptionA, 0}, {P::kHwOptionB, 1},
        {P::kUartBaud, 9600}, {P::kUartDataBits, 8}, {P::kUartParity, 0}, {P::kUartStopBits, 1},
        {P::kUartPolarity, 1}, {P::kListFrames, 1}, {P::kDecodeTunnels, 1}, {P::kVendorParsing, 1},
        {P::kVendorAdvanced, 1}, {P::kRawWaveform, 0}, {P::kFwOption0, 16}, {P::kFwOption1, 0xE0},
        {P::kFwOption2, 0}, {P::kPolarityMask, 0}, {P::kFwOption10, 0}, {P::kFwOption11, 0},
        {P::kFwOption12, 0}, {P::kFwOption13, 0}, {P::kFwOption14, 0}, {P::kTriggerEnable, 0},
        {P::kPatternEnable, 0}};
    for (const auto &d : kDefaults)
        SetField(d.offset, d.value);
    // Clears the last 44 bytes (568 - 524): the error trigger bytes, the pattern record and the
    // five bytes behind it.
    std::memset(m_block + P::kErrorTriggers, 0, size_t(P::kSize - P::kErrorTriggers));
    B::Put<uint16_t>(m_block, B::kThreshold134, 1600);
    B::Put<uint16_t>(m_block, B::kThreshold2, 10204);
    B::Put<uint64_t>(m_block, B::kSampleRate, P::kSampleRate);
}

bool cLTPIParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    // The base class runs first because the checks below read the inputs from m_block. They run
    // whatever it returns, and a repair does not change the result.
    const bool ok = cProtocolParam::LoadParam(stored);
    // An input outside the probe's four, or two signals on one input, cannot be captured.
    bool repair = false;
    int used = 0;
    for (int f = 0; f < 4; ++f) {
        const int32_t input = SignalInput(f);
        // The range tests stand before the shift, so it only sees 0 to 3. Inputs 32, 33, 33, 35
        // fail at the third signal, whose bit 1 is already in used, and all four then go back to
        // 32..35.
        repair = repair || input < 32 || input > 35 || (used & (1 << (input - 32)));
        if (!repair)
            used |= 1 << (input - 32);
    }
    if (repair)
        for (int f = 0; f < 4; ++f)
            SetField(P::kSignalInput + 4 * f, 32 + f);
    // A capture of raw samples is never taken over from a stored block.
    SetField(P::kRawWaveform, 0);
    return ok;
}

bool cLTPIParam::GetSummary(char *buffer, int size)
{
    // The caller must offer at least two bytes; any non-zero value of byte 8 is reported as 1.
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[8] != 0 ? 1 : 0);
}

int cLTPIParam::HwConfig(uint8_t *buffer, int size, char *tags, char *names) const
{
    const bool normal = m_block[B::kLaSideCapture] == 0 && Field(P::kRawWaveform) != 1;
    if (normal) {
        // The tag is written before the buffer is checked, so it is set even when 0 is returned.
        // The names output is left untouched in this mode.
        if (tags)
            std::memcpy(tags, "LTPI", 5);
        if (!buffer || size < P::kHwRecordSize)
            return 0;
        uint8_t *r = buffer;
        std::memset(r, 0, P::kHwRecordSize);
        r[0] = 1;
        // Option A goes to bit 14, the rate mode to bits 24 and 25, option B to bit 28. The
        // defaults 0, 2 and 1 give 0x12000000.
        const uint32_t word = (Field(P::kHwOptionA) != 0 ? 1u << 14 : 0u) | uint32_t(Field(P::kRateMode) & 3) << 24
                              | (Field(P::kHwOptionB) != 0 ? 1u << 28 : 0u);
        B::Put<uint32_t>(r, 1, word);
        r[129] = 1;
        B::Put<uint16_t>(r, 130, 1);
        for (int f = 0; f < 4; ++f)
            B::Put<uint16_t>(r, 132 + 2 * f, uint16_t(SignalInput(f)));
        B::Put<uint16_t>(r, 388, 4);
        return 1;
    }
    if (!buffer || size < P::kHwRecordSize)
        return 0;
    // One record per signal, fewer when the buffer is short: 800 bytes hold two records of 390.
    // Where given, tags needs 5 bytes and names 32 bytes for each record returned.
    const int n = std::min(size / P::kHwRecordSize, 4);
    for (int i = 0; i < n; ++i) {
        uint8_t *r = buffer + P::kHwRecordSize * i;
        std::memset(r, 0, P::kHwRecordSize);
        B::Put<uint32_t>(r, 1, uint32_t(i));
        B::Put<uint16_t>(r, 132, uint16_t(i));
        B::Put<uint16_t>(r, 388, 1);
        if (tags)
            std::memcpy(tags + kHwTagStride * i, "LA", 3);
        if (names)
            std::strcpy(names + kHwNameStride * i, kLtpiSignalNames[i]);
    }
    return n;
}

int cLTPIParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    return HwConfig(buffer, size, tag, nullptr);
}

void cLTPIParam::Prefix(uint8_t p[16]) const
{
    std::memset(p, 0, 16);
    const int32_t o0 = Field(P::kFwOption0);
    // A stored 0 is sent as 16, the same value as the default.
    p[0] = uint8_t(o0 == 0 ? 16 : o0);
    const int32_t o1 = Field(P::kFwOption1);
    p[1] = uint8_t(o1);
    // Bits 7..4 take bits 11..8 of option 1, bits 3..2 the rate mode and bits 1..0 option 2. The
    // defaults (0xE0, 2, 0) give 0x08.
    p[2] = uint8_t(((o1 >> 8) & 0x0F) << 4 | (Field(P::kRateMode) & 3) << 2 | (Field(P::kFwOption2) & 3));
    const int32_t mask = Field(P::kPolarityMask);
    // The stored mask counts by signal, the prefix byte by probe input. Mask 0x2 (Tx DATA) with
    // that signal on input 35 sets bit 3, so p[3] becomes 0x08.
    for (int f = 0; f < 4; ++f)
        if (mask & (1 << f))
            p[3] = uint8_t(p[3] | 1 << (SignalInput(f) & 3));
    p[10] = uint8_t(Field(P::kFwOption10));
    p[11] = uint8_t(Field(P::kFwOption11));
    p[12] = uint8_t(Field(P::kFwOption12) & 0x0F);
    p[13] = uint8_t(Field(P::kFwOption13) & 0x1F);
    // A ten-bit value, split low byte first: 0x2A5 becomes 0xA5 and 0x02.
    const int32_t o14 = Field(P::kFwOption14);
    p[14] = uint8_t(o14);
    p[15] = uint8_t((o14 >> 8) & 3);
}

int cLTPIParam::BuildFwConfig(uint32_t modeWord)
{
    std::memset(m_fw, 0, sizeof m_fw);
    uint8_t channels[4];
    for (int f = 0; f < 4; ++f)
        channels[f] = uint8_t(SignalInput(f));
    uint8_t prefix[16];
    Prefix(prefix);
    B::Put<uint16_t>(m_block, B::kThreshold2, 10204);
    const bool raw = Field(P::kRawWaveform) == 1;
    uint8_t &options = m_block[B::kCaptureOptions];
    // Bit 2 is set only when neither the LA side nor raw sampling is chosen, the same condition
    // under which HwConfig gives its single record; bit 0 is set in every mode.
    options = uint8_t((options & ~0x04) | (m_block[B::kLaSideCapture] == 0 && !raw ? 0x04 : 0) | 0x01);
    B::Put<uint64_t>(m_block, B::kSampleRate, P::kSampleRate);

    uint8_t trigger[3] = {};
    uint8_t pattern[P::kPatternSize] = {};
    // Raw sampling overrides the trigger switch, and trigger and pattern then stay zero.
    const bool armed = Field(P::kTriggerEnable) != 0 && !raw;
    const uint16_t errors = B::Get<uint16_t>(m_block, P::kErrorTriggers);
    if (armed) {
        trigger[0] = uint8_t(errors);
        trigger[1] = uint8_t(errors >> 8);
        trigger[2] = m_block[P::kErrorTriggers2];
        if (Field(P::kPatternEnable) != 0)
            std::memcpy(pattern, m_block + P::kPattern, sizeof pattern);
    }
    // Decides the sign of the result. Only error bits 5 to 7 or an enabled pattern count as a
    // condition; the other error bits and the third trigger byte do not. Errors 0x80 return n with
    // the trigger enabled and -n with it disabled. Without a holder n is 0, so the sign tells
    // nothing.
    const bool noTrigger = !(armed && ((errors & 0xE0) != 0 || Field(P::kPatternEnable) != 0));
    const int count = modeWord == P::kMonitorWithoutTrigger ? 0 : 1;
    ClauseFwBlockHolder *holder = FwBlockHolder();
    const int n = holder ? BuildClauseFwBlock(*holder, m_fw, sizeof m_fw, channels, 4, trigger, pattern, count, false,
                                              prefix)
                         : 0;
    // Has to follow the build, which fills the same area: bytes 8 to 11 must end up as the plain
    // input numbers.
    for (int f = 0; f < 4; ++f)
        m_fw[8 + f] = channels[f];
    return noTrigger ? -n : n;
}
