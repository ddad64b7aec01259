/*
 * Runs single captures on LeCroy oscilloscopes: text commands go out through the VISA base class,
 * text replies are parsed into numbers, and one screen of 8-bit samples per switched-on channel
 * lands in a shared buffer. armSingle comes first, as it turns reply headers off and clears the
 * counters that isAcquisitionDone and acquisitionStatus then share while polling. readWaveforms
 * makes two passes over the channels, one to find the screen length that sets the buffer's stride,
 * one to read scaling and samples. Both polling and reading rebuild m_channelMask through
 * traceTest. The model table supplies the memory depth and maximum rate that bound the lengths and
 * waits.
 */
#include "apps/mixscope/stacking/dso/LeCroyDso2.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

const VisaStackDso::Traits kLeCroyTraits = {
    "VISA64.DLL", "*idn?\n", "*IDN?", "TCPIP0::", "::inst0::INSTR", false, false, 10000, LeCroyModelTable,
};

// The most that one viRead asks for, both while storing samples and while discarding the rest of a
// reply. A screen of 2500 points is read as 1000, 1000 and 500 bytes.
constexpr int kLeCroyPieceBytes = 1000;
// The "DAT1,#9<count>" header that the waveform reply starts with.
constexpr int kLeCroyDataHeaderBytes = 16;

// A descriptor's point count as a count: a value that is not a number counts as 0.
int64_t LeCroyCount(double value) { return std::isfinite(value) ? int64_t(std::clamp(value, -1.0, 9e15)) : 0; }

// Puts the channel number in place of "%d" by text replacement, not by printf formatting. The
// scope counts channels from 1 and this code from 0, so callers pass channel + 1: "C%d:TRACE?" for
// channel 0 becomes "C1:TRACE?".
QByteArray LeCroyCommand(const char *format, int channel)
{
    return QByteArray(format).replace("%d", QByteArray::number(channel));
}

} // namespace

// name, bandwidth, maximum rate, memory depth, channels, family, reserved, data format,
// reserved, reserved, brand
const DsoModelInfo LeCroyModelTable[kLeCroyModelRows + 1] = {
    {"WR44XI", 400000000, 5000000000, 10000000, 4, 0, 0, 1, 0, 0, 5},
    {"WR64XI", 600000000, 5000000000, 10000000, 4, 0, 0, 1, 0, 0, 5},
    {"WR62XI", 600000000, 5000000000, 10000000, 2, 0, 0, 1, 0, 0, 5},
    {"WR104XI", 1000000000, 5000000000, 10000000, 4, 0, 0, 1, 0, 0, 5},
    {"WR204XI", 2000000000, 5000000000, 10000000, 4, 0, 0, 1, 0, 0, 5},
    {"WR44MXI", 400000000, 10000000000, 12500000, 4, 0, 0, 1, 0, 0, 5},
    {"WR64MXI", 600000000, 10000000000, 12500000, 4, 0, 0, 1, 0, 0, 5},
    {"WR104MXI", 1000000000, 10000000000, 12500000, 4, 0, 0, 1, 0, 0, 5},
    {"WR204MXI", 2000000000, 10000000000, 12500000, 4, 0, 0, 1, 0, 0, 5},
    {"WR104XI-A", 1000000000, 5000000000, 12500000, 4, 0, 0, 1, 0, 0, 5},
    {"WR204MXI-A", 2000000000, 5000000000, 12500000, 4, 0, 0, 1, 0, 0, 5},
    {"WR204XI-A", 2000000000, 5000000000, 12500000, 4, 0, 0, 1, 0, 0, 5},
    {"WR104MXI-A", 1000000000, 5000000000, 12500000, 4, 0, 0, 1, 0, 0, 5},
    {"WR64MXI-A", 600000000, 5000000000, 12500000, 4, 0, 0, 1, 0, 0, 5},
    {"WR64XI-A", 600000000, 5000000000, 12500000, 4, 0, 0, 1, 0, 0, 5},
    {"WR62XI-A", 600000000, 5000000000, 12500000, 4, 0, 0, 1, 0, 0, 5},
    {"WR44MXI-A", 400000000, 5000000000, 12500000, 4, 0, 0, 1, 0, 0, 5},
    {"WR44XI-A", 400000000, 5000000000, 12500000, 4, 0, 0, 1, 0, 0, 5},
    {"WR6030A", 350000000, 2500000000, 4000000, 4, 0, 0, 1, 0, 0, 5},
    {"WR6050A", 500000000, 5000000000, 4000000, 4, 0, 0, 1, 0, 0, 5},
    {"WR6051A", 500000000, 5000000000, 4000000, 2, 0, 0, 1, 0, 0, 5},
    {"WR6100A", 1000000000, 5000000000, 4000000, 4, 0, 0, 1, 0, 0, 5},
    {"WR6200A", 2000000000, 5000000000, 4000000, 4, 0, 0, 1, 0, 0, 5},
    {"WR604ZI", 400000000, 10000000000, 16000000, 4, 0, 0, 1, 0, 0, 5},
    {"WR606ZI", 500000000, 10000000000, 16000000, 4, 0, 0, 1, 0, 0, 5},
    {"WR610ZI", 500000000, 10000000000, 16000000, 4, 0, 0, 1, 0, 0, 5},
    {"WR620ZI", 500000000, 10000000000, 16000000, 4, 0, 0, 1, 0, 0, 5},
    {"WR625ZI", 500000000, 20000000000, 16000000, 4, 0, 0, 1, 0, 0, 5},
    {"WR640ZI", 500000000, 20000000000, 16000000, 4, 0, 0, 1, 0, 0, 5},
    {"WAVERUNNER9404", 4000000000, 20000000000, 16000000, 4, 6, 0, 1, 0, 0, 5},
    {"WRHRO64ZI", 400000000, 2000000000, 16000000, 4, 0, 0, 1, 0, 0, 5},
    {"WRHRO66ZI", 500000000, 2000000000, 16000000, 4, 0, 0, 1, 0, 0, 5},
    {"WS24MXS-B", 200000000, 2500000000, 12500000, 4, 1, 0, 1, 0, 0, 5},
    {"WS42MXS-B", 400000000, 5000000000, 12500000, 2, 1, 0, 1, 0, 0, 5},
    {"WS44MXS-B", 400000000, 5000000000, 12500000, 4, 1, 0, 1, 0, 0, 5},
    {"WS62MXS-B", 600000000, 5000000000, 12500000, 2, 1, 0, 1, 0, 0, 5},
    {"WS64MXS-B", 600000000, 5000000000, 12500000, 4, 1, 0, 1, 0, 0, 5},
    {"WS104MXS-B", 1000000000, 5000000000, 12500000, 4, 1, 0, 1, 0, 0, 5},
    {"WS24XS", 200000000, 2500000000, 2500000, 4, 1, 0, 1, 0, 0, 5},
    {"WS44XS", 400000000, 2500000000, 2500000, 4, 1, 0, 1, 0, 0, 5},
    {"WS42XS", 400000000, 2500000000, 2500000, 2, 1, 0, 1, 0, 0, 5},
    {"WS64XS", 600000000, 2500000000, 2500000, 4, 1, 0, 1, 0, 0, 5},
    {"WS62XS", 600000000, 2500000000, 2500000, 2, 1, 0, 1, 0, 0, 5},
    {"WS104XS", 1000000000, 2500000000, 2500000, 4, 1, 0, 1, 0, 0, 5},
    {"WS24XS-A", 200000000, 2500000000, 5000000, 4, 1, 0, 1, 0, 0, 5},
    {"WS44XS-A", 400000000, 2500000000, 5000000, 4, 1, 0, 1, 0, 0, 5},
    {"WS42XS-A", 400000000, 2500000000, 5000000, 2, 1, 0, 1, 0, 0, 5},
    {"WS64XS-A", 600000000, 2500000000, 5000000, 4, 1, 0, 1, 0, 0, 5},
    {"WS62XS-A", 600000000, 2500000000, 5000000, 2, 1, 0, 1, 0, 0, 5},
    {"WS104XS-A", 1000000000, 2500000000, 5000000, 4, 1, 0, 1, 0, 0, 5},
    {"WS24MX-A", 200000000, 2500000000, 10000000, 4, 1, 0, 1, 0, 0, 5},
    {"WS44MX-A", 400000000, 2500000000, 10000000, 4, 1, 0, 1, 0, 0, 5},
    {"WS42MX-A", 400000000, 2500000000, 10000000, 2, 1, 0, 1, 0, 0, 5},
    {"WS64MX-A", 600000000, 2500000000, 10000000, 4, 1, 0, 1, 0, 0, 5},
    {"WS62MX-A", 600000000, 2500000000, 10000000, 2, 1, 0, 1, 0, 0, 5},
    {"WS104MX-A", 1000000000, 5000000000, 10000000, 4, 1, 0, 1, 0, 0, 5},
    {"WS422", 200000000, 1000000000, 1000000, 2, 1, 0, 1, 0, 0, 5},
    {"WS432", 350000000, 1000000000, 1000000, 2, 1, 0, 1, 0, 0, 5},
    {"WS452", 500000000, 1000000000, 1000000, 2, 1, 0, 1, 0, 0, 5},
    {"WS424", 200000000, 1000000000, 1000000, 4, 1, 0, 1, 0, 0, 5},
    {"WS434", 350000000, 1000000000, 1000000, 4, 1, 0, 1, 0, 0, 5},
    {"WS454", 500000000, 1000000000, 1000000, 4, 1, 0, 1, 0, 0, 5},
    {"ZUV44MXS-B", 400000000, 5000000000, 12500000, 4, 2, 0, 1, 0, 0, 5},
    {"ZUV64MXS-B", 600000000, 5000000000, 12500000, 4, 2, 0, 1, 0, 0, 5},
    {"ZUV104MXS-B", 1000000000, 5000000000, 12500000, 4, 2, 0, 1, 0, 0, 5},
    {"SDA804ZI-A", 4000000000, 40000000000, 32000000, 4, 3, 0, 1, 0, 0, 5},
    {"SDA806ZI-A", 6000000000, 40000000000, 32000000, 4, 3, 0, 1, 0, 0, 5},
    {"SDA808ZI-A", 8000000000, 40000000000, 32000000, 4, 3, 0, 1, 0, 0, 5},
    {"SDA813ZI-A", 13000000000, 40000000000, 32000000, 4, 3, 0, 1, 0, 0, 5},
    {"SDA816ZI-A", 16000000000, 40000000000, 32000000, 4, 3, 0, 1, 0, 0, 5},
    {"SDA820ZI-A", 20000000000, 40000000000, 32000000, 4, 3, 0, 1, 0, 0, 5},
    {"SDA825ZI-A", 20000000000, 40000000000, 64000000, 4, 3, 0, 1, 0, 0, 5},
    {"SDA830ZI-A", 20000000000, 40000000000, 64000000, 4, 3, 0, 1, 0, 0, 5},
    {"SDA845ZI-A", 20000000000, 40000000000, 96000000, 4, 3, 0, 1, 0, 0, 5},
    {"DDA808ZI-A", 8000000000, 40000000000, 32000000, 4, 3, 0, 1, 0, 0, 5},
    {"DDA820ZI-A", 20000000000, 40000000000, 32000000, 4, 3, 0, 1, 0, 0, 5},
    {"DDA830ZI-A", 20000000000, 40000000000, 64000000, 4, 3, 0, 1, 0, 0, 5},
    {"WP940", 500000000, 4000000000, 250000, 4, 4, 0, 1, 0, 0, 5},
    {"WP950", 1000000000, 4000000000, 250000, 4, 4, 0, 1, 0, 0, 5},
    {"WP954", 1000000000, 4000000000, 250000, 4, 4, 0, 1, 0, 0, 5},
    {"WP960", 2000000000, 4000000000, 250000, 4, 4, 0, 1, 0, 0, 5},
    {"HDO4022", 200000000, 2500000000, 12500000, 2, 5, 0, 1, 0, 0, 5},
    {"HDO4024", 200000000, 2500000000, 12500000, 4, 5, 0, 1, 0, 0, 5},
    {"HDO4032", 350000000, 2500000000, 12500000, 2, 5, 0, 1, 0, 0, 5},
    {"HDO4034", 350000000, 2500000000, 12500000, 4, 5, 0, 1, 0, 0, 5},
    {"HDO4054", 500000000, 2500000000, 12500000, 4, 5, 0, 1, 0, 0, 5},
    {"HDO4104", 1000000000, 2500000000, 12500000, 4, 5, 0, 1, 0, 0, 5},
    {"HDO4022-MS", 200000000, 2500000000, 12500000, 2, 5, 0, 1, 0, 0, 5},
    {"HDO4024-MS", 200000000, 2500000000, 12500000, 4, 5, 0, 1, 0, 0, 5},
    {"HDO4032-MS", 350000000, 2500000000, 12500000, 2, 5, 0, 1, 0, 0, 5},
    {"HDO4034-MS", 350000000, 2500000000, 12500000, 4, 5, 0, 1, 0, 0, 5},
    {"HDO4054-MS", 500000000, 2500000000, 12500000, 4, 5, 0, 1, 0, 0, 5},
    {"HDO4104-MS", 1000000000, 2500000000, 12500000, 4, 5, 0, 1, 0, 0, 5},
    {"HDO6034", 350000000, 2500000000, 50000000, 4, 5, 0, 1, 0, 0, 5},
    {"HDO6054", 500000000, 2500000000, 50000000, 4, 5, 0, 1, 0, 0, 5},
    {"HDO6104", 1000000000, 2500000000, 50000000, 4, 5, 0, 1, 0, 0, 5},
    {"HDO6034-MS", 350000000, 2500000000, 50000000, 4, 5, 0, 1, 0, 0, 5},
    {"HDO6054-MS", 500000000, 2500000000, 50000000, 4, 5, 0, 1, 0, 0, 5},
    {"HDO6104-MS", 1000000000, 2500000000, 50000000, 4, 5, 0, 1, 0, 0, 5},
    {"WP254HD", 2500000000, 20000000000, 100000000, 4, 4, 0, 1, 0, 0, 5},
    {"WP404HD", 4000000000, 20000000000, 100000000, 4, 4, 0, 1, 0, 0, 5},
    {"WP604HD", 6000000000, 20000000000, 100000000, 4, 4, 0, 1, 0, 0, 5},
    {"WP804HD", 8000000000, 20000000000, 100000000, 4, 4, 0, 1, 0, 0, 5},
    {"WP254HD-MS", 2500000000, 20000000000, 100000000, 4, 4, 0, 1, 0, 0, 5},
    {"WP404HD-MS", 4000000000, 20000000000, 100000000, 4, 4, 0, 1, 0, 0, 5},
    {"WP604HD-MS", 6000000000, 20000000000, 100000000, 4, 4, 0, 1, 0, 0, 5},
    {"WP804HD-MS", 8000000000, 20000000000, 100000000, 4, 4, 0, 1, 0, 0, 5},
    {"End", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

LeCroyDso2::LeCroyDso2() : VisaStackDso(kLeCroyTraits) {}

// Finds the first occurrence of the key in the descriptor text, then reads the number after the
// next colon. A missing key or colon gives 0.0, the same as a real zero, so a caller that can't
// work with zero has to test for it, as readWaveforms does with the gain and the interval. The
// text must be zero-terminated.
double LeCroyDso2::DescriptorValue(const char *descriptor, const char *key)
{
    const char *at = std::strstr(descriptor, key);
    if (!at)
        return 0.0;
    const char *colon = std::strchr(at + std::strlen(key), ':');
    return colon ? RealReading(colon + 1) : 0.0;
}

// Skips to the first digit, so the reply parses with or without a leading "INR" header. For
// example "INR 8193" gives 8193, which is 0x2001: bit 0, tested by isAcquisitionDone, and bit
// 0x2000, tested by acquisitionStatus, are both set.
int64_t LeCroyDso2::StateValue(const char *reply)
{
    const char *p = reply;
    while (*p && (*p < '0' || *p > '9'))
        ++p;
    return IntegerReading(p);
}

// Leaves *value as it was when the query fails. The number is read from the very start of the
// reply, so reply headers must be off (CHDR OFF) before this is used.
bool LeCroyDso2::queryReal(const QByteArray &command, double *value)
{
    char reply[kNumberReplyBytes] = {};
    if (!query(command.constData(), reply, sizeof reply))
        return false;
    *value = RealReading(reply);
    return true;
}

// The return value says whether the scope answered, not whether the trace is on. An on trace is
// recorded as bit `channel` of m_channelMask; an off trace clears nothing, so callers zero the
// mask before they loop over the channels.
bool LeCroyDso2::traceTest(int channel)
{
    char reply[kStatusReplyBytes] = {};
    if (!query(LeCroyCommand("C%d:TRACE?", channel + 1).constData(), reply, sizeof reply))
        return false;
    // The last character of the reply is its line end; with it cut off, "ON\n" compares equal to
    // "ON". A reply that carried a header would not match, which is another reason for CHDR OFF.
    const size_t n = std::strlen(reply);
    if (n > 0)
        reply[n - 1] = 0;
    if (std::strcmp(reply, "ON") == 0)
        m_channelMask |= 1u << channel;
    return true;
}

// Fetches the channel's waveform description as text, to be picked apart by DescriptorValue. The
// caller's buffer must hold kDescriptorBytes.
bool LeCroyDso2::descriptor(int channel, char *text)
{
    return query(LeCroyCommand("C%d:INSPECT? \"WAVEDESC\"", channel + 1).constData(), text, kDescriptorBytes);
}

// Reports done when bit 0 of the INR reply is set, or on the third answered poll after armSingle
// zeroed the count, whatever the reply holds. A failed query is not counted as a poll. A set bit
// is also remembered in m_newSignalSeen and m_readyCount, which makes acquisitionStatus answer 0
// from then on.
bool LeCroyDso2::isAcquisitionDone()
{
    char reply[kStateReplyBytes] = {};
    if (!query("INR?", reply, sizeof reply))
        return false;
    ++m_pollCount;
    const int64_t v = StateValue(reply);
    if (m_pollCount == 3)
        return true;
    if (!(v & 1))
        return false;
    ++m_readyCount;
    m_newSignalSeen = 1;
    return true;
}

// Answers 4 when bit 0x2000 is set and nothing yet points to a finished capture, otherwise 0. It
// blocks for the length of the wait below, and any failed query ends it early with 0. The INR
// state is fetched first and judged after the wait, so the bits describe the moment before it.
int LeCroyDso2::acquisitionStatus()
{
    char state[kStateReplyBytes] = {};
    if (!query("INR?", state, sizeof state))
        return 0;
    m_channelMask = 0;
    std::unique_ptr<char[]> text(new char[kDescriptorBytes]);
    int64_t perScreen = 0;
    for (int n = 0; n < channels(); ++n) {
        if (!traceTest(n) || !descriptor(n, text.get()))
            return 0;
        perScreen = std::max<int64_t>(LeCroyCount(DescriptorValue(text.get(), "PNTS_PER_SCREEN")), 0);
    }
    // The wait is the time the screen takes at the model's rate, never more than its memory.
    const DsoModelInfo *m = model();
    // Without a known model the count becomes 0, which leads to the fixed wait below.
    perScreen = std::min<int64_t>(perScreen, m ? m->memoryDepth : 0);
    // Whole-number division: anything under a second becomes 0 and the wait is then 2000 ms. Four
    // channels of 12500000 points at 5000000000 per second are 0.01 s, so they take the 2000 ms.
    const int64_t seconds = m && m->maxSampleRate > 0 ? channels() * perScreen / m->maxSampleRate : 0;
    WaitMs(int(seconds > 0 ? seconds * 1000 : 2000));
    const int64_t v = StateValue(state);
    // These come before the bit test, so a capture already noticed by isAcquisitionDone overrides
    // a set 0x2000 bit. Calls that find the bit clear add to m_readyCount below, so after two of
    // them the answer stays 0 until armSingle or readWaveforms resets the counter.
    if (m_pollCount == 3 || m_newSignalSeen || m_readyCount >= 2)
        return 0;
    if (v & 0x2000)
        return 4;
    ++m_readyCount;
    return 0;
}

// Any nonzero `ac` selects AC coupling, zero DC, both at 1 megohm. The value is stored before the
// write, so m_coupling holds the last requested setting, not one confirmed by the scope.
bool LeCroyDso2::setCoupling(int channel, int ac)
{
    if (channel >= 0 && channel < kMaxChannels)
        m_coupling[channel] = ac;
    return write(LeCroyCommand(ac ? "C%d:COUPLING A1M" : "C%d:COUPLING D1M", channel + 1));
}

// As with the coupling, the requested value is stored before the command is written.
bool LeCroyDso2::setBandwidthLimit(int channel, int on)
{
    if (channel >= 0 && channel < kMaxChannels)
        m_bandwidthLimit[channel] = on;
    return write(LeCroyCommand(on ? "BANDWIDTH_LIMIT C%d,ON" : "BANDWIDTH_LIMIT C%d,OFF", channel + 1));
}

// Sends the position as a percentage. Unlike the two setters above, it stores the value only once
// the write has succeeded; a null pointer returns false and sends nothing. readWaveforms later
// replaces m_triggerPosition with the negated delay that the scope reports.
bool LeCroyDso2::setTriggerPosition(double *position)
{
    if (!position || !write(QByteArray("TRIG_DELAY ") + GeneralForm(*position) + "PCT"))
        return false;
    m_triggerPosition = *position;
    return true;
}

// Clears the polling counters, then sends the arm sequence and gives up at the first write that
// fails; the commands sent before it stay in effect on the scope. The arm record is not used.
bool LeCroyDso2::armSingle(StackDsoArmRecord *)
{
    m_pollCount = 0;
    m_newSignalSeen = 0;
    m_readyCount = 0;
    // The order matters. CHDR OFF leads because the reply parsing depends on bare replies, STOP
    // halts the scope before the trigger is changed, and TRIG_MODE SINGLE is last because it
    // starts the capture, which must find the source, slope, coupling and level already set. The
    // trigger is a rising edge through 1.4 V on the EX10 input.
    static const char *const kArm[] = {
        "CHDR OFF",           "STOP",           "TRIG_SELECT EDGE,SR,EX10,HT,OFF", "EX10:TRIG_SLOPE POS",
        "EX10:TRIG_COUPLING DC", "EX10:TRIG_LEVEL 1.4V", "TRIG_MODE NORM",          "TRIG_MODE SINGLE",
    };
    for (const char *command : kArm)
        if (!write(command))
            return false;
    return true;
}

bool LeCroyDso2::stop() { return write("STOP"); }

// Any failed exchange or unusable scaling ends the read with false, and the members set up to that
// point keep their new values. The trace state is asked for again in the second pass, and only
// channels that are on then are read.
bool LeCroyDso2::readWaveforms()
{
    // Starting values for the period and, below, the rate; they remain only when no trace is on,
    // since each channel read replaces them.
    m_samplePeriod = double(1e-9f);
    m_channelMask = 0;
    m_sampleRate = 10000000000;
    if (!write("CHDR OFF"))
        return false;
    std::unique_ptr<char[]> text(new char[kDescriptorBytes]);
    int64_t points = 0;
    for (int n = 0; n < channels(); ++n) {
        if (!traceTest(n) || !descriptor(n, text.get()))
            return false;
        // The first count that isn't 0 wins, and later channels don't change it. Descriptors are
        // requested for switched-off channels too, so the length may come from one of those.
        if (points == 0)
            points = LeCroyCount(DescriptorValue(text.get(), "PNTS_PER_SCREEN"));
    }
    // The stride is the first trace's screen; none is taken beyond what the model can hold.
    const DsoModelInfo *m = model();
    // A negative count arrives here as -1 or as 0 after truncation, because LeCroyCount clamps it.
    // The bound by memory depth also keeps the buffer size within what the model can deliver. A
    // count of 0 passes and gives an empty screen.
    if (points < 0 || !m || points > m->memoryDepth)
        return false;
    m_points = int32_t(points);
    // The capacity is counted in points per channel, and the buffer only grows. After a read of
    // 10000 points, one of 5000 reuses the memory with a stride of 5000, so channel 2 then starts
    // at byte 10000.
    if (m_capacity < m_points) {
        m_samples.reset(new uint8_t[size_t(m_points) * size_t(std::max(channels(), 1))]());
        m_capacity = m_points;
    }
    m_stride = m_points;
    double value = 0.0;
    if (!queryReal("TRIG_DELAY?", &value))
        return false;
    m_triggerPosition = -value;
    // Cleared again because traceTest only adds bits: a trace switched off since the first pass
    // must not stay marked.
    m_channelMask = 0;
    for (int n = 0; n < channels(); ++n) {
        if (!traceTest(n))
            return false;
        if (!(m_channelMask & (1u << n)))
            continue;
        double perDivision = 0.0;
        char reply[kNumberReplyBytes] = {};
        if (!queryReal(LeCroyCommand("C%d:Volt_DIV?", n + 1), &perDivision)
            || !queryReal(LeCroyCommand("C%d:OFST?", n + 1), &m_auxValue[n])
            || !query(LeCroyCommand("C%d:ATTeNuation?", n + 1).constData(), reply, sizeof reply)
            || !descriptor(n, text.get()))
            return false;
        // The gain, the offset and the interval come from the descriptor just fetched, so they
        // belong to this channel.
        const double gain = DescriptorValue(text.get(), "VERTICAL_GAIN");
        const double interval = DescriptorValue(text.get(), "HORIZ_INTERVAL");
        // A scale or an interval of 0 has no samples to derive: the read fails.
        if (perDivision == 0.0 || gain == 0.0 || !(interval > 0.0))
            return false;
        // The offset in divisions times 32: 0.25 V at 0.5 V per division gives 16. Dividing is
        // possible because a perDivision of 0 was turned away above.
        m_yOffset[n] = 32.0 * DescriptorValue(text.get(), "VERTICAL_OFFSET") / perDivision;
        // With 0.5 V per division and a gain of 0.015625, perDivision / gain is 32 and the
        // multiplier 1000 * 0.5 * 32 = 16000.
        m_yMultiplier[n] = 1000.0 * perDivision * (perDivision / gain);
        // The period and rate are shared by all channels, so the last channel that is on decides
        // them. An interval of 1e-9 s gives a rate of 1000000000.
        m_samplePeriod = interval;
        const double rate = 1.0 / interval;
        m_sampleRate = WholeReading(rate);
        DescriptorValue(text.get(), "HORIZ_OFFSET");
        // The format must be set before the waveform is requested: BYTE makes each sample one
        // byte, which the buffer layout of one byte per point relies on, and BIN sends raw bytes
        // instead of text.
        if (!write("COMM_FORMAT OFF,BYTE,BIN") || !write(LeCroyCommand("C%d:WF? DAT1", n + 1)))
            return false;
        uint8_t *p = m_samples.get() + size_t(n) * size_t(m_stride);
        int64_t total = 0;
        // kSuccessMaxCount means that a read was filled and more of the reply is waiting. Starting
        // with it lets the draining loop below run even when m_points is 0 and the sample loop
        // reads nothing.
        jxvisa::ViStatus status = jxvisa::kSuccessMaxCount;
        while (total < m_points) {
            const jxvisa::ViUInt32 piece = jxvisa::ViUInt32(std::min<int64_t>(kLeCroyPieceBytes, m_points - total));
            jxvisa::ViUInt32 got = 0;
            status = m_visa->viRead(m_instrSession, p + total, piece, &got);
            // Counting no more than was asked for keeps p + total inside this channel's stretch of
            // the buffer.
            total += std::min(got, piece);
            if (status != jxvisa::kSuccessMaxCount)
                break; // failed, or the reply ended
        }
        // The rest of the reply (the header made it longer than the screen) and its line end,
        // so that the next query reads its own reply.
        for (int drained = 0; status == jxvisa::kSuccessMaxCount && drained < 64; ++drained) {
            // Overwritten by each round and never used; these reads only empty the reply.
            uint8_t rest[kLeCroyPieceBytes];
            jxvisa::ViUInt32 got = 0;
            status = m_visa->viRead(m_instrSession, rest, sizeof rest, &got);
        }
        // The first 16 bytes stored are the reply's header, not samples. They take the value of
        // the first real sample, so the trace starts flat instead of with a spike, and the later
        // samples keep their places. The length test makes sure that byte 16 belongs to this
        // channel.
        if (m_points > kLeCroyDataHeaderBytes)
            std::memset(p, p[kLeCroyDataHeaderBytes], kLeCroyDataHeaderBytes);
        // Turns the scope's signed codes into unsigned ones with the middle at 128, by wrapping
        // modulo 256: -128 (byte 0x80) becomes 0, 0 becomes 128 and 127 becomes 255.
        for (int k = 0; k < m_points; ++k)
            p[k] = uint8_t(p[k] - 128);
    }
    // Reached only after every switched-on channel has passed its checks; an earlier return leaves
    // the flag as it was.
    dataValidFlag = 1;
    m_newSignalSeen = 0;
    m_readyCount = 0;
    identify();
    return true;
}
