/*
 * Turns the SCL and SDA samples into a list of coded records with their end positions. Decode
 * reads the settings, clears the walk state and hands a cursor to DecodeBits, which calls onStart,
 * onClock and onStop at the line changes. Address, direction and their acknowledge go out during
 * the walk, while data bytes wait in m_segment until ClassifySegment knows how many there are and
 * what ended them. m_kind carries the first part's kind across a repeated START, so the second
 * part is judged by both. PublishRecords runs after Decode and takes its result.
 */
#include "plugins/dec_apml/JxAPMLAnalysis.h"

#include "plugins/dec_apml/ApmlSettings.h"

#include "common/crc/Crc8.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

using namespace ApmlRecordFlag;
namespace Kind = ApmlTransactionKind;

namespace {

// kNone has to stay zero, because the shorter role lists below are filled up with zeros.
enum Role : uint8_t { kNone, kCmd, kCnt, kDat, kLow, kHigh };

struct KindRoles {
    uint32_t kind;
    Role roles[4];
};

// The byte roles of the first bytes of a segment, by transaction kind; later bytes have none.
constexpr KindRoles kRoles[] = {
    {Kind::kCommandOnly, {kCmd}},
    {Kind::kCommandByte, {kCmd, kDat}},
    {Kind::kCommandWord, {kCmd, kLow, kHigh}},
    {Kind::kCommandCount, {kCmd, kCnt, kDat, kDat}},
    {Kind::kSendByte, {kDat}},
    {Kind::kReceiveByte, {kDat}},
    {Kind::kWriteByte, {kCmd, kDat}},
    {Kind::kWriteWord, {kCmd, kLow, kHigh}},
    {Kind::kReadByte, {kDat}},
    {Kind::kReadWord, {kLow, kHigh}},
    {Kind::kProcessCall, {kLow, kHigh}},
    {Kind::kBlockWrite, {kCmd, kCnt, kDat}},
    {Kind::kBlockRead, {kCnt, kDat}},
    {Kind::kBlockProcessCall, {kCnt, kDat}},
};

Role roleOf(uint32_t kind, size_t j)
{
    // The table holds four roles for a kind, so later bytes must leave here before the index
    // passes the end of the array.
    if (j >= 4)
        return kNone;
    for (const KindRoles &k : kRoles)
        if (k.kind == kind)
            return k.roles[j];
    // Kind 0 is not in the table and ends here, so the bytes of an unclassified segment are coded
    // by dataCode.
    return kNone;
}

} // namespace

bool ApmlPecCheck(const uint8_t *bytes, size_t count)
{
    // A single byte leaves nothing to compute over, and for an empty list count - 1 would wrap
    // around.
    if (count < 2)
        return false;
    return Crc8::SmbusPec(bytes, count - 1) == bytes[count - 1];
}

JxAPMLAnalysis::~JxAPMLAnalysis() = default;

int64_t JxAPMLAnalysis::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    // A stopped walk has already put records in the stores, so they must not be handed out.
    if (!decoded)
        return 0;
    PublishStores(cfg);
    return Positions().Count();
}

int32_t JxAPMLAnalysis::Decode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return 0;
    ResetStores();
    const SampleRange range = ResolveDecodeRange(cfg, Apml::kRangeFrom, Apml::kRangeTo, DecodeRangeRule());
    m_start = range.start;
    m_end = range.end;
    m_scl = cfg->iChannelMap[0];
    m_sda = cfg->iChannelMap[1];
    m_eightBit = Apml::kEightBitField.get(cfg);
    m_pecOn = Apml::kPecField.get(cfg);

    // What an earlier walk on this object left half done, such as an open transaction, must not
    // leak into this one.
    m_state = State::kIdle;
    m_device = 0;
    m_pecFailed = m_leading = m_startPending = m_open = m_addressSeen = m_read = false;
    m_bits = 0;
    m_shift = 0;
    m_txBytes.clear();
    m_txOverflow = false;
    m_segment.clear();
    m_kind = 0;
    m_segments = m_roleless = 0;

    SampleCursor cursor;
    cursor.Init(cfg, m_start, m_end);
    cursor.ClearChannels();
    cursor.AddChannel(m_scl);
    cursor.AddChannel(m_sda);
    // "Ignore glitch": one-sample pulses on either line are not bus conditions.
    const bool glitch = Apml::kIgnoreGlitchField.get(cfg);
    cursor.SetGlitchFilter(glitch, m_scl);
    cursor.SetGlitchFilter(glitch, m_sda);
    return DecodeBits(cursor) ? 1 : 0;
}

// The position store gets its leading 0 at the first START; m_leading keeps later STARTs from
// adding another.
void JxAPMLAnalysis::leading()
{
    if (!m_leading) {
        m_leading = true;
        Positions().Append(0);
    }
}

void JxAPMLAnalysis::add(uint32_t code, int64_t end)
{
    AddRecord(code, end);
}

bool JxAPMLAnalysis::DecodeBits(SampleCursor &cursor)
{
    if (m_end <= m_start)
        return false;
    uint8_t word[16] = {};
    // The levels at the range start are the reference for the first edge: a line already low there
    // has not fallen.
    cursor.Peek(m_start, word);
    bool scl = SampleCursor::Bit(word, m_scl), sda = SampleCursor::Bit(word, m_sda);
    const int64_t span = m_end - m_start;
    int64_t pos = m_start;
    while (cursor.NextChangeMasked(&pos, word)) {
        if (pos > m_end)
            break;
        if (PluginStopRequested(m_cfg))
            return false;
        // Progress over the range runs from 0 to 500, so a change halfway gives 250, and the
        // stored value is only raised here.
        const int64_t progress = (pos - m_start) * 500 / span;
        if (progress > PluginLoadProgress(m_cfg) && progress <= 1000)
            PluginStoreProgress(m_cfg, int32_t(progress));
        const bool nscl = SampleCursor::Bit(word, m_scl), nsda = SampleCursor::Bit(word, m_sda);
        const bool sclRose = nscl && !scl;
        const bool sdaFell = sda && !nsda, sdaRose = nsda && !sda;
        if (sdaFell)
            m_lastSdaFall = pos;
        if (sdaRose)
            m_lastSdaRise = pos;
        scl = nscl;
        sda = nsda;
        // While SCL stays high an SDA edge is a bus condition: a fall arms a START, a rise is a
        // STOP and also cancels a START that no clock has followed. If SDA changes in the sample
        // where SCL rises, that sample counts as a clock.
        if (nscl && !sclRose) {
            if (sdaFell)
                m_startPending = true;
            else if (sdaRose) {
                m_startPending = false;
                onStop(pos);
            }
            continue;
        }
        // The first rising clock after a START completes it and also carries the first address
        // bit, so onStart must reset the state before onClock takes the bit.
        if (sclRose) {
            if (m_startPending) {
                m_startPending = false;
                onStart(pos);
            }
            onClock(pos, nsda);
        }
    }
    ClassifySegment(false);
    add(kIdle, m_end);
    // One extra idle code makes up for the leading 0 in the positions, so both stores have the
    // same length once a START was seen.
    Codes().Append(kIdle);
    while (Positions().Count() > Codes().Count())
        Codes().Append(kUnknown);
    return true;
}

void JxAPMLAnalysis::onStart(int64_t clock)
{
    leading();
    // The finished segment is recorded first, while m_segments and m_read still describe it and
    // before the gap record, so that the ends keep rising.
    ClassifySegment(false);
    add(m_open ? kGap : kIdle, m_lastSdaFall);
    // The START record is held back until the address is complete; a START cut short before that
    // leaves none.
    m_startCode = m_open ? kRepeatedStart : kStart;
    m_startEnd = clock;
    m_open = true;
    ++m_segments;
    m_segment.clear();
    m_bits = 0;
    m_shift = 0;
    m_state = State::kAddress;
}

// A field's record ends at the rising clock of the next field. With 7-bit addressing, clocks 1 to
// 7 fill the address, clock 8 closes it and brings the R/W bit, clock 9 closes that and brings the
// acknowledge, and clock 10 closes the acknowledge and brings the first data bit.
void JxAPMLAnalysis::onClock(int64_t clock, bool sda)
{
    switch (m_state) {
    case State::kIdle:
        return;
    case State::kAddress: {
        const int width = m_eightBit ? 8 : 7;
        if (m_bits < width) {
            m_shift = (m_shift << 1) | (sda ? 1 : 0);
            ++m_bits;
            return;
        }
        const uint32_t address7 = m_eightBit ? (m_shift >> 1) : m_shift;
        const uint8_t address = uint8_t(m_eightBit ? m_shift : (m_shift << 1));
        m_device = Apml::DeviceOf(address7);
        m_addressSeen = true;
        add(m_startCode, m_startEnd);
        add(kAddress + address, clock);
        if (m_eightBit) {
            pushTx(address);
            m_read = (address & 1) != 0;
            m_ackCode = sda ? kNack : kAck;
            m_ackAfterAddress = true;
            m_state = State::kAck;
        } else {
            // This clock's bit is the R/W bit; its record ends at the next clock.
            m_shift = address | (sda ? 1 : 0);
            m_state = State::kReadWrite;
        }
        return;
    }
    case State::kReadWrite:
        pushTx(uint8_t(m_shift));
        m_read = (m_shift & 1) != 0;
        add(m_read ? kRead : kWrite, clock);
        m_ackCode = sda ? kNack : kAck;
        m_ackAfterAddress = true;
        m_state = State::kAck;
        return;
    case State::kAck:
        if (m_ackAfterAddress)
            add(m_ackCode, clock);
        else if (!m_segment.empty())
            m_segment.back().ackEnd = clock;
        m_ackAfterAddress = false;
        // This clock may be the first data bit or just the rise before a STOP or repeated START,
        // so a count of 1 does not prove that a byte has begun.
        m_shift = sda ? 1 : 0;
        m_bits = 1;
        m_state = State::kData;
        return;
    case State::kData:
        if (m_bits < 8) {
            m_shift = (m_shift << 1) | (sda ? 1 : 0);
            ++m_bits;
            return;
        }
        pushTx(uint8_t(m_shift));
        m_segment.push_back({uint8_t(m_shift), clock, sda ? kNack : kAck, -1});
        m_bits = 0;
        m_state = State::kAck;
        return;
    }
}

// The list runs over the whole transaction, address bytes and repeated STARTs included, because
// the PEC covers them all.
void JxAPMLAnalysis::pushTx(uint8_t value)
{
    if (m_txBytes.size() < kPecBytes)
        m_txBytes.push_back(value);
    else
        m_txOverflow = true;
}

void JxAPMLAnalysis::onStop(int64_t position)
{
    if (!m_open)
        return;
    ClassifySegment(true);
    // One bit is the clock of the STOP itself. More mean a byte was cut short, and the stretch up
    // to the last SDA fall becomes idle.
    if ((m_state == State::kData && m_bits > 1) || (m_state == State::kAddress && m_bits > 1))
        add(kIdle, m_lastSdaFall);
    add(m_addressSeen ? kStop + m_kind : kIdle, position);
    m_open = m_addressSeen = false;
    m_txBytes.clear();
    m_txOverflow = false;
    m_segment.clear();
    m_kind = 0;
    m_roleless = 0;
    m_segments = 0;
    m_bits = 0;
    m_state = State::kIdle;
}

uint32_t JxAPMLAnalysis::dataCode(uint8_t value)
{
    uint32_t code = kData + value;
    if (m_device == Apml::kTsi && !m_pecFailed)
        code += kTsiData;
    else if (m_device == Apml::kRmi)
        code += kRmiFlag;
    // The numbering runs on across a repeated START until the STOP. The first role-less byte gets
    // no number, the next ten count up from bit 8, so n = 3 adds kWrData + 0x200.
    const int n = m_roleless++;
    if (n >= 1 && n <= 10)
        code += kWrData + uint32_t(n - 1) * 256;
    else if (n == 11)
        code += kStatus;
    else if (n >= 12 && n <= 19)
        code += kRdData + uint32_t(n - 12) * 256;
    return code;
}

void JxAPMLAnalysis::ClassifySegment(bool atStop)
{
    if (!m_open)
        return;
    const size_t n = m_segment.size();
    const bool write = !m_read;
    if (n == 0) {
        if (atStop && m_addressSeen)
            m_kind = write ? Kind::kQuickWrite : Kind::kQuickRead;
        return;
    }
    // At least one byte must remain beside the PEC, which keeps m at 1 or more and the m - 1
    // indexes below in range.
    const bool pec = m_pecOn && atStop && n > 1;
    const size_t m = n - (pec ? 1 : 0);
    // The length picks the kind of a first part: three written bytes before a STOP are a write
    // word, but with PEC on the last is set aside and m = 2 gives a write byte.
    if (m_segments <= 1) {
        static constexpr uint32_t srWrite[3] = {Kind::kCommandOnly, Kind::kCommandByte, Kind::kCommandWord};
        static constexpr uint32_t stopWrite[3] = {Kind::kSendByte, Kind::kWriteByte, Kind::kWriteWord};
        static constexpr uint32_t stopRead[3] = {Kind::kReceiveByte, 0, 0};
        if (m >= 4)
            m_kind = Kind::kBlockWrite;
        else if (!atStop)
            m_kind = write ? srWrite[m - 1] : 0;
        else
            m_kind = write ? stopWrite[m - 1] : stopRead[m - 1];
    } else if (m >= 4) {
        // A long read after a command-only first part is a block read, as the three-byte one is.
        if (m_kind == Kind::kBlockWrite || m_kind == Kind::kCommandOnly)
            m_kind = Kind::kBlockRead;
    } else if (m_kind == Kind::kCommandOnly) {
        // m_kind still names the first part here, so a lone command followed by two bytes becomes
        // kReadWord.
        static constexpr uint32_t after1[3] = {Kind::kReadByte, Kind::kReadWord, Kind::kBlockRead};
        m_kind = after1[m - 1];
    } else if (m_kind == Kind::kCommandWord) {
        static constexpr uint32_t after3[3] = {0, Kind::kProcessCall, Kind::kBlockProcessCall};
        m_kind = after3[m - 1];
    } else {
        m_kind = 0;
    }
    for (size_t j = 0; j < n; ++j) {
        const PendingByte &b = m_segment[j];
        uint32_t code;
        if (pec && j == n - 1) {
            code = kPec + b.value;
            if (!m_txOverflow) {
                const bool ok = ApmlPecCheck(m_txBytes.data(), m_txBytes.size());
                if (!ok)
                    code += kPecFailed;
                m_pecFailed = !ok;
            }
        } else {
            switch (roleOf(m_kind, j)) {
            case kCmd:
                code = kCommand + b.value +
                       (m_device == Apml::kTsi ? kTsiFlag : m_device == Apml::kRmi ? kRmiFlag : 0);
                break;
            case kCnt:
                // The count must equal the bytes after it, PEC excluded: in a block write of five
                // bytes it stands at j = 1 and must be 5 - 2 = 3.
                code = kCount + b.value + (b.value != m - (j + 1) ? kCountMismatch : 0);
                break;
            case kLow: code = kWordLow + b.value; break;
            case kHigh: code = kWordHigh + b.value; break;
            case kDat: code = kData + b.value; break;
            default: code = dataCode(b.value); break;
            }
        }
        add(code, b.end);
        // A capture can end before the acknowledge clock, and such a byte gets no acknowledge
        // record.
        if (b.ackEnd >= 0)
            add(b.ack, b.ackEnd);
    }
    m_segment.clear();
}
