// The recorded sensor capture (sigrok-dumps/sent: a 2010-version sensor at 100 MHz, 3 µs tick,
// six data nibbles and a pause pulse, no serial message) as a row of the recorded table, and its
// frames checked whole: every frame decodes with a tick within 1 % of 3 µs, six data nibbles, a
// pause and a CRC-4 that the Python model of SAE J2716 accepts. sigrok has no SENT decoder: the
// model and the capture's README are the reference.
#include "plugins/dec_sent/tests/SentHostFixture.h"
#include "testing/recorded/RecordedRunner.h"

#include <QDir>

#include <algorithm>

namespace {

const RecordedTable &sentTable()
{
    RecordedRow row;
    row.capture = "sent/SENT2010_03p0us_6dn_pp_nsp_A6.sr";
    row.channels = {{0, "0"}};
    // The sensor sends a pause pulse after every frame.
    row.settings = {SettingsWord(0, 1u << 26, 1u << 26)};
    static const RecordedTable table{"dec_sent", JX_SOURCE_DIR "/plugins/dec_sent/tests/recorded", {row}, nullptr};
    return table;
}

} // namespace

JX_RECORDED_TABLE(Sent, sentTable());

TEST(SentRecordedTable, HoldsEveryRecording)
{
    const QString folder = SigrokDumpsFolder("sent");
    if (!QDir(folder).exists())
        JX_RECORDED_UNAVAILABLE("no recordings at " << folder.toStdString());
    EXPECT_TRUE(RecordedFolderCovered(sentTable(), folder, 1));
}

TEST_F(SentHostTest, TheRecordedSensorCaptureDecodesWholeFrames)
{
    const RecordedRow &row = sentTable().rows[0];
    const QString path = RecordedCapturePath(row);
    SigrokSession session;
    QString error;
    if (!LoadSigrokSession(path, &session, &error))
        JX_RECORDED_UNAVAILABLE(error.toStdString());
    const Capture capture = Capture::FromRaw(session.samples, session.unitSize);
    SentSetup s;
    s.pause = 1;
    Set(s);
    const std::vector<Record> r = Decode(capture, session.sampleRate);
    std::vector<std::vector<uint32_t>> frames;
    std::vector<uint32_t> received;
    int pauses = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        const uint32_t code = r[i].first;
        if ((code & 0xFC000000u) != 0x04000000u || code == 0x04000001u)
            continue;
        // A whole frame: sync, status, six data nibbles, CRC, pause.
        if (i + 9 >= r.size())
            break;
        const double tickUs = double(code & 0x3FFFFFF) / 56.0 * 1e6 / double(session.sampleRate);
        EXPECT_NEAR(tickUs, 3.0, 0.03) << i;
        EXPECT_EQ(r[i + 1].first & 0xFF000000u, 0x02000000u);
        std::vector<uint32_t> data;
        for (size_t k = 0; k < 6; ++k) {
            EXPECT_EQ(r[i + 2 + k].first & 0xFF000000u, 0x01000000u) << i;
            data.push_back(uint32_t(std::clamp(int(r[i + 2 + k].first & 0xFF) - 12, 0, 15)));
        }
        EXPECT_EQ(r[i + 8].first & 0xFF80000Fu, 0x00800000u) << std::hex << r[i + 8].first;
        received.push_back((r[i + 8].first >> 4) & 0xF);
        if ((r[i + 9].first & 0xFFC00000u) == 0x00400000u && r[i + 9].first != 0x00400004u)
            ++pauses;
        frames.push_back(data);
    }
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(pauses, int(frames.size()));
    EXPECT_EQ(PythonSentCrc(frames, false, true), received);
}
