// 4PPM of the 4 Mbit/s layer: symbols of four chips (one chip of a quarter symbol, half a bit)
// with one pulse each carrying two bits, framed by a preamble of 1000 0000 1010 1000 symbols, a
// start flag, the bytes (first bit pair in bits 0-1), the CRC-32 (low byte first) and a stop flag.
#include "plugins/dec_irda/IrdaFrameCheck.h"

#include "common/crc/Crc32.h"
#include "plugins/dec_irda/VoIrDA.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr uint32_t kPreambleWord = 0x80A8;
// Flags are written with the first chip in the top bit. Their 0000 and two-pulse symbols never
// occur in data, so a flag cannot pass for bytes.
constexpr uint32_t kStartFlag = 0x0C0C6060;
constexpr uint32_t kStopFlag = 0x0C0C0606;

struct FrameByte {
    uint8_t value;
    int64_t position;
};

} // namespace

// Cuts each interval between edges into chips, which takeChip runs through preamble search, start
// flag and data. takeSymbol gathers bytes until the stop flag, and endFrame appends their records
// only after the CRC matches, so a broken frame leaves at most marks, never data.
void VoIrDA::DecodeFir(_PLUGINCFG *cfg)
{
    // The chip is half a bit: a 4 Mbit/s line runs 8 Mchip/s.
    const double chip = double(m_bit) / 2;
    enum class State { Search, Preamble, Data } state = State::Search;
    uint32_t shift = 0;           // the last 32 chips, newest in bit 0
    double times[32] = {};        // their start times, by chip count modulo 32
    int64_t chipCount = 0;
    int sincePreamble = 0;
    double preambleStart = 0, startFlag = 0, stopFlag = 0;
    uint32_t symbol = 0;
    int symbolChips = 0;
    double symbolStart = 0;
    bool inStop = false;
    uint32_t stopWord = 0;
    int stopSymbols = 0;
    uint32_t byte = 0;
    int pairs = 0;
    double byteStart = 0;
    std::vector<FrameByte> bytes;
    int64_t prevEdge = m_first;

    // Valid for the last 32 chips only: back 0 is the newest, and after exactly 16 chips back 15
    // is times[0].
    auto timeBack = [&](int back) { return times[(chipCount - 1 - back) & 31]; };
    // shift and chipCount run on, so the next preamble can be found in chips already taken.
    auto search = [&] {
        state = State::Search;
        bytes.clear();
        inStop = false;
        symbolChips = 0;
        pairs = 0;
        byte = 0;
    };
    auto rejectFrame = [&] {
        // Marks a begun frame once; further failures while searching add no records.
        if (state != State::Search && lastCode() != kIdleMark)
            append(kIdleMark, std::min(int64_t(preambleStart), prevEdge));
        search();
    };
    auto endFrame = [&] {
        // A frame needs whole bytes: at least one for the body and four for the CRC.
        if (pairs != 0 || bytes.size() < 5) {
            rejectFrame();
            return;
        }
        std::vector<uint8_t> body;
        for (size_t i = 0; i + 4 < bytes.size(); ++i)
            body.push_back(bytes[i].value);
        const size_t c = bytes.size() - 4;
        // Bytes 78 56 34 12 (hex) give 0x12345678.
        const uint32_t received = uint32_t(bytes[c].value) | uint32_t(bytes[c + 1].value) << 8 |
                                  uint32_t(bytes[c + 2].value) << 16 | uint32_t(bytes[c + 3].value) << 24;
        if (Crc32::Ieee(body.data(), body.size()) == received) {
            append(kPreamble, int64_t(preambleStart));
            append(kStart, int64_t(startFlag));
            for (size_t i = 0; i < c; ++i)
                append(kData | bytes[i].value, bytes[i].position);
            append(kCheck, bytes[c].position);
            append(kStop, int64_t(stopFlag));
        } else if (lastCode() != kRejected) {
            append(kRejected, std::min(int64_t(preambleStart), prevEdge));
        }
        // The stop flag is 32 chips long, so the idle mark lands at its end.
        append(kIdleMark, int64_t(stopFlag + 32 * chip));
        search();
    };
    auto takeSymbol = [&] {
        if (inStop) {
            stopWord = stopWord << 4 | symbol;
            // Eight symbols of four chips fill the 32-bit word; either outcome resets inStop
            // through search().
            if (++stopSymbols == 8) {
                if (stopWord == kStopFlag)
                    endFrame();
                else
                    rejectFrame();
            }
            return;
        }
        int j = -1;
        switch (symbol) {
        case 8: j = 3; break;
        case 4: j = 2; break;
        case 2: j = 1; break;
        case 1: j = 0; break;
        default: break;
        }
        if (j < 0) {
            // Not a data symbol: the stop flag begins here, or the frame is broken.
            inStop = true;
            stopWord = symbol;
            stopSymbols = 1;
            stopFlag = symbolStart;
            return;
        }
        if (pairs == 0)
            byteStart = symbolStart;
        // The pair's value is the pulse's place in the symbol, 0 to 3: symbols 1000, 0100, 0010,
        // 0001 give pairs 0, 1, 2, 3 and the byte 0 + 4 + 32 + 192 = 0xE4.
        byte |= uint32_t(3 - j) << (2 * pairs);
        if (++pairs == 4) {
            bytes.push_back({uint8_t(byte), int64_t(byteStart)});
            byte = 0;
            pairs = 0;
            // The four extra bytes leave room for the CRC; a longer run is dropped so bytes cannot
            // grow without end.
            if (bytes.size() > kMaxFirBytes + 4)
                rejectFrame();
        }
    };
    auto takeChip = [&](uint32_t bit, double time) {
        shift = shift << 1 | bit;
        times[chipCount & 31] = time;
        ++chipCount;
        switch (state) {
        case State::Search:
            if ((shift & 0xFFFF) == kPreambleWord && chipCount >= 16) {
                state = State::Preamble;
                preambleStart = timeBack(15);
                sincePreamble = 0;
            }
            break;
        case State::Preamble:
            if (shift == kStartFlag && chipCount >= 32) {
                startFlag = timeBack(31);
                state = State::Data;
                symbolChips = 0;
                pairs = 0;
                byte = 0;
                inStop = false;
                bytes.clear();
            } else if ((shift & 0xFFFF) == kPreambleWord) {
                // Each repeat of the preamble restarts the count; the start flag takes 32 chips,
                // so more than that without either means the frame is lost.
                sincePreamble = 0;
            } else if (++sincePreamble > 32) {
                rejectFrame();
            }
            break;
        case State::Data:
            if (symbolChips == 0)
                symbolStart = time;
            symbol = (symbol << 1 | bit) & 0xF;
            if (++symbolChips == 4) {
                symbolChips = 0;
                takeSymbol();
            }
            break;
        }
    };

    walk(cfg, [&](int64_t pos, bool now, int64_t length, int64_t prev, bool final) {
        prevEdge = prev;
        const double d = double(length);
        const bool pulse = !now; // the level that ended
        if (pulse) {
            if (final)
                return;
            // One chip, or two when a pulse ending one symbol meets one starting the next (0001
            // 1000), with a quarter chip of tolerance.
            if (d < 0.75 * chip || d > 2.25 * chip) {
                rejectFrame();
                return;
            }
        } else if (d < 0.75 * chip) {
            rejectFrame();
            return;
        }
        // Long idle gaps only need enough empty chips to clear every pattern.
        const int64_t chips = std::min<int64_t>(std::llround(d / chip), 40);
        // Chip times count from the interval's own edge, so rounding errors do not build up over a
        // frame: an interval at 1000 with chips of 12.5 gives 1000, 1012.5, 1025.
        for (int64_t k = 0; k < chips; ++k)
            takeChip(pulse ? 1u : 0u, double(prev) + double(k) * chip);
        (void)pos;
    });
}
