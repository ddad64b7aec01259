#pragma once
// Loads dec_psi5 from build/plugin/x64 with its defaults; writes its option fields into the
// block by their documented places (not through the plug-in's code), and gives the records a
// frame is to produce.

#include "plugins/dec_psi5/tests/Psi5Signal.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/python/RunPython.h"

#include <cmath>

struct Psi5Setup {
    uint32_t rate = 0;      // 0 125 kbit/s, 1 189 kbit/s, 2 custom
    uint32_t dataBits = 10;
    uint32_t check = 0;     // 0 even, 1 odd, 2 CRC-3, 3 none
    uint32_t polarity = 0;  // 1 Idle High
    uint32_t tolerance = 3;
    uint32_t manchester = 0; // 1 Inverted
    int32_t customNs = 0;
    uint32_t split = 1, messaging = 0, frameControl = 0, status = 0, regionB = 0;
};

class Psi5HostTest : public PluginHostFixture
{
protected:
    Psi5HostTest() : PluginHostFixture("dec_psi5", 100000000) {}

    void Set(const Psi5Setup &s)
    {
        _PLUGINCFG &cfg = host.Cfg();
        uint32_t &o = cfg.dwSettings[0];
        o = (o & 0xF00000FFu) | s.rate << 8 | s.dataBits << 10 | s.check << 16 | s.polarity << 19 |
            s.tolerance << 20 | s.manchester << 24;
        cfg.dwSettings[3] = uint32_t(s.customNs);
        cfg.dwSettings[4] = s.split | (s.messaging ? 2u : 0u) | s.frameControl << 2 | s.status << 5 | s.regionB << 7;
    }

    // The bit period in samples as the PSI5 timing defines it.
    static double Period(double bitNs, uint64_t rate) { return std::max(bitNs * double(rate) / 1e9, 2.0); }

    // The records of one frame of l data bits and k check bits whose first edge is `edge`.
    static std::vector<Record> FrameRecords(int64_t edge, double d, int l, int k, uint32_t data,
                                            const std::vector<std::pair<uint32_t, double>> &fields)
    {
        (void)data;
        const int64_t o = edge - int64_t(d / 2.0);
        std::vector<Record> r = {{0x10000000u, o}};
        for (const auto &f : fields)
            r.push_back({f.first, o + int64_t(f.second * d + 0.5)});
        r.push_back({0xFFFFFFFFu, o + int64_t(double(l + k + 2) * d + 0.5)});
        return r;
    }

    // CRC-3 values of the Python model of the standard, one per (data, bits).
    static std::vector<uint32_t> PythonCrc3(const std::vector<std::pair<uint32_t, int>> &frames)
    {
        QByteArray lines;
        for (const auto &f : frames)
            lines += QByteArray::number(f.first) + ' ' + QByteArray::number(f.second) + '\n';
        const jxtest::PythonRun run =
            jxtest::RunPythonScriptOnFiles("plugins/dec_psi5/tests/psi5_crc.py", {{"frames.txt", lines}});
        std::vector<uint32_t> crcs;
        if (!run.ok())
            return crcs;
        for (const QByteArray &line : run.out.split('\n'))
            if (!line.trimmed().isEmpty())
                crcs.push_back(line.trimmed().toUInt());
        return crcs;
    }
};
