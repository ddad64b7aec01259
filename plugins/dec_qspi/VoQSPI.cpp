/*
 * Turns the sampled chip select, clock and data lines into position-stamped records, and on the
 * command/address path also into image frames. QspiDecode fixes the range and picks one decoder.
 * The two decoders here map lines to slots first, then call openCursor, which builds the bit masks
 * from that map and caches the latch and CS options. They then walk the changes, comparing the
 * levels before and after each one; clock edges gather bits into a byte, and a full byte becomes a
 * record. An inactive chip select restarts the command, address and data sequence.
 */
#include "plugins/dec_qspi/VoQSPI.h"

#include "plugins/dec_qspi/QspiSettings.h"

#include "plugins/framework/samples/ChangeBatch.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cstring>

namespace {

// Sets bit `pos` of the byte for a line that is high; places outside the byte are dropped (a
// byte completed by lines of another width than it began with).
inline void place(uint8_t &byte, int pos, bool high)
{
    if (high && pos >= 0 && pos <= 7)
        byte = uint8_t(byte | (1u << pos));
}

// Mirrors the bit order of a byte: 0x13 becomes 0xC8.
inline uint8_t reversed(uint8_t v)
{
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (v & (1u << i))
            r = uint8_t(r | (0x80u >> i));
    return r;
}

} // namespace

// The table exists from construction on, so Table() can dereference it before a run.
VoQSPI::VoQSPI() : m_table(std::make_unique<qspi::CommandTable>()) {}

VoQSPI::~VoQSPI() = default;

bool VoQSPI::QspiDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    // A refusal returns before ResetStores, so this run has not yet touched the stores or the
    // range.
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(this, cfg, 1) & 1))
        return false;
    ResetStores();
    m_held.clear();
    qspi::DecodeRange(cfg, &m_rangeStart, &m_rangeEnd);
    // Selectors that name one position leave no range: the cursor would see no change in it.
    if (m_rangeStart == m_rangeEnd)
        return false;
    const uint32_t o = qspi::Options(cfg);
    // The user format is tested before the mode, so the mode setting has no effect while it is on.
    if (qspi::UserFormat(o))
        return decodeUserFormat();
    if (qspi::ModeOf(o) != qspi::kCmdAddr)
        return decodeLineMode();
    return decodeCmdAddr();
}

void VoQSPI::readLines(const CursorChange &c, Lines *lines) const
{
    // A line without a slot has an empty mask and reads 0.
    for (int i = 0; i < m_read; ++i)
        lines->bit[i] = m_bits[i].In(c) ? 1 : 0;
}

// m_slotOf must be filled before this call, since m_bits is built from it. `watched` counts
// channel-map slots from 0, while `read` counts entries of Lines, where CS keeps its place even
// when unused: four data lines without CS give 5 and 6. The caller still has to seek and read the
// first sample.
void VoQSPI::openCursor(SampleCursor &cursor, int watched, int read)
{
    cursor.Init(m_cfg, m_rangeStart, m_rangeEnd);
    cursor.ClearChannels();
    for (int slot = 0; slot < watched && slot < qspi::kSlots; ++slot)
        cursor.AddChannel(m_cfg->iChannelMap[slot]);
    m_read = read;
    for (int i = 0; i < 10; ++i)
        m_bits[i] = m_slotOf[i] >= 0 ? ChangeBit(m_cfg->iChannelMap[m_slotOf[i]]) : ChangeBit();
    // The options the walk tests at every change, read once a run.
    const uint32_t o = qspi::Options(m_cfg);
    const uint32_t latch = qspi::LatchEdge(o);
    m_onRising = latch != 1;
    m_onFalling = latch != 0;
    m_csUsed = qspi::CsUsed(o);
    m_csLevel = qspi::CsHigh(o) ? 1 : 0;
}

namespace {

struct FixedLayout {
    int width;   // data lines
    bool cs;     // CS in use
};

// Maps the sampled lines to channel-map slots for the fixed modes: [0] CS, [1] CLK, [2 + k] Dk.
FixedLayout fixedSlots(const _PLUGINCFG *cfg, int *slotOf)
{
    const uint32_t o = qspi::Options(cfg);
    // The cap at 3 limits the width to 8 lines, so 2 + width stays within the ten entries of
    // slotOf. Index 2 gives 4 lines.
    const int width = 1 << std::min<uint32_t>(qspi::WidthIndex(o), 3);
    const bool cs = qspi::CsUsed(o);
    for (int i = 0; i < 10; ++i)
        slotOf[i] = -1;
    if (cs)
        slotOf[0] = 0;
    // Without CS everything moves down one slot, CLK to 0 and D0 to 1, so the slots in use stay
    // contiguous from 0 and a plain count describes them.
    for (int i = 1; i < 2 + width; ++i)
        slotOf[i] = cs ? i : i - 1;
    return {width, cs};
}

// Puts the 16-byte sample from Seek into the form readLines takes, so the starting levels are read
// the same way as later changes.
CursorChange asChange(const uint8_t *word)
{
    CursorChange c{};
    std::memcpy(&c.low, word, 8);
    std::memcpy(&c.high, word + 8, 8);
    return c;
}

} // namespace

// In mode CMD the first byte of a transaction is read serially from D0 and the rest from all w
// lines; in mode DATA every byte is read from all w lines.
bool VoQSPI::decodeLineMode()
{
    const uint32_t o = qspi::Options(m_cfg);
    const FixedLayout layout = fixedSlots(m_cfg, m_slotOf);
    const int w = layout.width;
    const int watched = (layout.cs ? 1 : 0) + 1 + w;
    m_cfg->dwInputCount = uint32_t(watched);
    SampleCursor cursor;
    openCursor(cursor, watched, 2 + w);
    const int64_t start = m_rangeStart, end = m_rangeEnd;
    m_position = start;
    add(kEnd, start);
    uint8_t word[16] = {};
    cursor.Seek(start, word);
    Lines now, before;
    // The first change needs these levels as its `before`; without them an edge there could be
    // missed or invented.
    readLines(asChange(word), &now);

    const bool cmdMode = qspi::ModeOf(o) == qspi::kCmd;
    const bool serialLsb = qspi::SerialLsbFirst(o), lsb = qspi::LsbSignificant(o);
    bool commandExpected = cmdMode;
    int bits = 0;
    uint8_t byte = 0;
    uint32_t index = 0;
    int64_t byteStart = start;
    ProgressGate progress = ProgressGate::Pass(m_cfg, start, end, 0);
    ChangeBatch batch(cursor);
    int64_t pos;
    const CursorChange *c;
    while (batch.Next(&pos, &c)) {
        // Stopping here returns false without the closing end record.
        if (!progress.Step(pos))
            return false;
        m_position = pos;
        before = now;
        readLines(*c, &now);
        // Follows the changes while no bit is held, so it settles on the edge that samples the
        // byte's first bit.
        if (bits == 0)
            byteStart = pos;
        if (!csActive(now)) {
            // A partial byte is dropped and the end record takes the position where it began; with
            // no bits held that is this change.
            add(kEnd, byteStart);
            byte = 0;
            bits = 0;
            index = 0;
            commandExpected = cmdMode;
            continue;
        }
        if (!sampleEdge(before, now))
            continue;
        if (commandExpected) {
            place(byte, serialLsb ? bits : 7 - bits, now.bit[2]);
            bits += 1;
        } else {
            // The first group fills the high bits under either setting, which only orders the
            // lines within a group. With w = 4 and bits = 0, D0..D3 go to bits 7..4 for MSB and to
            // 4..7 for LSB.
            for (int k = 0; k < w; ++k)
                place(byte, lsb ? 8 - bits - w + k : 7 - bits - k, now.bit[2 + k]);
            bits += w;
        }
        if (bits < 8)
            continue;
        // With one line both formulas above give 7 - bits, so the LSB setting takes effect only
        // through this reversal.
        const uint8_t v = w == 1 && lsb ? reversed(byte) : byte;
        // The command byte also advances index, so the first data byte has index 1 in mode CMD and
        // 0 in mode DATA.
        if (cmdMode && commandExpected)
            add(kCommand | v, byteStart);
        else
            add(kDataByte | index << 8 | v, byteStart);
        // The index field holds 20 bits: a longer transaction keeps the largest index.
        if (index < kMaxByteIndex)
            ++index;
        byte = 0;
        bits = 0;
        // Without CS nothing sets this again, so only the first byte of the range is taken as a
        // command.
        commandExpected = false;
    }
    add(kEnd, end);
    return true;
}

// Has two paths. The sync path reads four serial bytes, then image bytes, and ends a frame on a
// sync word; the other splits a transaction into command, address and data and ends a frame when
// CS goes inactive.
bool VoQSPI::decodeCmdAddr()
{
    qspi::WriteDefaultImageSettings();
    if (!qspi::LoadImageSettings(&m_image))
        return false;
    const uint32_t o = qspi::Options(m_cfg);
    const FixedLayout layout = fixedSlots(m_cfg, m_slotOf);
    const int w = layout.width;
    const int watched = (layout.cs ? 1 : 0) + 1 + w;
    m_cfg->dwInputCount = uint32_t(watched);

    const qspi::ImageSettings &image = m_image;
    // A size outside 1..8192 turns image restoration off for the run; the decode goes on.
    const bool imageOn = qspi::ImageOn(o) && image.SizeUsable();
    std::vector<uint8_t> buffer(image.BufferBytes(), 0);
    size_t stored = 0;      // bytes placed in the buffer
    int64_t imageBytes = 0; // bytes the image holds (the sync path counts those past the buffer too)
    int64_t frame = 0;
    const int64_t addressBits = 8 * int64_t(image.addressBytes);
    auto imageCommand = [&](uint32_t command) {
        return std::find(image.commands.begin(), image.commands.end(), int32_t(command)) != image.commands.end();
    };
    // Refuses bytes past the end, so `stored` never exceeds the buffer size.
    auto storeImageByte = [&](uint8_t v) {
        if (stored < buffer.size()) {
            buffer[stored++] = v;
            return true;
        }
        return false;
    };

    SampleCursor cursor;
    openCursor(cursor, watched, 2 + w);
    const int64_t start = m_rangeStart, end = m_rangeEnd;
    m_position = start;
    add(kEnd, start);
    uint8_t word[16] = {};
    cursor.Seek(start, word);
    Lines now, before;
    readLines(asChange(word), &now);

    const bool serialLsb = qspi::SerialLsbFirst(o), lsb = qspi::LsbSignificant(o);
    const bool sync = image.syncPath;
    bool commandExpected = true;
    int bits = 0;
    uint8_t byte = 0;
    int64_t index = 0, addrBits = 0;
    uint32_t command = 0;
    int64_t syncCount = 0;
    uint32_t syncWord = 0;
    bool vsyncSeen = false, hsyncSeen = false, frameComplete = false;
    int64_t byteStart = start;

    auto groupG = [&](bool lsbRule) {
        for (int k = 0; k < w; ++k)
            place(byte, lsbRule ? 8 - bits - w + k : 7 - bits - k, now.bit[2 + k]);
        bits += w;
    };
    auto serial = [&](bool lsbFirst) {
        place(byte, lsbFirst ? bits : 7 - bits, now.bit[2]);
        bits += 1;
    };
    // Counts as success when there is nothing to write; false means WriteFrame failed, which ends
    // the run.
    auto writeFrame = [&]() { return !imageOn || imageBytes == 0 || qspi::WriteFrame(image, buffer.data(), frame); };
    auto transactionEnd = [&]() {
        byte = 0;
        bits = 0;
        commandExpected = true;
        index = 0;
        if (!writeFrame())
            return false;
        // Goes up even when no image bytes were written, so the numbers given to WriteFrame can
        // have gaps.
        ++frame;
        // Only the bytes placed since the last frame need clearing.
        std::fill(buffer.begin(), buffer.begin() + ptrdiff_t(stored), uint8_t(0));
        stored = 0;
        imageBytes = 0;
        syncWord = image.vsync;
        syncCount = 0;
        frameComplete = false;
        hsyncSeen = false;
        return true;
    };

    ProgressGate progress = ProgressGate::Pass(m_cfg, start, end, 0);
    ChangeBatch batch(cursor);
    int64_t pos;
    const CursorChange *c;
    while (batch.Next(&pos, &c)) {
        if (!progress.Step(pos))
            return false;
        m_position = pos;
        before = now;
        readLines(*c, &now);
        if (bits == 0)
            byteStart = pos;
        if (!csActive(now)) {
            // syncCount counts every complete byte, so 4 means the transaction held the sync word
            // alone.
            if (syncCount == 4) {
                if (syncWord == image.vsync) {
                    // The first vsync only arms the flag; a later one with image bytes in between
                    // completes the frame. transactionEnd keeps vsyncSeen, so the same vsync also
                    // opens the next frame.
                    if (vsyncSeen && imageBytes > 0)
                        frameComplete = true;
                    else
                        vsyncSeen = true;
                } else if (syncWord == image.hsync) {
                    hsyncSeen = true;
                }
            }
            syncWord = 0;
            syncCount = 0;
            if (!sync) {
                add(kEnd, byteStart);
                if (!transactionEnd())
                    return false;
            } else {
                add(kEnd, pos);
                if (frameComplete && !transactionEnd())
                    return false;
            }
            continue;
        }
        if (!sampleEdge(before, now))
            continue;
        if (sync) {
            if (syncCount < 4)
                serial(serialLsb);
            else
                groupG(!lsb);
            if (bits < 8)
                continue;
            if (syncCount < 4) {
                // The first byte lands in the top bits: from a zero word, 12 34 56 78 gives
                // 0x12345678.
                syncWord |= uint32_t(byte) << (8 * (3 - syncCount));
                add(kSync | byte, byteStart);
            } else if (vsyncSeen || hsyncSeen) {
                // Bytes past the buffer are dropped but still counted and recorded. Until a sync
                // word has been recognised, bytes here leave no record.
                storeImageByte(byte);
                ++imageBytes;
                add(kDataByte | byte, byteStart);
            }
            ++syncCount;
            byte = 0;
            bits = 0;
            continue;
        }
        if (commandExpected) {
            serial(serialLsb);
            // transactionEnd does not clear this count, so the command phase does.
            addrBits = 0;
        } else if (addrBits < addressBits) {
            // The command decides how many lines carry the address. With 3 address bytes and w =
            // 4, 0x32 takes 24 sampling edges and 0x12 takes 6.
            if (command == 0x02 || command == 0x32) {
                serial(serialLsb);
                addrBits += 1;
            } else if (command == 0x12) {
                groupG(true);
                addrBits += w;
            } else {
                groupG(lsb);
                addrBits += w;
            }
        } else if (command == 0x02) {
            serial(false);
        } else {
            groupG(lsb);
        }
        if (bits < 8)
            continue;
        if (commandExpected)
            command = byte;
        // Only the record gets the reversed value; the command tests and the image buffer use the
        // byte as gathered.
        const uint8_t v = w == 1 && lsb ? reversed(byte) : byte;
        // With 3 address bytes, index 0 is the command, 1 to 3 the address and 4 onwards data.
        const uint32_t kind = index == 0 ? kCommand : index <= image.addressBytes ? kAddress : kDataByte;
        add(kind | v, byteStart);
        // A byte is image data when it is one of the data bytes (past the address) of an image command.
        if (!commandExpected && kind == kDataByte && addrBits >= addressBits && imageCommand(command) &&
            storeImageByte(byte))
            ++imageBytes;
        commandExpected = false;
        ++index;
        byte = 0;
        bits = 0;
    }
    // The range can end before a frame is closed, so the image bytes still held are written here.
    if (!writeFrame())
        return false;
    add(kEnd, end);
    return true;
}
