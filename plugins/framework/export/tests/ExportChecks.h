#pragma once
// What the plug-ins' export tests check alike: the identity record GetPluginInfo gives and the
// column widths it points at, the quick-set values, the colour code a report cell carries, a
// label asked of DataConv for one code or a record list, and the outside host's entries — the
// capture served to the block directly, DecodeProc's streams against the records Analysis
// published, the lines ReportProc sends, and a host that hands the records over in portions.

#include "common/plugin/HostStreams.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace exporttest {

// What a plug-in's identity record says of it besides the size and version every one gives.
struct Identity {
    const char *name;
    uint32_t flags;
    uint32_t inputs;
    int32_t secondary;
};

// The record as the host reads it.
inline void ExpectIdentity(const _JXPLUGIN &info, const Identity &id)
{
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, id.flags);
    EXPECT_EQ(info.dwInputs, id.inputs);
    EXPECT_EQ(info.iSecondary, id.secondary);
    EXPECT_STREQ(info.szName, id.name);
}

// The record filled through the entry (which answers 2): its name, size and secondary input, and
// the column widths it points at, from the first on. Call it under ASSERT_NO_FATAL_FAILURE.
inline void ExpectIdentityAndWidths(DecodeHost &host, const char *name, int32_t secondary,
                                    const std::vector<int32_t> &widths)
{
    _JXPLUGIN info{};
    ASSERT_EQ(host.Bind().GetPluginInfo(&info), 2);
    EXPECT_STREQ(info.szName, name);
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.iSecondary, secondary);
    const auto *shown = reinterpret_cast<const int32_t *>(info.u64Identity);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(std::vector<int32_t>(shown, shown + widths.size()), widths);
}

// The block DefaultSettings left: every input counted and mapped to its own channel, the dialog's
// answer OK, and the plug-in's decoder flags and first settings words.
inline void ExpectDefaultBlock(const _PLUGINCFG &cfg, uint32_t inputs, uint16_t flags, const std::vector<uint32_t> &words)
{
    EXPECT_EQ(cfg.dwInputCount, inputs);
    EXPECT_EQ(cfg.iDlgResult, 1);
    EXPECT_EQ(cfg.wDecoderFlags, flags);
    for (uint32_t i = 0; i < inputs; ++i)
        EXPECT_EQ(cfg.iChannelMap[i], int32_t(i)) << "input " << i;
    for (size_t w = 0; w < words.size(); ++w)
        EXPECT_EQ(cfg.dwSettings[w], words[w]) << "settings word " << w;
}

// The column widths the identity record points at (a plug-in sets them as it decodes).
inline const int32_t *ColumnWidths(DecodeHost &host)
{
    return reinterpret_cast<const int32_t *>(uintptr_t(host.Info().u64Identity));
}

// The quick-set values the plug-in offers the host. Call it under ASSERT_NO_FATAL_FAILURE.
inline void ExpectQuickSet(DecodeHost &host, uint32_t channels, uint32_t threshold, uint64_t rate)
{
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, channels);
    EXPECT_EQ(quick.dwThreshold, threshold);
    EXPECT_EQ(quick.u64SampleRate, rate);
}

// The two characters of a colour pair in a report line's colour code.
inline QString PairCode(int pair)
{
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWX";
    return QString(QChar(digits[2 * pair + 2])) + QChar(digits[2 * pair + 3]);
}

// DataConv's answer for one code, or for more as a record list (its flag set for that call only).
inline int32_t DataConvOf(DecodeHost &host, const std::vector<uint32_t> &codes, char *text, int32_t size)
{
    _PLUGINCFG &cfg = host.Cfg();
    std::vector<uint32_t> list;
    uint64_t value = codes[0];
    if (codes.size() > 1) {
        list.push_back(uint32_t(codes.size()));
        list.insert(list.end(), codes.begin(), codes.end());
        value = uint64_t(uintptr_t(list.data()));
        cfg.dwFlags |= kCfgRecordList;
    }
    const int32_t answer = host.Bind().DataConv(&cfg, value, text, size);
    cfg.dwFlags &= ~uint32_t(kCfgRecordList);
    return answer;
}

// Serves the capture to the block's sample entry directly, with no data check, as an outside
// host does for DecodeProc. The capture must outlive the calls.
inline void ServeCapture(DecodeHost &host, const Capture &capture)
{
    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
}

// The streams DecodeProc filled start with the records, code and position each.
inline void ExpectStreamsStartWith(const StreamHost &streams, const std::vector<Record> &records)
{
    const std::vector<uint32_t> codes = streams.Codes();
    const std::vector<int64_t> positions = streams.Positions();
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(codes[i], records[i].first) << i;
        EXPECT_EQ(positions[i], records[i].second) << i;
    }
}

// The outside host's road over the capture: InitProc declares and clears the streams (its calls
// as given), DecodeProc answers 1 and fills them with the records Analysis published and `extra`
// more. Call it under ASSERT_NO_FATAL_FAILURE.
inline void ExpectDecodeProcStreams(DecodeHost &host, StreamHost &streams, const Capture &capture,
                                    const std::vector<std::string> &calls, const std::vector<Record> &records,
                                    size_t extra = 0)
{
    ServeCapture(host, capture);
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(streams.Calls(), calls);
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    ASSERT_EQ(streams.Codes().size(), records.size() + extra) << extra << " past the records";
    ExpectStreamsStartWith(streams, records);
}

// The rows of two reports, from `from` on, carry the same cells at the same clocks (the caller
// checks first that they have as many rows).
inline void ExpectSameRows(const ReportTable &got, const ReportTable &want, size_t from = 0)
{
    for (size_t i = from; i < got.rows.size() && i < want.rows.size(); ++i) {
        EXPECT_EQ(got.rows[i].cells, want.rows[i].cells) << i;
        EXPECT_EQ(got.rows[i].clock, want.rows[i].clock) << i;
    }
}

// Gathers the lines the plug-in sends over the block's line entry while it lives; the entry is
// empty again afterwards.
class ReportLines
{
public:
    explicit ReportLines(_PLUGINCFG &cfg) : m_cfg(cfg)
    {
        s_current = &m_lines;
        cfg.pfnReportLine = &collect;
    }
    ~ReportLines()
    {
        m_cfg.pfnReportLine = nullptr;
        s_current = nullptr;
    }
    ReportLines(const ReportLines &) = delete;
    ReportLines &operator=(const ReportLines &) = delete;

    const QByteArray &Bytes() const { return m_lines; }
    void Clear() { m_lines.clear(); }

private:
    static bool collect(const char *bytes, uint32_t count)
    {
        s_current->append(bytes, int(count));
        return true;
    }
    static inline QByteArray *s_current = nullptr;
    _PLUGINCFG &m_cfg;
    QByteArray m_lines;
};

// An outside host that hands the records over in portions: whenever the report asks the code
// count twice without reading a record in between (it is waiting), the next portion appears;
// once all are out, the next wait sets the stop word.
struct Feeder {
    std::vector<uint32_t> codes;
    std::vector<int64_t> positions;
    int64_t visible = 3;
    int64_t portion = 5;
    bool lastWasCount = false;
    int waits = 0;
    uint32_t stop = 0;
    HostStreams streams{};

    static Feeder *of(uint64_t user) { return reinterpret_cast<Feeder *>(user); }
    Feeder()
    {
        streams.user = uint64_t(uintptr_t(this));
        streams.pfnDeclare = [](uint64_t, int32_t, int32_t) {};
        streams.pfnClear = [](uint64_t, int32_t) {};
        streams.pfnReset = [](uint64_t, int32_t) {};
        streams.pfnAppend = [](uint64_t, int32_t, const void *) {};
        streams.pfnCount = [](uint64_t user, int32_t stream) -> int64_t {
            Feeder &f = *of(user);
            if (stream == kHostStreamCodes) {
                if (f.lastWasCount) {
                    ++f.waits;
                    if (f.visible < int64_t(f.codes.size()))
                        f.visible = std::min<int64_t>(f.visible + f.portion, int64_t(f.codes.size()));
                    else
                        f.stop = 1;
                }
                f.lastWasCount = true;
            }
            return f.visible;
        };
        streams.pfnGet = [](uint64_t user, int32_t stream, int64_t index) -> const void * {
            Feeder &f = *of(user);
            f.lastWasCount = false;
            if (index < 0 || index >= f.visible)
                return nullptr;
            return stream == kHostStreamCodes ? static_cast<const void *>(&f.codes[size_t(index)])
                                              : static_cast<const void *>(&f.positions[size_t(index)]);
        };
    }
    Feeder(const Feeder &) = delete;
    Feeder &operator=(const Feeder &) = delete;

    // ReportProc's answer with the continuation word set: the walk reads records as they arrive
    // and ends on the stop word.
    int32_t ContinuousReport(DecodeHost &host)
    {
        host.Cfg().u64Continue = 1;
        host.Cfg().pStopWord = &stop;
        const int32_t answer = host.Bind().ReportProc(&host.Cfg(), &streams);
        host.Cfg().u64Continue = 0;
        return answer;
    }
};

} // namespace exporttest
