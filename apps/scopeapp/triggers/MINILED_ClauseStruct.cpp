/*
 * Holds the trigger's options and signal channels as fields and exchanges them with the
 * clause-trigger record. The constructor creates the condition objects and reads only the stored
 * flag and the channels; the other options arrive with EncodeProtocol(false). EncodeProtocol(true)
 * writes them back and marks the record as stored. Channel changes also go straight into the
 * record, so both copies stay equal.
 */
#include "apps/scopeapp/triggers/MINILED_ClauseStruct.h"

#include "apps/scopeapp/triggers/MINILED_Encoding.h"
#include "apps/scopeapp/triggers/MINILED_TrigObj.h"

#include <cstring>

using namespace jx::triggers;
using namespace scopeapp::triggers::miniled;

namespace {

// Copies bytes because a field may sit unaligned: the magnification starts at offset 122, which is
// not a multiple of 4.
template <typename T>
T ReadAt(const ClauseTrigRecord &record, int offset)
{
    T value;
    std::memcpy(&value, RecordBytes(record) + offset, sizeof value);
    return value;
}

template <typename T>
void WriteAt(ClauseTrigRecord &record, int offset, T value)
{
    std::memcpy(RecordBytes(record) + offset, &value, sizeof value);
}

} // namespace

MINILED_ClauseStruct::MINILED_ClauseStruct(const ClauseTrigRecord *record)
    : cClauseTrig_Virtual(record, kTrigObjectCount, kOrdinaryStateCount, kTrigObjectCount)
{
    for (int32_t n = 0; n < kEventObjectCount; ++n)
        SetObject(n, new MINILED_TrigObj(n));
    CreateFrameworkObjects();
    m_fStored = (m_Record.captureFlags & 1u) != 0;
    ReadSignals();
}

void MINILED_ClauseStruct::ReadSignals()
{
    for (int signal = 0; signal < kSignalCount; ++signal)
        m_iSignals[signal] = ReadAt<int32_t>(m_Record, kSignalOffset + 4 * signal);
}

MINILED_TrigObj *MINILED_ClauseStruct::Condition(int n) const
{
    // The cast relies on the constructor having put MINILED_TrigObj objects into these slots; a
    // number outside them gives null.
    return n >= 0 && n < kConditionCount ? static_cast<MINILED_TrigObj *>(GetObject(n)) : nullptr;
}

void MINILED_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    if (signal < 0 || signal >= kSignalCount)
        return;
    m_iSignals[signal] = channel;
    WriteAt<int32_t>(m_Record, kSignalOffset + 4 * signal, channel);
}

int MINILED_ClauseStruct::GetSignalChannel(int signal)
{
    if (signal < 0 || signal >= kSignalCount)
        return -1;
    return m_iSignals[signal];
}

bool MINILED_ClauseStruct::EncodeProtocol(bool encode)
{
    uint8_t *bytes = RecordBytes(m_Record);
    if (!encode) {
        ExchangeClauses(false);
        m_fDdr = bytes[kDdrOffset];
        m_fLatchFalling = bytes[kLatchFallingOffset];
        m_iMagnification = ReadAt<int32_t>(m_Record, kMagnificationOffset);
        m_iDelay = ReadAt<int32_t>(m_Record, kDelayOffset);
        m_iDclkRate = ReadAt<int32_t>(m_Record, kDclkRateOffset);
        m_fStored = (m_Record.captureFlags & 1u) != 0;
        ReadSignals();
        return true;
    }

    // The clauses (and with them the conditions) first, and the layout version.
    ExchangeClauses(true);
    // Only the top two bits change: 0xC5 becomes 0x85.
    bytes[kModeByteOffset] = uint8_t((bytes[kModeByteOffset] & 0x3F) | 0x80);
    uint8_t clock = uint8_t(bytes[kClockByteOffset] & 0x3F);
    // An old clock byte of 0xC2 with magnification index 2 becomes 0x42 here, and 0x41 once the
    // two low bits are fixed below.
    if (m_iMagnification > 0 || m_fDdr)
        clock |= 0x40;
    uint8_t phases[kPhaseByteCount];
    // Decoding does not fill m_iSampleRate, so the caller must set it before encoding; at 0 the
    // phase bytes all come out 0.
    PhaseBytes(m_iSampleRate, m_iDclkRate, m_fDdr != 0, m_iMagnification, m_iDelay, phases);
    clock = uint8_t((clock & ~0x02) | 0x01);
    bytes[kClockByteOffset] = clock;
    bytes[kPhaseCopyOffset] = phases[0];
    std::memcpy(bytes + kPhaseOffset, phases, kPhaseByteCount);
    WriteAt<int32_t>(m_Record, kDclkRateOffset, m_iDclkRate);
    bytes[kDdrOffset] = m_fDdr;
    bytes[kLatchFallingOffset] = m_fLatchFalling;
    WriteAt<int32_t>(m_Record, kMagnificationOffset, m_iMagnification);
    WriteAt<int32_t>(m_Record, kDelayOffset, m_iDelay);
    // The dialog clears the record body before it encodes; signal 1, which it does not edit,
    // comes back from here.
    for (int signal = 0; signal < kSignalCount; ++signal)
        WriteAt<int32_t>(m_Record, kSignalOffset + 4 * signal, m_iSignals[signal]);
    PropagateStates(&m_Record);
    // A later decode or construction from this record then sets m_fStored.
    m_Record.captureFlags |= 1u;
    m_fStored = true;
    return true;
}
