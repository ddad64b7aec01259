// The transfer hook of the SMBus decoder: one segment's raw bus records become the published
// SMBus records, its bytes typed by the transfer format its byte count, direction, repeated START
// and STOP name, with the byte count and PEC checked.
#include "plugins/dec_smbus/SMBusSettings.h"
#include "plugins/dec_smbus/frame/VoSMBus.h"

#include "common/crc/Crc8.h"

namespace SMBus {

namespace {

using K = ByteKind;

// Only the first `typed` bytes have a kind of their own; data bytes past them go out as plain
// data. The id itself ends up in the STOP record.
const TransferLayout kLayouts[17] = {
    {0, 0, {}},
    {1, 1, {K::kCommand}},
    {2, 2, {K::kCommand, K::kData}},
    {3, 3, {K::kCommand, K::kLow, K::kHigh}},
    {4, 4, {K::kCommand, K::kCount, K::kData, K::kData}},
    {535, 0, {}},
    {539, 0, {}},
    {807, 1, {K::kData}},
    {811, 1, {K::kData}},
    {887, 2, {K::kCommand, K::kData}},
    {1159, 3, {K::kCommand, K::kLow, K::kHigh}},
    {1041, 1, {K::kData}},
    {1313, 2, {K::kLow, K::kHigh}},
    {1857, 2, {K::kLow, K::kHigh}},
    {1431, 3, {K::kCommand, K::kCount, K::kData}},
    {1585, 2, {K::kCount, K::kData}},
    {2401, 2, {K::kCount, K::kData}},
};

// Four groups of four, indexed by byte count 0 to 3: a read without STOP, a read with STOP, write
// only without STOP, write only with STOP.
const uint32_t kPlainFormats[16] = {0, 0, 0, 0, 539, 811, 0, 0, 0, 1, 2, 3, 535, 807, 887, 1159};
const uint32_t kRepeatedFormats[8] = {0, 0, 0, 0, 0, 1041, 1313, 1585};

uint32_t kindOf(uint32_t raw) { return raw & 0xF0000000u; }
bool isData(uint32_t raw) { return kindOf(raw) == kRawWrite || kindOf(raw) == kRawRead; }

} // namespace

// Id 0 has a row too, with nothing typed, so it gives an empty layout and not null.
const TransferLayout *LayoutOf(uint32_t format)
{
    for (const TransferLayout &l : kLayouts)
        if (l.format == format)
            return &l;
    return nullptr;
}

uint32_t SelectFormat(int n, bool stopSeen, bool writeOnly, bool repeatedStart)
{
    // The plain table holds counts 0 to 3 only, so longer segments are settled first. A write-only
    // one gets 1431 with or without a STOP.
    if (n > 3)
        return writeOnly ? 1431 : (repeatedStart ? 1585 : 0);
    if (n < 0)
        return 0;
    if (repeatedStart)
        return kRepeatedFormats[n];
    // Two bytes written and then a STOP: 4 * (1 + 2 * 1) + 2 = 14, which is format 887, a command
    // and a data byte.
    return kPlainFormats[4 * ((stopSeen ? 1 : 0) + 2 * (writeOnly ? 1 : 0)) + n];
}

} // namespace SMBus

using namespace SMBus;

bool VoSMBus::RunDecode(_PLUGINCFG *cfg)
{
    ResetRaw();
    ResetStores();
    // An outside host's streams may hold records already.
    m_lastPublished = Positions().Count() ? Positions().Last() : 0;
    // Within a run only a STOP empties this list, so a run that ended inside a transaction would
    // leave its bytes in the next run's first PEC.
    m_pecBytes.clear();
    DecodeFrames(cfg);
    return true;
}

// EndTransfer publishes through here, so its test against m_lastPublished works on what the store
// really kept.
void VoSMBus::appendPublished(uint32_t code, int64_t position)
{
    if (AddRecord(code, position))
        m_lastPublished = position;
    else // a store that refused: the newest record is what it holds
        m_lastPublished = Positions().Count() ? Positions().Last() : 0;
}

// The index is left on the record found, so the caller must step past it or get the same record
// again.
bool VoSMBus::FindNextDataRecord(int64_t &index)
{
    const std::vector<uint32_t> &codes = RawCodes();
    const int64_t count = int64_t(codes.size());
    for (; index < count; ++index)
        if (isData(codes[size_t(index)]))
            return true;
    return false;
}

bool VoSMBus::CheckPec(int expected, uint8_t pec) const
{
    // A segment with more data bytes than were collected fails, as one of over 256 does because
    // the list is capped there.
    if (expected <= 0 || m_pecBytes.size() < size_t(expected) || m_pecBytes.empty())
        return false;
    // The collected bytes end with the PEC byte itself.
    if ((m_pecBytes.back() & 0xFF) != pec)
        return false;
    return Crc8::PecCrc8Check(m_pecBytes.data(), m_pecBytes.size());
}

// Works in two passes, because a data byte's type depends on the segment's byte count and STOP,
// known only at its end. The first publishes what comes before the first data byte and gathers
// counts and flags; the second types the data. Each way out empties the raw stores, or the next
// segment would decode these records again.
void VoSMBus::EndTransfer(_PLUGINCFG *cfg)
{
    const std::vector<uint32_t> &codes = RawCodes();
    const std::vector<int64_t> &positions = RawPositions();
    const int64_t count = int64_t(codes.size());
    if (count == 0) {
        ResetRaw();
        return;
    }

    // A duration fills the whole code, so this branch must come before anything reads a top nibble
    // as a kind.
    if (MeasuresClockLow(cfg->wDecoderFlags)) {
        // The clock-low measurement publishes its durations as the bus layer stored them; the
        // idle and STOP records between them become code 0 marks, which have no label.
        for (int64_t i = 0; i < count; ++i) {
            const uint32_t c = codes[size_t(i)];
            appendPublished(c == kRawIdle || c == kRawStop ? 0u : c, positions[size_t(i)]);
        }
        ResetRaw();
        return;
    }

    int j = 0;
    bool stopSeen = false, repeated = false, writeOnly = true, emitting = true;
    int64_t lastRaw = 0;
    std::vector<uint32_t> &segmentBytes = m_segmentBytes;
    segmentBytes.clear();
    for (int64_t i = 0; i < count; ++i) {
        const uint32_t raw = codes[size_t(i)];
        const int64_t at = positions[size_t(i)];
        lastRaw = at;
        uint32_t out = 0;
        switch (kindOf(raw)) {
        case kRawStart:
            if (raw & 1) {
                out = kRepeatedStart;
                repeated = true;
            } else {
                out = kStart;
            }
            break;
        case kRawAddr7:
            out = kAddress | (raw & 0xFF);
            // The address goes back to its bus form for the CRC: 0x50 becomes 0xA0, and the R/W
            // record behind it makes that 0xA1 for a read.
            segmentBytes.push_back((raw & 0x7F) << 1);
            break;
        case kRawAddr8:
            out = kAddress | (raw & 0xFF);
            segmentBytes.push_back(raw & 0xFF);
            break;
        case kRawRw:
            if (raw & 1) {
                out = kRead;
                writeOnly = false;
            } else {
                out = kWrite;
            }
            if (i > 0 && kindOf(codes[size_t(i - 1)]) == kRawAddr7 && !segmentBytes.empty())
                segmentBytes.back() |= raw & 1;
            break;
        case kRawAck:
            out = (raw & 1) ? kNack : kAck;
            break;
        case kRawWrite:
        case kRawRead:
            ++j;
            // From here on this pass publishes nothing: the acknowledges and the STOP wait for the
            // second pass, so that they follow their bytes in order.
            emitting = false;
            segmentBytes.push_back(raw & 0xFF);
            continue;
        case kRawStop:
            stopSeen = true;
            // In a segment without data bytes this is the STOP that gets published, with format id
            // 0.
            out = kStop | (raw & 0xFF);
            break;
        default:
            out = kOther | (raw & 0xFF);
            break;
        }
        if (emitting && at > m_lastPublished)
            appendPublished(out, at);
    }

    // The transaction's bytes since its first START, for the PEC.
    for (uint32_t b : segmentBytes)
        if (m_pecBytes.size() < 256)
            m_pecBytes.push_back(b);

    // Nothing to type here. The address bytes stay collected for the PEC unless a STOP closed the
    // transaction.
    if (j == 0) {
        if (stopSeen)
            m_pecBytes.clear();
        ResetRaw();
        return;
    }

    // The last byte is taken as PEC only before a STOP and with another data byte ahead of it, so
    // a lone byte stays data.
    const bool pecInUse = kPecFlag.get(cfg) && stopSeen && j > 1;
    const int n = pecInUse ? j - 1 : j;
    const uint32_t format = SelectFormat(n, stopSeen, writeOnly, repeated);
    const TransferLayout *layout = format ? LayoutOf(format) : nullptr;

    int64_t index = 0;
    for (int l = 0; l < j; ++l) {
        if (!FindNextDataRecord(index))
            break;
        const uint32_t value = codes[size_t(index)] & 0xFF;
        const int64_t at = positions[size_t(index)];
        // The bus layer stores the acknowledge right behind its byte; a byte that is the segment's
        // last record gets none.
        const bool hasAck = index + 1 < count;
        const uint32_t ackRaw = hasAck ? codes[size_t(index + 1)] : 0;
        const int64_t ackAt = hasAck ? positions[size_t(index + 1)] : at;
        ++index;
        uint32_t out = kData | value;
        if (pecInUse && l == j - 1) {
            out = kPec | value | (CheckPec(j, uint8_t(value)) ? 0u : kPecWrong);
        } else if (layout && l < layout->typed) {
            switch (layout->kinds[l]) {
            case ByteKind::kCommand: out = kCommand | value; break;
            case ByteKind::kLow: out = kWordLow | value; break;
            case ByteKind::kHigh: out = kWordHigh | value; break;
            case ByteKind::kCount:
                // The count must equal the bytes behind it, PEC left out: a command, the count 2
                // and two data bytes give n = 4, and at l = 1 that is 4 - 1 - 1 = 2.
                out = kByteCount | value | (int(value) == n - l - 1 ? 0u : kByteCountWrong);
                break;
            case ByteKind::kData: break;
            }
        }
        appendPublished(out, at);
        if (hasAck)
            appendPublished((ackRaw & 1) ? kNack : kAck, ackAt);
    }

    if (stopSeen) {
        // The bus layer ends the segment as soon as it has stored a STOP, so lastRaw is the STOP's
        // own position.
        appendPublished(kStop | format, lastRaw);
        m_pecBytes.clear();
    }
    ResetRaw();
}
