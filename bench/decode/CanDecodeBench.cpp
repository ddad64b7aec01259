// The CAN plug-in on the receive line: classic frames at 500 kbit/s (10 MS/s) and CAN FD frames
// at 500 k / 2 Mbit/s (40 MS/s), back to back after the intermission (dense) and one every
// millisecond (sparse), beside sigrok-cli's can decoder on the same bytes. The frames are written
// from ISO 11898-1 (stuffing, CRC-15/17/21, the ISO stuff count and fixed stuff bits); the data
// phase of CAN FD ends BRS one sample before a whole nominal bit, as sigrok reads it.
#include "bench/decode/DecodeBench.h"

#include "common/crc/CrcCan.h"

#include <vector>

namespace {

struct Line {
    Capture capture;
    int64_t at = 0;
    int level = 1;
    void Put(int bit, int64_t samples)
    {
        if (bit != level) {
            uint8_t word[16] = {};
            word[0] = uint8_t(bit);
            capture.Append(at, word);
            level = bit;
        }
        at += samples;
    }
};

void field(std::vector<uint8_t> &bits, uint32_t value, int n)
{
    for (int i = n - 1; i >= 0; --i)
        bits.push_back(uint8_t((value >> i) & 1));
}

// One frame's bits with their lengths in samples.
void frame(Line &line, uint32_t id, const std::vector<uint8_t> &data, bool fd, int64_t tn, int64_t td)
{
    static const int kLengths[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64};
    int dlc = int(data.size());
    if (fd)
        for (int c = 0; c < 16; ++c)
            if (kLengths[c] == int(data.size()))
                dlc = c;
    std::vector<uint8_t> head{0};
    field(head, id, 11);
    if (fd) {
        for (uint8_t b : {0, 0, 1, 0, 1, 0})
            head.push_back(b);
    } else {
        for (uint8_t b : {0, 0, 0})
            head.push_back(b);
    }
    field(head, uint32_t(dlc), 4);
    for (uint8_t byte : data)
        field(head, byte, 8);
    const size_t brs = fd ? head.size() - 8 * data.size() - 4 - 2 : 0;
    struct Bit {
        uint8_t bit;
        bool data;
    };
    std::vector<Bit> out;
    std::vector<uint8_t> covered; // with the dynamic stuff bits, for CAN FD
    int run = 0, last = -1, stuffed = 0;
    const auto put = [&](uint8_t b, bool dataPhase, bool stuffing) {
        if (stuffing && run == 5) {
            const uint8_t s = uint8_t(1 - last);
            out.push_back({s, dataPhase});
            covered.push_back(s);
            ++stuffed;
            last = s;
            run = 1;
        }
        out.push_back({b, dataPhase});
        covered.push_back(b);
        run = b == last ? run + 1 : 1;
        last = b;
    };
    for (size_t i = 0; i < head.size(); ++i)
        put(head[i], fd && i > brs, true);
    if (!fd) {
        std::vector<uint8_t> crcBits;
        const uint32_t crc = CrcCan::Crc15(head.data(), head.size());
        field(crcBits, crc, 15);
        for (uint8_t b : crcBits)
            put(b, false, true);
        if (run == 5)
            out.push_back({uint8_t(1 - last), false});
    } else {
        static const uint8_t kGray[8] = {0, 1, 3, 2, 6, 7, 5, 4};
        const uint8_t g = kGray[stuffed % 8];
        std::vector<uint8_t> sc;
        field(sc, g, 3);
        sc.push_back(uint8_t(__builtin_popcount(g) & 1));
        std::vector<uint8_t> all = covered;
        all.insert(all.end(), sc.begin(), sc.end());
        const bool wide = data.size() > 16;
        const uint32_t crc = wide ? CrcCan::Crc21(all.data(), all.size(), true) : CrcCan::Crc17(all.data(), all.size(), true);
        std::vector<uint8_t> body = sc;
        field(body, crc, wide ? 21 : 17);
        out.push_back({uint8_t(1 - out.back().bit), true});
        for (size_t i = 1; i <= body.size(); ++i) {
            out.push_back({body[i - 1], true});
            if (i % 4 == 0 && i < body.size())
                out.push_back({uint8_t(1 - body[i - 1]), true});
        }
    }
    for (size_t i = 0; i < out.size(); ++i) {
        int64_t length = out[i].data ? td : tn;
        if (fd && !out[i].data && i + 1 < out.size() && out[i + 1].data)
            length = tn - 1; // BRS
        line.Put(out[i].bit, length);
    }
    // CRC delimiter (back to the nominal rate at its sample point), ACK, delimiter, EOF.
    line.Put(1, fd ? (td * 8 + tn * 2 + 5) / 10 : tn);
    line.Put(0, tn);
    for (int i = 0; i < 8; ++i)
        line.Put(1, tn);
}

Capture traffic(bool fd, int64_t gapBits)
{
    const uint64_t rate = fd ? 40000000 : 10000000;
    const int64_t tn = int64_t(rate / 500000), td = fd ? int64_t(rate / 2000000) : tn;
    Line line;
    line.Put(1, 20 * tn);
    uint8_t seed = 1;
    uint32_t id = 0x100;
    while (line.at < kBenchSamples - 2000 * tn) {
        std::vector<uint8_t> data(fd ? 32 : 8);
        for (uint8_t &b : data)
            b = seed = uint8_t(seed * 37 + 11);
        frame(line, id, data, fd, tn, td);
        id = (id * 13 + 7) & 0x7FF;
        for (int64_t i = 0; i < gapBits; ++i)
            line.Put(1, tn);
    }
    line.capture.Finish(line.at + 100);
    return line.capture;
}

void classicLine(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 0x21 | 2 << 1;
    host.Cfg().dwSettings[0] = 500u << 16 | 1u << 12;
}

void fdLine(DecodeHost &host)
{
    classicLine(host);
    host.Cfg().wDecoderFlags = uint16_t(0x21 | 2 << 1 | 0x80 | ((2000 - 250) / 250) << 9);
}

const QStringList kClassicSigrok{"-P", "can:can_rx=0:nominal_bitrate=500000", "-A", "can=data"};
const QStringList kFdSigrok{"-P", "can:can_rx=0:nominal_bitrate=500000:fast_bitrate=2000000:sample_point=80", "-A",
                            "can=data"};

const bool registered =
    RegisterDecodeCase({"dec_can", "dense", 10000000, 0x01, [] { return traffic(false, 3); }, classicLine, kClassicSigrok}) &&
    RegisterDecodeCase({"dec_can", "sparse", 10000000, 0x01, [] { return traffic(false, 400); }, classicLine, kClassicSigrok}) &&
    RegisterDecodeCase({"dec_can", "fd-dense", 40000000, 0x01, [] { return traffic(true, 3); }, fdLine, kFdSigrok}) &&
    RegisterDecodeCase({"dec_can", "fd-sparse", 40000000, 0x01, [] { return traffic(true, 400); }, fdLine, kFdSigrok});

} // namespace
