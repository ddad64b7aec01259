// HDLC framing of the 0.576 to 1.152 Mbit/s layer: a pulse of 1/4 bit marks a 0, an empty bit
// slot a 1; frames between flags (01111110), bit-stuffed (a 0 after five 1s is removed), bytes
// least significant bit first: address, data, FCS-16 (low byte first).
#include "plugins/dec_irda/IrdaFrameCheck.h"
#include "plugins/dec_irda/VoIrDA.h"

#include <algorithm>
#include <vector>

namespace {

struct FrameByte {
    uint8_t value;
    int64_t position;
};

} // namespace

void VoIrDA::DecodeHdlc(_PLUGINCFG *cfg)
{
    const double b = double(m_bit);
    const double w = double(m_pulse);
    const double half = b / 2;
    const double minGap = 0.75 * ((b - w) / 2);

    bool haveCentre = false;
    double lastCentre = 0;
    int ones = 0;                // consecutive 1s on the line
    double lastZero = 0;         // slot start of the last 0 on the line
    int flags = 0;               // opening flags in a row
    double flagStart[2] = {0, 0}; // the last two opening flags
    std::vector<uint8_t> bits;   // destuffed frame bits since the last flag
    std::vector<int64_t> bitPos;
    std::vector<FrameByte> bytes;
    int64_t prevEdge = m_first;

    auto frameStart = [&] { return flags >= 2 ? flagStart[0] : flagStart[1]; };
    auto hunt = [&] {
        flags = 0;
        bits.clear();
        bitPos.clear();
        bytes.clear();
    };
    // Invalid timing or structure inside a frame: mark its start once and search again.
    auto rejectFrame = [&] {
        if (flags > 0 && lastCode() != kIdleMark)
            append(kIdleMark, std::min(int64_t(frameStart()), prevEdge));
        hunt();
    };
    auto takeBit = [&](uint8_t bit, double slot) {
        bits.push_back(bit);
        bitPos.push_back(int64_t(slot));
        if (bits.size() % 8 == 0) {
            uint8_t v = 0;
            const size_t base = bits.size() - 8;
            for (int i = 0; i < 8; ++i)
                v = uint8_t(v | bits[base + size_t(i)] << i);
            bytes.push_back({v, bitPos[base]});
            if (bytes.size() >= kMaxHdlcBytes)
                rejectFrame();
        }
    };
    auto closeFrame = [&](double closing) {
        // The flag's leading 0 and five 1s were taken as frame bits.
        for (int i = 0; i < 6 && !bits.empty(); ++i) {
            bits.pop_back();
            bitPos.pop_back();
        }
        if (bits.size() % 8 != 0)
            bytes.clear(); // a byte cut off: not a frame
        else
            bytes.resize(bits.size() / 8);
        if (flags < 2 || bytes.size() < 3) {
            rejectFrame();
            return;
        }
        std::vector<uint8_t> body;
        for (size_t i = 0; i + 2 < bytes.size(); ++i)
            body.push_back(bytes[i].value);
        const uint16_t received = uint16_t(bytes[bytes.size() - 2].value | bytes.back().value << 8);
        if (IrdaFcs16(body.data(), body.size()) == received) {
            append(kStart, int64_t(flagStart[0]));
            append(kStart, int64_t(flagStart[1]));
            append(kAddress | bytes[0].value, bytes[0].position);
            for (size_t i = 1; i + 2 < bytes.size(); ++i)
                append(kData | bytes[i].value, bytes[i].position);
            append(kCheck | received, bytes[bytes.size() - 2].position);
            append(kStop, int64_t(closing));
        } else if (lastCode() != kRejected) {
            append(kRejected, std::min(int64_t(frameStart()), prevEdge));
        }
        append(kIdleMark, int64_t(closing + 8 * b));
        hunt();
    };
    auto lineBit = [&](uint8_t bit, double slot) {
        if (bit) {
            if (++ones >= 7) {
                if (!bits.empty())
                    rejectFrame();
                else
                    hunt(); // an idle line between frames
                ones = 7;
                return;
            }
            if (flags > 0 && ones <= 5)
                takeBit(1, slot);
            return;
        }
        if (ones == 6) {
            if (flags > 0 && bits.size() > 6) {
                closeFrame(lastZero);
            } else {
                bits.clear();
                bitPos.clear();
                bytes.clear();
                flagStart[0] = flagStart[1];
                flagStart[1] = lastZero;
                ++flags;
            }
        } else if (ones == 5 && flags > 0) {
            // a stuffed 0: dropped
        } else if (flags > 0) {
            takeBit(0, slot);
        }
        ones = 0;
        lastZero = slot;
    };

    walk(cfg, [&](int64_t pos, bool now, int64_t length, int64_t prev, bool) {
        const double d = double(length);
        prevEdge = prev;
        if (now) {
            // A gap ended: the empty slots since the last pulse are 1s.
            if (haveCentre) {
                if (d < minGap) {
                    rejectFrame();
                } else {
                    const double t = double(pos) - lastCentre - half;
                    const int64_t n = (t < 0 || t >= 1000 * b) ? 1000 : int64_t(t / b);
                    for (int64_t k = 0; k < std::min<int64_t>(n, 8); ++k)
                        lineBit(1, lastCentre + half + double(k) * b);
                }
            }
        } else {
            const double centre = double(prev) + d / 2;
            if (d >= 0.75 * w && d <= 1.25 * w) {
                lineBit(0, centre - half);
            } else {
                rejectFrame();
                ones = 0;
            }
            lastCentre = centre;
            haveCentre = true;
        }
    });
}
