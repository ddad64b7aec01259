// The recorded J1850 VPW bus (a GM powertrain module on the bench, 16 MS/s) as a table, and its
// frames against the 33 the recording's README lists (sigrok has no J1850 decoder, so the list is
// the reference).
//
// The recording's interface (a voltage comparator) stretches every active pulse by about 31 us
// (active 95/160/230 us where the bus sends 64/128/200, passive 62/126 us as sent) and leaves
// single-sample glitches inside pulses. One timing set with the decoder's 10 % window cannot
// match both levels, so the recording as it is gives no frame; its expected file holds that.
// With the comparator's skew taken out (31 us off every active run, glitches of under four
// samples merged into their pulse) the 33 frames decode in order, every CRC good, and the
// glitches near 506 ms give none.
#include "testing/recorded/RecordedRunner.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char *const kCapture = "sae-j1850/vpw/P01_bench_by_itself/P01_bench_by_itself.sr";

const RecordedTable &j1850Table()
{
    RecordedRow row;
    row.capture = kCapture;
    row.channels = {{0, "D0"}};
    static const RecordedTable table{"dec_j1850", JX_SOURCE_DIR "/plugins/dec_j1850/tests/recorded", {row}, nullptr};
    return table;
}

// The frames of the README, CRC byte last.
const char *const kFrames[] = {
    "68 13 10 11 00 46",    "68 EA 10 0A 01 AE",    "88 15 10 01 C8",       "88 1B 10 10 00 00 46",
    "8A EA 10 20 8A 00 10", "A9 CE 10 07 69",       "A8 F3 10 11 02 2B",    "C8 3B 10 3C 04 48",
    "68 EA 10 0A 01 AE",    "88 15 10 01 C8",       "8A EA 10 20 8A 00 10", "A9 CE 10 07 69",
    "49 92 10 01 BE",       "49 92 10 01 BE",       "8A EA 10 20 82 00 4A", "8A EA 10 20 82 00 4A",
    "68 49 10 10 0B CF",    "68 EA 10 0A 01 AE",    "88 15 10 01 C8",       "8A EA 10 20 8A 00 10",
    "A9 CE 10 07 69",       "E9 2A 10 3C EE",       "49 92 10 01 BE",       "E9 2A 10 3C EE",
    "8A EA 10 20 82 00 4A", "68 EA 10 0A 01 AE",    "88 15 10 01 C8",       "8A EA 10 20 8A 00 10",
    "A9 CE 10 07 69",       "E8 FF 10 03 B3",       "49 92 10 01 BE",       "E9 2A 10 3C EE",
    "8A EA 10 20 82 00 4A",
};

} // namespace

JX_RECORDED_TABLE(J1850, j1850Table());

TEST(J1850RecordedTable, HoldsEveryRecording)
{
    const QString folder = SigrokDumpsFolder("sae-j1850");
    if (!QDir(folder).exists())
        JX_RECORDED_UNAVAILABLE("no recordings at " << folder.toStdString());
    EXPECT_TRUE(RecordedFolderCovered(j1850Table(), folder, 1));
}

TEST(J1850RecordedTable, FramesAreTheReadmesList)
{
    const RecordedTable &table = j1850Table();
    const RecordedRow &row = table.rows[0];
    if (!QFileInfo::exists(RecordedCapturePath(row)))
        JX_RECORDED_UNAVAILABLE("no recording " << RecordedCapturePath(row).toStdString());
    SigrokSession session;
    QString error;
    ASSERT_TRUE(LoadSigrokSession(RecordedCapturePath(row), &session, &error)) << error.toStdString();
    ASSERT_EQ(session.sampleRate, 16000000u);
    const int channel = session.Probe("D0");
    ASSERT_GE(channel, 0);
    // The runs of the line, glitches merged, active runs 31 us shorter (every later sample
    // earlier by what was taken off).
    const int64_t samples = session.SampleCount(), skew = 31 * 16;
    auto level = [&](int64_t i) {
        return ((uint8_t(session.samples[int(i * session.unitSize + channel / 8)]) >> (channel % 8)) & 1) != 0;
    };
    std::vector<std::pair<bool, int64_t>> runs;
    for (int64_t i = 0; i < samples;) {
        const bool v = level(i);
        int64_t j = i;
        while (j < samples && level(j) == v)
            ++j;
        if (!runs.empty() && (j - i < 4 || runs.back().first == v))
            runs.back().second += j - i;
        else
            runs.emplace_back(v, j - i);
        i = j;
    }
    std::vector<LevelChange> changes;
    int64_t at = 0;
    for (const auto &r : runs) {
        changes.push_back({at, 0, r.first});
        at += r.first && r.second > 2 * skew ? r.second - skew : r.second;
    }
    DecodeHost host;
    ASSERT_TRUE(LoadWithDefaults(host, table.plugin));
    const Capture capture = Capture::FromLevels(changes, at - 1);
    host.SetCapture(&capture, session.sampleRate);
    const int n = host.Analysis();
    ASSERT_GT(n, 0);
    std::vector<Record> records;
    for (int i = 0; i < n; ++i)
        records.emplace_back(host.Codes()[size_t(i)], host.Positions()[size_t(i)]);
    std::vector<std::string> frames;
    std::string frame;
    int64_t firstSof = -1;
    for (const Record &r : records) {
        const uint32_t kind = r.first >> 28;
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", r.first & 0xFF);
        if (kind == 0xD) {
            if (firstSof < 0)
                firstSof = r.second;
            frame.clear();
        } else if (kind == 0xC) {
            frame += (frame.empty() ? "" : " ") + std::string(hex);
        } else if (kind == 0xB) {
            frames.push_back(frame + " " + hex);
            frame.clear();
        } else {
            // No bad CRC, no error frame, no response, no break in this recording.
            EXPECT_TRUE(kind == 0x3 || kind == 0x4 || kind == 0xE) << std::hex << r.first << " at " << std::dec << r.second;
        }
    }
    ASSERT_EQ(frames.size(), std::size(kFrames));
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], kFrames[i]) << i;
    // The first frame begins at +616.8 ms in the recording (a little earlier once the skew is
    // out): the glitches around 506 ms start none.
    EXPECT_GT(firstSof, int64_t(16000000) * 600 / 1000);
    EXPECT_LT(firstSof, int64_t(16000000) * 617 / 1000);
}
