// dec_oatc6's entries for outside hosts: its four streams, a decode into them and a stop.
#include "plugins/dec_oatc6/tests/Oatc6HostFixture.h"

#include "testing/decodehost/StreamHost.h"

#include <string>

namespace {

using namespace Tc6;

// The capture the block's fetch serves outside Analysis, as an outside host serves its own.
const Capture *g_capture = nullptr;
int64_t serveSample(int64_t index, uint8_t *word)
{
    return g_capture->Sample(index, word);
}

size_t callsOf(const StreamHost &streams, const std::string &call)
{
    return size_t(std::count(streams.Calls().begin(), streams.Calls().end(), call));
}

TEST_F(Oatc6HostTest, InitProcDeclaresDisplayAndReportStreams)
{
    StreamHost streams;
    ASSERT_NE(host.Bind().InitProc, nullptr);
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    const std::vector<std::string> expected = {"declare 0 8", "declare 1 4", "declare 3 8", "declare 4 4",
                                               "clear 0",     "clear 1",     "clear 3",     "clear 4"};
    EXPECT_EQ(streams.Calls(), expected);
    EXPECT_EQ(host.Bind().InitProc(nullptr, nullptr), 0);
}

TEST_F(Oatc6HostTest, DecodeProcAppendsEveryRecordToItsStream)
{
    LinkGenerator g;
    g.ControlRead(0, 0x10, {0x1234}, false);
    g.Data(FrameChunks(WithFcs(MakeFrame(60, 1)), 64, true));
    const int counted = Run(g.Build(), 200000000);
    g_capture = &m_capture;
    host.Cfg().pfnSample = &serveSample;
    StreamHost streams;
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    // the display streams get every record, the closing one included
    EXPECT_EQ(callsOf(streams, "append 0"), size_t(counted) + 1);
    EXPECT_EQ(callsOf(streams, "append 1"), size_t(counted) + 1);
    EXPECT_GT(callsOf(streams, "append 3"), 0u);
    EXPECT_EQ(callsOf(streams, "append 3"), callsOf(streams, "append 4"));
    // a report from outside has no records of its own to list
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
}

TEST_F(Oatc6HostTest, DecodeProcStoppedAnswersZero)
{
    LinkGenerator g;
    g.ControlRead(0, 0x10, {0x1234}, false);
    Run(g.Build(), 200000000);
    g_capture = &m_capture;
    host.Cfg().pfnSample = &serveSample;
    StreamHost streams;
    *host.StopWord() = 1;
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 0);
    *host.StopWord() = 0;
}

} // namespace
