// The recorded DMX512 controllers as a table (four desks and interfaces at 1 MHz, the DMX+ line,
// all-zero and 0-255 frames): each recording decodes to its expected records, and its slots and
// breaks agree with the bytes sigrok-cli's uart decoder reads at 250,000 bit/s 8N2 (starts within
// one bit; sigrok reads each break as a byte 00h at its start, matched to our breaks). At 1 MHz a
// bit is 4 samples, and the desks send runs a sample short of their bits (the MA Lighting desk's
// 7-sample stop-bit marks, 35-sample spaces of nine bits): a slot's bits are read at their
// centres from its start edge, so those are whole slots.
//
// Debian's sigrok dmx512 decoder cannot be the second opinion on these recordings: it takes the
// idle line before the first packet as a break of the other level and from there reads the
// recordings as thousands of slots with bad stop bits.
#include "plugins/dec_dmx512/tests/Dmx512SigrokEvents.h"

#include "testing/recorded/RecordedRunner.h"
#include "testing/sigrok/SigrokCli.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

constexpr uint32_t kBaud = 250000;

const char *const kSigrokUart = "uart:rx=DMX+:baudrate=250000:stop_bits=2.0";

RecordedRow dmxRow(const char *capture)
{
    RecordedRow row;
    row.capture = capture;
    row.channels = {{0, "DMX+"}};
    return row;
}

// Both sides' slots and breaks as (text, position) in sigrok's placing.
void bothSides(const QString &path, uint64_t rate, const std::vector<Record> &records, std::vector<CrossEvent> &mine,
               std::vector<CrossEvent> &theirs)
{
    const int64_t bit = int64_t(rate / kBaud);
    using Dmx512Sigrok::Event;
    const std::vector<Event> ours = Dmx512Sigrok::OurEvents(records);
    // sigrok places a byte at its first data bit; a break is its byte 00h.
    for (const Event &e : ours)
        if (e.kind == "slot")
            mine.push_back({QString::number(e.value, 16), e.position + bit});
        else if (e.kind == "break")
            mine.push_back({"break", e.position + bit});
    for (const Event &e : Dmx512Sigrok::SigrokUartBytes({"-i", path}, kSigrokUart)) {
        const bool atBreak = std::any_of(ours.begin(), ours.end(), [&](const Event &o) {
            return o.kind == "break" && std::llabs(o.position + bit - e.position) <= bit;
        });
        theirs.push_back({atBreak && e.value == 0 ? QString("break") : QString::number(e.value, 16), e.position});
    }
    // The capture may end inside a packet: both sides stop at our last slot or break.
    const int64_t last = mine.empty() ? -1 : mine.back().position;
    while (!theirs.empty() && theirs.back().position > last + bit)
        theirs.pop_back();
}

const RecordedTable &dmxTable()
{
    static const RecordedTable table{"dec_dmx512",
                                     JX_SOURCE_DIR "/plugins/dec_dmx512/tests/recorded",
                                     {
                                         dmxRow("dmx512/ma_lighting/dot2_0.sr"),
                                         dmxRow("dmx512/ma_lighting/dot2_0-255.sr"),
                                         dmxRow("dmx512/nicolaudie/sunlitesuite2bc_0.sr"),
                                         dmxRow("dmx512/nicolaudie/sunlitesuite2bc_0-255.sr"),
                                         dmxRow("dmx512/sgm/regia_0.sr"),
                                         dmxRow("dmx512/u_dmx/u-dmx_0.sr"),
                                         dmxRow("dmx512/u_dmx/u-dmx_0-255.sr"),
                                     },
                                     nullptr};
    return table;
}

} // namespace

JX_RECORDED_TABLE(Dmx512, dmxTable());

TEST(Dmx512RecordedTable, HoldsEveryRecording)
{
    const QString folder = SigrokDumpsFolder("dmx512");
    if (!QDir(folder).exists())
        JX_RECORDED_UNAVAILABLE("no recordings at " << folder.toStdString());
    EXPECT_TRUE(RecordedFolderCovered(dmxTable(), folder, 7));
}

// The share of sigrok's slots and breaks that ours match in value and start (within one bit), a
// recording a case (each takes sigrok-cli some seconds).
namespace {

struct SigrokCase {
    const char *capture;
    double least; // the share at least matched
    double most;  // and at most
};

void PrintTo(const SigrokCase &c, std::ostream *out)
{
    *out << c.capture;
}

} // namespace

class Dmx512SigrokUart : public ::testing::TestWithParam<SigrokCase>
{
};

TEST_P(Dmx512SigrokUart, SlotsAgree)
{
    const SigrokCase &c = GetParam();
    {
        RecordedRow row = dmxRow(c.capture);
        const QString path = RecordedCapturePath(row);
        if (!QFileInfo::exists(path))
            JX_RECORDED_UNAVAILABLE("no recording " << path.toStdString());
        if (!SigrokCliAvailable())
            JX_RECORDED_UNAVAILABLE("sigrok-cli is not installed");
        SigrokSession session;
        QString error;
        ASSERT_TRUE(LoadSigrokSession(path, &session, &error)) << error.toStdString();
        DecodeHost host;
        ASSERT_TRUE(LoadWithDefaults(host, "dec_dmx512"));
        const int channel = session.Probe("DMX+");
        ASSERT_GE(channel, 0);
        host.Cfg().iChannelMap[0] = channel;
        const Capture capture = Capture::FromRaw(session.samples, session.unitSize);
        host.SetCapture(&capture, session.sampleRate);
        const int n = host.Analysis();
        ASSERT_GT(n, 0);
        std::vector<Record> records;
        for (int i = 0; i < n; ++i)
            records.emplace_back(host.Codes()[size_t(i)], host.Positions()[size_t(i)]);
        std::vector<CrossEvent> mine, theirs;
        bothSides(path, session.sampleRate, records, mine, theirs);
        const int64_t bit = int64_t(session.sampleRate / kBaud);
        size_t matched = 0, j = 0;
        for (const CrossEvent &t : theirs) {
            while (j < mine.size() && mine[j].position < t.position - bit)
                ++j;
            if (j < mine.size() && std::llabs(mine[j].position - t.position) <= bit && mine[j].text == t.text)
                ++matched;
        }
        ASSERT_FALSE(theirs.empty()) << c.capture;
        const double share = double(matched) / double(theirs.size());
        EXPECT_GE(share, c.least) << c.capture;
        EXPECT_LE(share, c.most) << c.capture;
    }
}

INSTANTIATE_TEST_SUITE_P(Recordings, Dmx512SigrokUart,
                         ::testing::Values(SigrokCase{"dmx512/sgm/regia_0.sr", 0.999, 1.0},
                                           SigrokCase{"dmx512/ma_lighting/dot2_0.sr", 0.999, 1.0},
                                           SigrokCase{"dmx512/ma_lighting/dot2_0-255.sr", 0.999, 1.0},
                                           SigrokCase{"dmx512/nicolaudie/sunlitesuite2bc_0.sr", 0.999, 1.0},
                                           SigrokCase{"dmx512/nicolaudie/sunlitesuite2bc_0-255.sr", 0.999, 1.0},
                                           SigrokCase{"dmx512/u_dmx/u-dmx_0.sr", 0.998, 1.0},
                                           SigrokCase{"dmx512/u_dmx/u-dmx_0-255.sr", 0.998, 1.0}),
                         [](const ::testing::TestParamInfo<SigrokCase> &info) {
                             std::string name = QFileInfo(info.param.capture).completeBaseName().toStdString();
                             for (char &ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });
