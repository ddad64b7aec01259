/*
 * Moves the serial line settings between the members and the record's bytes in either direction.
 * EncodeProtocol exchanges the conditions first, then the shared settings through the references
 * from LineSettings, then calls the family's EncodeFamily. Encoding also derives the samples per
 * bit from the rate the family supplies; decoding does not read them back.
 */
#include "core/triggers/protocol/uart/UART_LineClauseStruct.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/kit/TimingRound.h"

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
    // Halved before rounding, not after: 25 kHz at 9600 baud is 2.604 samples, which gives 3 for
    // the bit but 1 for the half.
    half = kit::RoundedSamples(s * 0.5);
}

void jx::triggers::uart::WriteBitTiming(ClauseTrigRecord &record, double sampleRate, uint32_t baud)
{
    uint64_t full, half;
    BitTiming(sampleRate, baud, full, half);
    kit::RecordView view(record);
    view.SetU16(kSpbOffset, uint16_t(full));
    // Bits 16 to 20 go into a byte of their own: 104167 samples is 0x196E7, stored as 0x96E7 and
    // 1.
    view.SetU8(kSpbHighOffset, uint8_t((full >> 16) & 0x1F));
    view.SetU16(kHalfOffset, uint16_t(half));
    view.SetU8(kHalfHighOffset, uint8_t((half >> 16) & 0x1F));
}

UART_LineClauseStruct::UART_LineClauseStruct(const ClauseTrigRecord *record)
    : cClauseTrig_Virtual(record, kTrigObjectCount, 4, 12)
{
}

void UART_LineClauseStruct::SetSignalChannel(int signal, int channel)
{
    kit::RecordView(m_Record).SetI32(signal == 0 ? kTxOffset : kRxOffset, channel);
}

int UART_LineClauseStruct::GetSignalChannel(int signal)
{
    return kit::RecordView(m_Record).I32(signal == 0 ? kTxOffset : kRxOffset);
}

bool UART_LineClauseStruct::EncodeProtocol(bool encode)
{
    kit::RecordView view(m_Record);
    // Holds references, so assigning to line on decoding changes the family's members.
    Settings line = LineSettings();
    ExchangeClauses(encode);
    if (encode) {
        view.SetBit(kLineOffset, 7, m_fIdleLow);
        view.SetBit(kLineOffset, 3, m_fParityError);
        view.SetBit(kFrameOffset, 3, m_fEndOfFrame);
        view.SetBit(kFrameOffset, 5, m_fStartOfFrame);
        view.SetBit(kFrameOffset, 6, m_fBreakFrame);
        view.SetU8(kDataBitsOffset, uint8_t(line.dataBits & 0x0F));
        view.SetU8(kStopBitsOffset, uint8_t(line.stopBits & 7));
        view.SetU8(kParityOffset, uint8_t(line.parity & 7));
        WriteBitTiming(m_Record, TimingSampleRate(), line.bitRate);
        view.SetU8(kPortOffset, line.uartPort ? 1 : 0);
        view.SetU32(kBaudOffset, line.bitRate);
        EncodeFamily(true);
        PropagateStates(&m_Record);
        // Marks the record as encoded; decoding takes valid from this bit.
        m_Record.captureFlags |= 1u;
        line.valid = true;
        return true;
    }
    m_fIdleLow = view.Bit(kLineOffset, 7);
    m_fEndOfFrame = view.Bit(kFrameOffset, 3);
    m_fStartOfFrame = view.Bit(kFrameOffset, 5);
    m_fBreakFrame = view.Bit(kFrameOffset, 6);
    m_fParityError = view.Bit(kLineOffset, 3);
    line.dataBits = view.U8(kDataBitsOffset);
    line.parity = view.U8(kParityOffset);
    line.stopBits = view.U8(kStopBitsOffset);
    line.uartPort = view.U8(kPortOffset) != 0;
    line.bitRate = view.U32(kBaudOffset);
    EncodeFamily(false);
    line.valid = (m_Record.captureFlags & 1u) != 0;
    return true;
}
