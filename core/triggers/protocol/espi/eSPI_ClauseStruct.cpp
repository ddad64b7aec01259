/*
 * Moves the eSPI bus options and signal channels between member fields and the trigger record, and
 * turns the tCLQV delay into sample-clock units. Setters and option fields change only the object;
 * EncodeProtocol(true) writes them to m_Record, and EncodeProtocol(false) loads them back. The
 * delay code depends on the sample rate already stored in the record, so that rate must be in
 * place before encoding.
 */
#include "core/triggers/protocol/espi/eSPI_ClauseStruct.h"

#include "common/triggers/RoundSampleRate.h"
#include "core/triggers/protocol/espi/eSPI_TrigObj.h"
#include "core/triggers/protocol/kit/RecordView.h"

using namespace jx::triggers;
using namespace jx::triggers::espi;

const kit::FamilyDescriptor &jx::triggers::espi::ESpiFamily()
{
    // Channel offsets and signals pair up by position, so both lists must keep the same order. The
    // entry range spans all conditions as one run of kEntrySize steps.
    static const kit::FamilyDescriptor family{
        kFwBlockSize,
        {kChannelOffset, kChannelOffset + 4, kChannelOffset + 8, kChannelOffset + 12, kChannelOffset + 16,
         kChannelOffset + 20, kChannelOffset + 24},
        {kSclk, kCs, kIo0, kIo1, kIo2, kIo3, kAlert},
        {{kParamOffset, kParamBytes}, {kEntryOffset, kEntrySize * kEventObjectCount}},
    };
    return family;
}

void jx::triggers::espi::SplitDelay(int64_t sampleRate, int64_t delayPs, int &eighths, int &whole)
{
    eighths = 0;
    whole = 0;
    if (sampleRate <= 0)
        return;
    // The lower limit below also keeps period / 8 at least 1, so the later division cannot be by
    // zero. Periods above 2e9 ps, meaning rates under 500 Hz, give 0 and 0 too.
    const double periodPs = 1e12 / double(sampleRate);
    // A period below 8 ps has no eighths to count in; such a rate gives code 0.
    if (!(periodPs >= 8.0) || periodPs > 2e9)
        return;
    const int64_t period = int64_t(periodPs);
    // Division truncates toward zero, so a negative inexact delay needs one step down to keep the
    // remainder positive. With a 10000 ps period, -2500 ps gives whole -1 and remainder 7500,
    // which is 6 eighths.
    int64_t w = delayPs / period;
    if (delayPs < 0 && w * period != delayPs)
        --w;
    eighths = int((delayPs - w * period) / (period / 8));
    whole = int(w);
}

uint8_t jx::triggers::espi::DelayCode(int64_t sampleRate, int64_t delayPs)
{
    int eighths = 0, whole = 0;
    SplitDelay(sampleRate, delayPs, eighths, whole);
    // The mask keeps the low five bits: -1 is stored as 0x1F, and 33 wraps to 1.
    return uint8_t((eighths << 5) | (whole & 0x1F));
}

void eSPI_SplitDelay(int64_t sampleRate, int64_t delayPs, int &eighths, int &whole)
{
    SplitDelay(sampleRate, delayPs, eighths, whole);
}

eSPI_ClauseStruct::eSPI_ClauseStruct(const ClauseTrigRecord *record, bool withEditors, bool scopeVariant)
    : PacketClauseStruct(record, withEditors)
    , m_fScopeVariant(scopeVariant)
{
}

void eSPI_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    if (signal >= 0 && signal < kSignalCount)
        m_iChannels[signal] = channel;
}

int eSPI_ClauseStruct::GetSignalChannel(int signal)
{
    return signal >= 0 && signal < kSignalCount ? m_iChannels[signal] : -1;
}

bool eSPI_ClauseStruct::EncodeProtocol(bool encode)
{
    kit::RecordView view(m_Record);
    ExchangeClauses(encode);
    if (encode) {
        for (int s = 0; s < kSignalCount; ++s)
            view.SetI32(kChannelOffset + 4 * s, m_iChannels[s]);
        view.SetBit(kErrorOffset, 5, m_fFormatErr);
        view.SetBit(kErrorOffset, 4, m_fOpCodeErr);
        view.SetBit(kErrorOffset, 3, m_fRespErr);
        view.SetBit(kErrorOffset, 2, m_fStatusErr);
        view.SetBit(kErrorOffset, 0, m_fCrcErr);
        view.SetBits(kOptionsOffset, 6, 2, uint32_t(m_iIoMode));
        view.SetBit(kOptionsOffset, 5, m_fAlertFromPin);
        // The cast in the next call widens the nanoseconds before multiplying, so the conversion
        // to picoseconds cannot overflow int.
        const int64_t rate = RoundSampleRate(int64_t(view.U64(32)));
        int eighths = 0, whole = 0;
        SplitDelay(rate, int64_t(m_iTclqvNs) * 1000, eighths, whole);
        // One whole period and 4 eighths encode as 0x41 here and 0x81 in the other branch. Bit 4
        // of the options has opposite polarity in the two, and decoding must mirror that.
        if (m_fScopeVariant) {
            view.SetBit(kOptionsOffset, 4, m_fCrcCheckDisabled);
            view.SetU8(kDelayCodeOffset, uint8_t((eighths << 4) | (whole & 0x0F)));
        } else {
            view.SetBit(kOptionsOffset, 4, !m_fCrcCheckDisabled);
            const uint8_t code = uint8_t((eighths << 5) | (whole & 0x1F));
            view.SetU8(kFixedOffset, kFixedValue);
            view.SetU8(kDelayCodeOffset, code);
            view.SetU8(kDelayCode2Offset, code);
        }
        view.SetI32(kTclqvOffset, m_iTclqvNs);
        PropagateStates(&m_Record);
        m_Record.captureFlags |= 1u;
        return true;
    }
    for (int s = 0; s < kSignalCount; ++s)
        m_iChannels[s] = view.I32(kChannelOffset + 4 * s);
    m_fFormatErr = view.Bit(kErrorOffset, 5);
    m_fOpCodeErr = view.Bit(kErrorOffset, 4);
    m_fRespErr = view.Bit(kErrorOffset, 3);
    m_fStatusErr = view.Bit(kErrorOffset, 2);
    m_fCrcErr = view.Bit(kErrorOffset, 0);
    m_iIoMode = view.Bits(kOptionsOffset, 6, 2);
    m_fAlertFromPin = view.Bit(kOptionsOffset, 5);
    m_fCrcCheckDisabled = m_fScopeVariant ? view.Bit(kOptionsOffset, 4) : !view.Bit(kOptionsOffset, 4);
    // Read from the stored nanoseconds, because the delay codes are rounded to eighths and depend
    // on the rate.
    m_iTclqvNs = view.I32(kTclqvOffset);
    // Encoding sets this flag, so a record that was never encoded can be told apart.
    m_fInitialised = (m_Record.captureFlags & 1u) != 0;
    return true;
}
