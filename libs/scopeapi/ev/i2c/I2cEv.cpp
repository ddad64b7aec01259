/*
 * Runs the I2C test from its settings to classified bus words. SetSettings turns the limit block
 * and the definition table into measure definitions, and ApplyToCtrlPanel derives channels,
 * scales, record length, trigger and decoder setup from the same settings. After an acquisition
 * PrepareAnalysis reduces the sampled lines to a list of level changes, Analyse decodes that list,
 * and BuildWordLists files the decoded words into parallel lists. CommitAcquisition then starts
 * the evaluation or, in free run, just keeps the decoder. The working voltage read in SetSettings
 * also fixes the switching levels of PrepareAnalysis, so settings have to come first.
 */
#include "libs/scopeapi/ev/i2c/I2cEv.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeRecords.h"
#include "common/scope/TrigParamProtocolRaw.h"
#include "common/scope/TrigParamStandard.h"
#include "common/scope/ev/EvSettingsDefaults.h"
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopeapi/ev/EdgeList.h"
#include "libs/scopeapi/ev/EvTriggerProgram.h"
#include "libs/scopecalc/LaDecodeHandler.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Byte offsets of the "I2CV" limit block.
constexpr int kFreqSlots = 8, kFreqMinOff = 24, kFreqMaxOff = 25, kFreqEnabled = 26;
// A slot is 16 bytes, the minimum in the first eight and the maximum in the last eight. The masks
// are 16 bits wide here and serve indices 0 to 15.
constexpr int kTimeSlots = 32, kTimeMinOff = 384, kTimeMaxOff = 386, kTimeEnabled = 388;
constexpr int kVoltSlots = 392, kVoltMinOff = 648, kVoltMaxOff = 649, kVoltEnabled = 650;
// Continues the time limits: six slots for indices 16 to 21, with one-byte masks that count from
// bit 0 again.
constexpr int kTime2Slots = 656, kTime2MinOff = 752, kTime2MaxOff = 753, kTime2Enabled = 754;
// Continues the voltage limits for indices 8 to 15; its three masks are read as eight-byte words.
constexpr int kVolt2Slots = 760, kVolt2MinOff = 888, kVolt2MaxOff = 896, kVolt2Enabled = 904;
// Byte offsets of the I2C protocol block.
constexpr int kProtoWorkingVoltage = 8, kProtoSpeedMode = 25, kProtoTestScope = 27, kProtoTargetAddress = 28,
              kProtoRwFilter = 29, kProtoMasterValue = 31, kProtoMasterMask = 32;

// These three enums are used as numbers: Line indexes the two line sources and Level the two
// thresholds in SetSettings, so their values have to match those arrays.
enum Line { SCL = 0, SDA = 1 };
enum Level { L30 = 0, L70 = 1 };
enum Dir { Falling = 0, Rising = 1 };

// One end of a measurement, kept as indices so that the table stays constant; SetSettings replaces
// them by the channel and the threshold in mV of the current settings.
struct Edge
{
    int8_t line;
    int8_t dir;
    int8_t level;
};

// One row of the definition table: a record per listed state (t_BUF: one record of three).
struct DefRow
{
    // The group picks the part of the limit block (0 frequency, 1 time, 2 voltage), and group *
    // kPerGroup + index is the parameter's place in the per-parameter arrays.
    int8_t group;
    int8_t index;
    int8_t stateCount;       // > 1: one record with these states; else one record per state
    int8_t states[6];
    // Has to equal the number of states written in the row: a smaller number drops states, a
    // larger one adds records with the zero state that fills the array.
    int8_t listed;           // states listed
    Edge a;
    Edge b;
    int8_t minTr;
    int8_t firstTr;
    int8_t nominal;
};

// Short state names that keep the rows below readable. Functions further down use P for the sample
// period in ps, which hides this one.
constexpr int8_t I = EVP_I2C_IDLE, S = EVP_I2C_START, R = EVP_I2C_RESTART, A = EVP_I2C_ADDRESS,
                 W = EVP_I2C_RDWR, K = EVP_I2C_ACK, D = EVP_I2C_DATA, P = EVP_I2C_STOP;

// Fills an Edge by position as line, direction, level; it is undefined after the table so that the
// one-letter name ends there.
#define E(l, d, v) Edge{l, d, v}
// Creation order: the row order of the views and of the evaluation's walk.
const DefRow kDefRows[] = {
    {0, 0, 1, {A}, 1, E(SCL, Falling, L30), E(SCL, Falling, L30), 0, 0, 12},
    {0, 0, 1, {W}, 1, E(SCL, Falling, L30), E(SCL, Falling, L30), 0, 0, 2},
    {0, 0, 1, {D}, 1, E(SCL, Falling, L30), E(SCL, Falling, L30), 0, 3, 16},
    {1, 0, 1, {S, I, R}, 3, E(SDA, Falling, L30), E(SCL, Falling, L70), 0, 3, 16},
    {1, 1, 1, {R}, 1, E(SCL, Rising, L70), E(SDA, Falling, L70), 0, 3, 16},
    {1, 2, 1, {A}, 1, E(SCL, Falling, L30), E(SDA, Rising, L30), 1, 3, 16},
    {1, 2, 1, {A}, 1, E(SCL, Falling, L30), E(SDA, Falling, L70), 1, 3, 16},
    {1, 2, 1, {D}, 1, E(SCL, Falling, L30), E(SDA, Rising, L30), 1, 3, 16},
    {1, 2, 1, {D}, 1, E(SCL, Falling, L30), E(SDA, Falling, L70), 1, 3, 16},
    {1, 3, 1, {A}, 1, E(SDA, Rising, L70), E(SCL, Rising, L30), 1, 0, 14},
    {1, 3, 1, {A}, 1, E(SDA, Falling, L30), E(SCL, Rising, L30), 0, 0, 14},
    {1, 3, 1, {D}, 1, E(SDA, Rising, L70), E(SCL, Rising, L30), 1, 3, 14},
    {1, 3, 1, {D}, 1, E(SDA, Falling, L30), E(SCL, Rising, L30), 1, 3, 14},
    {1, 16, 1, {D}, 1, E(SCL, Falling, L30), E(SDA, Rising, L30), 1, 3, 14},
    {1, 16, 1, {D}, 1, E(SCL, Falling, L30), E(SDA, Falling, L70), 1, 3, 14},
    {1, 17, 1, {D}, 1, E(SDA, Rising, L70), E(SCL, Rising, L30), 1, 3, 14},
    {1, 17, 1, {D}, 1, E(SDA, Falling, L30), E(SCL, Rising, L30), 1, 3, 14},
    {1, 4, 1, {P}, 1, E(SCL, Rising, L70), E(SDA, Rising, L30), 1, 3, 14},
    {1, 5, 1, {I, S, A}, 3, E(SCL, Falling, L30), E(SCL, Rising, L30), 1, 3, 14},
    {1, 5, 1, {D}, 1, E(SCL, Falling, L30), E(SCL, Rising, L30), 0, 2, 16},
    {1, 6, 1, {A, W, D}, 3, E(SCL, Rising, L70), E(SCL, Falling, L70), 1, 2, 16},
    {1, 7, 1, {A, W, K, D}, 4, E(SCL, Rising, L30), E(SCL, Rising, L70), 0, 2, 16},
    {1, 15, 1, {D}, 1, E(SCL, Rising, L30), E(SCL, Rising, L70), 0, 2, 16},
    {1, 7, 1, {P}, 1, E(SCL, Rising, L30), E(SCL, Rising, L70), 0, 2, 16},
    {1, 8, 1, {I, S, A, W, K, D}, 6, E(SCL, Falling, L70), E(SCL, Falling, L30), 0, 2, 16},
    {1, 9, 1, {A, W, D}, 3, E(SDA, Rising, L30), E(SDA, Rising, L70), 0, 2, 16},
    {1, 9, 1, {P}, 1, E(SDA, Rising, L30), E(SDA, Rising, L70), 1, 2, 16},
    {1, 10, 1, {I, S, A, W, D}, 5, E(SDA, Falling, L70), E(SDA, Falling, L30), 0, 2, 16},
    {1, 20, 1, {A, W, K, D}, 4, E(SDA, Rising, L30), E(SDA, Rising, L70), 0, 2, 16},
    {1, 20, 1, {P}, 1, E(SDA, Rising, L30), E(SDA, Rising, L70), 1, 2, 16},
    {1, 21, 1, {I, S, A, W, K, D}, 6, E(SDA, Falling, L70), E(SDA, Falling, L30), 0, 2, 16},
    {1, 11, 3, {P, I, S}, 3, E(SDA, Rising, L70), E(SDA, Falling, L70), 1, 2, 16},
    {1, 12, 1, {A}, 1, E(SCL, Falling, L30), E(SDA, Rising, L70), 1, 2, 16},
    {1, 12, 1, {A}, 1, E(SCL, Falling, L30), E(SDA, Falling, L30), 1, 2, 16},
    {1, 12, 1, {W}, 1, E(SCL, Falling, L30), E(SDA, Rising, L70), 1, 2, 16},
    {1, 12, 1, {W}, 1, E(SCL, Falling, L30), E(SDA, Falling, L30), 1, 2, 16},
    {1, 12, 1, {D}, 1, E(SCL, Falling, L30), E(SDA, Rising, L70), 1, 2, 16},
    {1, 12, 1, {D}, 1, E(SCL, Falling, L30), E(SDA, Falling, L30), 1, 2, 16},
    {1, 13, 1, {W}, 1, E(SCL, Falling, L30), E(SDA, Rising, L70), 0, 2, 16},
    {1, 13, 1, {W}, 1, E(SCL, Falling, L30), E(SDA, Falling, L30), 0, 2, 16},
    {1, 13, 1, {D}, 1, E(SCL, Falling, L30), E(SDA, Rising, L70), 14, 2, 16},
    {1, 13, 1, {D}, 1, E(SCL, Falling, L30), E(SDA, Falling, L30), 14, 2, 16},
    {1, 18, 1, {W}, 1, E(SCL, Falling, L30), E(SDA, Rising, L70), 1, 2, 16},
    {1, 18, 1, {W}, 1, E(SCL, Falling, L30), E(SDA, Falling, L30), 1, 2, 16},
    {1, 18, 1, {D}, 1, E(SCL, Falling, L30), E(SDA, Rising, L70), 1, 2, 16},
    {1, 18, 1, {D}, 1, E(SCL, Falling, L30), E(SDA, Falling, L30), 1, 2, 16},
    {1, 19, 1, {D}, 1, E(SCL, Falling, L30), E(SDA, Rising, L70), 14, 2, 16},
    {1, 19, 1, {D}, 1, E(SCL, Falling, L30), E(SDA, Falling, L30), 14, 2, 16},
    {1, 14, 1, {A, W, K, D}, 4, E(SCL, Falling, L30), E(SCL, Rising, L30), 1, 2, 16},
    {2, 0, 1, {I, A, D}, 3, E(SCL, Falling, L30), E(SCL, Rising, L30), 1, 2, 16},
    {2, 2, 1, {I, A, D}, 3, E(SDA, Falling, L30), E(SDA, Rising, L30), 1, 2, 16},
    {2, 1, 1, {A, W, D}, 3, E(SCL, Rising, L70), E(SCL, Falling, L70), 1, 2, 16},
    {2, 3, 1, {A, W, D}, 3, E(SDA, Rising, L70), E(SDA, Falling, L70), 1, 2, 16},
    {2, 4, 1, {D}, 1, E(SCL, Rising, L70), E(SCL, Falling, L70), 1, 2, 16},
    {2, 6, 1, {D}, 1, E(SDA, Rising, L70), E(SDA, Falling, L70), 1, 2, 16},
    {2, 5, 1, {D}, 1, E(SCL, Falling, L30), E(SCL, Rising, L30), 1, 2, 16},
    {2, 7, 1, {D}, 1, E(SDA, Falling, L30), E(SDA, Rising, L30), 1, 2, 16},
    {2, 8, 1, {A, D}, 2, E(SCL, Falling, L30), E(SCL, Rising, L30), 1, 2, 16},
    {2, 9, 1, {A, W, D}, 3, E(SCL, Rising, L70), E(SCL, Falling, L70), 1, 2, 16},
    {2, 10, 1, {A, D}, 2, E(SDA, Falling, L30), E(SDA, Rising, L30), 1, 2, 16},
    {2, 11, 1, {A, W, D}, 3, E(SDA, Rising, L70), E(SDA, Falling, L70), 1, 2, 16},
    {2, 12, 1, {I, A, D}, 3, E(SCL, Falling, L30), E(SCL, Rising, L30), 1, 2, 16},
    {2, 14, 1, {I, A, D}, 3, E(SDA, Falling, L30), E(SDA, Rising, L30), 1, 2, 16},
    {2, 13, 1, {A, W, D}, 3, E(SCL, Rising, L70), E(SCL, Falling, L70), 1, 2, 16},
    {2, 15, 1, {A, W, D}, 3, E(SDA, Rising, L70), E(SDA, Falling, L70), 1, 2, 16},
};
#undef E

// Reads a little-endian number at any byte position, aligned or not, and so gives the same value
// on every host.
template <typename T>
T Le(const uint8_t *p)
{
    return qFromLittleEndian<T>(p);
}

VirtualEV *MakeI2CEV() { return new I2C_EV(); }

} // namespace

// Has to run before Create is asked for "I2C", which otherwise returns null.
bool RegisterI2CEV() { return VirtualEV::Register(VirtualEV::kI2C, MakeI2CEV); }

I2C_EV::I2C_EV()
    : m_edgeTrigger(std::make_shared<TrigParam_Edge>()), m_protocolTrigger(std::make_shared<TrigParam_Protocol_RAW>())
{
    // -1 stands for no location, as 0 would be a valid index.
    for (auto &e : m_extremeLocations)
        e.fill(-1);
    // The minimum starts far above and the maximum far below, the usual start for running
    // extremes, so that a first ordinary value can replace both.
    m_statMin.fill(int64_t(1e12));
    m_statMax.fill(int64_t(-1e12));
    m_statSum.fill(0);
    m_statMean.fill(0);
    m_statCount.fill(0);
    m_statDev.fill(0);
}

// After a free-run commit the kept and the active decoder can be the same object; the comparison
// keeps it from being deleted twice.
I2C_EV::~I2C_EV()
{
    if (m_pKeptDecoder != m_pActiveDecoder)
        delete m_pKeptDecoder;
    delete m_pActiveDecoder;
}

// Fills the limits of one definition and records the parameter as enabled; false means the
// settings leave it out. The limits in def are written in both cases. Group and index choose one
// of five regions, each with its own slots and its own width of masks. Time index 17, for example,
// lies in the second time region: slot 656 + 16 * 1 = 672, bit 1.
bool I2C_EV::LookUpLimits(int group, int index, EV_MEASURE_DEF &def)
{
    const uint8_t *b = m_settings->limitBlock;
    int slot = 0, bit = index;
    uint64_t minOff = 0, maxOff = 0, enabled = 0;
    if (group == 0) {
        slot = kFreqSlots + 16 * index;
        minOff = b[kFreqMinOff];
        maxOff = b[kFreqMaxOff];
        enabled = b[kFreqEnabled];
    } else if (group == 1 && index < 16) {
        slot = kTimeSlots + 16 * index;
        minOff = Le<uint16_t>(b + kTimeMinOff);
        maxOff = Le<uint16_t>(b + kTimeMaxOff);
        enabled = Le<uint16_t>(b + kTimeEnabled);
    } else if (group == 1) {
        slot = kTime2Slots + 16 * (index - 16);
        bit = index - 16;
        minOff = b[kTime2MinOff];
        maxOff = b[kTime2MaxOff];
        enabled = b[kTime2Enabled];
    } else if (index < 8) {
        slot = kVoltSlots + 16 * index;
        minOff = b[kVoltMinOff];
        maxOff = b[kVoltMaxOff];
        enabled = b[kVoltEnabled];
    } else {
        slot = kVolt2Slots + 16 * (index - 8);
        bit = index - 8;
        minOff = Le<uint64_t>(b + kVolt2MinOff);
        maxOff = Le<uint64_t>(b + kVolt2MaxOff);
        enabled = Le<uint64_t>(b + kVolt2Enabled);
    }
    // The two "off" masks work the other way round from the enable mask: a set bit removes that
    // side of the limit. A removed side gets -1, so readers have to look at minEnabled and
    // maxEnabled before using the number.
    def.minEnabled = (minOff >> bit & 1) == 0;
    def.minLimit = def.minEnabled ? Le<int64_t>(b + slot) : -1;
    def.maxEnabled = (maxOff >> bit & 1) == 0;
    def.maxLimit = def.maxEnabled ? Le<int64_t>(b + slot + 8) : -1;
    if ((enabled >> bit & 1) == 0)
        return false;
    const Key key(group, index);
    // A parameter with several definitions passes here once for each, so the row list is kept free
    // of duplicates, while m_enabledKeys gets an entry per definition.
    if (!m_paramRows.contains(key))
        m_paramRows.append(key);
    m_enabledKeys.append(key);
    m_paramEnabled[size_t(group * kPerGroup + index)] = 1;
    return true;
}

// Takes over the settings and rebuilds everything derived from them. The derived lists are emptied
// before the table walk, because LookUpLimits and the loop append to them; without that a second
// call would double the definitions.
bool I2C_EV::SetSettings(EV_SETTINGS *settings)
{
    *m_settings = *settings;
    // LookUpLimits reads this block by the offsets above, so the conversion has to come before the
    // table walk.
    ConvertI2CLimitBlock(m_settings->limitBlock);
    const uint8_t *proto = m_settings->busBlockA;
    m_speedMode = proto[kProtoSpeedMode];
    m_rwFilter = proto[kProtoRwFilter];
    m_masterCodeValue = proto[kProtoMasterValue];
    m_masterCodeMask = proto[kProtoMasterMask];
    m_testScope = proto[kProtoTestScope];
    m_targetAddress = proto[kProtoTargetAddress];
    m_enabledKeys.clear();
    m_paramRows.clear();
    m_thresholdLevels.clear();
    m_measureDefs.clear();
    for (QList<EV_MEASURE_DEF> &defs : m_paramDefs)
        defs.clear();
    // The setting is in µV and the levels are in mV: 3300000 gives 3300, with 990 for 30 % and
    // 2310 for 70 %.
    m_workingVoltageMv = int32_t(Le<uint64_t>(proto + kProtoWorkingVoltage) / 1000);
    m_l30 = int32_t(m_workingVoltageMv * 0.3);
    m_l70 = int32_t(m_workingVoltageMv * 0.7);

    const int32_t source[2] = {m_settings->lines[0].sSource, m_settings->lines[1].sSource};
    const int32_t level[2] = {m_l30, m_l70};
    for (const DefRow &row : kDefRows) {
        // The row {1, 0} lists three states with a state count of 1 and gives three definitions;
        // the row {1, 11} has a state count of 3 and gives a single definition that holds all
        // three.
        const int records = row.stateCount > 1 ? 1 : row.listed;
        for (int r = 0; r < records; ++r) {
            EV_MEASURE_DEF def;
            def.group = row.group;
            def.index = row.index;
            def.stateCount = row.stateCount;
            if (row.stateCount > 1)
                for (int s = 0; s < row.stateCount; ++s)
                    def.states[s] = row.states[s];
            else
                def.states[0] = row.states[r];
            def.minTransitions = row.minTr;
            def.firstTransition = row.firstTr;
            def.nominalTransitions = row.nominal;
            def.edgeAChannel = source[row.a.line];
            def.edgeADir = row.a.dir;
            def.edgeAThreshold = level[row.a.level];
            def.edgeBChannel = source[row.b.line];
            def.edgeBDir = row.b.dir;
            def.edgeBThreshold = level[row.b.level];
            // A disabled parameter leaves no definition behind. An enabled one goes into both its
            // own list and the common list, which keeps the table's order.
            if (LookUpLimits(row.group, row.index, def)) {
                m_paramDefs[size_t(row.group * kPerGroup + row.index)].append(def);
                m_measureDefs.append(def);
            }
        }
    }
    // Collects the distinct thresholds in use, at most the 30 % and the 70 % level, and none when
    // no parameter is enabled.
    for (const EV_MEASURE_DEF &def : m_measureDefs)
        for (int32_t t : {def.edgeAThreshold, def.edgeBThreshold})
            if (!m_thresholdLevels.contains(t))
                m_thresholdLevels.append(t);
    return true;
}

// Packs the trigger settings t into a zeroed raw block: the clause program at byte 48, then the
// protocol parameters at c. The position of c depends on the packed length of the program, so the
// program has to be written first.
QByteArray I2C_EV::BuildTriggerBlock(const uint8_t *t)
{
    QByteArray block(kTriggerBlockSize, '\0');
    uint8_t *out = reinterpret_cast<uint8_t *>(block.data());

    const int packed = PackSingleStateClause(out + 48);
    uint8_t *c = out + 48 + packed + 26;

    // Bits 2 and 1 of t[22] are stored inverted, in bits 2 and 3; its bit 0 goes to bit 7 as it
    // is. Bit 4 stays 0.
    c[0] = uint8_t((t[0] & 3) | (((t[22] >> 2) & 1) ^ 1) << 2 | (((t[22] >> 1) & 1) ^ 1) << 3 | (t[15] & 1) << 5 |
                   (t[16] & 1) << 6 | (t[22] & 1) << 7);
    std::memcpy(c + 1, t + 1, 6);
    c[7] = uint8_t((t[18] & 7) | (t[19] & 7) << 4);
    // k becomes the number of bytes in use: the place of the last non-zero byte among t[11] to
    // t[14], so a gap before it still counts.
    int k = 0;
    for (int i = 1; i <= 4; ++i)
        if (t[10 + i])
            k = i;
    // The nibble counts its bytes from the top bit down, so the lowest set bit marks the last
    // byte: 0b0100 gives 4 - 2 = 2. The larger of the two counts wins.
    const uint8_t nibble = t[21] & 0xF;
    int fromNibble = 0;
    for (int b = 0; b < 4; ++b)
        if (nibble >> b & 1) {
            fromNibble = 4 - b;
            break;
        }
    k = std::max(k, fromNibble);
    c[8] = uint8_t(t[17] + k);
    std::memcpy(c + 9, t + 7, 4);
    std::memcpy(c + 13, t + 11, 4);
    uint8_t lo = t[20] & 0xF, hi = nibble;
    if (k >= 1 && k <= 3) {
        // The bytes in use end at the last value and enable bytes.
        const int shift = 4 - k;
        // The copies are needed because source and target overlap and the target is cleared first.
        // With k = 2 the shift is 2: bytes 0 and 1 move to places 2 and 3, and a nibble of 0b1100
        // becomes 0b0011. For k = 0 or 4 nothing moves.
        uint8_t values[4], enables[4];
        std::memcpy(values, c + 9, 4);
        std::memcpy(enables, c + 13, 4);
        std::memset(c + 9, 0, 8);
        std::memcpy(c + 9 + shift, values, size_t(k));
        std::memcpy(c + 13 + shift, enables, size_t(k));
        lo = uint8_t(lo >> shift);
        hi = uint8_t(hi >> shift);
    }
    c[17] = uint8_t(lo | hi << 4);
    return block;
}

// Starts from the panel's defaults and overwrites what the test needs, in an order where record
// length, trigger position and time scale build on the sample rate.
bool I2C_EV::ApplyToCtrlPanel(CtrlPanelParam *param)
{
    CtrlPanelParam &p = *param;
    p.SetDefault();
    const int scl = m_settings->lines[0].sSource;
    const int sda = m_settings->lines[1].sSource;
    // G is the number of channels in a group. With 8 channels in 2 groups, sources 0 and 2 share a
    // group, which gives c = 2 and 500 MS/s; sources 0 and 5 do not, which gives 1 GS/s.
    const int G = p.iGroupCount > 0 ? p.iChannelCount / p.iGroupCount : p.iChannelCount;
    int c = 1;
    if (G > 0 && scl >= 0 && sda >= 0 && scl / G == sda / G)
        c = 2;
    // The protocol trigger is used only when both lines lie in the first group; otherwise the edge
    // trigger on SCL takes its place.
    const bool protocol = G > 0 && scl >= 0 && sda >= 0 && scl < G && sda < G;

    for (int ch = 0; ch < p.iChannelCount && ch < CtrlPanelParam::kChannels; ++ch)
        p.SetChannelOn(ch, ch == scl || ch == sda);

    const uint64_t workingVoltage = Le<uint64_t>(m_settings->busBlockA + kProtoWorkingVoltage);
    // V is in units of 10 µV, like the entries of listVoltDiv. The last entry that fits wins. With
    // limits of 2 and 6 divisions, 1.8 V gives V = 180000, so an entry of 50000 fits (100000 < V <
    // 300000) and sets 500000 µV. Without a fit 1 V stays.
    const int64_t V = int32_t(workingVoltage) / 10;
    int64_t voltDiv = 1000000;
    for (int64_t entry : p.listVoltDiv)
        if (int64_t(m_settings->general.iMinDivisions) * entry < V && V < int64_t(m_settings->general.iMaxDivisions) * entry)
            voltDiv = 10 * entry;
    for (int ch = 0; ch < p.iChannelCount && ch < CtrlPanelParam::kChannels; ++ch) {
        p.SetVoltDivValue(ch, voltDiv);
        p.SetPosition(m_settings->general.dbVerticalPosition, ch);
        p.i64ChannelWord[ch] &= ~int64_t(0x1000);
    }

    const int64_t rate = c == 1 ? 1000000000 : c == 2 ? 500000000 : 250000000;
    const int64_t P = int64_t(1e12 / double(rate));
    // The record covers iClockCount bus clocks: 100 clocks of 2500000 ps at a sample period of
    // 2000 ps need 125000 samples, or 250 µs. A trigger position of 50 percent then lies at 125
    // µs, and a tenth of the record, 25 µs, is the time per division.
    const int64_t N = int64_t(uint64_t(m_settings->general.iClockCount) * m_settings->general.i64ClockPeriod / uint64_t(P));
    p.SetRecordLength(N);
    p.SetSampleRate(rate);
    p.SetHorzPos(int64_t(double(N * P) * (m_settings->general.iTriggerPosition / 100.0)));
    p.i64TimeDiv = N * P / 10;

    // Half the working voltage in µV, used as the trigger level of either trigger.
    const int64_t T = int32_t(workingVoltage) / 2;
    if (protocol) {
        m_protocolTrigger->setProgram(kProtocolTrigId, BuildTriggerBlock(m_settings->busBlockB));
        m_protocolTrigger->SetSource(0, scl);
        m_protocolTrigger->SetSource(1, sda);
        m_protocolTrigger->SetLevel(0, T);
        m_protocolTrigger->SetLevel(1, T);
        // The type, the type list and the parameter list have to name the same trigger, so both
        // branches set all three together.
        p.iTrigType = kProtocolTrigId;
        p.listTrigType = {kProtocolTrigId};
        p.listTrigParam = {m_protocolTrigger};
    } else {
        m_edgeTrigger->SetSource(0, scl);
        m_edgeTrigger->SetLevel(0, T);
        p.iTrigType = 0;
        p.listTrigType = {0};
        p.listTrigParam = {m_edgeTrigger};
    }

    _BUS_DECODE_CFG cfg;
    static_assert(sizeof(_BUS_DECODE_CFG) == 1336);
    // The decoder setup is written by byte offset into a cleared record; the size check above
    // stops the build when the record changes its size, as the offsets would then need another
    // look.
    uint8_t *raw = reinterpret_cast<uint8_t *>(&cfg);
    std::memset(raw, 0, sizeof cfg);
    std::memcpy(raw, "I2C", 4);
    qToLittleEndian<uint32_t>(0x00020001, raw + 64);
    qToLittleEndian<uint32_t>(0x80000E00, raw + 80);
    qToLittleEndian<uint32_t>(0xAB8CF645, raw + 84);
    qToLittleEndian<uint32_t>(17, raw + 88);
    qToLittleEndian<int32_t>(scl, raw + 208);
    qToLittleEndian<int32_t>(sda, raw + 212);
    std::memcpy(raw + 1232, "I2C", 4);
    qToLittleEndian<uint32_t>(255, raw + 1264);
    // The decoder's threshold is in mV, not µV as for the trigger: 3300000 gives 1650.
    const int32_t threshold = int32_t((workingVoltage / 2) / 1000);
    for (int i = 0; i < 16; ++i)
        qToLittleEndian<int32_t>(threshold, raw + 1268 + 4 * i);
    p.listBus = {cfg};
    return true;
}

// Turns the sampled lines into one 16-bit word per sample, with bit s set while source s is high,
// and stores only the changes. The caller owns the returned list. Null comes back only for a
// source above 15, for which the word has no bit.
EvAnalysisInput *I2C_EV::PrepareAnalysis(WAVE_DATA *wave, CtrlPanelParam *param)
{
    const int scl = m_settings->lines[0].sSource;
    const int sda = m_settings->lines[1].sSource;
    if (scl > 15 || sda > 15) {
        qWarning() << "[EV] I2C: a line source above 15 does not fit the change list:" << scl << sda;
        return nullptr;
    }
    const int64_t P = param->i64SampleRate > 0 ? int64_t(1e12 / double(param->i64SampleRate)) : 0;
    // g is 64 ns in samples, rounded up: 32 at a period of 2000 ps. It is 0, which turns the SCL
    // check below off, when the period is unknown or longer than 64 ns.
    const int64_t g = P >= 1 && P <= 64000 ? (64000 + P - 1) / P : 0;

    std::vector<uint16_t> M;
    std::unique_ptr<WaveBase> sclWave;
    if (scl >= 0)
        sclWave.reset(wave->CreateWave(scl));
    // The SCL waveform sets the number of samples. Without it n stays 0, the walk is skipped and
    // the list gets just its opening and closing records.
    if (sclWave)
        M.assign(size_t(std::max(0, sclWave->GetLength())), 0);
    const int64_t n = int64_t(M.size());

    const double H = 0.7 * m_workingVoltageMv / 1000.0;
    const double Lo = 0.3 * m_workingVoltageMv / 1000.0;
    const double mid = 0.5 * m_workingVoltageMv / 1000.0;
    const int lines = std::min<int>(int(m_settings->iLineCount), 2);
    for (int line = 0; line < lines && n > 0; ++line) {
        const int s = m_settings->lines[line].sSource;
        if (s < 0 || s >= wave->scaleRecords.size())
            continue;
        // SCL's waveform is already open and is used again; for another source a view is created
        // and freed at the end of the turn.
        std::unique_ptr<WaveBase> view(s == scl ? nullptr : wave->CreateWave(s));
        const WaveBase *w = s == scl ? sclWave.get() : view.get();
        if (!w)
            continue;
        const WaveScaleRecord &cal = wave->scaleRecords[s];
        const uint16_t bit = uint16_t(1u << s);
        const uint16_t sclBit = scl >= 0 ? uint16_t(1u << scl) : 0;
        const bool isSda = line == 1 && scl >= 0 && s != scl;
        // The shorter waveform bounds the walk.
        const int64_t count = std::min<int64_t>(n, w->GetLength());
        auto volts = [&](int64_t j) { return cal.probeFactor * (cal.voltsPerCode * (w->GetSample(int(j)) - cal.zeroCode) + cal.offset); };
        bool high = false;
        for (int64_t j = 0; j < count; ++j) {
            const double v = volts(j);
            if (j == 0) {
                // The first sample has no earlier state, so the middle level decides. From then on
                // a line falls at 30 % and rises at 70 %, and between the two it keeps its state,
                // so noise there makes no edges.
                high = v >= mid;
            } else if (high && v <= Lo) {
                high = false;
            } else if (!high && v >= H) {
                bool accept = true;
                // An SDA rise while SCL is high is a STOP on the I2C bus, so it is accepted only
                // if SCL stays high for the next g samples, or up to the end of the record. A
                // refused rise is tried again at the next sample, as `high` is still false.
                if (g > 0 && isSda && (M[size_t(j)] & sclBit)) {
                    const int64_t end = std::min(j + g, n - 1);
                    for (int64_t x = j + 1; x <= end && accept; ++x)
                        accept = (M[size_t(x)] & sclBit) != 0;
                }
                if (accept)
                    high = true;
            }
            if (high)
                M[size_t(j)] |= bit;
        }
    }

    auto *list = new EdgeList;
    list->reset();
    list->u16SampleBits = 16;
    list->u16SampleBytes = 2;
    auto append = [list](uint64_t t, uint16_t m) {
        uint8_t rec[2];
        qToLittleEndian<uint16_t>(m, rec);
        WfmListAppend(*list, t, rec, 2);
    };
    const uint16_t first = n > 0 ? M[0] : 0;
    append(0, first);
    uint16_t prev = first;
    for (int64_t j = 1; j < n; ++j)
        if (M[size_t(j)] != prev) {
            prev = M[size_t(j)];
            // Times are in ps from the start of the record: a change at sample 150 with a period
            // of 2000 ps is stored at 300000.
            append(uint64_t(j * P), prev);
        }
    const uint64_t tEnd = uint64_t(n * P);
    // Repeats the last word at the end of the record, which gives the last state an end time.
    append(tEnd, prev);
    for (int32_t divisor : {1, 2, 4}) {
        // Both lists are asked every time, until both are ready.
        const bool times = list->pTimeStamps->PrepareRead(divisor);
        const bool values = list->pSamples->PrepareRead(divisor);
        if (times && values)
            break;
    }
    return list;
}

// Makes a decoder for the new input, runs it and sorts its words into the lists. The result is
// true even without a decoder; the word lists are then empty.
bool I2C_EV::Analyse(EvAnalysisInput *input, CtrlPanelParam *param, QString workFolder, int *, const std::atomic<bool> *)
{
    // Nothing holds the previous analysis's decoder any more once a new one is made.
    dso::LaDecodeHandler *previous = m_pActiveDecoder;
    SetUpDecodeHandler(this, dynamic_cast<EdgeList *>(input), param, workFolder);
    // The old decoder is compared after the set-up, when the new one is known. It must survive if
    // it is still the active one or if a free-run commit has kept it.
    if (previous != m_pActiveDecoder && previous != m_pKeptDecoder)
        delete previous;
    if (param && param->i64SampleRate > 0)
        m_samplePeriodPs = int64_t(1e12 / double(param->i64SampleRate));
    uint32_t progress = 0;
    if (m_pActiveDecoder) {
        m_pActiveDecoder->StartDecode(&progress, true);
        BuildWordLists(m_pActiveDecoder->GetEVPData(), m_pActiveDecoder->GetEVPBoundary(), m_pActiveDecoder->GetEVPSize());
    } else {
        // The call with no words empties the lists, so that nothing of the previous acquisition
        // remains in them.
        BuildWordLists(nullptr, nullptr, 0);
    }
    return true;
}

// Translates decoder words, whose top four bits are the kind, into parallel lists with one entry
// per word. Whether a packet is selected is known only at its read/write bit, behind the address,
// so m_evpSelected runs late: `pending` counts the words still waiting for their mark. In START,
// ADDRESS, RDWR, ACK, DATA the first three are marked at RDWR, the last two at the next START or
// at the end.
void I2C_EV::BuildWordLists(const uint32_t *words, const int64_t *positions, uint32_t count)
{
    m_evpPositions.clear();
    m_evpStates.clear();
    m_evpTargetDriven.clear();
    m_evpAddressMatch.clear();
    m_evpSelected.clear();
    if (!words || !positions)
        count = 0;
    int pending = 0, acks = 0;
    bool read = false, selected = false;
    int32_t match = 1, driver = 0;
    uint8_t address = 0;
    auto flush = [&](int n) {
        for (int x = 0; x < n; ++x)
            m_evpSelected.append(selected ? 1 : 0);
    };
    for (uint32_t w = 0; w < count; ++w) {
        const uint32_t word = words[w];
        const uint32_t kind = word >> 28;
        const uint8_t low = uint8_t(word & 0xFF);
        m_evpPositions.append(positions[w]);
        ++pending;
        int32_t state = EVP_I2C_UNKNOWN;
        switch (kind) {
        case 0x5: case 0x6: case 0x7: case 0xD:
            state = EVP_I2C_ADDRESS;
            // One differing address word is enough to clear the match, which then holds until the
            // next START or RESTART sets it again.
            if (low != m_targetAddress)
                match = 0;
            address = low;
            driver = 0;
            break;
        case 0x8:
            state = EVP_I2C_STOP;
            driver = 0;
            break;
        case 0x9:
            state = EVP_I2C_DATA;
            driver = 0;
            break;
        case 0xA:
            state = EVP_I2C_DATA;
            driver = 1;
            break;
        case 0xB:
            // The target acknowledges its address and the bytes written to it.
            state = EVP_I2C_ACK;
            // The first acknowledge after a start comes from the target. Later ones come from the
            // target in a write, and from the controller in a read, where it receives the data.
            driver = acks == 0 ? 1 : (read ? 0 : 1);
            ++acks;
            break;
        case 0xC: {
            state = EVP_I2C_RDWR;
            read = low != 0;
            // The filter is a bit mask, 1 for writes and 2 for reads; 0 lets both through.
            const int d = read ? 2 : 1;
            selected = m_rwFilter == 0 || (m_rwFilter & d) != 0;
            // High Speed packets behind the master code are not the device's traffic.
            if (m_speedMode == 3 && (m_masterCodeValue & m_masterCodeMask) == address)
                selected = false;
            flush(pending);
            pending = 0;
            driver = 0;
            break;
        }
        case 0xE:
            state = (word & 1) ? EVP_I2C_RESTART : EVP_I2C_START;
            driver = 0;
            acks = 0;
            match = 1;
            // The words before this one belong to the packet that ends here and take its mark. The
            // START itself stays pending, as its own packet's direction is not known yet.
            if (pending > 1) {
                flush(pending - 1);
                pending = 1;
            }
            break;
        case 0xF:
            state = EVP_I2C_IDLE;
            driver = 0;
            break;
        default:
            break; // the driver stays as it was
        }
        m_evpStates.append(state);
        m_evpTargetDriven.append(driver);
        // Filled only for test scope 3; in other scopes the list stays empty and must not be
        // indexed by word.
        if (m_testScope == 3)
            m_evpAddressMatch.append(match);
    }
    // Marks the words after the last read/write bit, so m_evpSelected ends with as many entries as
    // there are words.
    flush(pending);
}

// In free run the acquisition is neither counted nor evaluated; the active decoder becomes the
// kept one, which Analyse then leaves alive until a later free-run commit replaces it. Otherwise
// the index moves on before the evaluation, which so runs under the new number.
bool I2C_EV::CommitAcquisition(WAVE_DATA *wave, CtrlPanelParam *param, bool freeRun)
{
    if (!wave || !param || !m_settings)
        return false;
    m_freeRunCommit = freeRun;
    if (freeRun) {
        // Two free-run commits without an analysis between them find the same decoder in both
        // places; it must not be deleted then.
        if (m_pKeptDecoder != m_pActiveDecoder)
            delete m_pKeptDecoder;
        m_pKeptDecoder = m_pActiveDecoder;
        return true;
    }
    ++m_iAcquisitionIdx;
    return EvaluateAcquisition(wave, param);
}

// Remembers only the lengths of the result lists, which is enough as long as results are appended
// at the end and earlier ones are left unchanged.
void I2C_EV::SnapshotResults()
{
    for (size_t i = 0; i < m_resultLists.size(); ++i)
        m_snapshotSizes[i] = m_resultLists[i].size();
    m_snapshotTaken = true;
}

// Cuts the lists back to the remembered lengths; a list that is already shorter stays as it is. A
// snapshot serves once, so a second call does nothing until a new one is taken.
void I2C_EV::RestoreSnapshot()
{
    if (!m_snapshotTaken)
        return;
    for (size_t i = 0; i < m_resultLists.size(); ++i)
        while (m_resultLists[i].size() > m_snapshotSizes[i])
            m_resultLists[i].removeLast();
    m_snapshotTaken = false;
}

// Tells whether the span from a to b, given in either order, touches one of the intervals, with a
// margin of 1.5 at both ends. An interval from 10 to 20 reaches a span that starts at 21.2, but
// not one that starts at 22. If the lists differ in length, the surplus entries are ignored.
bool I2C_EV::OverlapsInterval(const QList<double> &starts, const QList<double> &ends, double a, double b)
{
    const double lo = std::min(a, b), hi = std::max(a, b);
    const int n = std::min(starts.size(), ends.size());
    for (int i = 0; i < n; ++i)
        if (ends[i] + 1.5 >= lo && starts[i] - 1.5 <= hi)
            return true;
    return false;
}
