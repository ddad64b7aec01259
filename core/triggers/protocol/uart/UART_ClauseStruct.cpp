#include "core/triggers/protocol/uart/UART_ClauseStruct.h"

#include "common/triggers/RoundSampleRate.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/kit/TimingRound.h"
#include "core/triggers/protocol/uart/UART_TrigObj.h"

using namespace jx::triggers;
using namespace jx::triggers::uart;

void jx::triggers::uart::BitTiming(double sampleRate, uint32_t baud, uint64_t &full, uint64_t &half)
{
    // A baud rate of 0 (an empty or unreadable entry) times as 0 samples, written explicitly.
    if (baud == 0) {
        full = half = 0;
        return;
    }
    const double s = sampleRate / double(baud);
    full = kit::RoundedSamples(s);
    half = kit::RoundedSamples(s * 0.5);
}

void jx::triggers::uart::WriteBitTiming(ClauseTrigRecord &record, double sampleRate, uint32_t baud)
{
    uint64_t full, half;
    BitTiming(sampleRate, baud, full, half);
    kit::RecordView view(record);
    view.SetU16(kSpbOffset, uint16_t(full));
    view.SetU8(kSpbHighOffset, uint8_t((full >> 16) & 0x1F));
    view.SetU16(kHalfOffset, uint16_t(half));
    view.SetU8(kHalfHighOffset, uint8_t((half >> 16) & 0x1F));
}

UART_ClauseStruct::UART_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : cClauseTrig_Virtual(record, kTrigObjectCount, 4, 12)
{
    for (int32_t n = 0; n < kEventObjectCount; ++n)
        SetObject(n, new UART_TrigObj(n, n, withEditors));
    CreateFrameworkObjects();
}

UART_TrigObj *UART_ClauseStruct::Condition(int n) const
{
    return n >= 0 && n < kEventObjectCount ? static_cast<UART_TrigObj *>(GetObject(n)) : nullptr;
}

void UART_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    kit::RecordView(m_Record).SetI32(signal == 0 ? kTxOffset : kRxOffset, channel);
}

int UART_ClauseStruct::GetSignalChannel(int signal)
{
    return kit::RecordView(m_Record).I32(signal == 0 ? kTxOffset : kRxOffset);
}

bool UART_ClauseStruct::EncodeProtocol(bool encode)
{
    kit::RecordView view(m_Record);
    ExchangeClauses(encode);
    if (encode) {
        view.SetBit(kLineOffset, 7, m_fIdleLow);
        view.SetBit(kFrameOffset, 3, m_fEndOfFrame);
        view.SetBit(kFrameOffset, 5, m_fStartOfFrame);
        view.SetBit(kFrameOffset, 6, m_fBreakFrame);
        view.SetBit(kLineOffset, 3, m_fParityError);
        view.SetBit(kLineOffset, 2, m_fStopBitError);
        view.SetU8(kDataBitsOffset, uint8_t(m_iDataBitsIndex & 15));
        view.SetU8(kStopBitsOffset, uint8_t(m_iStopBitsIndex & 7));
        view.SetU8(kParityOffset, uint8_t(m_iParityIndex & 7));
        WriteBitTiming(m_Record, double(RoundSampleRate(StoredSampleRate(m_Record.sampleRate))), m_u32BaudRate);
        view.SetU8(kPortOffset, m_fMappedPort ? 1 : 0);
        view.SetU32(kBaudOffset, m_u32BaudRate);
        PropagateStates(&m_Record);
        m_Record.captureFlags |= 1u;
        m_fInitialised = true;
        return true;
    }
    m_iVersion = int16_t(m_Record.version);
    m_fIdleLow = view.Bit(kLineOffset, 7);
    m_fEndOfFrame = view.Bit(kFrameOffset, 3);
    m_fStartOfFrame = view.Bit(kFrameOffset, 5);
    m_fBreakFrame = view.Bit(kFrameOffset, 6);
    m_fParityError = view.Bit(kLineOffset, 3);
    m_fStopBitError = view.Bit(kLineOffset, 2);
    m_iDataBitsIndex = view.U8(kDataBitsOffset);
    m_iStopBitsIndex = view.U8(kStopBitsOffset);
    m_iParityIndex = view.U8(kParityOffset);
    m_fMappedPort = view.U8(kPortOffset) != 0;
    m_u32BaudRate = view.U32(kBaudOffset);
    m_fInitialised = (m_Record.captureFlags & 1u) != 0;
    return true;
}
