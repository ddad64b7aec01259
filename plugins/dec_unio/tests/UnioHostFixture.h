#pragma once
// The UNI/O plug-in loaded as a host loads it, decoding frames the single-wire bus writer makes,
// with the records read back as short texts ("Dev:A0", "Cmd:03", "MAK", ...) and positions.

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/SingleWireBus.h"
#include "testing/decodehost/StreamHost.h"

#include <cstdio>
#include <string>
#include <vector>

namespace UnioTest {

constexpr uint64_t kRate = 10000000; // 100 samples a half-bit at 20 µs a bit

inline uint8_t ByteOf(uint32_t code)
{
    uint8_t byte = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (code & (1u << (2 * bit)))
            byte = uint8_t(byte | (1u << bit));
    return byte;
}

inline std::string NameOf(uint32_t code)
{
    switch (code) {
    case 0x80000000: return "Hdr";
    case 0x40000000: return "Stby";
    case 0x10000000: return "Unk";
    case 0x08000000: return "NSAK";
    case 0x04000000: return "SAK";
    case 0x02000000: return "NMAK";
    case 0x01000000: return "MAK";
    case 0x00200000: return "Hold";
    default: break;
    }
    char t[16];
    if (code <= 0xFF) {
        std::snprintf(t, sizeof t, "Cmd:%02X", code);
        return t;
    }
    const char *kind = "?";
    switch (code & 0xFFFF0000u) {
    case 0x00400000: kind = "Fam"; break;
    case 0x00080000: kind = "D"; break;
    case 0x00040000: kind = "WAL"; break;
    case 0x00020000: kind = "WAH"; break;
    case 0x00010000: kind = "Dev"; break;
    default: break;
    }
    std::snprintf(t, sizeof t, "%s:%02X", kind, ByteOf(code));
    return t;
}

} // namespace UnioTest

class UnioHostTest : public PluginHostFixture
{
protected:
    UnioHostTest() : PluginHostFixture("dec_unio", UnioTest::kRate) {}

    // Every record of a decode through the stream entries, which give both counts exactly: as
    // many codes as positions (a last position that only ends the last record is left out).
    std::vector<Record> Published(const PulseTrain &t, int64_t tail = 2000)
    {
        m_capture = t.ToCapture(0, tail);
        host.SetCapture(&m_capture, t.Rate());
        static const Capture *served = nullptr;
        served = &m_capture;
        _PLUGINCFG &cfg = host.Cfg();
        cfg.i64Marks[0] = m_capture.End();
        cfg.pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
        cfg.pStopWord = &m_stop;
        if (!m_refuse)
            cfg.pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 0; };
        StreamHost streams;
        host.Bind().InitProc(nullptr, streams.Streams());
        m_result = host.Bind().DecodeProc(&cfg, streams.Streams());
        const std::vector<uint32_t> codes = streams.Codes();
        const std::vector<int64_t> positions = streams.Positions();
        m_positions = int64_t(positions.size());
        m_codes = int64_t(codes.size());
        std::vector<Record> out;
        for (size_t i = 0; i < codes.size() && i < positions.size(); ++i)
            out.emplace_back(codes[i], positions[i]);
        return out;
    }
    std::vector<std::string> Names(const std::vector<Record> &records)
    {
        std::vector<std::string> names;
        for (const Record &r : records)
            names.push_back(UnioTest::NameOf(r.first));
        return names;
    }
    std::vector<std::string> Names(const PulseTrain &t, int64_t tail = 2000) { return Names(Published(t, tail)); }

    int32_t m_result = 0;
    int64_t m_codes = 0, m_positions = 0;
    uint32_t m_stop = 0;
    bool m_refuse = false; // leave the data check as the test set it
};
