/*
 * Turns the samples of one line into M-PESTI records. Decode first lets the UART engine fill store
 * 0 with characters, then initiatorBreaks measures the line's low times in a pass of its own.
 * convertRecords merges the two by position and feeds onByte and onInitiatorBreak, which append to
 * m_out and m_outPositions. What a byte means hangs on m_state and the counters left by the bytes
 * before it, so records must be fed in time order.
 */
#include "plugins/dec_m_pesti/VoMPESTI.h"

#include "plugins/dec_m_pesti/MPestiSettings.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

namespace R = MPestiRecord;

// CRC-8 with polynomial 0x07, start value 0, high bit first. For the single byte 0x01, seven
// shifts give 0x80 and the eighth folds in the polynomial, leaving 0x07. An empty list gives 0.
bool MPestiChecksum(const std::vector<uint32_t> &bytes, uint8_t checksum)
{
    uint8_t crc = 0;
    for (uint32_t entry : bytes) {
        crc = uint8_t(crc ^ (entry & 0xFF));
        for (int bit = 0; bit < 8; ++bit)
            crc = uint8_t(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc == checksum;
}

void VoMPESTI::add(uint32_t code, int64_t position)
{
    m_out.Append(code);
    m_outPositions.Append(position);
}

// Gives the start positions of the breaks, in rising order. A low time counts only when both its
// edges lie in the range; without a sample rate there is no time scale and the list is empty.
std::vector<int64_t> VoMPESTI::initiatorBreaks(_PLUGINCFG *cfg, int32_t channel, int64_t first, int64_t last) const
{
    std::vector<int64_t> breaks;
    const uint64_t rate = cfg->u64SampleRate;
    if (rate == 0)
        return breaks;
    // Start, eight data bits, parity and stop.
    const double character = 11 * BitLength(rate, kBaud);
    SampleCursor cursor;
    cursor.Init(cfg, first, last);
    cursor.ClearChannels();
    cursor.AddChannel(channel);
    uint8_t word[16] = {};
    cursor.Seek(cursor.RangeStart(), word);
    const ChangeBit line(channel);
    bool high = SampleCursor::Bit(word, channel);
    // -1 means no falling edge seen yet, so a line that is already low at the start yields no
    // break at its first rise.
    int64_t lowStart = -1;
    CursorChange batch[256];
    for (int n; (n = cursor.NextChanges(batch, 256)) > 0;) {
        for (int i = 0; i < n; ++i) {
            const bool now = line.In(batch[i]);
            if (now == high)
                continue;
            high = now;
            if (!high) {
                lowStart = batch[i].position;
                continue;
            }
            if (lowStart < 0)
                continue;
            // Longer than a character first: a bit's low time is not divided out.
            const int64_t low = batch[i].position - lowStart;
            if (double(low) > character) {
                const double us = double(low) * 1e6 / double(rate);
                // Both limits are included. At 5 MHz a low of 250 samples is 50 us and counts; one
                // of 350 samples is 70 us and does not.
                if (us >= 40 && us <= 66)
                    breaks.push_back(lowStart);
            }
            lowStart = -1;
        }
    }
    return breaks;
}

// False only when the data check refuses. An empty range or a line without records is a success
// with empty output.
bool VoMPESTI::Decode(_PLUGINCFG *cfg)
{
    m_out.Reset();
    m_outPositions.Reset();
    cfg->dwSettings[2] = 0;
    if (DataCheckRefuses(this, cfg))
        return false;
    Codes(0).Reset();
    Positions(0).Reset();
    m_state = State::Request;
    m_index = -1;
    m_phase = 0;
    m_payloadLength = 0;
    m_endPoints = 0;
    m_checksumBytes.clear();
    m_vwInputs = MPesti::InputBytes(cfg);
    m_vwOutputs = MPesti::OutputBytes(cfg);

    int64_t first = 0, last = 0;
    AnalysedRange(cfg, &first, &last);
    if (first == last)
        return true;

    UartFrameParams format;
    format.bitRate = kBaud;
    format.idleLevel = 1;
    format.dataBits = 8;
    format.parity = 1;
    format.stopBits = 1;
    // One line, least significant bit first, not inverted, whatever else the option word holds.
    const uint16_t savedFlags = cfg->wDecoderFlags;
    // The engine reads its options from cfg, so the two flags are masked for the walk and put back
    // right after it.
    cfg->wDecoderFlags = uint16_t(savedFlags & ~(VoUart::kFlagMsbFirst | VoUart::kFlagTwoChannels));
    SetDropFramingErrors(true);
    SampleCursor cursor;
    SetCursor(&cursor);
    const bool walked = VoUart::Decode(cfg, format);
    // The cursor is a local of this function, so the engine must let go of its address before the
    // return.
    SetCursor(nullptr);
    cfg->wDecoderFlags = savedFlags;

    CodeStore &codes = Codes(0);
    PositionStore &positions = Positions(0);
    codes.Finish();
    positions.Finish();
    const int64_t count = std::min(codes.Count(), positions.Count());
    if (count == 0)
        return true;
    // A walk to the end closes with a long-idle and an end record after the last change; they
    // stand for no character, and the last is the stores' end sentinel.
    const int64_t converted = walked && count >= 2 ? count - 2 : count;
    // With ten records after a full walk, 0 to 7 are converted, 8 is left out and 9 is appended
    // below as the new end sentinel.
    convertRecords(initiatorBreaks(cfg, cfg->iChannelMap[0], first, last), converted);
    add(codes.Get(count - 1), positions.Get(count - 1));
    Codes(0).Reset();
    Positions(0).Reset();
    m_checksumBytes.clear();
    return true;
}

// Merges two lists sorted by position. A break at the same position as a record goes first, so
// that the byte is already read in the Request state. The store must not be empty, which Decode
// has checked.
void VoMPESTI::convertRecords(const std::vector<int64_t> &breaks, int64_t converted)
{
    CodeStore &codes = Codes(0);
    PositionStore &positions = Positions(0);
    size_t next = 0;
    for (int64_t i = 0; i < converted; ++i) {
        const uint32_t c = codes.Get(i);
        const int64_t p = positions.Get(i);
        // A break ends at its rising edge, after the records before its low time were made.
        while (next < breaks.size() && breaks[next] <= p)
            onInitiatorBreak(breaks[next++]);
        if ((c & 0xFF000000) == VoUart::kData) {
            // The character sits in bits 4 to 11 and its flags in bits 0 to 3: low bits 0xA53 give
            // value 0xA5 and flags 3.
            onByte(p, (c >> 4) & 0xFF, c & 0xF);
        } else if ((c & 0xFF000000) == VoUart::kBreak) {
            // The engine's own break marks nothing here: the line's low times name the breaks.
        } else if (c == VoUart::kLongIdle || (c & 0xFF000000) == VoUart::kIdle) {
            add(R::kIdle, p);
        }
    }
    // Breaks after the last converted record still count up to the position of the store's last
    // entry; later ones are dropped.
    while (next < breaks.size() && breaks[next] <= positions.Get(codes.Count() - 1))
        onInitiatorBreak(breaks[next++]);
}

// Makes the next byte a command again. This is the only way out of AfterData, where each byte is
// plain data.
void VoMPESTI::onInitiatorBreak(int64_t position)
{
    add(R::kInitiatorBreak, position);
    m_state = State::Request;
}

void VoMPESTI::onByte(int64_t p, uint32_t v, uint32_t f)
{
    switch (m_state) {
    case State::Request:
        if (v == 0x00) {
            add(R::Code(R::kRequest, v, f), p);
            m_state = State::Header;
            // The command byte is covered by the checksum, so it opens the list that the payload
            // bytes extend.
            m_checksumBytes.push_back(v);
        } else if (v == 0x01) {
            add(R::Code(R::kVwCommand, v, f), p);
            m_state = m_vwInputs ? State::VwInputs : State::Request;
        } else if (v == 0xFF) {
            add(R::Code(R::kBroadcast, v, f), p);
            m_state = State::AfterBroadcast;
            m_phase = 0;
        } else {
            add(R::Code(R::kData, v, f), p);
            m_state = State::AfterData;
        }
        break;
    case State::AfterData:
        add(R::Code(R::kData, v, f), p);
        break;
    case State::Header:
        m_checksumBytes.push_back(v);
        // m_index starts at -1, so here it is the byte's offset in the header, 0 to 11. m_phase
        // counts the payload bytes after the command and runs on through the later parts.
        ++m_index;
        ++m_phase;
        add(R::Code(R::kHeader, v, f), p);
        switch (m_index) {
        // The length is given in units of eight bytes: 3 means 24, the checksum included.
        case 2: m_payloadLength = int32_t(v) * 8; break;
        case 3:
            // These counts replace the ones from the settings for the virtual-wire commands that
            // follow.
            m_vwInputs = int32_t(v & 0xF);
            m_vwOutputs = int32_t(v >> 4);
            break;
        case 10: m_endPoints = int32_t(v & 0x1F); break;
        case 11:
            // A payload without end-point descriptors goes on with its destination wires.
            m_state = m_endPoints ? State::EndPoints : State::DstWires;
            // From here on m_index starts at 0 and is raised before the test, so it is a count of
            // bytes rather than an offset.
            m_index = 0;
            break;
        default: break;
        }
        break;
    case State::EndPoints:
        m_checksumBytes.push_back(v);
        ++m_index;
        ++m_phase;
        add(R::Code(R::kEndPoint, v, f), p);
        if (m_index == 5 * m_endPoints) {
            m_state = State::DstWires;
            m_index = 0;
        }
        break;
    case State::DstWires:
        m_checksumBytes.push_back(v);
        ++m_index;
        ++m_phase;
        add(R::Code(R::kDstWire, v, f), p);
        if (m_index >= 2) {
            m_state = State::PaddingOrChecksum;
            m_index = 0;
        }
        break;
    case State::PaddingOrChecksum:
        // With length 24 and one end point, 12 + 5 + 2 = 19 bytes are in, so four padding bytes
        // lead to 23 and the next is the checksum. With length 40 and five end points, 39 are in
        // already and this byte is itself the checksum.
        if (!(m_phase == m_payloadLength - 1 && m_index == 0)) {
            m_checksumBytes.push_back(v);
            add(R::Code(R::kPadding, v, f), p);
            ++m_phase;
            ++m_index;
            if (m_phase >= m_payloadLength - 1)
                m_state = State::Checksum;
            break;
        }
        [[fallthrough]];
    case State::Checksum:
        // The received checksum is not in the list it is tested against.
        add(R::Code(MPestiChecksum(m_checksumBytes, uint8_t(v)) ? R::kChecksumPassed : R::kChecksumFailed, v, f), p);
        m_checksumBytes.clear();
        m_state = State::Request;
        m_index = -1;
        m_phase = 0;
        break;
    case State::VwInputs:
        ++m_phase;
        add(R::Code(R::kVwInput, v, f), p);
        // The target's bytes follow the initiator's directly, so m_phase starts again at 0 for
        // them.
        if (m_phase == m_vwInputs) {
            m_phase = 0;
            m_state = m_vwOutputs ? State::VwOutputs : State::Request;
        }
        break;
    case State::VwOutputs:
        ++m_phase;
        add(R::Code(R::kVwOutput, v, f), p);
        if (m_phase == m_vwOutputs) {
            m_phase = 0;
            m_state = State::Request;
        }
        break;
    case State::AfterBroadcast:
        // Just one byte after a broadcast is judged, 0 being the power break; the one after it is
        // a command again.
        add(R::Code(v == 0 ? R::kPowerBreak : R::kUnknown, v, f), p);
        m_state = State::Request;
        break;
    }
}
