/*
 * Converts the SD trigger's settings between plain member fields and the packed record the base
 * class holds. The constructor fills the condition slots and then lets the framework add its own
 * objects; after that EncodeProtocol carries data in either direction, clauses first, then bus and
 * error settings. Several settings are stored twice, once as a derived count or code and once as
 * entered, and decoding takes the entered form where there is one. Signal channels have no member
 * field and live in the record alone.
 */
#include "core/triggers/protocol/sd/SD_ClauseStruct.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/sd/SD_TrigObj.h"

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::sd;

namespace {

constexpr int kSdWidthOffset = 128;
constexpr int kSdSlotCopyOffset = 129;
constexpr int kSdLongIdleOffset = 169;
constexpr int kSdCrcStatusOffset = 178;
constexpr int kSdBusyOffset = 187;
constexpr int kSdDataTimeoutOffset = 196;
constexpr int kSdCmdBusyOffset = 205;
constexpr int kSdHostOdlyOffset = 214;
constexpr int kSdDeviceOdlyOffset = 218;
constexpr int kSdPresentOffset = 222;
constexpr uint32_t kSdCountBits = 0x0FFFFFFFu;

// The doubles lie at unaligned offsets such as 169, so they are copied as bytes; reading through a
// cast double pointer would break the alignment rules.
double SdDouble(const kit::RecordView &view, int offset)
{
    double v;
    std::memcpy(&v, view.Bytes() + offset, sizeof v);
    return v;
}

void SdSetDouble(kit::RecordView &view, int offset, double v)
{
    std::memcpy(view.Bytes() + offset, &v, sizeof v);
}

// Replaces only the low 28 bits, because the top four bits of these words carry flags. Flag and
// count can therefore be written in either order. A larger count loses its high bits: 0x10000001
// is stored as 1.
void SdSetCount(kit::RecordView &view, int offset, uint32_t count)
{
    view.SetU32(offset, (view.U32(offset) & ~kSdCountBits) | (count & kSdCountBits));
}

void SdSetWordBit(kit::RecordView &view, int offset, int bit, bool on)
{
    const uint32_t word = view.U32(offset);
    view.SetU32(offset, on ? word | (1u << bit) : word & ~(1u << bit));
}

bool SdWordBit(const kit::RecordView &view, int offset, int bit)
{
    return (view.U32(offset) >> bit) & 1u;
}

} // namespace

// The layout is kept by reference, so it must outlive this object. The first kEventObjectCount
// slots must hold SD_TrigObj objects, since Condition casts them without a check.
SD_ClauseStruct::SD_ClauseStruct(const ClauseTrigRecord *record, const SdRecordLayout &layout, bool withEditors)
    : cClauseTrig_Virtual(record, kTrigObjectCount, kOrdinaryStateCount, 12)
    , m_layout(layout)
{
    for (int32_t n = 0; n < kEventObjectCount; ++n)
        SetObject(n, new SD_TrigObj(n, n, layout, withEditors));
    CreateFrameworkObjects();
}

SD_TrigObj *SD_ClauseStruct::Condition(int n) const
{
    // The range check keeps the cast valid: a number past the conditions would reach a framework
    // object, so it gives null instead.
    return n >= 0 && n < kEventObjectCount ? static_cast<SD_TrigObj *>(GetObject(n)) : nullptr;
}

void SD_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    // Each channel is a 32-bit slot in the record, so signal 9 lies 4 * 9 = 36 bytes after signal
    // 0. The bound keeps a wrong signal number from overwriting neighbouring fields.
    if (signal >= 0 && signal < kSdSignalCount)
        kit::RecordView(m_Record).SetI32(kSdChannelOffset + 4 * signal, channel);
}

int SD_ClauseStruct::GetSignalChannel(int signal)
{
    return signal >= 0 && signal < kSdSignalCount ? kit::RecordView(m_Record).I32(kSdChannelOffset + 4 * signal)
                                                  : -1;
}

// Read, write and arming lists all get the same four commands here. fErrChkStored stays as it was,
// so this call does not mark the settings as confirmed.
void SD_ClauseStruct::SetErrChkDefaults()
{
    fTrigCRC7Err = fTrigCRC16Err = fAuxCRCOff = fByPassCmd13 = 0;
    fChkData2Data = fChkData2Crcs = fChkCrcs2Data = fChkCmdBusy = 0;
    const int32_t commands[4] = {17, 18, 24, 25};
    for (int i = 0; i < 4; ++i)
        iWrCmd[i] = iRdCmd[i] = iBusyTimeoutSel[i] = commands[i];
    dDataTimeout = dCRCStatusTimeout = dBusyTimeout = dCBusyTimeout = 5.0;
    iDataTimeoutUnit = iCRCStatusTimeoutUnit = iBusyTimeoutUnit = iCBusyTimeoutUnit = 2;
}

bool SD_ClauseStruct::EncodeProtocol(bool encode)
{
    ExchangeClauses(encode);
    kit::RecordView view(m_Record);
    const SdRecordLayout &l = m_layout;
    // The counts below are worked out from this period, so a change of the record's sample rate
    // needs a new encode.
    const double period = SdPeriodPs(m_Record.sampleRate);
    // Offsets passed through P depend on the layout; the kSd offsets are used unchanged with every
    // layout.
    const int w494 = l.P(494), w498 = l.P(498), w502 = l.P(502), w506 = l.P(506), w520 = l.P(520);
    const int b491 = l.P(491), b492 = l.P(492), b493 = l.P(493), b510 = l.P(510), b511 = l.P(511);
    if (encode) {
        view.SetBit(b510, 0, fTrigCRC7Err);
        view.SetBit(b510, 1, fTrigCRC16Err);
        view.SetBit(b510, 6, fAuxCRCOff);
        view.SetBit(b511, 7, fDataDDR);
        view.SetBit(b511, 6, fByPassCmd13);

        SdSetWordBit(view, w498, 31, fChkData2Crcs);
        SdSetCount(view, w498, fChkData2Crcs ? SdTimeoutCount(dCRCStatusTimeout, iCRCStatusTimeoutUnit, period, l.clampPs)
                                             : kSdCountOff);
        // Both busy time-outs share this word: bit 31 marks busy after CRC status, bit 30 busy
        // after a command. There is room for one count, so with both checks on the command's
        // count, written last, stays.
        SdSetWordBit(view, w502, 31, fChkCrcs2Data);
        if (fChkCrcs2Data)
            SdSetCount(view, w502, SdTimeoutCount(dBusyTimeout, iBusyTimeoutUnit, period, l.clampPs));
        SdSetWordBit(view, w502, 30, fChkCmdBusy);
        if (fChkCmdBusy)
            SdSetCount(view, w502, SdTimeoutCount(dCBusyTimeout, iCBusyTimeoutUnit, period, l.clampPs));
        if (!fChkCrcs2Data && !fChkCmdBusy)
            SdSetCount(view, w502, kSdCountOff);
        SdSetWordBit(view, w506, 31, fChkData2Data);
        SdSetCount(view, w506, fChkData2Data ? SdTimeoutCount(dDataTimeout, iDataTimeoutUnit, period, l.clampPs)
                                             : kSdCountOff);

        view.SetU32(w520, (view.U32(w520) & 0x80000000u) | 0x40000000u);
        for (int i = 0; i < 4; ++i) {
            view.SetU8(l.P(512) + i, uint8_t(iWrCmd[i]));
            view.SetU8(l.P(516) + i, uint8_t(iRdCmd[i]));
            view.SetU8(l.P(524) + i, uint8_t(iBusyTimeoutSel[i]));
        }
        // A width of 0 is turned into one data line, in the member as well as in the record, and
        // DAT1-DAT7 are pointed at DAT0's channel.
        if (iDataWidth == 0) {
            iDataWidth = 1;
            for (int s = kSdDat0 + 1; s <= kSdDat0 + 7; ++s)
                view.SetI32(kSdChannelOffset + 4 * s, view.I32(kSdChannelOffset + 4 * kSdDat0));
        }
        // The byte copies follow the width fix, so that a decode gives DAT1-DAT7 back on DAT0.
        for (int i = 0; i < kSdSignalCount; ++i)
            view.SetU8(kSdSlotCopyOffset + i, uint8_t(view.I32(kSdChannelOffset + 4 * i)));
        // The code is 2 for eight lines and 1 for any other width, so it cannot tell 1 from 4.
        // Decoding uses the full width byte written further down.
        view.SetBits(b491, 0, 2, iDataWidth == 8 ? 2 : 1);
        // The length is counted in units of 128 bits: 512 bytes give 4096 / 128 = 32. A remainder
        // is dropped, so 24 bytes give 1 and decode as 16.
        view.SetBits(b511, 0, 6, uint32_t((iDataLength * 8) / 128));
        SdSetDouble(view, kSdLongIdleOffset, dLongIdle);
        view.SetU8(kSdLongIdleOffset + 8, uint8_t(iLongIdleUnit));

        // The delays are also stored in picoseconds, because decoding reads those values and not
        // these bytes.
        view.SetU8(b492, SdOdlyByte(iHostODLY, period, view.U8(b492)));
        view.SetU8(b493, SdOdlyByte(iDeviceODLY, period, view.U8(b493)));
        view.SetI32(kSdHostOdlyOffset, iHostODLY);
        view.SetI32(kSdDeviceOdlyOffset, iDeviceODLY);

        // The gap has its own conversion because its units are numbered from 1 for ns, while the
        // time-outs number theirs from 0.
        SdSetCount(view, w494, SdLongIdleCount(dLongIdle, iLongIdleUnit, period, l.clampPs));
        SdSetWordBit(view, w494, 30, fLongIdle);
        view.SetBit(b510, 5, !fProtocolSD);
        // The oscilloscope program's firmware reads the command-only flag from bit 29 as well.
        SdSetWordBit(view, w498, 29, l.cmdRespInBit29 && !fCmdResp);
        // Written for both layouts; on decoding the layout decides whether this bit or bit 29 is
        // read.
        SdSetWordBit(view, w494, 31, !fCmdResp);

        std::memset(view.Bytes() + l.P(562), 0, 16);
        view.SetU32(l.P(578), 0xFFFF0000u);
        view.SetU32(l.P(584), 0xFFFF0000u);
        view.SetU8(l.P(592), uint8_t((view.U8(l.P(592)) & 0x08) | 0x02));

        view.SetU8(kSdWidthOffset, uint8_t(iDataWidth));
        SdSetDouble(view, kSdCrcStatusOffset, dCRCStatusTimeout);
        view.SetU8(kSdCrcStatusOffset + 8, uint8_t(iCRCStatusTimeoutUnit));
        // The two busy limits are written only while their check is on. Otherwise the record keeps
        // its earlier bytes, and a decode returns those.
        if (fChkCrcs2Data) {
            SdSetDouble(view, kSdBusyOffset, dBusyTimeout);
            view.SetU8(kSdBusyOffset + 8, uint8_t(iBusyTimeoutUnit));
        }
        SdSetDouble(view, kSdDataTimeoutOffset, dDataTimeout);
        view.SetU8(kSdDataTimeoutOffset + 8, uint8_t(iDataTimeoutUnit));
        if (fChkCmdBusy) {
            SdSetDouble(view, kSdCmdBusyOffset, dCBusyTimeout);
            view.SetU8(kSdCmdBusyOffset + 8, uint8_t(iCBusyTimeoutUnit));
        }
        view.SetU8(kSdAuxOffset, fUsedAUX ? 1 : 0);

        PropagateStates(&m_Record);
        // The bit is set but not cleared here, so a record once marked as confirmed stays so.
        if (fErrChkStored)
            m_Record.captureFlags |= 0x10u;
        m_Record.captureFlags |= 1u;
        fSettingsValid = 1;
        return true;
    }
    m_iVersion = int16_t(m_Record.version);
    // Decoding also writes to the record: the channel slots are rebuilt from their byte copies, so
    // a channel comes back as 0 to 255.
    for (int i = 0; i < kSdSignalCount; ++i)
        view.SetI32(kSdChannelOffset + 4 * i, view.U8(kSdSlotCopyOffset + i));
    for (int i = 0; i < 4; ++i) {
        iWrCmd[i] = view.U8(l.P(512) + i) & 0x7F;
        iRdCmd[i] = view.U8(l.P(516) + i);
        iBusyTimeoutSel[i] = view.U8(l.P(524) + i);
    }
    fByPassCmd13 = view.Bit(b511, 6);
    fTrigCRC7Err = view.Bit(b510, 0);
    fTrigCRC16Err = view.Bit(b510, 1);
    fAuxCRCOff = view.Bit(b510, 6);
    fDataDDR = view.Bit(b511, 7);
    iDataWidth = view.U8(kSdWidthOffset);
    const int lengthCode = view.Bits(b511, 0, 6);
    // Code 0 stands for 512 bytes, as does code 32 (16 * 32).
    iDataLength = lengthCode ? 16 * lengthCode : 512;
    fChkData2Crcs = SdWordBit(view, w498, 31);
    fChkCrcs2Data = SdWordBit(view, w502, 31);
    fChkData2Data = SdWordBit(view, w506, 31);
    fChkCmdBusy = SdWordBit(view, w502, 30);
    iHostODLY = view.I32(kSdHostOdlyOffset);
    iDeviceODLY = view.I32(kSdDeviceOdlyOffset);
    fLongIdle = SdWordBit(view, w494, 30);
    iLongIdleUnit = view.U8(kSdLongIdleOffset + 8);
    dLongIdle = SdDouble(view, kSdLongIdleOffset);
    dCRCStatusTimeout = SdDouble(view, kSdCrcStatusOffset);
    iCRCStatusTimeoutUnit = view.U8(kSdCrcStatusOffset + 8);
    dBusyTimeout = SdDouble(view, kSdBusyOffset);
    iBusyTimeoutUnit = view.U8(kSdBusyOffset + 8);
    dDataTimeout = SdDouble(view, kSdDataTimeoutOffset);
    iDataTimeoutUnit = view.U8(kSdDataTimeoutOffset + 8);
    dCBusyTimeout = SdDouble(view, kSdCmdBusyOffset);
    iCBusyTimeoutUnit = view.U8(kSdCmdBusyOffset + 8);
    fUsedAUX = view.U8(kSdAuxOffset) != 0;
    fProtocolSD = !view.Bit(b510, 5);
    fCmdResp = l.cmdRespInBit29 ? !SdWordBit(view, w498, 29) : !SdWordBit(view, w494, 31);
    // The fields above are filled in either case; this flag tells the caller whether they count.
    fSettingsValid = (m_Record.captureFlags & 1u) && view.U8(kSdPresentOffset) == 0;
    fErrChkStored = (m_Record.captureFlags & 0x10u) != 0;
    return true;
}
