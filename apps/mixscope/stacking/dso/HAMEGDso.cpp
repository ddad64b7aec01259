/*
 * Drives HMO oscilloscopes with text commands over a VISA session held by the base class.
 * HamegFamilyDso supplies building blocks for queries, header parsing, buffer sizing and block
 * reads; HAMEGDso adds the status, trigger and readout sequences. A readout takes two passes:
 * scaling and record length are queried for the switched-on channels, one buffer is sized for
 * them, then their blocks are read into places m_stride apart and shifted so that their offset
 * becomes zero. The passes share m_points, m_stride, m_channelMask and m_lastStatus, which carries
 * a failed transfer to the final result.
 */
#include "apps/mixscope/stacking/dso/HAMEGDso.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const VisaStackDso::Traits kHamegTraits = {
    "VISA64.DLL", "*idn?\n", "*idn?\n", "TCPIP::", "::INSTR", false, true, 45000, HamegModelTable,
};

// Upper limit for one viRead in readDataBlock; longer blocks are fetched in several reads.
constexpr int kHamegPieceBytes = 50000;

} // namespace

// name, bandwidth, maximum rate, memory depth, channels, family, reserved, data format,
// reserved, reserved, brand
const DsoModelInfo HamegModelTable[kHamegModelRows + 1] = {
    {"HMO3032", 300000000, 2000000000, 8000000, 2, 0, 0, 1, 0, 0, 6},
    {"HMO3034", 300000000, 2000000000, 4000000, 4, 0, 0, 1, 0, 0, 6},
    {"HMO3042", 400000000, 2000000000, 8000000, 2, 0, 0, 1, 0, 0, 6},
    {"HMO3044", 400000000, 2000000000, 4000000, 4, 0, 0, 1, 0, 0, 6},
    {"HMO3052", 500000000, 2000000000, 8000000, 2, 0, 0, 1, 0, 0, 6},
    {"HMO3054", 500000000, 2000000000, 4000000, 4, 0, 0, 1, 0, 0, 6},
    {"HMO2022", 200000000, 2000000000, 1000000, 2, 0, 0, 1, 0, 0, 6},
    {"HMO2024", 200000000, 2000000000, 1000000, 4, 0, 0, 1, 0, 0, 6},
    {"HMO1002", 50000000, 512000000, 512000, 2, 1, 0, 1, 0, 0, 6},
    {"End", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

HamegFamilyDso::HamegFamilyDso(const Traits &traits) : VisaStackDso(traits) {}

// The number goes into the command as given, so callers holding a zero-based channel pass channel
// + 1: channel 1 turns ":CHANnel%d:STATe?" into ":CHANnel2:STATe?".
QByteArray HamegFamilyDso::ChannelCommand(const char *format, int channel)
{
    return QByteArray(format).replace("%d", QByteArray::number(channel));
}

// Without a model the result is -1, which equals no family in the table, so comparisons with 0 or
// 1 fail.
int HamegFamilyDso::family() const
{
    const DsoModelInfo *m = model();
    return m ? m->family : -1;
}

bool HamegFamilyDso::familyIn(std::initializer_list<int> families) const
{
    return std::find(families.begin(), families.end(), family()) != families.end();
}

// On failure *value keeps what it held, so callers must test the result before using it.
bool HamegFamilyDso::queryReal(const QByteArray &command, double *value)
{
    char reply[kNumberReplyBytes] = {};
    if (!query(command.constData(), reply, sizeof reply))
        return false;
    *value = RealReading(reply);
    return true;
}

int64_t HamegFamilyDso::sampleRate()
{
    // The negated test also catches NaN. The second test catches a period so small that its
    // inverse is infinite, which could not be converted to an integer.
    if (!(m_samplePeriod > 0.0) || !std::isfinite(1.0 / m_samplePeriod))
        return 0;
    return int64_t(1.0 / m_samplePeriod);
}

bool HamegFamilyDso::writeCoupling(int channel, int ac, const char *acWord)
{
    // The setting is remembered before the command is sent, so the array holds what was last asked
    // for, even if the write then fails.
    if (channel >= 0 && channel < kMaxChannels)
        m_coupling[channel] = ac;
    return write(ChannelCommand(":CHANnel%d:COUPling ", channel + 1) + (ac ? acWord : "DCLimit") + "\n");
}

bool HamegFamilyDso::setBandwidthLimit(int channel, int on)
{
    if (channel >= 0 && channel < kMaxChannels)
        m_bandwidthLimit[channel] = on;
    return write(ChannelCommand(on ? ":CHANnel%d:BANDwidth B20\n" : ":CHANnel%d:BANDwidth FULL\n", channel + 1));
}

bool HamegFamilyDso::setTriggerPosition(double *position)
{
    if (!position || !write(QByteArray(triggerPositionPrefix()) + GeneralForm(*position) + "\n"))
        return false;
    // Stored only after the write succeeded, so a refused command leaves the earlier position in
    // place.
    m_triggerPosition = *position;
    return true;
}

// Marks where the first four comma-separated fields begin, without cutting the text. "0,1,6000,1"
// gives 6000 points and width 1; with fewer than three fields points is -1, which queryHeader
// rejects, and a missing fourth field means width 1.
void HamegFamilyDso::HeaderFields(const char *reply, int64_t *points, int64_t *width)
{
    const char *fields[4] = {reply, nullptr, nullptr, nullptr};
    int count = 1;
    for (const char *p = reply; *p && count < 4; ++p)
        if (*p == ',')
            fields[count++] = p + 1;
    *points = count >= 3 ? IntegerReading(fields[2]) : -1;
    *width = count >= 4 ? IntegerReading(fields[3]) : 1;
}

// The result says whether a reply came; *usable says whether its count was accepted. An unusable
// header leaves m_points and m_sampleWidth as they were.
bool HamegFamilyDso::queryHeader(int channel, bool *usable)
{
    char reply[kNumberReplyBytes] = {};
    *usable = false;
    if (!query(ChannelCommand(":CHANnel%d:DATA:HEADer?\n", channel + 1).constData(), reply, sizeof reply))
        return false;
    int64_t points = -1, width = 1;
    HeaderFields(reply, &points, &width);
    const DsoModelInfo *m = model();
    // Neither the stride nor the buffer is ever taken from a count the model cannot hold.
    *usable = m && points >= 1 && points <= m->memoryDepth;
    if (*usable) {
        m_points = int32_t(points);
        m_sampleWidth = int32_t(std::clamp<int64_t>(width, 1, 8));
    }
    return true;
}

// The buffer only grows: 2 channels of 1000 points at width 1 take 2016 bytes, and a later
// 500-point record reuses them. The stride is still reset each time, so channel places follow the
// current record.
void HamegFamilyDso::sizeBuffer()
{
    const size_t n = size_t(std::max(channels(), 1));
    if (m_capacity < m_points) {
        m_bufferBytes = size_t(m_sampleWidth) * n * size_t(m_points) + 16;
        m_samples.reset(new uint8_t[m_bufferBytes]());
        m_capacity = m_points;
    }
    m_stride = m_points;
}

// Makes room for a longer block while keeping channels already read. Going from 1000 to 1500,
// channel 1 moves from byte 1000 to byte 1500; channel 0 stays at the start.
void HamegFamilyDso::widenStride(int perChannel)
{
    if (perChannel <= m_stride)
        return;
    const size_t n = size_t(std::max(channels(), 1));
    if (perChannel > m_capacity) {
        const size_t bytes = size_t(m_sampleWidth) * n * size_t(perChannel) + 16;
        std::unique_ptr<uint8_t[]> grown(new uint8_t[bytes]());
        for (size_t c = 0; m_samples && c < n; ++c)
            std::memcpy(grown.get() + c * size_t(perChannel), m_samples.get() + c * size_t(m_stride), size_t(m_stride));
        m_samples = std::move(grown);
        m_bufferBytes = bytes;
        m_capacity = perChannel;
    } else {
        // The last channel moves first, so none overwrites another.
        for (size_t c = n - 1; c > 0; --c)
            std::memmove(m_samples.get() + c * size_t(perChannel), m_samples.get() + c * size_t(m_stride), size_t(m_stride));
    }
    m_stride = perChannel;
}

int64_t HamegFamilyDso::dataBlockCount()
{
    const int64_t count = readBlockHeader();
    const DsoModelInfo *m = model();
    if (count < 0 || !m || count > m->memoryDepth) {
        // An earlier transfer error is kept; otherwise a bad count is turned into an error status,
        // so that readWaveforms reports failure after leaving its loop.
        if (m_lastStatus >= 0)
            m_lastStatus = jxvisa::kErrorInvalidObject;
        return -1;
    }
    return count;
}

// Reads at most m_stride bytes into the channel's place and discards the remainder, so the next
// query does not meet leftover data. A count of 120000 that fits is read as 50000, 50000 and
// 20000, then one more byte is drained.
bool HamegFamilyDso::readDataBlock(int channel, int64_t count)
{
    uint8_t *p = channelPlace(channel);
    const int64_t share = std::min<int64_t>(count, m_stride);
    int64_t total = 0;
    jxvisa::ViUInt32 got = 0;
    while (total < share) {
        const jxvisa::ViUInt32 piece = jxvisa::ViUInt32(std::min<int64_t>(kHamegPieceBytes, share - total));
        got = 0;
        m_lastStatus = m_visa->viRead(m_instrSession, p + total, piece, &got);
        total += std::min(got, piece);
        if (m_lastStatus < 0)
            return false;
        // This status means the requested size was reached and more may follow; another success
        // status means the message has ended.
        if (m_lastStatus != jxvisa::kSuccessMaxCount)
            return true; // the message ended before its count: a short block
    }
    // What is left of the block beyond the channel's share, and its line end.
    uint8_t drain[4096];
    int64_t left = count - share + 1;
    while (left > 0) {
        got = 0;
        m_lastStatus = m_visa->viRead(m_instrSession, drain, jxvisa::ViUInt32(std::min<int64_t>(sizeof drain, left)), &got);
        if (m_lastStatus != jxvisa::kSuccessMaxCount)
            break;
        left -= got;
    }
    return m_lastStatus >= 0;
}

HAMEGDso::HAMEGDso() : HamegFamilyDso(kHamegTraits) {}

bool HAMEGDso::isAcquisitionDone()
{
    char reply[kStatusReplyBytes] = {};
    if (!query(":STATus:OPERation:CONDition?\n", reply, sizeof reply))
        return false;
    // Only the bit of value 8 matters: 8 gives false, 0 gives true. A failed query also counts as
    // not done.
    return (IntegerReading(reply) & 8) == 0;
}

int HAMEGDso::acquisitionStatus()
{
    char reply[kStatusReplyBytes] = {};
    // Both queries use the same buffer, so the condition reply replaces the event reply and alone
    // decides the result.
    if (!query(":STATus:OPERation:EVENt?\n", reply, sizeof reply)
        || !query(":STATus:OPERation:CONDition?\n", reply, sizeof reply))
        return 0;
    const int64_t v = IntegerReading(reply);
    if (family() == 0)
        return (v & 8) || v == 0 ? 4 : 0;
    return v == 0 ? 4 : 0;
}

bool HAMEGDso::setCoupling(int channel, int ac) { return writeCoupling(channel, ac, "ACLimit"); }

bool HAMEGDso::armSingle(StackDsoArmRecord *)
{
    // The trigger is set up before the single acquisition starts, so ":SINGle" has to stay last;
    // the first failed write ends the sequence.
    static const char *const kArm[] = {
        ":TRIGger:A:TYPE EDGE\n",           ":TRIGger:A:SOURce EXTernanalog\n", ":TRIGger:EXTern:COUPling DC\n",
        ":TRIGger:A:EDGE:SLOPe POSitive\n", ":TRIGger:A:LEVel 5, 1.4\n",        ":TRIGger:A:MODE NORMal\n",
        ":SINGle\n",
    };
    for (const char *command : kArm)
        if (!write(command))
            return false;
    return true;
}

bool HAMEGDso::readWaveforms()
{
    dataValidFlag = 1;
    double value = 0.0;
    if (!queryReal(":TIMebase:POSition?\n", &value))
        return false;
    m_triggerPosition = -value;
    char reply[kNumberReplyBytes] = {};
    if (!query(":TIMebase:ZOOM:STATe?\n", reply, sizeof reply))
        return false;
    m_zoomOn = reply[0] == '1';
    if (!query(":TIMebase:RANGe?\n", reply, sizeof reply))
        return false;

    bool failed = false;
    // The mask is rebuilt from the scope's own answers, replacing any earlier selection.
    m_channelMask = 0;
    for (int n = 0; n < channels(); ++n) {
        if (!query(ChannelCommand(":CHANnel%d:STATe?\n", n + 1).constData(), reply, sizeof reply))
            break;
        if (reply[0] == '0')
            continue;
        m_channelMask |= 1u << n;
        if (!write(ChannelCommand(":CHANnel%d:DATA:POINts MAXimum\n", n + 1))
            || !queryReal(ChannelCommand(":CHANnel%d:DATA:XINCrement?\n", n + 1), &value))
            break;
        m_samplePeriod = value;
        if (!query(ChannelCommand(":CHANnel%d:DATA:XORigin?\n", n + 1).constData(), reply, sizeof reply)
            || !queryReal(ChannelCommand(":CHANnel%d:DATA:YINCrement?\n", n + 1), &value))
            break;
        // Kept in millionths: an increment of 0.02 gives 20000. An origin of 0.5 then becomes
        // 500000 / 20000 = 25 codes of offset below.
        m_yMultiplier[n] = value * 1000000.0;
        if (!queryReal(ChannelCommand(":CHANnel%d:DATA:YORigin?\n", n + 1), &value))
            break;
        if (m_yMultiplier[n] == 0.0) {
            // No code step: the origin has no code offset, and the channel cannot be read.
            m_channelMask &= ~(1u << n);
            failed = true;
            m_yOffset[n] = 0.0;
        } else {
            m_yOffset[n] = value * 1000000.0 / m_yMultiplier[n];
        }
        bool usable = false;
        if (!query(ChannelCommand(":CHANnel%d:DATA:YRESolution?\n", n + 1).constData(), reply, sizeof reply)
            || !queryHeader(n, &usable))
            break;
        if (!usable)
            return false;
    }
    if (m_points >= 1)
        sizeBuffer();

    for (int n = 0; n < channels(); ++n) {
        if (!(m_channelMask & (1u << n)))
            continue;
        if (!write(":FORMat UINTeger, 8\n") || !write(ChannelCommand(":CHANnel%d:DATA?\n", n + 1)))
            break;
        const int64_t count = dataBlockCount();
        if (count < 0)
            break;
        if (count > m_points) {
            // With zoom on, more points than the header announced share the same time span: 2000
            // instead of 1000 halves the period. Raising m_points afterwards keeps the next
            // channel with the same count from dividing again.
            if (m_zoomOn)
                m_samplePeriod /= double(count) / double(m_points);
            m_points = int32_t(count);
            // Must precede readDataBlock, which drops whatever exceeds the stride.
            widenStride(m_points);
        }
        if (!readDataBlock(n, count))
            break;
        uint8_t *p = channelPlace(n);
        const double whole = std::trunc(m_yOffset[n]);
        // Folds the whole part of the offset into the codes, modulo 256 because they are bytes. An
        // offset of 25 gives a shift of -103, so code 150 becomes 47. The offset is then cleared,
        // or it would count twice.
        const int shift = (std::isfinite(whole) ? int(std::fmod(whole, 256.0)) : 0) - 128;
        for (int k = 0; k < m_points; ++k)
            p[k] = uint8_t(p[k] + shift);
        m_yOffset[n] = 0.0;
    }
    return m_lastStatus >= 0 && !failed;
}
