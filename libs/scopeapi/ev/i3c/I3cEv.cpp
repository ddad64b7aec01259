// The I3C tests' object: construction and registration, the settings translation with the
// definition selection and the limits, clearing, resetting and trimming, and the two decoder
// pairs' hand-over.
#include "libs/scopeapi/ev/i3c/I3cEv.h"

#include "libs/scopeapi/ev/i3c/I3cEvTable.h"
#include "libs/scopecalc/LaDecodeHandler.h"

#include <QtEndian>

#include <vector>

namespace {

// Offsets of the I3C limit block (limitBlock).
constexpr int kFreqEntries = 0, kFreqMinOff = 48, kFreqMaxOff = 49, kFreqEnabled = 50;
// An entry is 16 bytes, an int64 minimum followed by an int64 maximum, and the masks follow the
// entries. The 52 time entries take 832 bytes, so 56 + 832 gives 888 for the first mask. Time
// masks are 8 bytes wide, those of frequency and voltage a single byte.
constexpr int kTimeEntries = 56, kTimeMinOff = 888, kTimeMaxOff = 896, kTimeEnabled = 904;
constexpr int kVoltEntries = 912, kVoltMinOff = 944, kVoltMaxOff = 945, kVoltEnabled = 946;
constexpr int kBusFlags = 947;
constexpr uint8_t kFlagMixedBus = 0x01, kFlagCustomised = 0x04;
// Offsets of the I3C general block (busBlockA).
constexpr int kSclFrequency = 8, kSpeedMode = 17, kDecodeOptions = 20;

// The time parameters whose limits follow the SCL frequency.
constexpr int kCrPp = 38, kCfPp = 39, kHdPpController = 40;

// Takes a plain byte pointer because the block offsets promise no alignment, and gives the same
// value on hosts of either byte order.
template <typename T>
T Le(const uint8_t *p)
{
    return qFromLittleEndian<T>(p);
}

VirtualEV *MakeI3CEV() { return new I3C_EV(); }
VirtualEV *MakeDDR5I3CEV() { return new DDR5I3C_EV(); }

} // namespace

bool RegisterI3CEV() { return VirtualEV::Register(VirtualEV::kMipiI3C, MakeI3CEV); }
bool RegisterDDR5I3CEV() { return VirtualEV::Register(VirtualEV::kJedecI3C, MakeDDR5I3CEV); }

I3C_EV::I3C_EV() : I3C_EV(false) {}

I3C_EV::I3C_EV(bool ddr5) : SerialBusEV(kGroups), m_bDdr5(ddr5) {}

I3C_EV::~I3C_EV()
{
    // The frame releases the packet decoders; the state decoders go the same way.
    if (m_pCommittedStateDecoder && !m_bStateDecoderNotOwned && m_pCommittedStateDecoder != m_pStateDecoder)
        delete m_pCommittedStateDecoder;
    // After a commit both pointers name the same decoder. The first test then skips it and this
    // one deletes it once, or leaves it alone if it was handed out with the report.
    if (m_pStateDecoder && !(m_pStateDecoder == m_pCommittedStateDecoder && m_bStateDecoderNotOwned))
        delete m_pStateDecoder;
}

QString I3C_EV::GetStandardName()
{
    return m_bDdr5 ? QStringLiteral("JEDEC I3C (DDR5)") : QStringLiteral("MIPI I3C");
}

int I3C_EV::GetStandardType() { return m_bDdr5 ? kJedecI3C : kMipiI3C; }

const char *I3C_EV::ClassName() const { return m_bDdr5 ? "DDR5I3C_EV" : "I3C_EV"; }

QList<EV_MEAS_DEF> I3C_EV::measDefs() const
{
    QList<EV_MEAS_DEF> out;
    for (const EV_LIMIT_RECORD &r : m_lstLimits)
        out.append(MeasDefOf(r));
    return out;
}

// An invalid class or parameter gives an empty list.
QList<EV_MEAS_DEF> I3C_EV::paramDefs(int cls, int param) const
{
    QList<EV_MEAS_DEF> out;
    if (validSlot(cls, param))
        for (const EV_LIMIT_RECORD &r : m_aLimits[size_t(slot(cls, param))])
            out.append(MeasDefOf(r));
    return out;
}

bool I3C_EV::SetSettings(EV_SETTINGS *settings)
{
    // Everything below works on the object's own copy, so the DDR5 defaults never reach the
    // caller's settings. A null argument evaluates the copy already held again.
    if (settings)
        *m_settings = *settings;
    uint8_t *limits = m_settings->limitBlock;
    const uint8_t *general = m_settings->busBlockA;
    // Must come before the table loop, which reads its limits from this same block.
    if (m_bDdr5 && !(limits[kBusFlags] & kFlagCustomised))
        ApplyDdr5DefaultLimits(limits);
    m_iBusMode = general[kSpeedMode];
    m_bMixedBus = (limits[kBusFlags] & kFlagMixedBus) != 0;
    const uint32_t options = Le<uint32_t>(general + kDecodeOptions);
    m_bDecodeOpt2 = (options >> 2) & 1;
    m_bDecodeOpt5 = (options >> 5) & 1;
    m_lstEnabledKeys.clear();
    m_lstParamRows.clear();
    m_lstLevels.clear();
    m_lstLimits.clear();

    // The stored voltage is in microvolts: 1800000 becomes 1800 mV, and the four levels become 90,
    // 540, 1260 and 1710 mV. The casts cut off fractions rather than round.
    const int32_t V = int32_t(Le<int64_t>(general + kI3cWorkingVoltage) / 1000);
    m_iRefLevel_mV = V;
    i3c_ev::RowInputs in;
    in.scl = m_settings->lines[0].sSource;
    in.sda = m_settings->lines[1].sSource;
    in.level5 = int32_t(V * 0.05);
    in.level30 = int32_t(V * 0.3);
    in.level70 = int32_t(V * 0.7);
    in.level95 = int32_t(V * 0.95);
    std::vector<EV_MEAS_DEF> table(i3c_ev::kWorkingTableSize);
    i3c_ev::BuildWorkingTable(in, table.data());

    // A negative class ends the used part of the table. Rows are taken by reference because
    // ApplyParamLimits writes the limits straight into the row from which the record is then made.
    for (EV_MEAS_DEF &d : table) {
        if (d.iClass < 0)
            break;
        // A pure bus has no I2C device: its clock and timings are not examined.
        if (!m_bMixedBus && ((d.iClass == 0 && d.iParam == 0) || (d.iClass == 1 && d.iParam <= 15)))
            continue;
        if (!ApplyParamLimits(d.iClass, d.iParam, limits, d.bMinOn, d.bMaxOn, d.i64Min, d.i64Max))
            continue;
        const EV_LIMIT_RECORD record = LimitRecordOf(d);
        m_aLimits[size_t(slot(d.iClass, d.iParam))].append(record);
        m_lstLimits.append(record);
    }
    for (const EV_LIMIT_RECORD &r : m_lstLimits) {
        const EV_MEAS_DEF d = MeasDefOf(r);
        AddLevel(d.iStartLevel);
        AddLevel(d.iEndLevel);
    }
    return true;
}

// A set bit in an off mask removes that limit, while a set bit in the enabled mask admits the
// parameter. The enabled bit is tested last, so a false result can still leave the output fields
// changed, but it registers nothing.
bool I3C_EV::ApplyParamLimits(int cls, int param, const uint8_t *block, uint8_t &minOn, uint8_t &maxOn,
                              int64_t &minimum, int64_t &maximum)
{
    minOn = 1;
    maxOn = 1;
    // Only the first 64 indexes have mask bits (the byte masks only the first 8).
    const uint64_t b = param >= 0 && param < 64 ? uint64_t(1) << param : 0;
    uint64_t minOff = 0, maxOff = 0, enabled = 0;
    int entry = 0;
    switch (cls) {
    case 0:
        minOff = block[kFreqMinOff];
        maxOff = block[kFreqMaxOff];
        enabled = block[kFreqEnabled];
        entry = kFreqEntries;
        break;
    case 1:
        minOff = Le<uint64_t>(block + kTimeMinOff);
        maxOff = Le<uint64_t>(block + kTimeMaxOff);
        enabled = Le<uint64_t>(block + kTimeEnabled);
        entry = kTimeEntries;
        break;
    case 2:
        minOff = block[kVoltMinOff];
        maxOff = block[kVoltMaxOff];
        enabled = block[kVoltEnabled];
        entry = kVoltEntries;
        break;
    default:
        return false;
    }
    // Checked before the entry offset is used, so an index outside the group reads no limits.
    if (param < 0 || param >= kPerGroup)
        return false;
    // For time parameter 37 the entry starts at 56 + 16 * 37 = 648, with its minimum at 648 and
    // its maximum at 656.
    entry += 16 * param;
    if (minOff & b) {
        minOn = 0;
        minimum = -1;
    } else {
        minimum = Le<int64_t>(block + entry);
    }
    if (maxOff & b) {
        maxOn = 0;
        maximum = -1;
    } else {
        maximum = Le<int64_t>(block + entry + 8);
    }
    const int64_t f = Le<int64_t>(m_settings->busBlockA + kSclFrequency);
    // The test for a positive frequency also keeps the division below from dividing by zero;
    // without a frequency the limits of the block stand.
    if (cls == 1 && f > 0) {
        // A tenth of the SCL period in ns, at most 60.
        double x = 100000000.0 / double(f);
        if (x > 60)
            x = 60;
        // Limits are in picoseconds, hence the factor 1000. At 12.5 MHz x is 8, so the maximum
        // becomes 8000 and the hold minimum below 11000. At 1 MHz x would be 100 and is held at
        // 60, giving 60000 and 63000.
        if ((param == kCrPp || param == kCfPp) && maxOn)
            maximum = int64_t(x * 1000);
        // The two standards treat the derived minimum in opposite ways. MIPI fills it in only
        // where the block has switched the minimum off, and switches it on. DDR5 replaces a
        // minimum that is on and leaves one that is off alone.
        if (param == kHdPpController && !m_bDdr5 && !minOn) {
            minimum = int64_t((x + 3) * 1000);
            minOn = 1;
        } else if (param == kHdPpController && m_bDdr5 && minOn) {
            minimum = int64_t((x + 3) * 1000);
        }
    }
    // With b at 0, for an index of 64 or more, this always rejects the parameter.
    if (!(enabled & b))
        return false;
    const EV_PARAM_KEY key{cls, param};
    // Several definitions may share one parameter. The row list holds it once, while the key list
    // below gets an entry for each definition accepted.
    if (!m_lstParamRows.contains(key))
        m_lstParamRows.append(key);
    m_lstEnabledKeys.append(key);
    m_bEnabled[size_t(slot(cls, param))] = 1;
    return true;
}

// Only the bits and entries named here change, so other parameters keep what the block says.
// Running it again on the same block gives the same result, which matters because SetSettings does
// so while the customised flag is clear.
void I3C_EV::ApplyDdr5DefaultLimits(uint8_t *block)
{
    if (!block)
        return;
    const auto put = [block](int offset, int64_t v) { qToLittleEndian<int64_t>(v, block + offset); };
    const auto minOf = [](int entries, int k) { return entries + 16 * k; };
    block[kVoltEnabled] |= 0x03;
    put(minOf(kVoltEntries, 1), 700000); // V_High
    // The off bit must go too, or the minimum just written would be ignored. The maximum of this
    // parameter keeps its own bit.
    block[kVoltMinOff] &= uint8_t(~0x02);
    put(minOf(kVoltEntries, 0) + 8, 300000); // V_Low
    block[kVoltMaxOff] &= uint8_t(~0x01);
    const uint64_t times = uint64_t(1) << 14 | uint64_t(1) << 31 | uint64_t(1) << 35 | uint64_t(1) << 37 |
                           uint64_t(1) << 42;
    qToLittleEndian<uint64_t>(Le<uint64_t>(block + kTimeEnabled) | times, block + kTimeEnabled);
    qToLittleEndian<uint64_t>(Le<uint64_t>(block + kTimeMinOff) & ~times, block + kTimeMinOff);
    // Of the five times only number 37 gets a maximum, so only its bit is cleared in this mask.
    qToLittleEndian<uint64_t>(Le<uint64_t>(block + kTimeMaxOff) & ~(uint64_t(1) << 37), block + kTimeMaxOff);
    put(minOf(kTimeEntries, 14), 500000);   // t_BUF
    put(minOf(kTimeEntries, 31), 35000);    // t_LOW (push-pull)
    put(minOf(kTimeEntries, 35), 35000);    // t_HIGH (push-pull)
    put(minOf(kTimeEntries, 37), 500);      // t_SCO
    put(minOf(kTimeEntries, 37) + 8, 12000);
    put(minOf(kTimeEntries, 42), 8000);     // t_SU_PP
}

void I3C_EV::ClearResult()
{
    SerialBusEV::ClearResult();
    // A new series starts with no tested parameter until the next settings.
    for (QList<EV_LIMIT_RECORD> &defs : m_aLimits)
        defs.clear();
    m_lstEnabledKeys.clear();
    m_lstParamRows.clear();
    m_lstOverviewRows.clear();
}

void I3C_EV::ResetDerivedAggregates()
{
    for (size_t k = 0; k < size_t(slotCount()); ++k) {
        m_aAcqSummary[k].clear();
        ResetSlotAggregates(k);
    }
    m_iAcquisitionIdx_Detail = 0;
    m_lstOverviewRows.clear();
}

void I3C_EV::TrimToAcqCount(int visibleCount)
{
    // Decided on the count as it stands before the frame trims. A negative visibleCount leaves the
    // extremes untouched.
    const bool trims = visibleCount >= 0 && m_iAcquisitionIdx > visibleCount;
    SerialBusEV::TrimToAcqCount(visibleCount);
    if (!trims)
        return;
    // Going back to 3 acquisitions drops an extreme found in the 4th or later. Its three indexes
    // are reset together, so no partial position remains.
    for (ExtremeIdx &e : m_iExtremeIdx)
        for (size_t which = 0; which < 2; ++which)
            if (e[0][which] > visibleCount)
                e[0][which] = e[1][which] = e[2][which] = -1;
}

void I3C_EV::RotateDecoders()
{
    SerialBusEV::RotateDecoders();
    // Nothing new was decoded since the last commit. Going on would delete the decoder that is
    // still shown and then keep a pointer to it.
    if (m_pStateDecoder == m_pCommittedStateDecoder)
        return;
    if (m_pCommittedStateDecoder && !m_bStateDecoderNotOwned)
        delete m_pCommittedStateDecoder;
    m_pCommittedStateDecoder = m_pStateDecoder;
    // The handed-out mark belonged to the previous decoder; the newly committed one is owned here
    // again.
    m_bStateDecoderNotOwned = false;
}

void I3C_EV::ReleasePendingDecoders()
{
    ReleasePendingDecoder();
    if (m_pStateDecoder && m_pStateDecoder != m_pCommittedStateDecoder)
        delete m_pStateDecoder;
    // Cleared even when the decoder was kept, which then lives on through the committed pointer
    // alone.
    m_pStateDecoder = nullptr;
}

QList<dso::LaDecodeHandler *> I3C_EV::ShownDecoders() const { return {m_pShownDecoder, m_pCommittedStateDecoder}; }

// From here on neither a later commit nor the destructor deletes the present state decoder. The
// mark lasts until a different decoder is committed.
QList<dso::LaDecodeHandler *> I3C_EV::GetReportDecoders()
{
    m_bDecoderHandedOut = true;
    m_bStateDecoderNotOwned = true;
    m_lstReportDecoders = ShownDecoders();
    return m_lstReportDecoders;
}
