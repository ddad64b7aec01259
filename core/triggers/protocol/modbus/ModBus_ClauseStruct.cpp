#include "core/triggers/protocol/modbus/ModBus_ClauseStruct.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/modbus/ModBus_TrigObj.h"

using namespace jx::triggers;
using namespace jx::triggers::modbus;

void jx::triggers::modbus::WriteBitTiming(ClauseTrigRecord &record, double sampleRate, uint32_t bitRate)
{
    uint64_t full = 0, half = 0;
    // A bit rate of 0 (an empty or non-numeric entry) has no quotient: the timing is 0.
    if (bitRate != 0) {
        const double x = sampleRate / double(bitRate);
        full = uint64_t(int64_t(x + 0.5));
        half = uint64_t(int64_t(x * 0.5 + 0.5));
    }
    kit::RecordView view(record);
    view.SetU16(kSpbOffset, uint16_t(full));
    view.SetU8(kSpbHighOffset, uint8_t((full >> 16) & 0x1F));
    view.SetU16(kHalfOffset, uint16_t(half));
    view.SetU8(kHalfHighOffset, uint8_t((half >> 16) & 0x1F));
}

ModBus_ClauseStruct::ModBus_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : cClauseTrig_Virtual(record, kTrigObjectCount, 4, 12)
{
    for (int32_t n = 0; n < kEventObjectCount; ++n)
        SetObject(n, new ModBus_TrigObj(n, n, withEditors));
    CreateFrameworkObjects();
}

ModBus_TrigObj *ModBus_ClauseStruct::Condition(int n) const
{
    return n >= 0 && n < kEventObjectCount ? static_cast<ModBus_TrigObj *>(GetObject(n)) : nullptr;
}

void ModBus_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    kit::RecordView(m_Record).SetI32(signal == 0 ? kTxOffset : kRxOffset, channel);
}

int ModBus_ClauseStruct::GetSignalChannel(int signal)
{
    return kit::RecordView(m_Record).I32(signal == 0 ? kTxOffset : kRxOffset);
}

bool ModBus_ClauseStruct::EncodeProtocol(bool encode)
{
    kit::RecordView view(m_Record);
    ExchangeClauses(encode);
    if (encode) {
        view.SetBit(kLineOffset, 7, m_fIdleLow);
        view.SetBit(kLineOffset, 3, m_fParityError);
        view.SetBit(kFrameOffset, 3, m_fEndOfFrame);
        view.SetBit(kFrameOffset, 5, m_fStartOfFrame);
        view.SetBit(kFrameOffset, 6, m_fBreakFrame);
        view.SetU8(kDataBitsOffset, uint8_t(m_iDataBitsCode & 0x0F));
        view.SetU8(kStopBitsOffset, uint8_t(m_iStopBits & 7));
        view.SetU8(kParityOffset, uint8_t(m_iParity & 7));
        WriteBitTiming(m_Record, double(int64_t(m_Record.sampleRate)), m_u32BitRate);
        view.SetU8(kPortOffset, m_fUartPort ? 1 : 0);
        view.SetU32(kBitRateOffset, m_u32BitRate);
        view.SetU8(kModeOffset, uint8_t(m_iMode));
        view.SetU8(kOneStopOffset, m_fOneStopBit ? 1 : 0);
        PropagateStates(&m_Record);
        m_Record.captureFlags |= 1u;
        m_fValid = true;
        return true;
    }
    m_fIdleLow = view.Bit(kLineOffset, 7);
    m_fEndOfFrame = view.Bit(kFrameOffset, 3);
    m_fStartOfFrame = view.Bit(kFrameOffset, 5);
    m_fBreakFrame = view.Bit(kFrameOffset, 6);
    m_fParityError = view.Bit(kLineOffset, 3);
    m_iDataBitsCode = view.U8(kDataBitsOffset);
    m_iParity = view.U8(kParityOffset);
    m_iStopBits = view.U8(kStopBitsOffset);
    m_fUartPort = view.U8(kPortOffset) != 0;
    m_u32BitRate = view.U32(kBitRateOffset);
    m_iMode = view.U8(kModeOffset);
    m_fOneStopBit = view.U8(kOneStopOffset) != 0;
    m_fValid = (m_Record.captureFlags & 1u) != 0;
    return true;
}
