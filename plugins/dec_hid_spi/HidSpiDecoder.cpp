/*
 * Rebuilds SPI bytes from the sampled lines and translates each chip-select frame into records,
 * held as codes and positions in two vectors of equal length. DecodeCapture collects a frame's
 * bytes and hands them to interpretFrame when select rises; the opcode picks the handler, and put
 * writes the records. The read phase, the last-fragment flag and the approval count carry over
 * between frames, so frames must be interpreted in capture order.
 */
#include "plugins/dec_hid_spi/HidSpiDecoder.h"

#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

namespace hidspi {

namespace {

// A channel outside 0 to 127 reads as low, which keeps an unassigned line from indexing past the
// 16-byte word. Channel 10 is bit 2 of word[1].
bool level(const uint8_t *word, int32_t channel)
{
    return channel >= 0 && channel < 128 && ((word[channel >> 3] >> (channel & 7)) & 1);
}

} // namespace

bool HidSpiDecoder::DecodeCapture(const PluginSettingsV2 &s)
{
    m_codes.clear();
    m_positions.clear();
    m_mosi.clear();
    m_miso.clear();
    m_at.clear();
    m_phase = 0;
    m_approvals = 0;
    m_type = m_opcode = 0;
    m_lastFragment = false;

    const int32_t from = RangeFromIndex(s), to = RangeToIndex(s);
    // Index 0 as the start means sample 0, while as the end it means mark 0; indexes above 6 fall
    // back to the same two. The swap below accepts marks in either order.
    int64_t first = from == 0 || from > 6 ? 0 : s.i64Marks[from];
    int64_t last = s.i64Marks[to > 6 ? 0 : to];
    if (first > last)
        std::swap(first, last);
    // Once the cursor is open, every way out below has to close it.
    if ((FwCheckStop() & 1) || !FwCursorOpen(first, last))
        return false;
    const int32_t cs = s.iChannelMap[kCs], clk = s.iChannelMap[kClk], mosi = s.iChannelMap[kMosi],
                  miso = s.iChannelMap[kMiso];
    FwCursorClearChannels();
    for (int32_t channel : {cs, clk, mosi, miso})
        FwCursorAddChannel(channel);
    const int64_t start = FwCursorFirst(), end = FwCursorLast();
    FwSetProgressRange(0, 500, std::max<int64_t>(end - start, 1));
    // Code 0 marks a boundary: the start of the range, each rise of chip select and the end.
    m_codes.push_back(0);
    m_positions.push_back(start);

    uint8_t word[16] = {};
    if (!FwCursorSeek(nullptr, word)) {
        FwCursorClose();
        return false;
    }
    // The levels at the start seed the edge tests, so a range that begins inside a frame collects
    // bits from its first clock rise.
    bool csLevel = level(word, cs), clkLevel = level(word, clk);
    int32_t bits = 0;
    uint8_t inMosi = 0, inMiso = 0;
    int64_t byteAt = 0, pos = start;
    bool stopped = false;
    // The changes in batches of the layer's masked walk; the stop word and the progress once
    // every 64 changes, and the progress at the last one.
    const ChangeBit csBit(cs), clkBit(clk), mosiBit(mosi), misoBit(miso);
    int sincePoll = 0;
    bool polled = true;
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    // One walk for both: the lines' bits read from the low half of each change alone when all four
    // channels lie below 64 (the usual port), else from both halves.
    const auto walk = [&](auto in) {
        for (int n; !stopped && (n = FwCursorNextChanges(batch, kBatch)) > 0;) {
            for (int i = 0; i < n; ++i) {
                const CursorChange &change = batch[i];
                pos = change.position;
                if (++sincePoll == 64) {
                    sincePoll = 0;
                    polled = true;
                    if (FwCheckStop() & 2) {
                        stopped = true;
                        break;
                    }
                    FwUpdateProgress(pos - start);
                } else {
                    polled = false;
                }
                const bool c = in(csBit, change), k = in(clkBit, change);
                // A bit counts on a clock rise with select low both before and at the change; a
                // clock rise in the same change as the select's fall is skipped. Data comes from
                // that same change, first bit highest, and the byte takes the position of its
                // first bit.
                if (!c && k && !clkLevel && !csLevel) {
                    if (bits == 0)
                        byteAt = pos;
                    inMosi = uint8_t(inMosi << 1 | (in(mosiBit, change) ? 1 : 0));
                    inMiso = uint8_t(inMiso << 1 | (in(misoBit, change) ? 1 : 0));
                    if (++bits == 8) {
                        // Bytes past the limit are dropped, but the bit count still restarts, so
                        // the three frame vectors stay equal in length.
                        if (m_mosi.size() < size_t(kMaxFrameBytes)) {
                            m_mosi.push_back(inMosi);
                            m_miso.push_back(inMiso);
                            m_at.push_back(byteAt);
                        }
                        bits = 0;
                    }
                }
                // The frame's records go in before the boundary, which keeps positions in order.
                // An unfinished byte is discarded, so the next frame starts on a byte edge.
                if (c && !csLevel) {
                    interpretFrame();
                    m_codes.push_back(0);
                    m_positions.push_back(pos);
                    bits = 0;
                }
                csLevel = c;
                clkLevel = k;
            }
        }
    };
    if ((csBit.high | clkBit.high | mosiBit.high | misoBit.high) == 0)
        walk([](const ChangeBit &b, const CursorChange &change) { return (change.low & b.low) != 0; });
    else
        walk([](const ChangeBit &b, const CursorChange &change) { return b.In(change); });
    if (!stopped && !polled)
        FwUpdateProgress(pos - start);
    // A frame still open at the end of the range is interpreted from its whole bytes. After a stop
    // the buffered frame is left out and only the records made so far remain.
    if (!stopped) {
        interpretFrame();
        if (end > m_positions.back()) {
            m_codes.push_back(0);
            m_positions.push_back(end);
        }
    }
    FwCursorClose();
    return !m_codes.empty() && m_codes.size() == m_positions.size();
}

void HidSpiDecoder::put(uint32_t direction, uint32_t kind, uint32_t index, uint32_t low, size_t byte)
{
    // The low 24 bits hold either a 16-bit index above a data byte, so index 5 with A0 gives
    // 0005A0, or one wide value. Addresses and lengths therefore pass index 0, as the fields are
    // ORed together.
    m_codes.push_back(direction | kind << 24 | (index & 0xFFFF) << 8 | low);
    m_positions.push_back(m_at[byte]);
}

uint32_t HidSpiDecoder::contentKind(bool read, uint8_t type)
{
    // The two directions number their types differently: the HID descriptor is 7 when read and 1
    // when written.
    if (read) {
        if (type > 11)
            return kRaw;
        return type == 7 ? kHidDescContent : type == 8 ? kReportDescContent : kContent;
    }
    if (type > 7)
        return kRaw;
    return type == 1 ? kHidDescContent : type == 2 ? kReportDescContent : type == 7 ? kCommandContent : kContent;
}

void HidSpiDecoder::interpretFrame()
{
    // Select may rise without a whole byte having been clocked; such a frame leaves the carried
    // state untouched.
    if (m_mosi.empty())
        return;
    m_opcode = m_mosi[0];
    if (m_opcode == kReadApproval) {
        readApproval();
    } else if (m_opcode == kOutputReport) {
        outputReport();
    } else {
        // With an unknown opcode only the MOSI bytes are recorded, numbered from the start of the
        // frame. The read phase is kept.
        for (size_t i = 0; i < m_mosi.size(); ++i)
            put(kWrite, kRaw, uint32_t(i), m_mosi[i], i);
        m_approvals = 0;
        m_type = 0;
    }
    m_mosi.clear();
    m_miso.clear();
    m_at.clear();
}

void HidSpiDecoder::readApproval()
{
    const size_t n = m_mosi.size();
    put(kRead, kOpcode, m_approvals, m_opcode, 0);
    if (n >= 4)
        put(kRead, kAddress, 0, uint32_t(m_mosi[1]) << 16 | uint32_t(m_mosi[2]) << 8 | m_mosi[3], 1);
    if (n >= 5)
        put(kRead, kPlaceholder, 0, m_mosi[4], 4);
    // The answer starts after the opcode, three address bytes and the placeholder. A frame that
    // ends before it does not advance the phase.
    const size_t l = 5;
    if (n <= l)
        return;
    if (m_phase == 0) {
        for (size_t i = l; i < n; ++i)
            put(kRead, kHeader, uint32_t(i - l), m_miso[i], i);
        if (n > l + 1)
            m_lastFragment = (m_miso[l + 1] & 0x40) != 0;
        m_phase = 1;
        return;
    }
    m_type = m_miso[l];
    put(kRead, kType, 0, m_type, l);
    size_t length = 0;
    if (n > l + 2) {
        length = size_t(m_miso[l + 1]) | size_t(m_miso[l + 2]) << 8;
        put(kRead, kLength, 0, uint32_t(length), l + 1);
    }
    if (n > l + 3)
        put(kRead, kContentId, 0, m_miso[l + 3], l + 3);
    const uint32_t kind = contentKind(true, m_type);
    // In a last fragment the length bounds the content, clamped to the bytes present: length 4 in
    // a 16-byte frame gives content at 9 to 12 and padding at 13 to 15. Otherwise all remaining
    // bytes are content.
    const size_t contentEnd = m_lastFragment ? std::min(n, l + 4 + length) : n;
    for (size_t i = l + 4; i < contentEnd; ++i)
        put(kRead, kind, kind == kRaw ? uint32_t(i) : uint32_t(i - l - 4), m_miso[i], i);
    if (!m_lastFragment) {
        ++m_approvals;
        return;
    }
    for (size_t i = contentEnd; i < n; ++i)
        put(kRead, kPadding, uint32_t(i - contentEnd), m_miso[i], i);
    m_phase = 0;
    m_type = 0;
}

void HidSpiDecoder::outputReport()
{
    const size_t n = m_mosi.size();
    put(kWrite, kOpcode, m_approvals, m_opcode, 0);
    // Each field is recorded only once all its bytes are there, so a frame cut short still yields
    // the fields before the cut.
    if (n >= 4)
        put(kWrite, kAddress, 0, uint32_t(m_mosi[1]) << 16 | uint32_t(m_mosi[2]) << 8 | m_mosi[3], 1);
    if (n >= 5) {
        m_type = m_mosi[4];
        put(kWrite, kType, 0, m_type, 4);
    }
    size_t length = 0;
    if (n >= 7) {
        length = size_t(m_mosi[5]) | size_t(m_mosi[6]) << 8;
        put(kWrite, kLength, 0, uint32_t(length), 5);
    }
    const size_t contentEnd = std::min(n, 8 + length);
    if (n >= 8) {
        uint32_t kind = contentKind(false, m_type);
        // Command 1 keeps the command content kind. Other commands turn raw, and raw bytes are
        // numbered by their place in the frame, not from the content's start.
        if (m_type == 7 && m_mosi[7] == 1) {
            put(kWrite, kCommandOpcode, 0, m_mosi[7], 7); // set power
        } else {
            if (m_type == 7)
                kind = kRaw;
            put(kWrite, kContentId, 0, m_mosi[7], 7);
        }
        for (size_t i = 8; i < contentEnd; ++i)
            put(kWrite, kind, kind == kRaw ? uint32_t(i) : uint32_t(i - 8), m_mosi[i], i);
        for (size_t i = contentEnd; i < n; ++i)
            put(kWrite, kPadding, uint32_t(i - contentEnd), m_mosi[i], i);
    }
    // A written report abandons a pending read, so the next approval is taken as a header again.
    m_phase = 0;
    m_type = 0;
}

} // namespace hidspi
