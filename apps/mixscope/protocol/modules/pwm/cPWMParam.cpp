/*
 * Keeps the PWM settings in one flat block, addressed by byte offset, and derives from it what the
 * decoder set-up and the chart need. SetDefaults fills the block and LoadParam restores it;
 * GetHwConfig turns its line and channel fields into set-up records and names. AttachChart passes
 * the same block to the chart binding, which reads the enabled channels and the display mode from
 * it.
 */
#include "apps/mixscope/protocol/modules/pwm/cPWMParam.h"

#include "apps/mixscope/widgets/charts/JxGraphicContainer.h"
#include "common/triggers/LaTrigRecord.h"

#include <cstdio>
#include <cstring>

namespace B = PAParamBlock;
namespace P = PWMParamBlock;

// The module's own fields start where the common header ends, which lets SetDefaults clear them
// without touching the header.
static_assert(P::kLineChannels == B::kHeaderLength && P::kRS485Rx < P::kSize);
// NewFwBlock copies this many bytes out of the record, so the sizes must agree.
static_assert(P::kFwSize == int(jx::triggers::kLaTrigRecordSize));

namespace {

// The settings of the logic-analyser decoder "PWM" each record is made for.
constexpr uint32_t kDecoderWords[3] = {908800, 28040276, 8302};

// Expects a zeroed record, since the other bytes stay as they are; the caller adds the input
// channels at 132 and 134. The last value ends at byte 389, the end of the 390-byte record.
void fillRecord(uint8_t *r)
{
    r[0] = 1;
    for (int i = 0; i < 3; ++i)
        B::Put<uint32_t>(r, 1 + 4 * i, kDecoderWords[i]);
    r[129] = 1;
    B::Put<uint16_t>(r, 130, 1);
    B::Put<uint16_t>(r, 388, 1);
}

void putText(char *slot, const char *text)
{
    std::memset(slot, 0, P::kNameSize);
    std::snprintf(slot, P::kNameSize, "%s", text);
}

} // namespace

// The base class receives m_block before its zero initialiser has run, so the defaults wait for
// the constructor body.
cPWMParam::cPWMParam() : cProtocolParam(m_block, P::kSize) { SetDefaults(); }

cPWMParam::~cPWMParam() = default;

int32_t cPWMParam::Field(int offset) const { return B::Get<int32_t>(m_block, offset); }
void cPWMParam::SetField(int offset, int32_t value) { B::Put<int32_t>(m_block, offset, value); }

void cPWMParam::SetDefaults()
{
    ResetHeader(m_block, P::kSize, true);
    m_block[P::kPort] = 0;
    B::Put<uint16_t>(m_block, P::kThreshold, 1600);
    SetSampleRate(1000000);
    m_block[B::kLaSideCapture] = 1;
    B::Put<uint64_t>(m_block, B::kChannelMask, ~uint64_t(0));
    B::Put<uint64_t>(m_block, B::kSecondMask, ~uint64_t(0));
    m_block[P::kChartDisplay] = 1;
    std::memset(m_block + P::kLineChannels, 0, size_t(P::kSize - P::kLineChannels));
    for (int line = 0; line < 2 * P::kChannels; ++line)
        SetField(P::kLineChannels + 4 * line, line);
    m_block[P::kEnabled] = 1;
    m_block[P::kDuty] = 1;
    SetField(P::kRateChoice, 3);
}

bool cPWMParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    return cProtocolParam::LoadParam(stored);
}

bool cPWMParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[P::kPort] ? 1 : 0);
}

uint8_t *cPWMParam::NewFwBlock()
{
    auto *out = new uint8_t[P::kFwSize];
    jx::triggers::LaTrigRecord record;
    jx::triggers::ResetLaTrigRecordForType(record, 0);
    std::memcpy(out, &record, P::kFwSize);
    return out;
}

// The nullptr picks the overload with the labels pointer; a plain 0 would match the int parameter
// and make this method call itself without end.
int cPWMParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    // The window hands one name area of 32-byte slots: the decoder name of each record.
    return GetHwConfig(buffer, size, tag, nullptr);
}

int cPWMParam::GetHwConfig(uint8_t *buffer, int size, char *names, char *labels)
{
    uint8_t records[P::kHwSize] = {};
    const uint8_t *b = m_block;
    if (!b[P::kRS485Tx] && !b[P::kRS485Rx]) {
        int n = 0;
        for (int j = 0; j < 2 * P::kChannels && n < 8; ++j) {
            if (!b[P::kLinesInUse + j])
                continue;
            uint8_t *r = records + n * P::kHwRecord;
            fillRecord(r);
            B::Put<uint16_t>(r, 132, uint16_t(Field(P::kLineChannels + 4 * j)));
            ++n;
            // The direction line of the channel just recorded is that record's second channel.
            // (Only right after its pulse line: a later unused line must not replace it.)
            if (n - 1 < P::kChannels && b[P::kDirection + n - 1] && j + 1 < 2 * P::kChannels) {
                B::Put<uint16_t>(r, 134, uint16_t(Field(P::kLineChannels + 4 * (j + 1))));
                ++j;
            }
        }
    } else {
        // Only a stored block reaches the RS-485 lines: the TX line in record 0, the RX line in
        // record 1, each record with the decoder's settings.
        if (b[P::kRS485Tx]) {
            fillRecord(records);
            B::Put<uint16_t>(records, 132, P::kPortTxBit);
        }
        if (b[P::kRS485Rx]) {
            fillRecord(records + P::kHwRecord);
            B::Put<uint16_t>(records + P::kHwRecord, 132, P::kPortRxBit);
        }
    }
    int slot = 0;
    for (int k = 0; k < P::kChannels; ++k) {
        // Slots are packed: with channel 2 alone enabled, slot 0 gets the label "Decode-PWM #3".
        // They are filled even when the buffer check below fails.
        if (!b[P::kEnabled + k])
            continue;
        if (names)
            putText(names + slot * P::kNameSize, "PWM");
        if (labels) {
            char text[P::kNameSize];
            std::snprintf(text, sizeof text, "Decode-PWM #%d", k + 1);
            putText(labels + slot * P::kNameSize, text);
        }
        ++slot;
    }
    if (!buffer || size < P::kHwSize)
        return 0;
    std::memcpy(buffer, records, P::kHwSize);
    // This is the block's own field, not the number of slots filled above, so changes to the
    // enable bytes must keep it in step.
    return Field(P::kEnabledCount);
}

bool cPWMParam::AttachChart(QObject *chart)
{
    // A chart of another type casts to null, which unbinds the current one.
    m_chart.Attach(qobject_cast<JxGraphicContainer *>(chart), m_block);
    return true;
}
