// The DDC bus as I2C: a start or stop while SCL is high, a bit at each SCL rise (most significant
// first), the acknowledge at the ninth; the first byte after a start is the address or one of
// the special first bytes. The newest elements are held back where a following stop withdraws
// them (a start directly followed by a stop leaves nothing).
#include "plugins/dec_edid/HdmiEdidDecoder.h"
#include "plugins/dec_edid/EdidSettings.h"

#include "plugins/framework/notice/PluginNotice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <QObject>

namespace {

// Stop requests and progress are handled once per batch, so this bounds how many changes are
// decoded between two checks.
constexpr int kBatch = 128;

} // namespace

// Decodes the range into the code and position stores and closes them with an idle code. It
// returns true only if decodeI2c ran to the end and both stores hold the same number of entries.
bool HdmiEdidDecoder::RunDecode(_PLUGINCFG *cfg)
{
    if (DataCheckRefuses(this, cfg))
        return false;
    ResetStores();
    m_cfg = cfg;
    cfg->dwInputCount = 2;
    if (!ChannelUsable(cfg, cfg->iChannelMap[0]) || !ChannelUsable(cfg, cfg->iChannelMap[1]))
        return false;
    // A host that streams its records runs no statistics pass.
    if (cfg->u64Continue != 0)
        Ddc::kStatisticsField.set(cfg, false);
    m_range = Ddc::Range(cfg);
    // Kept as a member because the report must split the address bytes in the same mode in which
    // they were stored.
    m_eightBit = Ddc::kEightBitField.get(cfg);
    const bool decoded = decodeI2c(cfg);
    PluginStoreProgress(cfg, 990);
    // Each element adds three codes and three positions, so the counts are equal here and the
    // closing code needs a position of its own: 9 and 9 become 10 and 10.
    if (Positions().Count() != Codes().Count() + 1)
        Positions().Append(m_range.end);
    Codes().Append(kIdle);
    return decoded && Positions().Count() == Codes().Count();
}

// Stores one element as three records at the same position. An element that lies before the
// previous one raises a notice but is stored all the same, so the grouping by three holds.
void HdmiEdidDecoder::write(const Element &e)
{
    if (m_haveElement && e.position < m_lastPosition)
        PluginNotice::Post(QObject::tr("Error"), QObject::tr("Error"));
    const uint32_t codes[3] = {e.kind, 0, e.value};
    AddRecords(codes, 3, e.position);
    m_lastKind = e.kind;
    m_lastPosition = e.position;
    m_haveElement = true;
}

// Puts an element into the stores after whatever is held back. Held elements are written first,
// which keeps the stores in time order; a stop or idle discards them instead.
void HdmiEdidDecoder::append(uint32_t kind, uint32_t value, int64_t position)
{
    if (kind == 1 || kind == kIdle) {
        // A stop or idle withdraws what is held back, and itself.
        if (!m_pending.empty()) {
            m_pending.clear();
            return;
        }
        // Two idles in a row are stored as one, so a withdrawn transfer leaves no second idle
        // behind the first.
        if (kind == kIdle && m_haveElement && m_lastKind == kIdle)
            return;
        write({kind, value, position});
        return;
    }
    for (const Element &p : m_pending)
        write(p);
    m_pending.clear();
    write({kind, value, position});
}

bool HdmiEdidDecoder::decodeI2c(_PLUGINCFG *cfg)
{
    m_pending.clear();
    m_haveElement = false;
    m_lastKind = kIdle;
    // With nothing stored yet this idle is written at once, at position 0 whatever the start of
    // the range.
    append(kIdle, 0, 0);
    const int32_t sclChannel = cfg->iChannelMap[0], sdaChannel = cfg->iChannelMap[1];
    SampleCursor cursor;
    cursor.Init(cfg, m_range.start, m_range.end);
    cursor.ClearChannels();
    cursor.AddChannel(sclChannel);
    cursor.AddChannel(sdaChannel);
    const bool glitch = Ddc::kIgnoreGlitchField.get(cfg);
    cursor.SetGlitchFilter(glitch, sclChannel);
    cursor.SetGlitchFilter(glitch, sdaChannel);
    uint8_t word[16] = {};
    // The levels at the start of the range are the base against which the first change is judged.
    cursor.Seek(cursor.RangeStart(), word);
    bool scl = SampleCursor::Bit(word, sclChannel), sda = SampleCursor::Bit(word, sdaChannel);
    const int64_t start = cursor.RangeStart(), end = cursor.RangeEnd();
    // A range shorter than 1000 samples gives a step of 0; the check in the loop then skips
    // progress and avoids dividing by zero.
    const int64_t step = (end - start) / 1000;

    int state = kIdle;
    int bits = 0;
    uint32_t byte = 0;
    int64_t byteStart = 0, lastBit = 0, lastRise = start;
    bool ackNext = false;
    uint32_t special = 0;
    const ChangeBit sclBit(sclChannel), sdaBit(sdaChannel);
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (PluginStopRequested(cfg))
            return false;
        if (step != 0) {
            // Dividing by twice the step maps the decode to about the first half of the scale: in
            // a range of 1,000,000 samples, position 500,000 gives 250.
            const int64_t p = (batch[n - 1].position - start) / (2 * step);
            if (p > cfg->iProgress && p <= 1000)
                PluginStoreProgress(cfg, int32_t(p));
        }
        for (int i = 0; i < n; ++i) {
            const int64_t pos = batch[i].position;
            const bool nscl = sclBit.In(batch[i]), nsda = sdaBit.In(batch[i]);
            // SCL must be high both before and after the change. An SDA change that arrives
            // together with an SCL edge is therefore not taken for a start or stop.
            if (scl && nscl && nsda != sda) {
                const bool wasIdle = state == kIdle;
                // The SCL rise that precedes a start or stop was counted as a data bit below, so
                // the partial byte has to be dropped here.
                bits = 0;
                byte = 0;
                ackNext = false;
                if (!nsda) {
                    // The start is held until an element follows it. Kind 0 opens a transfer from
                    // idle, kind 8 repeats a start inside one, which is why the old state is read
                    // before it changes.
                    m_pending.push_back({wasIdle ? 0u : 8u, 0, pos});
                    state = kAddressByte;
                } else {
                    if (!wasIdle) {
                        // With something held back, both it and the stop vanish. Otherwise the
                        // stop is placed at the last SCL rise and the idle at the SDA rise.
                        if (!m_pending.empty())
                            m_pending.clear();
                        else
                            write({1, 0, lastRise});
                        append(kIdle, 0, pos);
                    }
                    state = kIdle;
                }
            } else if (!scl && nscl) {
                // Recorded in the idle state too, since a later stop takes its position from here.
                lastRise = pos;
                if (state != kIdle) {
                    if (ackNext) {
                        append(6, nsda ? 1 : 0, pos);
                        ackNext = false;
                    } else {
                        if (bits == 0)
                            byteStart = pos;
                        byte = (byte << 1 | (nsda ? 1 : 0)) & 0xFF;
                        lastBit = pos;
                        if (++bits == 8) {
                            bits = 0;
                            ackNext = true;
                            if (state == kAddressByte) {
                                int kind = -1;
                                // First bytes outside these ranges, such as 0x04 or 0xF8, keep
                                // kind -1 and are treated as ordinary addresses.
                                if (byte == 0x00)
                                    kind = 0;
                                else if (byte == 0x01)
                                    kind = 1;
                                else if (byte == 0x02 || byte == 0x03)
                                    kind = 2;
                                else if (byte >= 0x08 && byte <= 0x0F)
                                    kind = 3;
                                else if (byte >= 0xF0 && byte <= 0xF7)
                                    kind = 4;
                                if (kind >= 0) {
                                    special = uint32_t(kind);
                                    append(3, special, byteStart);
                                    // CBUS (kind 2) goes straight on to data bytes; after the
                                    // other special kinds the next byte is stored as their second
                                    // byte.
                                    state = kind == 2 ? kDataByte : kSecondByte;
                                } else if (m_eightBit) {
                                    append(2, byte, byteStart);
                                    state = kDataByte;
                                } else {
                                    // 0xA1 becomes address 0x50 at the byte's first bit and
                                    // read/write 1 at its eighth bit.
                                    append(2, byte >> 1, byteStart);
                                    append(5, byte & 1, lastBit);
                                    state = kDataByte;
                                }
                            } else if (state == kSecondByte) {
                                // The special kind travels in bits 8-11 so that the label can tell
                                // what the byte means: 0x50 after a 10-bit address byte gives
                                // 0x450.
                                const uint32_t value = byte | special << 8;
                                // A non-zero second byte is held until the next element, normally
                                // its acknowledge, so a stop coming first withdraws it. A zero
                                // byte is written at once.
                                if (byte != 0) {
                                    for (const Element &p : m_pending)
                                        write(p);
                                    m_pending.clear();
                                    m_pending.push_back({4, value, byteStart});
                                } else {
                                    append(4, value, byteStart);
                                }
                                state = kDataByte;
                            } else {
                                append(7, byte, byteStart);
                            }
                            byte = 0;
                        }
                    }
                }
            }
            scl = nscl;
            sda = nsda;
        }
    }
    return true;
}

std::vector<jx::edid::DdcElement> HdmiEdidDecoder::Elements()
{
    std::vector<jx::edid::DdcElement> out;
    // The whole-number division drops the closing code, which belongs to no group of three: 10
    // entries give 3 elements.
    const int64_t n = std::min(Codes().Count(), Positions().Count()) / 3;
    out.reserve(size_t(n));
    for (int64_t i = 0; i < n; ++i)
        out.push_back({Codes().Get(3 * i), Codes().Get(3 * i + 2), Positions().Get(3 * i)});
    return out;
}
