// The CBUS transaction layer: records of characters, pulses and failures into the queues, and the
// state machine that labels the data bytes of acknowledged characters.
#include "plugins/dec_cbus/VoCBUS.h"

using namespace Cbus;

namespace {

constexpr int64_t kNone = -1; // a row a step leaves as it was

// A character has 13 bits: header in 12-11, control flag in 10, byte in 9-2, parity in 1 and
// acknowledge in 0. For example 0x1581 is header 2, control, byte 0x60, parity 0, acknowledged.
uint32_t headerOf(uint32_t c) { return (c >> 11) & 3; }
bool controlOf(uint32_t c) { return ((c >> 10) & 1) != 0; }
uint32_t byteOf(uint32_t c) { return (c >> 2) & 0xFF; }

// Items that stand for one code; anything else is a character, which emitItem spreads over seven.
bool isSingle(uint32_t item)
{
    switch (item & 0xFFFF0000u) {
    case kIdle:
    case kArbSink:
    case kArbSource:
    case kWake:
    case kDiscovery:
    case kUnknown: return true;
    default: return false;
    }
}

} // namespace

// Turns one item, a kind in the high half and a character in the low half, into codes. Positions
// are queued elsewhere, one for a single and seven for a character, or the two queues would drift
// apart.
void VoCBUS::emitItem(uint32_t item)
{
    if (isSingle(item)) {
        m_codeQueue.push_back(item & 0xFFFF0000u);
        return;
    }
    const uint32_t c = item & 0xFFFF, kind = item & 0xFFFF0000u, byte = byteOf(c);
    // The count takes in the parity bit but not the acknowledge bit, and an even total passes.
    // 0x1581 has ones in bits 12, 10, 8 and 7, four in all, so its parity is right.
    int ones = 0;
    for (int b = 1; b <= 12; ++b)
        ones += (c >> b) & 1;
    const uint32_t parity = (c >> 1) & 1;
    m_codeQueue.push_back(kSync);
    m_codeQueue.push_back(kHeader | headerOf(c));
    m_codeQueue.push_back(kPacketType | (controlOf(c) ? 1u : 0u));
    // Kind 0 means no label, so the control flag picks the plain kind. With a label the byte is
    // put under it: item 0x1C001581 gives 0x1C000060.
    m_codeQueue.push_back(kind ? (kind | byte) : ((controlOf(c) ? kPlainControl : kPlainData) | byte));
    m_codeQueue.push_back(((ones & 1) == 0 ? kParityOk : kParityError) | parity);
    m_codeQueue.push_back((c & 1) ? kAck : kNack);
    m_codeQueue.push_back(kIdle);
}

// One position for each of the seven codes emitItem makes, in the same order. They are queued as
// the character arrives, even when its codes still wait in the rows.
void VoCBUS::pushCharacterPositions()
{
    for (int k = 0; k < 7; ++k)
        m_positionQueue.push_back(m_bits.Pos(k));
}

// Lets the current character out at once, using m_low from dispatchCharacter. Waiting rows must be
// resolved first, or its codes would overtake theirs while the positions stay in arrival order.
void VoCBUS::emitAs(uint32_t kind)
{
    emitItem(kind | m_low);
    pushCharacterPositions();
}

// Each row holds the same waiting characters under a different reading of the transfer, and
// m_pending is their shared length. A kNone row keeps what the slot held, so that reading must
// already be ruled out.
void VoCBUS::pend(const int64_t (&kinds)[kRows])
{
    if (m_pending >= kRowItems) {
        // Never past the rows: what waits is let go as plain characters first.
        resolve(kPlainRow);
    }
    for (int r = 0; r < kRows; ++r)
        if (kinds[r] != kNone)
            m_rows[r][m_pending] = uint32_t(kinds[r]) | m_low;
    ++m_pending;
    pushCharacterPositions();
}

// Only the named row gets this character, so the caller has to resolve that same row next.
void VoCBUS::addTo(int row, uint32_t kind)
{
    int64_t kinds[kRows] = {kNone, kNone, kNone, kNone, kNone};
    kinds[row] = kind;
    pend(kinds);
}

// Sends the codes of the reading that proved right, in arrival order; their positions were queued
// when the items were stored. Setting the count to 0 forgets the other rows.
void VoCBUS::resolve(int row)
{
    for (int i = 0; i < m_pending; ++i)
        emitItem(m_rows[row][i]);
    m_pending = 0;
}

int VoCBUS::abandon()
{
    addTo(kPlainRow, 0);
    resolve(kPlainRow);
    return 0;
}

// Takes one character and gives the next state. Only an acknowledged character can move the state
// machine; a refused one keeps the state, so its repeat is read as if it were the first.
int VoCBUS::dispatchCharacter(int state, uint32_t character)
{
    m_character = character;
    m_low = character & 0xFFFF;
    if (character & 1)
        return handle(state);
    if (m_pending == 0) {
        emitPlain();
        return state;
    }
    // Kind 0 in every row keeps the refused character in its place whichever reading wins.
    pend({0, 0, 0, 0, 0});
    if (m_pending >= 255)
        resolve(kPlainRow);
    return state;
}

// States 1 to 5 and 46 wait for a later byte to settle how the characters in the rows are read. A
// break leaves the switch for the state 0 rules below, so an unexpected character can begin a new
// transfer. States 10, 26, 28, 36, 37, 47, 48 and 50 have no case and act as state 0.
int VoCBUS::handle(int state)
{
    const uint32_t c = m_character, byte = byteOf(c);
    const bool ddc = headerOf(c) == 0, msc = headerOf(c) == 2, ctl = controlOf(c);
    const bool ddcCtl = ddc && ctl, ddcData = ddc && !ctl, mscCtl = msc && ctl, mscData = msc && !ctl;
    auto emitTo = [&](uint32_t kind, int next) {
        emitAs(kind);
        return next;
    };
    switch (state) {
    case 1:
        // Byte 0x60 after the opening 0x30 settles the reading, so the rows are let out here;
        // another byte leaves several readings open.
        if (ddcData && byte == 0x60) {
            addTo(kSegmentRow, 0x2B000000u);
            resolve(kSegmentRow);
            return 19;
        }
        if (ddcData) {
            pend({0x2B000000, kNone, 0x2B000000, 0x2B000000, 0});
            return 2;
        }
        return abandon();
    case 2:
    case 5:
        if (ddcCtl && byte == 0x33) {
            if (state == 2)
                pend({0, kNone, 0, 0, 0});
            else
                pend({0, kNone, kNone, 0, 0});
            return state == 2 ? 3 : 4;
        }
        if (ddcCtl && byte == 0x34) {
            addTo(kPlainRow, 0);
            resolve(kPlainRow);
            return 37;
        }
        if (ddcCtl && byte == 0x35) {
            resolve(kPlainRow);
            return handle(0);
        }
        return abandon();
    case 3:
        if (ddcData) {
            pend({0x2A000000, kNone, kNone, 0x2A000000, 0});
            return 5;
        }
        if (ddcCtl && byte == 0x51) {
            addTo(kPlainRow, 0);
            resolve(kPlainRow);
            return 6;
        }
        // 0x50 with one data byte seen settles the short reading. The rows go first, then state 23
        // emits this character and would itself give 24.
        if (ddcCtl && byte == 0x50) {
            resolve(kShortRow);
            handle(23);
            return 24;
        }
        return abandon();
    case 4:
        // A third data byte settles the write reading, a repeated 0x30 the read one. For example
        // 0x30, data, 0x33, data, 0x33, 0x30 passes states 1, 2, 3, 5, 4 and 30.
        if (ddcData) {
            resolve(kWriteRow);
            handle(34);
            return 35;
        }
        if (ddcCtl && byte == 0x51) {
            addTo(kPlainRow, 0);
            resolve(kPlainRow);
            return 6;
        }
        if (ddcCtl && byte == 0x30) {
            resolve(kReadRow);
            handle(29);
            return 30;
        }
        return abandon();
    case 6: emitPlain(); return 0;
    case 7: return abandon();
    case 8:
        if (ddcData)
            return emitTo(0x2B000000u, 11);
        break;
    case 11:
    case 14:
    case 17:
    case 19:
    case 21:
    case 31:
    case 35:
        // Both go out plain. 0x33 leads to the state that carries this transfer on, while 0x34
        // leads to 37, from which the next character is read as in state 0.
        if (ddcCtl && (byte == 0x33 || byte == 0x34)) {
            int next = 37;
            if (byte == 0x33) {
                switch (state) {
                case 11: next = 13; break;
                case 14: next = 15; break;
                case 17: next = 18; break;
                case 19: next = 20; break;
                case 21: next = 12; break;
                case 31: next = 32; break;
                default: next = 34; break; // 35
                }
            }
            emitPlain();
            return next;
        }
        break;
    case 12:
        if (ddcCtl && byte == 0x30) {
            emitPlain();
            return 8;
        }
        if (ddcCtl && (byte == 0x50 || byte == 0x51))
            return handle(18);
        break;
    case 13:
        if (ddcData)
            return emitTo(0x2A000000u, 14);
        if (byte == 0x50 || byte == 0x51)
            return handle(18);
        break;
    case 15:
        if (ddcCtl && byte == 0x30) {
            emitPlain();
            return 16;
        }
        if (ddcCtl && (byte == 0x50 || byte == 0x51))
            return handle(18);
        break;
    case 16:
        if (ddcData)
            return emitTo(0x2B000000u, 17);
        break;
    case 18:
    case 9:
        // A loop of 0x50 and data: 0x50, data, 0x50, data, 0x51 runs 18, 22, 9, 22, 9, 10. States
        // 23 to 25 and 32, 33, 27 work the same way.
        if (ddcCtl && (byte == 0x50 || byte == 0x51)) {
            emitPlain();
            return byte == 0x50 ? 22 : 10;
        }
        break;
    case 20:
        if (ddcData)
            return emitTo(0x28000000u, 21);
        if (ddcCtl)
            return handle(18);
        break;
    case 22:
        if (ddcData)
            return emitTo(0x29000000u, 9);
        break;
    case 23:
    case 25:
        if (ddcCtl && (byte == 0x50 || byte == 0x51)) {
            emitPlain();
            return byte == 0x50 ? 24 : 26;
        }
        break;
    case 24:
        if (ddcData)
            return emitTo(0x29000000u, 25);
        break;
    case 29:
        if (ddcCtl && byte == 0x30) {
            emitPlain();
            return 30;
        }
        if (ddcCtl && (byte == 0x50 || byte == 0x51))
            return handle(32);
        break;
    case 30:
        if (ddcData)
            return emitTo(0x2B000000u, 31);
        break;
    case 32:
    case 27:
        if (ddcCtl && (byte == 0x50 || byte == 0x51)) {
            emitPlain();
            return byte == 0x50 ? 33 : 28;
        }
        break;
    case 33:
        if (ddcData)
            return emitTo(0x29000000u, 27);
        break;
    // Writes loop between here and 35: a data byte goes to 35, and 0x33 there comes back, until
    // 0x51 ends it.
    case 34:
        if (ddcCtl && byte == 0x51) {
            emitPlain();
            return 36;
        }
        if (ddcData)
            return emitTo(0x29000000u, 35);
        break;
    case 39:
    case 40:
        if (mscData) {
            emitPlain();
            return 0;
        }
        break;
    case 41:
    case 42:
        if (mscCtl && byte == 0x33)
            return emitTo(0x1F000000u, 0);
        break;
    case 43:
        if (mscData && (byte == 0 || byte == 1 || byte == 2 || byte == 4))
            return emitTo(0x27000000u, 0);
        break;
    case 44:
        if (mscData && (byte == 0 || byte == 1 || byte == 2 || byte == 4 || byte == 8 || byte == 16 || byte == 32))
            return emitTo(0x27000000u, 0);
        break;
    case 45:
        if (mscData)
            return emitTo(byte <= 15 ? 0x2A000000u : 0x26000000u, 0);
        break;
    // The waiting 0x60 has two possible labels and this byte chooses: 0x25 takes the set-int row,
    // 0x35 the write-state row. The row is resolved before this byte is emitted to keep the codes
    // in order.
    case 46:
        if (mscData && byte >= 0x20 && byte <= 0x2F) {
            resolve(kSetIntRow);
            return emitTo(0x2A000000u, 48);
        }
        if (mscData && byte >= 0x30 && byte <= 0x3F) {
            resolve(kWriteStateRow);
            return emitTo(0x2A000000u, 47);
        }
        resolve(kPlainRow);
        if (mscData)
            return emitTo(0x26000000u, 0);
        return handle(0);
    case 49:
        if (mscData)
            return emitTo(byte >= 0x40 && byte <= 0x7F ? 0x2A000000u : 0x26000000u, byte >= 0x40 && byte <= 0x7F ? 50 : 0);
        break;
    case 51:
        // The first data byte picks its own label and the state that checks the value after it:
        // 0x20 leads to 55, which labels 0x00, 0x10 or 0x11. Anything not listed goes out plain.
        if (mscData) {
            switch (byte) {
            case 0x02: return emitTo(0x25000000u, 52);
            case 0x10: return emitTo(0x24000000u, 53);
            case 0x11: return emitTo(0x23000000u, 53);
            case 0x12: return emitTo(0x22000000u, 54);
            case 0x20: return emitTo(0x21000000u, 55);
            case 0x21: return emitTo(0x20F00000u, 56);
            case 0x30: return emitTo(0x20E00000u, 57);
            case 0x31: return emitTo(0x20D00000u, 58);
            case 0x32: return emitTo(0x20C00000u, 59);
            default: break;
            }
        }
        emitPlain();
        return 0;
    case 52:
        if (mscData && byte <= 1)
            return emitTo(0x20B00000u, 0);
        break;
    case 53:
        if (mscData)
            return emitTo(0x25F00000u, 0);
        break;
    case 54:
        if (mscData && byte <= 2)
            return emitTo(0x20A00000u, 0);
        break;
    case 55:
        if (mscData && (byte == 0x00 || byte == 0x10 || byte == 0x11))
            return emitTo(0x20900000u, 0);
        break;
    case 56:
        if (mscData && byte <= 3)
            return emitTo(0x20800000u, 0);
        break;
    case 57:
        if (mscData)
            return emitTo(0x20E00000u, 0);
        break;
    case 58:
        if (mscData)
            return emitTo(0x20D00000u, 0);
        break;
    case 59:
        if (mscData && byte <= 1)
            return emitTo(0x20700000u, 0);
        break;
    default: break;
    }
    if (state == 0 || (state >= 8 && state <= 59) || state < 0 || state > 59) {
        // State 0, and every character a later state does not list.
        if (mscCtl) {
            switch (byte) {
            case 0x32: return emitTo(0x10E00000u, 0);
            case 0x33: return emitTo(0x1F000000u, 0);
            case 0x34: return emitTo(0x1E000000u, 0);
            case 0x35: return emitTo(0x1D000000u, 0);
            case 0x60:
                m_pending = 0;
                pend({0x1C000000, 0x1B000000, kNone, kNone, 0});
                return 46;
            case 0x61: return emitTo(0x1A000000u, 45);
            case 0x62: return emitTo(0x19000000u, 39);
            case 0x63: return emitTo(0x18000000u, 40);
            case 0x64: return emitTo(0x17000000u, 41);
            case 0x65: return emitTo(0x16000000u, 42);
            case 0x68: return emitTo(0x15000000u, 51);
            case 0x6A: return emitTo(0x13000000u, 43);
            case 0x6B: return emitTo(0x12000000u, 44);
            case 0x6C: return emitTo(0x11000000u, 49);
            default: return emitTo(0x10D00000u, 0);
            }
        }
        if (ddcCtl && byte == 0x30) {
            m_pending = 0;
            // Zeroed so that a slot later skipped with kNone holds nothing from an earlier
            // transfer.
            for (auto &row : m_rows)
                for (uint32_t &item : row)
                    item = 0;
            pend({0x2D000000, 0x2F000000, 0x2E000000, 0x2C000000, 0});
            return 1;
        }
        emitPlain();
        return 0;
    }
    return abandon();
}

// What single records do: one code each, at their positions; while a transfer is pending, the
// same items in every row and the positions queued at once.
void VoCBUS::putSingles(const uint32_t *items, const int64_t *positions, int n)
{
    if (m_pending == 0) {
        for (int i = 0; i < n; ++i) {
            m_codeQueue.push_back(items[i]);
            m_positionQueue.push_back(positions[i]);
        }
        return;
    }
    if (m_pending > 250)
        resolve(kPlainRow);
    for (int i = 0; i < n; ++i) {
        if (m_pending >= kRowItems)
            resolve(kPlainRow);
        for (auto &row : m_rows)
            row[m_pending] = items[i];
        ++m_pending;
        m_positionQueue.push_back(positions[i]);
    }
}

void VoCBUS::emitPulse(uint32_t kind)
{
    const uint32_t items[2] = {kind, kIdle};
    const int64_t positions[2] = {m_bits.Pos(0), m_bits.Pos(1)};
    putSingles(items, positions, 2);
}

void VoCBUS::emitArbitration(uint32_t event)
{
    emitPulse(event == kEvArbSink ? kArbSink : kArbSource);
}

// Here 0 is the newest item. Singles are the same in every row, so the plain row can speak for
// all. While items wait, the queue behind them is not searched; a result of 0 means nothing lies
// so far back.
uint32_t VoCBUS::newestItem(int back) const
{
    if (m_pending > 0)
        return m_pending > back ? m_rows[kPlainRow][m_pending - 1 - back] & 0xFFFF0000u : 0;
    if (m_codeQueue.size() > size_t(back))
        return m_codeQueue[m_codeQueue.size() - 1 - size_t(back)] & 0xFFFF0000u;
    return 0;
}

// Takes away one item and one position, so it fits singles only; a waiting character is one item
// with seven positions.
void VoCBUS::dropNewest()
{
    if (m_pending > 0)
        --m_pending;
    else if (!m_codeQueue.empty())
        m_codeQueue.pop_back();
    if (!m_positionQueue.empty())
        m_positionQueue.pop_back();
}

void VoCBUS::emitError()
{
    // The Idle that closes the stretch: the last of the non-decreasing run pos0, pos1, ...
    int last = 0;
    // Positions 100, 120, 150, 90 give last = 2 and an end of 150, as the run stops at the first
    // step back.
    while (last + 1 < 8 && m_bits.Pos(last + 1) >= m_bits.Pos(last))
        ++last;
    const int64_t end = m_bits.Pos(last);
    // Back-to-back failures make one Unknown record: the stretch grows, its Idle moves to the end.
    bool open = false;
    if (newestItem(0) == kUnknown) {
        open = true;
    } else if (newestItem(0) == kIdle && newestItem(1) == kUnknown) {
        dropNewest();
        open = true;
    }
    if (open) {
        // With Unknown at 100 and Idle at 150, a failure ending at 200 drops that Idle and puts
        // one at 200. While the line is low the stretch gets no Idle and stays open.
        if (!m_bits.lineLow) {
            const uint32_t idle = kIdle;
            putSingles(&idle, &end, 1);
        }
        return;
    }
    const uint32_t items[2] = {kUnknown, kIdle};
    const int64_t positions[2] = {m_bits.Pos(0), end};
    putSingles(items, positions, m_bits.lineLow ? 1 : 2);
}
