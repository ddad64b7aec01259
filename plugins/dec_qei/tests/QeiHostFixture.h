#pragma once
// The quadrature encoder plug-in as a host loads it, its records with their positions and, for
// the index mode, the positions one ahead (the position store holds two more than the codes).

#include "plugins/dec_qei/tests/QeiSignal.h"

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"

#include <ostream>
#include <vector>

inline std::ostream &operator<<(std::ostream &os, const Record &r)
{
    return os << "{" << int32_t(r.first) << " @" << r.second << "}";
}

class QeiHostTest : public PluginHostFixture
{
protected:
    enum : uint16_t { kIndex = 2, kActiveLow = 4, kDraw = 8 };
    static constexpr uint32_t kCount = 0x80000000u;
    static constexpr uint64_t kRate = 100000000; // 100 MS/s

    QeiHostTest() : PluginHostFixture("dec_qei", kRate) {}

    void SetOptions(uint16_t options) { host.Cfg().wDecoderFlags = uint16_t(1 | options); }

    // The decoder's whole stores through DecodeProc on an outside host: every code with the
    // position it starts at, and the positions as stored.
    struct Stores {
        std::vector<uint32_t> codes;
        std::vector<int64_t> positions;
        int32_t result = 0;
    };
    Stores Streams(const Capture &capture)
    {
        m_served = capture;
        s_capture = &m_served;
        _PLUGINCFG cfg = host.Cfg();
        cfg.pfnSample = [](int64_t index, uint8_t *word) { return s_capture->Sample(index, word); };
        cfg.pfnDataCheck = nullptr;
        cfg.i64Marks[0] = capture.End();
        cfg.u64SampleRate = kRate;
        uint32_t stop = 0;
        cfg.pStopWord = &stop;
        StreamHost streams;
        host.Bind().InitProc(nullptr, streams.Streams());
        Stores s;
        s.result = host.Bind().DecodeProc(&cfg, streams.Streams());
        s.codes = streams.Codes();
        s.positions = streams.Positions();
        s_capture = nullptr;
        return s;
    }

    static inline const Capture *s_capture = nullptr;
    Capture m_served;
};
