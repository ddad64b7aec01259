#include "testing/decodehost/StreamHost.h"

#include "testing/decodehost/DecodeHost.h"

#include <cstring>

StreamHost::StreamHost(bool serveReads)
{
    m_streams.user = reinterpret_cast<uint64_t>(this);
    m_streams.pfnDeclare = [](uint64_t u, int32_t s, int32_t size) {
        self(u)->m_data[s & 7].elemSize = size;
        self(u)->m_calls.push_back("declare " + std::to_string(s) + " " + std::to_string(size));
    };
    m_streams.pfnClear = [](uint64_t u, int32_t s) {
        self(u)->m_data[s & 7].bytes.clear();
        self(u)->m_calls.push_back("clear " + std::to_string(s));
    };
    m_streams.pfnReset = [](uint64_t u, int32_t s) {
        self(u)->m_data[s & 7].bytes.clear();
        self(u)->m_calls.push_back("reset " + std::to_string(s));
    };
    m_streams.pfnCount = [](uint64_t u, int32_t s) -> int64_t { return self(u)->m_data[s & 7].Count(); };
    m_streams.pfnAppend = [](uint64_t u, int32_t s, const void *elem) {
        Stream &st = self(u)->m_data[s & 7];
        const uint8_t *b = static_cast<const uint8_t *>(elem);
        st.bytes.insert(st.bytes.end(), b, b + st.elemSize);
        self(u)->m_calls.push_back("append " + std::to_string(s));
    };
    m_streams.pfnLast = [](uint64_t u, int32_t s) -> const void * {
        const Stream &st = self(u)->m_data[s & 7];
        return st.Count() ? &st.bytes[st.bytes.size() - size_t(st.elemSize)] : nullptr;
    };
    if (serveReads) {
        m_streams.pfnGet = [](uint64_t u, int32_t s, int64_t i) -> const void * {
            const Stream &st = self(u)->m_data[s & 7];
            return i >= 0 && i < st.Count() ? &st.bytes[size_t(i * st.elemSize)] : nullptr;
        };
        m_streams.pfnSet = [](uint64_t u, int32_t s, int64_t i, const void *elem) {
            Stream &st = self(u)->m_data[s & 7];
            if (i >= 0 && i < st.Count())
                std::memcpy(&st.bytes[size_t(i * st.elemSize)], elem, size_t(st.elemSize));
        };
    }
}

std::vector<int64_t> StreamHost::Positions(int32_t stream) const
{
    const Stream &st = m_data[stream & 7];
    std::vector<int64_t> v(size_t(st.Count()));
    if (!v.empty())
        std::memcpy(v.data(), st.bytes.data(), v.size() * 8);
    return v;
}

std::vector<uint32_t> StreamHost::Codes(int32_t stream) const
{
    const Stream &st = m_data[stream & 7];
    std::vector<uint32_t> v(size_t(st.Count()));
    if (!v.empty())
        std::memcpy(v.data(), st.bytes.data(), v.size() * 4);
    return v;
}

namespace {

const Capture *g_served = nullptr;
QByteArray *g_lines = nullptr;

} // namespace

StreamDecode DecodeThroughStreams(DecodeHost &host, const Capture &capture)
{
    StreamDecode out;
    const PluginBinding &bind = host.Bind();
    if (!bind.InitProc || !bind.DecodeProc || !bind.ReportProc)
        return out;
    _PLUGINCFG &cfg = host.Cfg();
    const PluginSampleAccessFn sample = cfg.pfnSample;
    const PluginDataCheckFn check = cfg.pfnDataCheck;
    const PluginReportLineFn line = cfg.pfnReportLine;
    g_served = &capture;
    g_lines = &out.report;
    cfg.pfnSample = [](int64_t index, uint8_t *word) { return g_served->Sample(index, word); };
    cfg.pfnDataCheck = nullptr;
    StreamHost streams;
    out.initialised = bind.InitProc(nullptr, streams.Streams());
    out.decoded = bind.DecodeProc(&cfg, streams.Streams());
    out.codes = streams.Codes();
    out.positions = streams.Positions();
    cfg.pfnReportLine = [](const char *bytes, uint32_t count) {
        g_lines->append(bytes, int(count));
        return true;
    };
    out.reported = bind.ReportProc(&cfg, streams.Streams());
    cfg.pfnSample = sample;
    cfg.pfnDataCheck = check;
    cfg.pfnReportLine = line;
    g_served = nullptr;
    g_lines = nullptr;
    return out;
}
