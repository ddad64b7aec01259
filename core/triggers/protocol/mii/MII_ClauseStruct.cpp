/*
 * Moves the MII trigger's settings between its members and the bytes of its record, and tells the
 * block builder which record ranges to copy. EncodeProtocol does this in both directions, while
 * signal channels bypass it and go straight into the record. The phase code and the 300 ns count
 * are derived from the sample rate member, so that has to be set before encoding; decoding doesn't
 * fill it in. The signal lists here tie a row of a direction to the channel slot it uses.
 */
#include "core/triggers/protocol/mii/MII_ClauseStruct.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/mii/MII_TrigObj.h"

#include <cmath>

using namespace jx::triggers;
using namespace jx::triggers::mii;

namespace {

// Unused positions stay 0, which is also a real signal number, so a reader needs the separate
// count to know where a list ends. There is no bounds check; the longest list has 12 of the 40
// places.
std::array<int, kSignalSlots> MiiList(std::initializer_list<int> numbers)
{
    std::array<int, kSignalSlots> list{};
    int i = 0;
    for (int s : numbers)
        list[size_t(i++)] = s;
    return list;
}

struct MiiLists
{
    std::array<int, kSignalSlots> map[kInterfaceCount][2];
    int count[kInterfaceCount][2];
};

const MiiLists &MiiSignalLists()
{
    // Built once, on the first call, so the references handed out by MiiSignalMap stay valid.
    static const MiiLists lists = [] {
        MiiLists l{};
        // Transmit signals are numbered 0-11 and receive signals 12-22. Each list is in row order,
        // not number order: the clock, the data lines, then the control lines.
        const std::initializer_list<int> tx[kInterfaceCount] = {
            {0, 4, 5, 6, 7, 1, 2, 3}, {0, 4, 5, 1}, {0, 4, 5, 6, 7, 1}, {0, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2, 3}};
        const std::initializer_list<int> rx[kInterfaceCount] = {
            {12, 15, 16, 17, 18, 13, 14}, {12, 15, 16, 13}, {12, 15, 16, 17, 18, 13},
            {12, 15, 16, 17, 18, 19, 20, 21, 22, 13, 14}};
        for (int t = 0; t < kInterfaceCount; ++t) {
            l.map[t][0] = MiiList(tx[t]);
            l.map[t][1] = MiiList(rx[t]);
            l.count[t][0] = int(tx[t].size());
            l.count[t][1] = int(rx[t].size());
        }
        return l;
    }();
    return lists;
}

// Floor division, for a delay before the clock.
int64_t MiiFloorDiv(int64_t x, int64_t step)
{
    // C++ division rounds towards zero: -1 / 4000 gives 0 and is corrected to -1, while -4000 /
    // 4000 is exact and stays -1.
    int64_t q = x / step;
    if (x < 0 && q * step != x)
        --q;
    return q;
}

} // namespace

int jx::triggers::mii::InterfaceBit(int type)
{
    // The bits don't follow the type numbers; they must agree with the mode bits that
    // EncodeProtocol sets for each interface.
    static const int bits[kInterfaceCount] = {4, 3, 1, 2};
    return type >= 0 && type < kInterfaceCount ? bits[type] : -1;
}

const std::array<int, kSignalSlots> &jx::triggers::mii::MiiSignalMap(int type, bool receive)
{
    static const std::array<int, kSignalSlots> none{};
    return type >= 0 && type < kInterfaceCount ? MiiSignalLists().map[type][receive ? 1 : 0] : none;
}

int jx::triggers::mii::MiiSignalCount(int type, bool receive)
{
    return type >= 0 && type < kInterfaceCount ? MiiSignalLists().count[type][receive ? 1 : 0] : 0;
}

const kit::FamilyDescriptor &jx::triggers::mii::MiiFamily()
{
    static const kit::FamilyDescriptor family = [] {
        kit::FamilyDescriptor f;
        f.blockSize = kFwBlockSize;
        for (int s = 0; s < kSignalSlots; ++s) {
            // Slot 39 starts at 328 + 156 = 484 and ends at 488, where the event bytes begin.
            f.signalChannelOffsets.push_back(kChannelOffset + 4 * s);
            f.listedSignals.push_back(s);
        }
        // The 7 parameter bytes at 488-494 and the condition entries from 495 on are adjacent in
        // the record but are given as two copies.
        f.copies = {{kEventOffset, kParamBytes}, {kEntryOffset, kEntrySize * kEventObjectCount}};
        return f;
    }();
    return family;
}

MII_ClauseStruct::MII_ClauseStruct(const ClauseTrigRecord *record, bool withEditors, bool olderEncoding)
    : PacketClauseStruct(record, withEditors)
    , m_fOlderEncoding(olderEncoding)
{
}

void MII_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    // The unsigned cast turns a negative signal into a huge number, so one comparison rejects both
    // ends.
    if (unsigned(signal) < unsigned(kSignalSlots))
        kit::RecordView(m_Record).SetI32(kChannelOffset + 4 * signal, channel);
}

int MII_ClauseStruct::GetSignalChannel(int signal)
{
    return unsigned(signal) < unsigned(kSignalSlots) ? kit::RecordView(m_Record).I32(kChannelOffset + 4 * signal) : -1;
}

// Coarse is the floor of the delay over c, and fine counts f steps in what remains, so fine is
// never negative. At 1 GHz, -1500 ps gives coarse -1, a remainder of 2500 and fine 2.
void MII_ClauseStruct::SplitPhaseDelayAt(uint64_t rate, int64_t x, int &fine, int &coarse)
{
    fine = coarse = 0;
    int64_t c = 0, f = 0;
    switch (rate) {
    case 500000000: c = 4000; f = 2000; break;
    case 1000000000: c = 4000; f = 1000; break;
    case 2000000000: c = 4000; f = 500; break;
    case 2400000000ull: c = 3333; f = 416; break;
    default:
        if (rate == 0)
            return;
        // Here both steps are one sample period, so the remainder is always below f and fine is 0.
        c = f = int64_t(1e12 / double(rate));
        break;
    }
    // A rate beyond 1 THz has no whole picosecond to count in.
    if (c <= 0 || f <= 0)
        return;
    const int64_t q = MiiFloorDiv(x, c);
    coarse = int(q);
    fine = int((x - q * c) / f);
}

void MII_ClauseStruct::SplitPhaseDelay(int64_t picoseconds, int &fine, int &coarse) const
{
    SplitPhaseDelayAt(m_u64SampleRate, picoseconds, fine, coarse);
}

// From 500 MHz up the count matches the coarse steps above: 75 x 4 ns and 90 x 3.333 ns are both
// 300 ns. Below that it counts sample periods, 30 at 100 MHz, and stays under 150, so it fits the
// byte.
uint8_t MII_ClauseStruct::Periods300ns(uint64_t rate)
{
    if (rate >= 2400000000ull)
        return 90;
    if (rate >= 500000000ull)
        return 75;
    if (rate == 0)
        return 0;
    return uint8_t(int64_t(300000.0 / (1e12 / double(rate))));
}

bool MII_ClauseStruct::EncodeProtocol(bool encode)
{
    kit::RecordView view(m_Record);
    ExchangeClauses(encode);
    if (encode) {
        view.SetBit(kEventOffset, 2, m_fFalseCarrier);
        view.SetBit(kEventOffset, 3, m_fCarrierExtend);
        view.SetBit(kEventOffset, 4, m_fCarrierExtendErr);
        view.SetBit(kEventOffset, 5, m_fEndOfFrame);
        view.SetBit(kEventOffset, 6, m_fStartOfFrame);
        view.SetBit(kErrorOffset, 0, m_fCollision);
        view.SetBit(kErrorOffset, 1, m_fRisingErrorPin);
        view.SetBit(kErrorOffset, 2, m_fCrcErr);
        view.SetBit(kErrorOffset, 3, m_fFrameErr);
        view.SetBit(kErrorOffset, 4, m_fFormatErr);
        view.SetBit(kModeOffset, 0, m_fClockLatch);
        view.SetBit(kModeOffset, 1, m_fRgmii);
        view.SetBit(kModeOffset, 2, m_fGmii);
        view.SetBit(kModeOffset, 3, m_fRmii);
        view.SetBit(kModeOffset, 4, m_fMii);
        // The older encoding skips this part, so mode bits 5-7, the phase bytes and the 300 ns
        // count keep what the record already held.
        if (!m_fOlderEncoding) {
            view.SetBit(kModeOffset, 7, m_fTransmit);
            view.SetBit(kModeOffset, 6, m_fReceive);
            view.SetBit(kModeOffset, 5, m_fRmii && m_fRmiiClockX10);
            const double ps = m_u64SampleRate ? double(m_i64PhaseDelay) * 1e12 / double(m_u64SampleRate) : 0.0;
            // Converting a double that is not finite or too large for int64_t is undefined, so
            // such a delay counts as 0.
            const int64_t x = std::isfinite(ps) && std::fabs(ps) < 9e18 ? int64_t(ps) : 0;
            int fine = 0, coarse = 0;
            SplitPhaseDelay(x, fine, coarse);
            // Ten periods at 1 GHz are 10000 ps, so coarse 2 and fine 2 give 2 << 5 | 2 = 0x42.
            // Three bits of coarse fit the byte, and -1 is kept as 7.
            view.SetU8(kPhaseCodeOffset, uint8_t((uint32_t(coarse) << 5) | (uint32_t(fine) & 0x1Fu)));
            view.SetU8(k300nsOffset, Periods300ns(m_u64SampleRate));
            view.SetU8(kRmiiX10Offset, m_fRmiiClockX10 ? 1 : 0);
            view.SetU64(kPhaseDelayOffset, uint64_t(m_i64PhaseDelay));
        }
        PropagateStates(&m_Record);
        // Marks the record as encoded; the decode branch reads this bit back as m_fInitialised.
        m_Record.captureFlags |= 1u;
        m_fInitialised = true;
        return true;
    }
    m_fFalseCarrier = view.Bit(kEventOffset, 2);
    m_fCarrierExtend = view.Bit(kEventOffset, 3);
    m_fCarrierExtendErr = view.Bit(kEventOffset, 4);
    m_fEndOfFrame = view.Bit(kEventOffset, 5);
    m_fStartOfFrame = view.Bit(kEventOffset, 6);
    m_fCollision = view.Bit(kErrorOffset, 0);
    m_fRisingErrorPin = view.Bit(kErrorOffset, 1);
    m_fCrcErr = view.Bit(kErrorOffset, 2);
    m_fFrameErr = view.Bit(kErrorOffset, 3);
    m_fFormatErr = view.Bit(kErrorOffset, 4);
    m_fClockLatch = view.Bit(kModeOffset, 0);
    m_fRgmii = view.Bit(kModeOffset, 1);
    m_fGmii = view.Bit(kModeOffset, 2);
    m_fRmii = view.Bit(kModeOffset, 3);
    m_fMii = view.Bit(kModeOffset, 4);
    m_fTransmit = view.Bit(kModeOffset, 7);
    m_fReceive = view.Bit(kModeOffset, 6);
    // Mode bit 5 is written only for RMII, so for the other interfaces the setting comes from its
    // own byte at 113.
    m_fRmiiClockX10 = m_fRmii ? view.Bit(kModeOffset, 5) : view.U8(kRmiiX10Offset) != 0;
    // Read from the full 64-bit count and not from the phase code, which has lost the exact delay.
    m_i64PhaseDelay = int64_t(view.U64(kPhaseDelayOffset));
    m_fInitialised = (m_Record.captureFlags & 1u) != 0;
    return true;
}
