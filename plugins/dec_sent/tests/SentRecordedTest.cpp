// The recorded sensor capture (sigrok-dumps/sent: a 2010-version sensor at 100 MHz, 3 µs tick,
// six data nibbles and a pause pulse, no serial message): every frame decodes with a tick within
// 1 % of 3 µs, six data nibbles, a pause and a CRC-4 that the Python model of SAE J2716 accepts.
// sigrok has no SENT decoder: the model and the capture's README are the reference.
#include "plugins/dec_sent/tests/SentHostFixture.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokSession.h"

TEST_F(SentHostTest, TheRecordedSensorCaptureDecodesWholeFrames)
{
    const QString path = SigrokDumpsFolder("sent") + "/SENT2010_03p0us_6dn_pp_nsp_A6.sr";
    SigrokSession session;
    QString error;
    if (!LoadSigrokSession(path, &session, &error))
        JX_REQUIRE_OR_SKIP(false, error.toStdString());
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
