// The recorded S/PDIF captures as a table: each decodes to its expected records and, after
// sigrok's lock-in, to the preambles (to the sample), 24-bit audio words and parity bits of
// sigrok-cli's spdif decoder on the same recording. sigrok measures the line's pulses once, from
// the first changes it sees: a recording whose line starts up (the USB attach: idle, then a
// while at another pulse width) is handed to it from a sample after the start-up, and its
// positions are moved back by that offset. The shorter recording is also read as a 16 MS/s
// capture would hold it, against sigrok on the recording itself.
#include "testing/recorded/RecordedRunner.h"
#include "testing/sigrok/SigrokCli.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Where sigrok-cli is started on each recording (0: at its start).
int64_t sigrokStart(const std::string &capture)
{
    return capture.find("attach_usb") != std::string::npos ? 20900000 : 0;
}

RecordedRow spdifRow(const char *capture, const char *probe)
{
    RecordedRow row;
    row.capture = capture;
    row.channels = {{0, probe}};
    // 24-bit words (aux and audio as one sample, as sigrok shows them), no playback.
    row.settings = {DecoderFlagsWord(0x0046, 0x01C7)};
    row.sigrok = std::string("spdif:data=") + probe;
    return row;
}

// sigrok-cli's subframes of a recording from sample `offset` on, at the recording's positions:
// preamble, 24-bit word and parity bit.
std::vector<CrossEvent> sigrokSubframes(const SigrokSession &session, int channel, int64_t offset)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath("line.bin");
    {
        QFile f(raw);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(session.samples.mid(int(offset * session.unitSize)));
    }
    const SigrokResult sr = RunSigrokDecoder(SigrokRawInput(raw, session.sampleRate, 8 * session.unitSize),
                                             QStringLiteral("spdif:data=%1").arg(channel), "");
    std::vector<CrossEvent> theirs;
    CrossEvent pending;
    bool open = false;
    for (const SigrokAnnotation &a : sr.annotations) {
        if (a.text.startsWith("Preamble ")) {
            pending = {a.text.mid(9), a.start + offset};
            open = true;
        } else if (open && a.text.startsWith("Audio 0x")) {
            pending.text += " " + QString::number(a.text.mid(8).toUInt(nullptr, 16), 16);
        } else if (open && a.text.startsWith("P: ")) {
            pending.text += " P" + a.text.mid(3);
            theirs.push_back(pending);
            open = false;
        }
    }
    return theirs;
}

// Our subframes in the same form, at their positions times `scale`.
std::vector<CrossEvent> ourSubframes(const std::vector<Record> &r, double scale = 1)
{
    std::vector<CrossEvent> ours;
    const char *letters[3] = {"B", "M", "W"};
    for (size_t i = 1; i + 9 <= r.size(); i += 9) {
        if ((r[i + 8].first & 0xFFFF) != 6 || (r[i].first >> 16) > 2)
            break;
        const uint32_t sample = (r[i + 4].first << 4) | (r[i + 2].first >> 16);
        ours.push_back({QString(letters[r[i].first >> 16]) + " " + QString::number(sample, 16) + " P" +
                            QString::number((r[i + 8].first >> 16) & 1),
                        int64_t(std::llround(double(r[i].second) * scale))});
    }
    return ours;
}

// Each side from the first subframe both decoded: sigrok locks in on its own pulses.
void fromTheFirstBoth(std::vector<CrossEvent> &ours, std::vector<CrossEvent> &theirs, int64_t tolerance)
{
    auto from = [](std::vector<CrossEvent> &list, int64_t position) {
        size_t k = 0;
        while (k < list.size() && list[k].position < position)
            ++k;
        list.erase(list.begin(), list.begin() + long(k));
    };
    if (!ours.empty() && !theirs.empty()) {
        const int64_t start = std::max(ours.front().position, theirs.front().position) - tolerance;
        from(ours, start);
        from(theirs, start);
    }
}

std::vector<CrossComparison> spdifCrossCheck(const RecordedRun &run)
{
    const int64_t offset = std::min<int64_t>(sigrokStart(run.row.capture), run.session.SampleCount());
    const int channel = run.session.Probe(QString::fromStdString(run.row.channels[0].probe));
    std::vector<CrossEvent> theirs = sigrokSubframes(run.session, channel, offset);
    std::vector<CrossEvent> ours = ourSubframes(run.records);
    fromTheFirstBoth(ours, theirs, 1);
    return {{"preambles, audio words and parity bits", ours, theirs, 1}};
}

const RecordedTable &spdifTable()
{
    static const RecordedTable table{
        "dec_spdif",
        JX_SOURCE_DIR "/plugins/dec_spdif/tests/recorded",
        {
            spdifRow("spdif/pcm2707/pcm2707_100ksamples_24mhz.sr", "5"),
            spdifRow("spdif/pcm2707/pcm2707_attach_usb_24mhz.sr", "S/PDIF"),
        },
        spdifCrossCheck};
    return table;
}

} // namespace

JX_RECORDED_TABLE(Spdif, spdifTable());

// The 24 MHz recording as a 16 MS/s capture would hold it (sample j is the recording's sample at
// j x 1.5: 2.83 samples an interval, a real line's pulse widths of two or three samples for one
// interval), decoded with the measured rate: the subframes sigrok-cli reads on the recording
// itself, at two thirds of their positions.
TEST(SpdifRecordedAtSixteenMegasamples, ReadsWhatSigrokReadsOnTheRecording)
{
    const RecordedRow row = spdifRow("spdif/pcm2707/pcm2707_100ksamples_24mhz.sr", "5");
    SigrokSession session;
    QString error;
    if (!LoadSigrokSession(RecordedCapturePath(row), &session, &error))
        JX_RECORDED_UNAVAILABLE(error.toStdString());
    if (!SigrokCliAvailable())
        JX_RECORDED_UNAVAILABLE("sigrok-cli is not installed");
    ASSERT_EQ(session.unitSize, 1);
    ASSERT_EQ(session.sampleRate, 24000000u);
    QByteArray slow;
    for (int64_t j = 0; j * 3 / 2 < session.SampleCount(); ++j)
        slow.append(session.samples[int(j * 3 / 2)]);
    DecodeHost host;
    ASSERT_TRUE(LoadWithDefaults(host, "dec_spdif"));
    const int channel = session.Probe("5");
    ASSERT_GE(channel, 0);
    host.Cfg().iChannelMap[0] = channel;
    host.Cfg().wDecoderFlags = uint16_t((host.Cfg().wDecoderFlags & ~0x01C7) | 0x0046);
    const Capture capture = Capture::FromRaw(slow, 1);
    host.SetCapture(&capture, 16000000);
    const int n = host.Analysis();
    std::vector<Record> records;
    for (int i = 0; i < n; ++i)
        records.emplace_back(host.Codes()[size_t(i)], host.Positions()[size_t(i)]);

    std::vector<CrossEvent> ours = ourSubframes(records, 1.5);
    std::vector<CrossEvent> theirs = sigrokSubframes(session, channel, 0);
    ASSERT_GT(theirs.size(), 360u);
    fromTheFirstBoth(ours, theirs, 3);
    EXPECT_TRUE(SameEvents({"preambles, audio words and parity bits", ours, theirs, 3}));
}
