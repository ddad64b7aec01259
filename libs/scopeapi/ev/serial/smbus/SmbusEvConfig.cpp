/*
 * Supplies the tables and byte-level readers and writers from which the SMBus test builds its
 * settings, limit records, trigger and decoder entries. The bus block is normalised first, because
 * the resulting mode and class choose the default limits and the voltage levels. Those levels and
 * the two channel numbers then turn the static rows into measurement templates, whose limits are
 * read separately from the limit block. The settings blocks are accessed as little-endian values
 * at fixed byte offsets, so a writer and its reader must agree on offsets, mask bits and units.
 * The functions share no changing state; results pass through arguments and return values.
 */
#include "libs/scopeapi/ev/serial/smbus/SmbusEvConfig.h"

#include "common/triggers/PackClauseRecord.h"

#include <QtEndian>

#include <cstring>

namespace {

const char *const kSmbusStateNames[SMBUS_STATE_COUNT] = {"IDLE", "START", "RESTART", "ADDRESS", "RDWR",
                                                          "ACK",  "DATA",  "UNKNOWN", "STOP"};

template <typename T>
T SmbusLe(const uint8_t *p)
{
    return qFromLittleEndian<T>(p);
}
template <typename T>
void SmbusPutLe(uint8_t *p, T v)
{
    qToLittleEndian<T>(v, p);
}

// The values index the channel pair built in SmbusRecordTemplates, SCL first, so the two orders
// must agree.
enum SmbusLine : int8_t { kScl = 0, kSda = 1 };
// kLo and kHi pick the timing thresholds, kE and kF the lower and upper edge thresholds;
// SmbusLevelValue turns them into the class's millivolts.
enum SmbusLevel : int8_t { kLo = 0, kHi, kE, kF };
enum SmbusDir : int8_t { kFall = 0, kRise = 1 };

struct SmbusPoint
{
    int8_t line, dir, level;
};

// One row of the record list: a record per listed state, or with `sequence` one record holding
// all of them.
struct SmbusRecordRow
{
    int8_t group, param;
    bool sequence;
    int8_t stateCount;
    int8_t states[6];
    int8_t grace, settle, stored;
    SmbusPoint a, b;
};

constexpr int8_t sI = SMBUS_IDLE, sS = SMBUS_START, sR = SMBUS_RESTART, sA = SMBUS_ADDRESS, sW = SMBUS_RDWR,
                 sK = SMBUS_ACK, sD = SMBUS_DATA, sP = SMBUS_STOP;
// These numbers are at once slot indexes and mask bits in the limit block and columns of tMin, so
// they cannot be renumbered on their own.
constexpr int kTHdSta = 0, kTSuSta = 1, kTHdDat = 2, kTSuDat = 3, kTSuSto = 4, kTLow = 5, kTHigh = 6, kTrCL = 7,
              kTfCL = 8, kTrDA = 9, kTfDA = 10, kTBuf = 11;

#define SMBUS_P(l, d, v) SmbusPoint{l, d, v}
// The 28 rows expand to 72 records. Only the t_BUF row is a sequence and stays one record covering
// stop, idle and start; the first t_LOW row becomes three. Rise times run from kE to kF and fall
// times from kF to kE, and data hold and set-up times have separate rows for a rising and a
// falling SDA.
const SmbusRecordRow kSmbusRows[] = {
    {0, 0, false, 1, {sI}, 0, 0, 2, SMBUS_P(kScl, kFall, kLo), SMBUS_P(kScl, kFall, kLo)},
    {0, 0, false, 2, {sS, sA}, 0, 0, 12, SMBUS_P(kScl, kFall, kLo), SMBUS_P(kScl, kFall, kLo)},
    {0, 0, false, 1, {sW}, 0, 0, 2, SMBUS_P(kScl, kFall, kLo), SMBUS_P(kScl, kFall, kLo)},
    {0, 0, false, 1, {sD}, 0, 3, 16, SMBUS_P(kScl, kFall, kLo), SMBUS_P(kScl, kFall, kLo)},
    {1, kTHdSta, false, 3, {sS, sI, sR}, 0, 3, 16, SMBUS_P(kSda, kFall, kLo), SMBUS_P(kScl, kFall, kHi)},
    {1, kTSuSta, false, 1, {sR}, 0, 3, 16, SMBUS_P(kScl, kRise, kHi), SMBUS_P(kSda, kFall, kHi)},
    {1, kTHdDat, false, 1, {sA}, 1, 3, 16, SMBUS_P(kScl, kFall, kLo), SMBUS_P(kSda, kRise, kLo)},
    {1, kTHdDat, false, 1, {sA}, 1, 3, 16, SMBUS_P(kScl, kFall, kLo), SMBUS_P(kSda, kFall, kHi)},
    {1, kTHdDat, false, 1, {sD}, 1, 3, 16, SMBUS_P(kScl, kFall, kLo), SMBUS_P(kSda, kRise, kLo)},
    {1, kTHdDat, false, 1, {sD}, 1, 3, 16, SMBUS_P(kScl, kFall, kLo), SMBUS_P(kSda, kFall, kHi)},
    {1, kTSuDat, false, 1, {sA}, 1, 0, 14, SMBUS_P(kSda, kRise, kHi), SMBUS_P(kScl, kRise, kLo)},
    {1, kTSuDat, false, 1, {sA}, 0, 0, 14, SMBUS_P(kSda, kFall, kLo), SMBUS_P(kScl, kRise, kLo)},
    {1, kTSuDat, false, 1, {sD}, 1, 3, 16, SMBUS_P(kSda, kRise, kHi), SMBUS_P(kScl, kRise, kLo)},
    {1, kTSuDat, false, 1, {sD}, 1, 3, 16, SMBUS_P(kSda, kFall, kLo), SMBUS_P(kScl, kRise, kLo)},
    {1, kTSuSto, false, 1, {sP}, 1, 3, 16, SMBUS_P(kScl, kRise, kHi), SMBUS_P(kSda, kRise, kLo)},
    {1, kTLow, false, 3, {sI, sS, sA}, 1, 3, 16, SMBUS_P(kScl, kFall, kLo), SMBUS_P(kScl, kRise, kLo)},
    {1, kTLow, false, 1, {sD}, 0, 2, 16, SMBUS_P(kScl, kFall, kLo), SMBUS_P(kScl, kRise, kLo)},
    {1, kTHigh, false, 3, {sA, sW, sD}, 1, 2, 16, SMBUS_P(kScl, kRise, kHi), SMBUS_P(kScl, kFall, kHi)},
    {1, kTrCL, false, 5, {sA, sW, sK, sD, sP}, 0, 2, 16, SMBUS_P(kScl, kRise, kE), SMBUS_P(kScl, kRise, kF)},
    {1, kTfCL, false, 6, {sI, sS, sA, sW, sK, sD}, 0, 2, 16, SMBUS_P(kScl, kFall, kF), SMBUS_P(kScl, kFall, kE)},
    {1, kTrDA, false, 4, {sA, sW, sK, sD}, 0, 2, 16, SMBUS_P(kSda, kRise, kE), SMBUS_P(kSda, kRise, kF)},
    {1, kTrDA, false, 1, {sP}, 1, 2, 16, SMBUS_P(kSda, kRise, kE), SMBUS_P(kSda, kRise, kF)},
    {1, kTfDA, false, 6, {sI, sS, sA, sW, sK, sD}, 0, 2, 16, SMBUS_P(kSda, kFall, kF), SMBUS_P(kSda, kFall, kE)},
    {1, kTBuf, true, 3, {sP, sI, sS}, 1, 2, 16, SMBUS_P(kSda, kRise, kHi), SMBUS_P(kSda, kFall, kHi)},
    {2, 0, false, 6, {sI, sS, sA, sW, sK, sD}, 1, 2, 16, SMBUS_P(kScl, kFall, kLo), SMBUS_P(kScl, kRise, kLo)},
    {2, 0, false, 6, {sI, sS, sA, sW, sK, sD}, 1, 2, 16, SMBUS_P(kSda, kFall, kLo), SMBUS_P(kSda, kRise, kLo)},
    {2, 1, false, 6, {sI, sS, sA, sW, sK, sD}, 1, 2, 16, SMBUS_P(kScl, kRise, kHi), SMBUS_P(kScl, kFall, kHi)},
    {2, 1, false, 6, {sI, sS, sA, sW, sK, sD}, 1, 2, 16, SMBUS_P(kSda, kRise, kHi), SMBUS_P(kSda, kFall, kHi)},
};

// The turn-round records of the read/write bit and the acknowledge, one pass per state; the
// frequency and t_HIGH records belong to the acknowledge pass only.
struct SmbusTurnRow
{
    // -1 marks the frequency, which goes to group 0, parameter 0; the other values are parameters
    // of group 1.
    int8_t param;
    bool ackOnly;
    int8_t grace;
    SmbusPoint a, b;
};
const SmbusTurnRow kSmbusTurnRows[] = {
    {-1, true, 0, SMBUS_P(kScl, kFall, kLo), SMBUS_P(kScl, kFall, kLo)}, // the frequency (group 0)
    {kTHdDat, false, 1, SMBUS_P(kScl, kFall, kLo), SMBUS_P(kSda, kRise, kLo)},
    {kTSuDat, false, 1, SMBUS_P(kSda, kRise, kHi), SMBUS_P(kScl, kRise, kLo)},
    {kTHdDat, false, 1, SMBUS_P(kScl, kFall, kLo), SMBUS_P(kSda, kFall, kHi)},
    {kTSuDat, false, 1, SMBUS_P(kSda, kFall, kLo), SMBUS_P(kScl, kRise, kLo)},
    {kTLow, false, 0, SMBUS_P(kScl, kFall, kLo), SMBUS_P(kScl, kRise, kLo)},
    {kTHigh, true, 0, SMBUS_P(kScl, kRise, kHi), SMBUS_P(kScl, kFall, kHi)},
};
#undef SMBUS_P

int32_t SmbusLevelValue(const SmbusLevels &l, int8_t level)
{
    switch (level) {
    case kLo: return l.timingLow;
    case kHi: return l.timingHigh;
    case kE: return l.edgeLow;
    default: return l.edgeHigh;
    }
}

void SmbusSetPoints(EV_MEASURE_DEF &r, const SmbusPoint &a, const SmbusPoint &b, const int32_t *channel,
                    const SmbusLevels &l)
{
    r.edgeAChannel = channel[a.line];
    r.edgeADir = a.dir;
    r.edgeAThreshold = SmbusLevelValue(l, a.level);
    r.edgeBChannel = channel[b.line];
    r.edgeBDir = b.dir;
    r.edgeBThreshold = SmbusLevelValue(l, b.level);
}

} // namespace

const char *SmbusStateName(int state)
{
    return state >= 0 && state < SMBUS_STATE_COUNT ? kSmbusStateNames[state] : nullptr;
}

SMBusBusState SmbusStateOfCode(uint32_t code)
{
    // The top four bits carry the record kind; for kind 0xE the lowest bit tells a repeated START
    // from a START. So 0xE0000001 gives SMBUS_RESTART, 0xE0000000 SMBUS_START, and kinds 0 to 4
    // give SMBUS_UNKNOWN.
    switch (code >> 28) {
    case 0x5:
    case 0x6:
    case 0x7:
    case 0xD: return SMBUS_ADDRESS;
    case 0xC: return SMBUS_RDWR;
    case 0xE: return (code & 1) ? SMBUS_RESTART : SMBUS_START;
    case 0xF: return SMBUS_IDLE;
    case 0xB: return SMBUS_ACK;
    case 0x8: return SMBUS_STOP;
    case 0x9:
    case 0xA: return SMBUS_DATA;
    default: return SMBUS_UNKNOWN;
    }
}

SmbusMode NormaliseSmbusBusBlock(uint8_t *b)
{
    using namespace smbus_block;
    SmbusMode m;
    const int stored = b[kSpeedMode];
    m.mode = stored == 3 ? 2 : stored < 5 ? stored : 0;
    b[kSpeedMode] = uint8_t(m.mode);
    // The sample rate and clock are replaced only when the mode had to change, so values stored
    // with an accepted mode survive this step. A stored 3 becomes mode 2 with 1 MHz and 250000000
    // samples per second; a stored 7 becomes mode 0 with 100 kHz and 50000000.
    if (m.mode != stored) {
        SmbusPutLe<uint64_t>(b + kSampleRate, stored == 3 ? 250000000u : 50000000u);
        SmbusPutLe<uint64_t>(b + kBusClock, stored == 3 ? 1000000u : 100000u);
    }
    // A stored class counts only with the tag byte present and a value below 4; otherwise it is 3.
    // Writing the tag afterwards makes the next call keep this class.
    m.specClass = b[kClassTag] == kTag && b[kSpecClass] < 4 ? b[kSpecClass] : 3;
    b[kSpecClass] = uint8_t(m.specClass);
    b[kClassTag] = kTag;
    // Class 0 goes only with modes 0 and 4. This check must follow the mode repair: a stored 3
    // with class 0 first becomes mode 2 at 1 MHz and ends here as mode 0 at 100 kHz.
    if (m.specClass == 0 && m.mode != 0 && m.mode != 4) {
        m.mode = 0;
        b[kSpeedMode] = 0;
        SmbusPutLe<uint64_t>(b + kSampleRate, 50000000u);
        SmbusPutLe<uint64_t>(b + kBusClock, 100000u);
    }
    return m;
}

void WriteSmbusDefaultLimits(uint8_t *L, const uint8_t *bus, const SmbusMode &m)
{
    using namespace smbus_limits;
    // The enable bits of voltage parameters 2 and 3 and, below, of time parameters 12 to 15 are
    // cleared even when no defaults are wanted; ReadSmbusLimit refuses the same parameters.
    L[kVoltEnabled] &= 0xF3;
    SmbusPutLe<uint16_t>(L + kTimeEnabled, uint16_t(SmbusLe<uint16_t>(L + kTimeEnabled) & 0x0FFF));
    // A nonzero flag keeps the block's own limits. Mode 4 keeps them too, since the tables below
    // have only rows 0 to 2.
    if (L[kDefaultsFlag] != 0 || m.mode < 0 || m.mode > 2)
        return;
    const int k = m.mode;
    // Frequencies are in hertz and times in picoseconds, so 4700000 is 4.7 microseconds; the
    // voltages further down are in microvolts.
    static const int64_t fMax[3] = {100000, 400000, 1000000};
    // Minima of time parameters 0 to 11 by mode (t_HD,DAT follows the class below).
    static const int64_t tMin[3][12] = {
        {4000000, 4700000, 0, 250000, 4000000, 4700000, 4000000, 0, 0, 0, 0, 4700000},
        {600000, 600000, 0, 100000, 600000, 1300000, 600000, 0, 0, 0, 0, 1300000},
        {260000, 260000, 0, 50000, 260000, 500000, 260000, 0, 0, 0, 0, 500000},
    };
    static const int64_t riseMax[3] = {1000000, 300000, 120000};
    static const int64_t fallMax[3] = {300000, 300000, 120000};
    L[kFreqEnabled] = 1;
    SmbusPutLe<int64_t>(L + kFreqMin, 10000);
    SmbusPutLe<int64_t>(L + kFreqMax, fMax[k]);
    L[kFreqMinOff] &= uint8_t(~1u);
    L[kFreqMaxOff] &= uint8_t(~1u);
    SmbusPutLe<uint16_t>(L + kTimeEnabled, 0x0FFF);
    for (int p = 0; p < 12; ++p)
        SmbusPutLe<int64_t>(L + kTimeMin + 16 * p, tMin[k][p]);
    // Must come after the loop, which has just written the table's zero here: class 0 asks for 300
    // ns, the others for 0.
    SmbusPutLe<int64_t>(L + kTimeMin + 16 * kTHdDat, m.specClass == 0 ? 300000 : 0);
    SmbusPutLe<int64_t>(L + kTimeMax + 16 * kTHigh, 50000000);
    SmbusPutLe<int64_t>(L + kTimeMax + 16 * kTrCL, riseMax[k]);
    SmbusPutLe<int64_t>(L + kTimeMax + 16 * kTfCL, fallMax[k]);
    SmbusPutLe<int64_t>(L + kTimeMax + 16 * kTrDA, riseMax[k]);
    SmbusPutLe<int64_t>(L + kTimeMax + 16 * kTfDA, fallMax[k]);
    // A set bit switches a limit off. 0xF780 has bits 7 to 10 set, so rise and fall times have no
    // minimum; 0xF83F has bits 6 to 10 clear, so only t_HIGH and the rise and fall times have a
    // maximum.
    SmbusPutLe<uint16_t>(L + kTimeMinOff, 0xF780);
    SmbusPutLe<uint16_t>(L + kTimeMaxOff, 0xF83F);
    L[kVoltEnabled] = 3;
    SmbusPutLe<int64_t>(L + kVoltMax + 16 * 0, 800000);
    SmbusPutLe<int64_t>(L + kVoltMin + 16 * 1, m.specClass == 0 ? 2100000 : 1350000);
    SmbusPutLe<int64_t>(L + kVoltMax + 16 * 1, int64_t(SmbusLe<uint64_t>(bus + smbus_block::kSupply)));
    L[kVoltMinOff] = 0xFD;
    L[kVoltMaxOff] = 0xFC;
}

// Levels are in millivolts. The edge levels lie 150 mV outside vilMax and vihMin: class 0 gives
// 800 - 150 = 650 and 2100 + 150 = 2250. Class 2 puts its timing points on the edge levels, 650
// and 1500; the other classes put them on vilMax and vihMin.
SmbusLevels SmbusLevelsOfClass(int c)
{
    SmbusLevels l;
    l.timingLow = c == 2 ? 650 : 800;
    l.timingHigh = c == 2 ? 1500 : c == 0 ? 2100 : 1350;
    l.edgeLow = 650;
    l.edgeHigh = c == 0 ? 2250 : 1500;
    l.vilMax = 800;
    l.vihMin = c == 0 ? 2100 : 1350;
    return l;
}

QList<EV_MEASURE_DEF> SmbusRecordTemplates(int32_t scl, int32_t sda, const SmbusLevels &levels)
{
    const int32_t channel[2] = {scl, sda};
    QList<EV_MEASURE_DEF> out;
    for (const SmbusRecordRow &row : kSmbusRows) {
        const int records = row.sequence ? 1 : row.stateCount;
        for (int r = 0; r < records; ++r) {
            EV_MEASURE_DEF d;
            d.group = row.group;
            d.index = row.param;
            if (row.sequence) {
                d.stateCount = row.stateCount;
                for (int s = 0; s < row.stateCount; ++s)
                    d.states[s] = row.states[s];
            } else {
                d.stateCount = 1;
                d.states[0] = row.states[r];
            }
            d.minTransitions = row.grace;
            d.firstTransition = row.settle;
            d.nominalTransitions = row.stored;
            SmbusSetPoints(d, row.a, row.b, channel, levels);
            out.append(d);
        }
    }
    // The read/write pass skips the two acknowledge-only rows and adds five records; the
    // acknowledge pass adds seven, which brings the list to 84.
    for (int8_t state : {sW, sK}) {
        for (const SmbusTurnRow &row : kSmbusTurnRows) {
            if (row.ackOnly && state != sK)
                continue;
            EV_MEASURE_DEF d;
            d.group = row.param < 0 ? 0 : 1;
            d.index = row.param < 0 ? 0 : row.param;
            d.stateCount = 1;
            d.states[0] = state;
            d.minTransitions = row.grace;
            d.firstTransition = 0;
            d.nominalTransitions = 2;
            SmbusSetPoints(d, row.a, row.b, channel, levels);
            out.append(d);
        }
    }
    return out;
}

bool SmbusParamMeasured(int group, int param)
{
    if (group == 0)
        return param == 0;
    if (group == 1)
        return param >= 0 && param < 12;
    if (group == 2)
        return param == 0 || param == 1;
    return false;
}

bool ReadSmbusLimit(const uint8_t *L, int group, int p, EV_MEASURE_DEF &r)
{
    using namespace smbus_limits;
    if ((group == 1 && p >= 12 && p <= 15) || (group == 2 && (p == 2 || p == 3)))
        return false;
    // The ranges match the mask widths, 8 bits for frequency and voltage and 16 for time, so the
    // bit tested below lies inside the mask. A refused parameter leaves r untouched.
    if (group < 0 || group > 2 || p < 0 || (group == 0 && p > 7) || (group == 1 && p > 15) || (group == 2 && p > 7))
        return false;
    r.minEnabled = 1;
    r.maxEnabled = 1;
    uint32_t minOff = 0, maxOff = 0, enabled = 0;
    const uint8_t *slot = nullptr;
    if (group == 0) {
        minOff = L[kFreqMinOff];
        maxOff = L[kFreqMaxOff];
        enabled = L[kFreqEnabled];
        slot = L + kFreqMin + 16 * p;
    } else if (group == 1) {
        minOff = SmbusLe<uint16_t>(L + kTimeMinOff);
        maxOff = SmbusLe<uint16_t>(L + kTimeMaxOff);
        enabled = SmbusLe<uint16_t>(L + kTimeEnabled);
        slot = L + kTimeMin + 16 * p;
    } else {
        minOff = L[kVoltMinOff];
        maxOff = L[kVoltMaxOff];
        enabled = L[kVoltEnabled];
        slot = L + kVoltMin + 16 * p;
    }
    const uint32_t bit = 1u << p;
    // With the mode 0 defaults, time parameter 7 has its bit set in 0xF780 and clear in 0xF83F:
    // the minimum is off and reads -1, the maximum is on and reads 1000000.
    if (minOff & bit) {
        r.minEnabled = 0;
        r.minLimit = -1;
    } else {
        r.minLimit = SmbusLe<int64_t>(slot);
    }
    if (maxOff & bit) {
        r.maxEnabled = 0;
        r.maxLimit = -1;
    } else {
        r.maxLimit = SmbusLe<int64_t>(slot + 8);
    }
    return (enabled & bit) != 0;
}

QByteArray SmbusTriggerProgram()
{
    constexpr int kSize = 307, kClauseAt = 48, kParamsAt = 137;
    uint8_t out[kSize] = {};
    // A single state that fires on the protocol condition, linked to itself.
    uint8_t program[sizeof(jx::triggers::ClauseProgram)] = {};
    // The image starts as zeros, so the masked writes give 1 in byte 3, 0x0200 little-endian in
    // bytes 5 and 6, and 1 in byte 10.
    program[3] = uint8_t((program[3] & 0xF1) | 1);
    program[4] = 1;
    const uint16_t w = qFromLittleEndian<uint16_t>(program + 5);
    qToLittleEndian<uint16_t>(uint16_t((w & 0xFF0F) | 0x200), program + 5);
    program[10] = uint8_t((program[10] & 0xF1) | 1);
    jx::triggers::ClauseProgram clause;
    std::memcpy(&clause, program, sizeof program);
    jx::triggers::PackClauseRecord(&clause, out + kClauseAt);
    // The protocol parameters: the eighth selects the SMBus condition set.
    out[kParamsAt + 7] = 0x20;
    // The explicit size is needed because the data holds zero bytes; QByteArray makes its own
    // copy, so the local array may go.
    return QByteArray(reinterpret_cast<const char *>(out), kSize);
}

_BUS_DECODE_CFG SmbusDecodeEntry(bool i2c, int32_t scl, int32_t sda, const SmbusLevels &levels)
{
    static_assert(sizeof(_BUS_DECODE_CFG) == 1336);
    _BUS_DECODE_CFG cfg;
    uint8_t *raw = reinterpret_cast<uint8_t *>(&cfg);
    // Clearing first leaves zero in each byte not set below. The raw offsets hold only for the
    // 1336-byte layout, hence the assertion on the size.
    std::memset(raw, 0, sizeof cfg);
    const char *name = i2c ? "I2C" : "SMBus";
    std::memcpy(raw, name, std::strlen(name) + 1);
    std::memcpy(raw + 1232, name, std::strlen(name) + 1);
    SmbusPutLe<uint16_t>(raw + 64, 1);
    SmbusPutLe<uint16_t>(raw + 66, 2);
    SmbusPutLe<uint32_t>(raw + 80, 0x80000E00u);
    SmbusPutLe<uint32_t>(raw + 84, 0xAB8CF645u);
    SmbusPutLe<uint32_t>(raw + 88, 17);
    SmbusPutLe<int32_t>(raw + 208, scl);
    SmbusPutLe<int32_t>(raw + 212, sda);
    raw[1264] = 255;
    raw[1266] = i2c ? 16 : 0;
    // The midpoint agrees with the middle level of AnalysisThresholds: 1450 mV for class 0, 1075
    // mV otherwise. All sixteen entries get it, whichever channels carry the lines.
    const int32_t threshold = (levels.vihMin + levels.vilMax) / 2;
    for (int i = 0; i < 16; ++i)
        SmbusPutLe<int32_t>(raw + 1268 + 4 * i, threshold);
    return cfg;
}
