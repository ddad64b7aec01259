/*
 * Turns the sampled link signals into records of a code and a position. Setup picks the sample
 * range and channels, then hands the cursor to Decode together with one of two field readers, for
 * SDO or SDI. Decode walks the BCLK edges, looks for frame syncs and stream tags in the last eight
 * SYNC levels, and passes the data edges to the reader. A reader gathers bits, reports when a
 * field is complete and has by then moved to the next state. Codes and positions are kept in
 * parallel stores, so each code word needs its position.
 */
#include "plugins/dec_hdaudio/cHDA_Decoder.h"

#include "plugins/dec_hdaudio/HdaSettings.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstring>

namespace {

// Shifting a 32-bit value by 32 is undefined in C++, so the full width, needed for a response, is
// a case of its own.
constexpr uint32_t mask(int bits) { return bits >= 32 ? 0xFFFFFFFFu : (uint32_t(1) << bits) - 1; }

// Puts the 16 bytes read at the start position into the form the cursor uses for changes, so that
// ChangeBit can test both alike.
CursorChange changeOf(int64_t position, const uint8_t *word)
{
    CursorChange c;
    c.position = position;
    std::memcpy(&c.low, word, 8);
    std::memcpy(&c.high, word + 8, 8);
    return c;
}

} // namespace

// Lines past n are set to channel -1.
void cHDA_Data::SetChannels(const int32_t *channels, int n)
{
    for (int i = 0; i < 4; ++i)
        m_line[i] = ChangeBit(i < n ? channels[i] : -1);
}

// A command follows each frame sync, beginning with its 8 reserved bits. m_payloadLength may keep
// its old value, as the verb ID sets it before a payload is read.
void cHDA_SDO::Reset()
{
    m_state = Hda::kCmdReserved;
    m_value = 0;
    m_bits = 0;
}

// Decode calls this after a stream tag; whatever field was half gathered is dropped.
void cHDA_SDO::StartSamples()
{
    m_state = Hda::kSample;
    m_value = 0;
    m_bits = 0;
}

bool cHDA_SDO::PushBits(const CursorChange &c)
{
    // The first bit received ends up highest. m_value is not cleared between fields; old bits move
    // up and the mask at the end of each field removes them.
    m_value = m_value << 1 | (m_line[0].In(c) ? 1u : 0u);
    ++m_bits;
    const uint32_t raw = m_value;
    switch (m_state) {
    case Hda::kCmdReserved:
        if (m_bits != 8)
            return false;
        m_value = raw & 0xFF;
        m_state = Hda::kCAd;
        break;
    case Hda::kCAd:
        if (m_bits != 4)
            return false;
        m_value = raw & 0xF;
        m_state = Hda::kNid;
        break;
    case Hda::kNid:
        if (m_bits != 8)
            return false;
        m_value = raw & 0xFF;
        m_state = Hda::kVid4;
        break;
    case Hda::kVid4:
        if (m_bits != 4)
            return false;
        m_value = raw & 0xF;
        // Verb IDs 7xx and Fxx are 12 bits with an 8-bit payload; the others 4 bits with 16.
        if (m_value == 0x7 || m_value == 0xF) {
            // Either way a command takes 40 bits: 8 + 4 + 8 + 4 + 8 + 8 here, or 8 + 4 + 8 + 4 +
            // 16 with the short verb ID.
            m_payloadLength = 8;
            m_state = Hda::kVid12;
        } else {
            m_payloadLength = 16;
            m_state = Hda::kPayload;
        }
        break;
    case Hda::kVid12:
        if (m_bits != 8)
            return false;
        m_value = raw & 0xFF;
        m_state = Hda::kPayload;
        break;
    case Hda::kPayload:
        if (m_bits != m_payloadLength)
            return false;
        m_value = raw & mask(m_payloadLength);
        m_state = Hda::kSample;
        break;
    // Samples repeat byte after byte until Reset or StartSamples is called.
    default: // Sample
        if (m_bits != 8)
            return false;
        m_value = raw & 0xFF;
        m_state = Hda::kSample;
        break;
    }
    m_bits = 0;
    return true;
}

void cHDA_SDI::Reset()
{
    m_state = Hda::kValid;
    m_value = 0;
    m_bits = 0;
}

bool cHDA_SDI::PushBits(const CursorChange &c)
{
    for (int i = 0; i < m_lines; ++i)
        m_value = m_value << 1 | (m_line[i].In(c) ? 1u : 0u);
    m_bits += m_lines;
    // Keeps the index inside kCodeWidths; a state outside the codes is read as a sample.
    const uint32_t state = m_state < uint32_t(Hda::kCodes) ? m_state : uint32_t(Hda::kSample);
    const int width = Hda::kCodeWidths[state];
    // With two or four lines a narrower field never ends: the count passes its width.
    if (m_bits != width)
        return false;
    m_value &= mask(width);
    switch (state) {
    case Hda::kValid: m_state = Hda::kUnsol; break;
    case Hda::kUnsol: m_state = Hda::kRespReserved; break;
    case Hda::kRespReserved: m_state = Hda::kResponse; break;
    case Hda::kResponse: m_state = Hda::kInStreamTag; break;
    case Hda::kInStreamTag: m_state = Hda::kLength; break;
    case Hda::kLength:
        // The length counts sample bytes. With 2, the first byte leaves 1 and the second leaves 0,
        // after which the next stream tag is expected.
        m_countdown = m_value;
        m_state = Hda::kSample;
        break;
    default: // Sample; a length of 0 keeps every byte a sample until the next frame sync
        if (m_countdown != 0 && --m_countdown == 0)
            m_state = Hda::kInStreamTag;
        break;
    }
    m_bits = 0;
    return true;
}

bool cHDA_Decoder::Setup(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    // Records of an earlier run must go first, or the new ones would be added behind them.
    if (Codes().Count() != 0)
        ResetStores();
    const Hda::Roles roles = Hda::RolesOf(cfg);
    // The kit's channel guard: a channel the host cannot have gives the empty result.
    if (!ChannelsUsable(cfg, roles.count))
        return false;
    const uint32_t range = Hda::Range(cfg);
    // Each nibble picks a sample-information word, and 0 picks the default end. A range of 0x32
    // runs from word 2 to word 3.
    const uint32_t from = range & 0xF, to = (range >> 4) & 0xF;
    m_first = from ? SampleInfoWord(cfg, from) : 1;
    m_last = to ? SampleInfoWord(cfg, to) : SampleInfoWord(cfg, 0);

    SampleCursor cursor;
    cursor.Init(cfg, m_first, m_last);
    cursor.ClearChannels();
    m_sync = cfg->iChannelMap[roles.sync];
    m_bclk = cfg->iChannelMap[roles.bclk];
    m_rst = roles.rst >= 0 ? cfg->iChannelMap[roles.rst] : -1;
    for (int i = 0; i < 4; ++i)
        m_data[i] = roles.data[i] >= 0 ? cfg->iChannelMap[roles.data[i]] : -1;
    for (int i = 0; i < roles.count; ++i)
        cursor.AddChannel(cfg->iChannelMap[i]);

    cHDA_SDO sdo;
    cHDA_SDI sdi;
    // The reader lives on this stack frame, so m_reader is valid only during Decode and is set to
    // null afterwards.
    m_reader = Hda::Sdo(cfg) ? static_cast<cHDA_Data *>(&sdo) : static_cast<cHDA_Data *>(&sdi);
    m_reader->SetLineCount(roles.lines);
    m_reader->SetChannels(m_data, roles.lines);
    Decode(cursor);
    cursor.Destroy();
    m_reader = nullptr;
    // The result rests on the stores, not on what Decode returns: there must be records, and as
    // many codes as positions, because both are read with the same index.
    return Codes().Count() != 0 && Codes().Count() == Positions().Count();
}

int cHDA_Decoder::Decode(SampleCursor &cursor)
{
    uint8_t word[16] = {};
    if (!cursor.Seek(cursor.RangeStart(), word))
        return 0;
    const ChangeBit syncBit(m_sync), bclkBit(m_bclk);
    cHDA_Data &reader = *m_reader;
    const CursorChange start = changeOf(cursor.RangeStart(), word);
    int event = 0;                   // 0 none yet, 1 a frame sync, 2 a stream tag after one
    // The start level counts as the first SYNC sample, and the start position as its edge.
    uint32_t history = syncBit.In(start) ? 1u : 0u;
    int64_t edges[8] = {};           // ring of the last eight BCLK edges; edges[at] the newest
    unsigned at = 0;
    edges[0] = cursor.RangeStart();
    bool pending = false;
    bool level = bclkBit.In(start);
    ProgressGate progress = ProgressGate::Pass(m_cfg, cursor.RangeStart(), cursor.RangeEnd(), 0);
    CursorChange batch[256];
    for (int n; (n = cursor.NextChanges(batch, 256)) > 0;) {
        if (!progress.Step(batch[n - 1].position))
            return 0;
        for (int k = 0; k < n; ++k) {
            const CursorChange &c = batch[k];
            const bool clock = bclkBit.In(c);
            // Both BCLK edges count. A change on other channels alone is passed over.
            if (clock == level)
                continue;
            at = (at + 1) & 7;
            edges[at] = c.position;
            history = (history << 1 | (syncBit.In(c) ? 1u : 0u)) & 0xFF;
            const bool frameSync = history == 0xFF;
            // A tag is 1110 followed by four number bits, so a history of 0xE5 is stream tag 5.
            const bool tag = !frameSync && (history & 0xF0) == 0xE0;
            if (frameSync || tag) {
                // Both patterns have their top bit set, so eight samples must have come in since
                // history was cleared, and the slot after the newest holds the oldest of those
                // eight edges.
                const int64_t first = edges[(at + 1) & 7]; // the first of the eight edges
                if (frameSync) {
                    event = 1;
                    AddRecord(Hda::kFrameSync | 0xFFu << 16, first);
                    reader.Reset();
                    pending = true;
                } else {
                    // A tag before the first frame sync leaves event at 0, so no data bits are
                    // read after it.
                    if (event == 1)
                        event = 2;
                    if (reader.HasSyncTags()) {
                        AddRecord(Hda::kPreamble | 0xEu << 16, first);
                        // The tag's first bit came three edges before this one.
                        AddRecord(Hda::kStreamTag | (history & 0xF) << 16, edges[(at - 3) & 7]);
                        reader.StartSamples();
                        pending = true;
                    }
                }
                // Clearing the history keeps the same SYNC levels from matching again. The edge
                // that completes a pattern is not offered to the reader; data starts with a later
                // one.
                history = 0;
                level = clock;
                continue;
            }
            if (event != 0 && reader.TakesEdge(clock)) {
                // The state is taken before PushBits, which has already moved on to the next field
                // when it returns true.
                const uint32_t s = reader.State();
                if (pending) {
                    // Remembers the edge of the field's first bit, so that a record is stamped
                    // with where its field begins.
                    reader.SetFieldStart(c.position);
                    pending = false;
                }
                if (reader.PushBits(c)) {
                    const uint32_t v = reader.Value();
                    if (s == Hda::kVid12) {
                        // The 12-bit verb ID replaces the 4-bit record of its first bits.
                        const int64_t last = Codes().Count() - 1;
                        if (last >= 0) {
                            const uint32_t old = Codes().Get(last) >> 16;
                            // The last record is the 4-bit ID, since this state directly follows
                            // it. An old value of 0xF and a v of 0x00 give 0xF00; the position
                            // stays that of the first bits.
                            Codes().Set(last, ((old << 8 | v) & 0xFFFF) << 16 | Hda::kVid12);
                        }
                    } else if (s == Hda::kResponse) {
                        // A response of 0x12345678 is stored as 0x56780006 and then 0x12345678,
                        // both at one position. Readers must step over the second word, which has
                        // no code in it.
                        const uint32_t codes[2] = {(v & 0xFFFF) << 16 | s, v};
                        AddRecords(codes, 2, reader.FieldStart());
                    } else {
                        AddRecord((v & 0xFFFF) << 16 | s, reader.FieldStart());
                    }
                    pending = true;
                }
            }
            level = clock;
        }
    }
    return 1;
}

// Without a successful decode nothing is published and the count is 0.
int64_t cHDA_Decoder::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded)
        return 0;
    PublishStores(cfg);
    return Positions().Count();
}
