/*
 * Turns the SCL and SDA samples of an I2C capture into codes with sample positions, reading the
 * bytes as HID over I2C fields. run walks the line changes and hands each accepted edge to
 * lineChange, where clock rises build bits, bytes and bus events. Addresses and bus events are
 * written at once, while data bytes wait in m_transfer until a STOP, a repeated START or the range
 * end shows how to read them. The stretch mode takes a separate path that records the clock's low
 * periods. DecodeCapture clears the output first, and run resets the bus state.
 */
#include "plugins/dec_hid_i2c/HidI2cDecoder.h"

#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <limits>

namespace hidi2c {

namespace {

// A channel outside 0 to 127 reads as low and does not index the word. Channel 10 is bit 2 of byte
// 1.
bool level(const uint8_t *word, int32_t channel)
{
    return channel >= 0 && channel < 128 && ((word[channel >> 3] >> (channel & 7)) & 1);
}

constexpr uint32_t code(uint32_t kind, uint32_t low) { return kind << 28 | low; }

// Whether the line leaves `level` at a change of [from, to) before position `before`.
bool changesWithin(const CursorChange *from, const CursorChange *to, const ChangeBit &line, bool level,
                   int64_t before)
{
    for (; from != to && from->position < before; ++from)
        if (line.In(*from) != level)
            return true;
    return false;
}

} // namespace

bool HidI2cDecoder::DecodeCapture(const PluginSettingsV2 &s)
{
    m_codes.clear();
    m_positions.clear();
    m_format.Reset();
    m_custom = Has(s, kCustomFormat);
    if (m_custom)
        m_format.ReadFile(CustomFormat::PathInDataFolder());

    // From index 0 is sample 0; every other index, and every To index, is the host's mark.
    const int32_t from = RangeFromIndex(s), to = RangeToIndex(s);
    int64_t first = from == 0 || from > 6 ? 0 : s.i64Marks[from];
    int64_t last = s.i64Marks[to > 6 ? 0 : to];
    if (first > last)
        std::swap(first, last);
    run(s, first, last);
    // run leaves early in several places without closing the cursor, so it is closed here for all
    // of them.
    FwCursorCloseAll();
    // A decode stopped partway still counts as a result, because the codes written so far stay; an
    // empty one does not.
    return !m_codes.empty() && m_codes.size() == m_positions.size();
}

void HidI2cDecoder::run(const PluginSettingsV2 &s, int64_t first, int64_t last)
{
    const int32_t scl = s.iChannelMap[kScl], sda = s.iChannelMap[kSda];
    if ((FwCheckStop() & 1) || !FwCursorOpen(first, last))
        return;
    FwCursorClearChannels(0);
    FwCursorAddChannel(0, scl);
    FwCursorAddChannel(0, sda);
    const int64_t start = FwCursorFirst(0), end = FwCursorLast(0);
    FwSetProgressRange(0, 500, std::max<int64_t>(end - start, 1));

    m_mode = AddressModeOf(s);
    m_phase = Phase::Idle;
    m_repeated = m_addressSeen = m_read = m_tenBit = m_byteOpen = false;
    m_bits = 0;
    m_value = 0;
    m_sclFall = -1;
    m_transfer.clear();
    m_interpreted = 0;
    m_match = Match();
    m_lastEnd = m_lastEdge = start;

    uint8_t word[16] = {};
    if (!FwCursorSeek(0, nullptr, word))
        return;
    m_scl = level(word, scl);
    m_sda = level(word, sda);
    const bool glitch = Has(s, kIgnoreGlitch);
    const bool stretch = (s.wDecoderFlags & kClockStretchMode) != 0;
    const int64_t width = GlitchWidth(s);

    int64_t pos = start;
    // The changes of both lines in batches of the layer's masked walk, with the next kAhead
    // changes always at hand: a glitch is an edge whose line changes again within the width (at
    // most 16 samples, so at most 16 changes on), read ahead in the same batch. The stop word and
    // the progress once every 64 changes, and the progress at the last one.
    const ChangeBit sclBit(scl), sdaBit(sda);
    int sincePoll = 0;
    bool polled = true;
    constexpr int kBatch = 256, kAhead = 32;
    CursorChange batch[kBatch + kAhead];
    int count = 0;
    bool walked = false;
    for (int i = 0;; ++i) {
        // Refills when 32 or fewer changes are left. With 288 in the batch this happens at i =
        // 256: the last 32 move to the front and up to 256 new ones follow, so the glitch check
        // below still has changes to look ahead at.
        if (!walked && count - i <= kAhead) {
            std::copy(batch + i, batch + count, batch);
            count -= i;
            i = 0;
            const int n = FwCursorNextChanges(0, batch + count, kBatch + kAhead - count);
            if (n > 0)
                count += n;
            else
                walked = true;
        }
        if (i == count)
            break;
        const CursorChange &change = batch[i];
        pos = change.position;
        if (++sincePoll == 64) {
            sincePoll = 0;
            polled = true;
            if (FwCheckStop() & 2)
                return; // what was written stays; the range end is not added
            FwUpdateProgress(pos - start);
        } else {
            polled = false;
        }
        bool c = sclBit.In(change), d = sdaBit.In(change);
        bool sclEdge = c != m_scl, sdaEdge = d != m_sda;
        // A glitch edge is dropped by keeping the old level. With SCL high, a width of 5 and a dip
        // from 100 to 103, the change at 100 is ignored, and at 103 the level equals m_scl again,
        // so neither counts. The lines are checked apart, so a glitch on one keeps an edge of the
        // other.
        if (glitch && sclEdge && changesWithin(batch + i + 1, batch + count, sclBit, c, pos + width)) {
            sclEdge = false;
            c = m_scl;
        }
        if (glitch && sdaEdge && changesWithin(batch + i + 1, batch + count, sdaBit, d, pos + width)) {
            sdaEdge = false;
            d = m_sda;
        }
        if (!sclEdge && !sdaEdge)
            continue;
        m_lastEdge = pos;
        if (stretch)
            stretchChange(c, d, sclEdge, sdaEdge, pos);
        else
            lineChange(c, d, sclEdge, sdaEdge, pos);
        m_scl = c;
        m_sda = d;
    }
    if (!polled)
        FwUpdateProgress(pos - start);

    if (stretch) {
        out3(code(kBusStretch, 0), end);
        return;
    }
    // A transfer the range cut off: its bytes are read as at a stop, then the bus goes idle.
    if (m_phase != Phase::Idle) {
        interpretPending(false);
        if (m_positions.empty() || m_lastEdge > m_positions.back())
            out3(kIdleCode, m_lastEdge);
    }
    if (m_positions.empty() || end > m_positions.back())
        out3(kIdleCode, end);
}

void HidI2cDecoder::lineChange(bool scl, bool sda, bool sclEdge, bool sdaEdge, int64_t pos)
{
    const bool sclRise = sclEdge && scl;
    // SDA moving while SCL stays high is a START or a STOP; if both lines change in one sample it
    // is neither. A STOP that comes before a complete address is written as idle.
    if (sdaEdge && scl && m_scl && !sclEdge) {
        if (!sda) {
            // START, or a repeated START inside a transfer; taken at the next SCL rise.
            m_repeated = m_phase != Phase::Idle;
            m_sdaFall = pos;
            m_phase = Phase::StartSeen;
        } else if (m_phase != Phase::Idle) {
            // STOP; a bit begun just before it is dropped.
            bus(m_addressSeen ? code(kBusStop, 0) : kIdleCode, pos);
            m_phase = Phase::Idle;
            m_addressSeen = false;
        }
        m_bits = 0;
        m_value = 0;
        return;
    }
    if (!sclRise || m_phase == Phase::Idle)
        return;
    // The first clock rise after a START does two jobs: it writes out the idle gap, which ended at
    // the SDA fall, and the START itself, and then goes on to clockBit as the first address bit.
    // Returning here would lose that bit.
    if (m_phase == Phase::StartSeen) {
        if (!m_repeated)
            bus(kIdleCode, m_sdaFall);
        bus(code(kBusStart, m_repeated ? 1 : 0), pos);
        m_phase = Phase::Address;
        m_addressSeen = false;
        m_bits = 0;
        m_value = 0;
    }
    clockBit(sda, pos);
}

void HidI2cDecoder::clockBit(bool sda, int64_t pos)
{
    ++m_bits;
    if (m_bits <= 8)
        m_value = (m_value << 1 | (sda ? 1 : 0)) & 0xFF;
    const uint32_t bit = sda ? 1 : 0;
    switch (m_phase) {
    case Phase::Address:
        if (m_mode == AddressMode::Bits8) {
            if (m_bits == 8) {
                m_read = (m_value & 1) != 0;
                m_addressSeen = true;
                bus(code(kBusAddress8, m_value), pos);
            }
        } else if (m_bits == 7) {
            // Ten-bit addressing opens with the seven bits 11110xx: 0x79 shifted right by 2 is
            // 0x1E, so a second address byte is expected after the acknowledge. Other values count
            // as 7-bit addresses.
            m_tenBit = m_mode == AddressMode::Bits10 && (m_value >> 2) == 0x1E;
            m_addressSeen = true;
            bus(code(m_tenBit ? kBus10First : kBusAddress7, m_value), pos);
        } else if (m_bits == 8) {
            m_read = sda;
            bus(code(kBusReadWrite, bit), pos);
        }
        if (m_bits == 9) {
            bus(code(kBusAddressAck, bit), pos);
            m_phase = m_tenBit ? Phase::Address2 : Phase::Data;
            m_tenBit = false;
            m_bits = 0;
            m_value = 0;
        }
        break;
    case Phase::Address2:
        if (m_bits == 8)
            bus(code(kBus10Second, m_value), pos);
        if (m_bits == 9) {
            bus(code(kBusAddressAck, bit), pos);
            m_phase = Phase::Data;
            m_bits = 0;
            m_value = 0;
        }
        break;
    case Phase::Data:
        if (m_bits == 8)
            bus(code(m_read ? kBusRead : kBusWrite, m_value), pos);
        if (m_bits == 9) {
            bus(code(kBusAck, bit), pos);
            m_bits = 0;
            m_value = 0;
        }
        break;
    default: break;
    }
}

void HidI2cDecoder::stretchChange(bool scl, bool sda, bool sclEdge, bool sdaEdge, int64_t pos)
{
    // In this mode the phase just tells inside a transfer, Data, from outside, Idle. Dropping
    // m_sclFall keeps a low period from reaching across a START or STOP.
    if (sdaEdge && scl && m_scl && !sclEdge) {
        m_phase = sda ? Phase::Idle : Phase::Data;
        m_sclFall = -1;
        return;
    }
    if (!sclEdge || m_phase == Phase::Idle)
        return;
    if (!scl) {
        m_sclFall = pos;
        return;
    }
    // The threshold is 0 us: every low period inside a transfer counts.
    if (m_sclFall >= 0) {
        // A low period gives a mark at the fall and its length in samples at the rise, capped at
        // 0xFFFFFFFF. A fall at 400 and a rise at 460 give 60.
        const int64_t low = pos - m_sclFall;
        out3(code(kBusStretch, 0), m_sclFall);
        out3(low > int64_t(0xFFFFFFFF) ? 0xFFFFFFFFu : uint32_t(low), pos);
        m_sclFall = -1;
    }
}

void HidI2cDecoder::bus(uint32_t c, int64_t end)
{
    // Callers pass where an event ends, but the output holds where it begins, which is the end of
    // the one before. With an idle ending at 200 and a START ending at 260, the START is written
    // at 200 and the address at 260.
    const int64_t begin = m_lastEnd;
    m_lastEnd = end;
    interpret(c, begin);
}

void HidI2cDecoder::out3(uint32_t a, uint32_t b, uint32_t c, int64_t pos)
{
    m_codes.push_back(a);
    m_codes.push_back(b);
    m_codes.push_back(c);
    m_positions.insert(m_positions.end(), 3, pos);
}

const CustomElement *HidI2cDecoder::currentElement()
{
    if (!m_match.entry || m_match.element >= m_match.entry->elements.size())
        return nullptr;
    return &m_match.entry->elements[m_match.element];
}

void HidI2cDecoder::interpret(uint32_t c, int64_t pos)
{
    switch (KindOf(c)) {
    case kBusReadWrite:
    case kBusAddressAck: out3(c, pos); break;
    case kBusAddress7:
    case kBusAddress8:
    case kBus10First:
    case kBus10Second: {
        const CustomElement *e = m_custom ? currentElement() : nullptr;
        if (e && (e->flags & kSlaveAddressElement)) {
            out3(code(kBusWrite, uint32_t(kNameSlaveAddress) << 20) | kEndOfField, 0, c & 0xFF, pos);
            ++m_match.element;
            break;
        }
        m_match = Match();
        out3(c, pos);
        break;
    }
    case kBusIdle:
        m_match = Match();
        out3(c, pos);
        break;
    case kBusStart:
        if ((c & 0xFF) == 0) {
            m_transfer.clear();
            m_interpreted = 0;
            m_byteOpen = false;
            m_match = Match();
            out3(c, pos);
            break;
        }
        // The waiting bytes are written before the START to keep the output in time order.
        // m_transfer is not cleared, so the bytes after the START keep counting and can be judged
        // by the register written before it. The match survives if the entry expects a repeated
        // START here.
        interpretPending(true);
        out3(c, pos);
        m_interpreted = m_transfer.size();
        if (const CustomElement *e = currentElement(); e && (e->flags & kRepeatedStartMarker))
            ++m_match.element;
        else
            m_match = Match();
        break;
    case kBusStop:
        interpretPending(false);
        out3(c, pos);
        m_transfer.clear();
        m_interpreted = 0;
        m_byteOpen = false;
        m_match = Match();
        break;
    case kBusWrite:
    case kBusRead:
        // Bytes past the limit are dropped; m_byteOpen is then false, so their acknowledges do not
        // overwrite that of the last kept byte.
        m_byteOpen = m_transfer.size() < size_t(kMaxTransferBytes);
        if (m_byteOpen)
            m_transfer.push_back(Byte{KindOf(c) == kBusWrite, uint8_t(c), pos, pos, false});
        break;
    case kBusAck:
        if (m_byteOpen) {
            m_transfer.back().ackPos = pos;
            m_transfer.back().nack = (c & 1) != 0;
            m_byteOpen = false;
        }
        break;
    default: break;
    }
}

void HidI2cDecoder::emitByte(size_t i, uint32_t kind, int32_t name, bool eof, int32_t display)
{
    const Byte &b = m_transfer[i];
    // The name fills bits 20 to 27, just under the kind; the mask keeps a larger or negative name
    // from spilling into it.
    uint32_t field = code(kind, uint32_t(name & 0xFF) << 20);
    if (b.nack)
        field |= kNackBit;
    if (eof)
        field |= kEndOfField;
    out3(field, uint32_t(display) << 8, b.value, b.pos);
    out3(code(kBusAck, b.nack ? 1 : 0), b.ackPos);
}

void HidI2cDecoder::interpretPending(bool bySr)
{
    // A byte without its acknowledge is not part of the transfer.
    if (m_byteOpen) {
        m_transfer.pop_back();
        m_byteOpen = false;
    }
    const size_t from = m_interpreted, to = m_transfer.size();
    if (from >= to)
        return;
    const std::vector<Byte> &t = m_transfer;
    // The tests look at the first bytes of the whole transfer, even when just the part after a
    // repeated START is waiting. So a written 00 00 also decides how the bytes read after it are
    // shown, and 02 00 followed by reads is taken as a report descriptor.
    if (to >= 2 && t[0].written && t[1].written && t[0].value == 0 && t[1].value == 0) {
        for (size_t i = from; i < to; ++i)
            emitByte(i, kBusHidDesc, 0, (i & 1) != 0, int32_t(i));
    } else if (!bySr && to >= 3 && t[0].written && t[1].written && t[1].value == 0 && !t[2].written) {
        for (size_t i = from; i < to; ++i)
            emitByte(i, kBusReportDesc, 0, false, int32_t(i));
    } else if (!t[from].written) {
        readPart(from, to);
    } else {
        writePart(from, to, bySr);
    }
    m_interpreted = to;
}

void HidI2cDecoder::readPart(size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i) {
        if (m_match.entry) {
            elementByte(i, to, true, false);
            continue;
        }
        // k counts from the start of this part: bytes 0 and 1 are the length, and after them each
        // second byte closes a field, at k = 3, 5 and so on.
        const size_t k = i - from;
        if (k < 2)
            emitByte(i, kBusRead, kNameLengthField, k == 1, int32_t(i));
        else
            emitByte(i, kBusRead, kNameReportField, ((k - 2) & 1) != 0, int32_t(i));
    }
}

void HidI2cDecoder::writePart(size_t from, size_t to, bool bySr)
{
    const std::vector<Byte> &t = m_transfer;
    for (size_t i = from; i < to; ++i) {
        if (i < 2) {
            emitByte(i, kBusWrite, kNameCommandRegister, i == 1, int32_t(i));
        } else if (i < 4) {
            emitByte(i, kBusWrite, kNameCommand, i == 3, int32_t(i));
            if (i == 3 && m_custom) {
                const uint16_t key = uint16_t(t[3].value << 8 | t[2].value);
                m_match = Match();
                // Report ID 15 is the escape: the entry is the one naming byte 4 as well.
                if ((t[2].value & 0xF) == 0xF)
                    m_match.waitExtension = true;
                else
                    m_match.entry = m_format.Find(key, -1);
            }
        } else if (i == 4 && m_match.waitExtension) {
            m_match.waitExtension = false;
            m_match.entry = m_format.Find(uint16_t(t[3].value << 8 | t[2].value), t[4].value);
            emitByte(i, kBusWrite, kNameReportId, true, int32_t(i));
        } else if (m_match.entry) {
            elementByte(i, to, false, bySr);
        } else {
            emitByte(i, kBusWrite, kNameDataRegister, true, int32_t(i));
        }
    }
}

void HidI2cDecoder::elementByte(size_t i, size_t to, bool read, bool bySr)
{
    // Markers and slave-address elements belong to bus events, not to bytes.
    const CustomElement *e = currentElement();
    // These elements take no byte, so they are passed over, several in a row if need be, before
    // the byte is assigned.
    while (e && ((e->flags & (kRepeatedStartMarker | kSlaveAddressElement)) || e->name < 0 ||
                 (e->size == 0 && !(e->flags & kVariableLength)))) {
        ++m_match.element;
        e = currentElement();
    }
    const uint32_t kind = read ? kBusRead : kBusWrite;
    if (!e) {
        if (read)
            emitByte(i, kind, kNameReportField, (m_match.pastEnd++ & 1) != 0, int32_t(i));
        else
            emitByte(i, kind, kNameDataRegister, true, int32_t(i));
        return;
    }
    if (e->flags & kDummyByte) {
        emitByte(i, kBusWrite, kNameDummy, true, int32_t(i));
        ++m_match.element;
    } else if (e->flags & kVariableLength) {
        ++m_match.variable;
        // A variable-length element is not stepped past, so it takes the rest of the part. Each
        // byte closes a field, except ahead of a repeated START, where every sixteenth does. The
        // display number counts 1, 2, 3 for big-endian and down to 1 otherwise: four bytes give 4,
        // 3, 2, 1.
        const bool closes = read || !bySr || m_match.variable % 16 == 0;
        const int32_t display = (e->flags & kBigEndian) ? m_match.variable : int32_t(to - i);
        emitByte(i, kind, e->name, closes, display);
    } else {
        const bool last = ++m_match.inElement >= e->size;
        emitByte(i, kind, e->name, last, int32_t(i));
        if (last) {
            ++m_match.element;
            m_match.inElement = 0;
        }
    }
}

} // namespace hidi2c
