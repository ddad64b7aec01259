/*
 * Decodes ST7669 serial traffic into records, each a code with a sample position. Run works out
 * the sample range and the lines that the interface type uses, then hands them to decode, which
 * walks the signal changes and takes one bit per rising SCL edge while /CS is low. PublishRecords
 * passes the filled stores to the host. Run must come first, as it creates the cursor and sets the
 * range and configuration pointer that decode relies on.
 */
#include "plugins/dec_st7669/CVoST7669.h"

#include "plugins/dec_st7669/St7669Commands.h"
#include "plugins/dec_st7669/St7669Settings.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

using namespace St7669;

namespace {
constexpr int kBatch = 256;
}

// Channel numbers of the lines; lcdSi and a0 are -1 when the interface type does not use them.
struct CVoST7669::Lines {
    int32_t cs, scl, mpuSi, lcdSi, a0;
};

CVoST7669::~CVoST7669()
{
    // The stores are left as they are: bound to an outside host's streams, they are the host's.
    delete m_cursor;
    CloseReport();
}

// Publishes whatever the stores hold, even after a stopped decode. The last record is left out of
// the count: five stored records give 4, and a single one gives 0.
int64_t CVoST7669::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    (void)decoded;
    PublishStores(cfg);
    const int64_t n = Positions().Count();
    return n > 1 ? n - 1 : 0;
}

bool CVoST7669::Run(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    delete m_cursor;
    m_cursor = new SampleCursor;
    ResetStores();

    const uint32_t from = kRangeFrom.get(cfg), to = kRangeTo.get(cfg);
    m_firstSample = from == 0 ? 0 : CaptureMark(cfg, from);
    // To 0 means the end of the capture, one sample before mark 0. A mark of 1000 gives 999, and a
    // mark of 0 gives 0 instead of -1.
    m_lastSample = to == 0 ? std::max<int64_t>(CaptureMark(cfg, 0) - 1, 0) : CaptureMark(cfg, to);
    // The two marks may lie in either order, but the cursor needs an ascending range.
    if (m_lastSample < m_firstSample)
        std::swap(m_firstSample, m_lastSample);

    const int type = TypeOf(cfg);
    Lines lines{cfg->iChannelMap[0], cfg->iChannelMap[1], cfg->iChannelMap[2], -1, -1};
    if (LcdSiSlot(type) >= 0)
        lines.lcdSi = cfg->iChannelMap[LcdSiSlot(type)];
    if (A0Slot(type) >= 0)
        lines.a0 = cfg->iChannelMap[A0Slot(type)];
    m_cursor->Init(cfg, m_firstSample, m_lastSample);
    m_cursor->ClearChannels();
    for (int32_t c : {lines.cs, lines.scl, lines.mpuSi, lines.lcdSi, lines.a0})
        if (c >= 0)
            m_cursor->AddChannel(c);
    return decode(lines, NineBit(type), WithLcdSi(type));
}

// A state machine over the changes. A 9-bit word goes through DcBit and Byte, an 8-bit word
// through Byte alone, and a read command on a type with LCD SI leads to Read before the next word.
bool CVoST7669::decode(const Lines &lines, bool nineBit, bool lcdSi)
{
    ResetStores();
    SampleCursor &cursor = *m_cursor;
    const int64_t first = cursor.RangeStart(), last = cursor.RangeEnd();
    uint8_t word[16] = {};
    cursor.Seek(m_firstSample, word);
    // Starting from the real level keeps a clock that is already high at the first sample from
    // counting as a rising edge.
    bool prevScl = SampleCursor::Bit(word, lines.scl);
    int64_t lastEdge = m_firstSample;
    // Unused lines are given channel 0 as a placeholder. Their bits are never looked at: A0 is
    // tested for a negative channel first, and LCD SI is read only in the Read state, which needs
    // lcdSi.
    const ChangeBit csBit(lines.cs), sclBit(lines.scl), siBit(lines.mpuSi), lcdBit(lines.lcdSi < 0 ? 0 : lines.lcdSi),
        a0Bit(lines.a0 < 0 ? 0 : lines.a0);

    enum class State { Byte, DcBit, Read };
    State state = nineBit ? State::DcBit : State::Byte;
    const State wordStart = state;
    int bits = 0;               // bits of the byte under way
    uint32_t value = 0;
    int64_t byteStart = 0;      // the rising edge of its first bit
    bool dc = false;            // the 9-bit word's D/C bit
    int readWanted = 0, readTaken = 0, dummyEdges = 0;
    bool dummyArmed = true;
    bool deselected = false;    // a /CS-high record stands for this high time

    auto add = [this](uint32_t code, int64_t position) { AddRecord(code, position); };
    auto beginRead = [&](uint32_t byte) {
        state = State::Read;
        // One less than the count, for the dummy byte. A count of 4 gives 8 skipped clocks and
        // then three bytes, 32 rising edges in all.
        readWanted = ReadByteCount(int(byte)) - 1;
        readTaken = 0;
        // Every read command's count includes its dummy byte: each answer skips its clocks.
        dummyArmed = true;
        dummyEdges = 0;
    };
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        for (int k = 0; k < n; ++k) {
            const CursorChange &c = batch[k];
            // A range of one sample would divide by zero. Progress is reported in thousandths of
            // the range.
            if (last != first)
                PluginStoreProgress(m_cfg, int32_t((c.position - first) * 1000 / (last - first)));
            if (PluginStopRequested(m_cfg))
                return false;
            const bool cs = csBit.In(c), scl = sclBit.In(c);
            // /CS high ends the transfer. A byte under way is marked as cut short at its first
            // bit, and its bits are dropped. The whole high time gets one record, placed at the
            // last clock edge seen before it.
            if (cs) {
                if (!deselected) {
                    if (bits > 0)
                        add(kCutShort, byteStart);
                    add(kDeselected, lastEdge);
                    deselected = true;
                }
                bits = 0;
                continue;
            }
            deselected = false;
            // Anything but a rising clock edge ends here. A falling edge is remembered as the
            // latest edge; changes on the other lines alter nothing.
            if (!(!prevScl && scl)) {
                if (scl != prevScl) {
                    lastEdge = c.position;
                    prevScl = scl;
                }
                continue;
            }
            // A rising SCL edge: one bit.
            const bool si = siBit.In(c);
            switch (state) {
            case State::DcBit:
                add(si ? kDcData : kDcCommand, c.position);
                dc = si;
                state = State::Byte;
                break;
            case State::Byte:
                if (bits == 0) {
                    byteStart = c.position;
                    value = 0;
                }
                // Most significant bit first: 0,0,1,0,1,1,0,0 builds 0x2C.
                value = value << 1 | (si ? 1u : 0u);
                if (++bits == 8) {
                    bits = 0;
                    // In 8-bit mode A0 is sampled at the eighth bit's edge only, so its level
                    // during the first seven does not matter.
                    const bool data = nineBit ? dc : (lines.a0 >= 0 && a0Bit.In(c));
                    add((data ? kDataByte : kCommandByte) | value, byteStart);
                    if (lcdSi && IsReadCommand(int(value)))
                        beginRead(value);
                    else
                        state = wordStart;
                }
                break;
            case State::Read:
                if (dummyArmed) {
                    if (++dummyEdges == 8)
                        dummyArmed = false;
                } else if (readTaken < readWanted) {
                    if (bits == 0) {
                        byteStart = c.position;
                        value = 0;
                    }
                    // The answer comes in on LCD SI, not on the MPU SI line that carried the
                    // command.
                    value = value << 1 | (lcdBit.In(c) ? 1u : 0u);
                    if (++bits == 8) {
                        bits = 0;
                        add(kReadByte | value, byteStart);
                        ++readTaken;
                    }
                }
                // Once the last wanted byte is in, the next rising edge starts a new word.
                if (readTaken >= readWanted) {
                    state = wordStart;
                    readWanted = readTaken = dummyEdges = 0;
                    bits = 0;
                }
                break;
            }
            lastEdge = c.position;
            prevScl = true;
        }
    }
    return true;
}
