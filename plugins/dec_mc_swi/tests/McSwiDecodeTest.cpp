// The SWI decoding core over generated captures (the single-wire bus writers at both timing
// sets), record by record: every field a start record and an end record after it.
#include "plugins/dec_mc_swi/McSwiDecoder.h"
#include "plugins/dec_mc_swi/McSwiTables.h"

#include "common/crc/Crc16.h"
#include "plugins/framework/export/MsgStore.h"
#include "testing/decodehost/Capture.h"
#include "testing/decodehost/SingleWireBus.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace SingleWireBus;

namespace {

const Capture *g_capture = nullptr;
int64_t serve(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }
uint32_t g_stop = 0;

constexpr uint64_t kRate = 50000000; // 20 ns a sample

class McSwiDecodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QByteArray folder = QFile::encodeName(dir.path() + "/");
        StoreMsgInfo(0, folder.constData());
    }
    void TearDown() override
    {
        stores.ReleaseStores();
        ResetMsgStore();
    }
    // Decodes the train on channel 2; the records as "<direction><kind>/<row>/<index>:<byte>"
    // for every field's start record (> to the device, < from it), "Wake" for a wake.
    std::vector<std::string> Decode(const PulseTrain &train, uint32_t word0 = 0, bool *result = nullptr)
    {
        capture = train.ToCapture(2, 2000);
        g_capture = &capture;
        std::memset(&cfg, 0, sizeof cfg);
        cfg.dwSize = kPluginCfgSize;
        cfg.pfnSample = &serve;
        cfg.i64Marks[0] = capture.End();
        cfg.i64Marks[2] = capture.End() / 2; // cursor A
        cfg.u64SampleRate = kRate;
        cfg.pStopWord = &g_stop;
        cfg.iChannelMap[0] = 2;
        cfg.dwSettings[0] = word0;
        const bool ok = McSwi::DecodeSwi(&cfg, stores, nullptr);
        if (result)
            *result = ok;
        std::vector<std::string> texts;
        const int64_t n = stores.Codes().Count();
        EXPECT_EQ(stores.Positions().Count(), n);
        if (n == 0)
            return texts;
        EXPECT_EQ(stores.Codes().Get(0), McSwi::kEndRecord);
        for (int64_t i = 1; i + 1 < n; i += 2) {
            const uint32_t code = stores.Codes().Get(i), end = stores.Codes().Get(i + 1);
            EXPECT_LT(stores.Positions().Get(i), stores.Positions().Get(i + 1)) << i;
            EXPECT_LE(stores.Positions().Get(i - 1), stores.Positions().Get(i)) << i;
            if (code == McSwi::kWake) {
                EXPECT_EQ(end, McSwi::kWakeEnd);
                texts.push_back("Wake");
                continue;
            }
            EXPECT_EQ(end, McSwi::kEndRecord | (code & 0xC0000000u)) << i;
            char t[32];
            std::snprintf(t, sizeof t, "%c%X/%u/%u:%02X", code & McSwi::kToDevice ? '>' : '<', McSwi::KindOf(code),
                          McSwi::RowOf(code), McSwi::DataIndexOf(code), code & 0xFF);
            texts.push_back(t);
        }
        EXPECT_EQ(n % 2, 0);
        EXPECT_EQ(stores.Codes().Get(n - 1) & 0x0FFFFFFFu, McSwi::kEndRecord);
        return texts;
    }

    QTemporaryDir dir;
    Capture capture;
    _PLUGINCFG cfg;
    paBuildReport stores;
};

using Texts = std::vector<std::string>;

PulseTrain start()
{
    PulseTrain t(kRate, true);
    t.Space(200000);
    return t;
}

} // namespace

// A Read command after a wake, the transmit flag and the device's four-byte answer.
TEST_F(McSwiDecodeTest, CommandTransmitAndAnswer)
{
    PulseTrain t = start();
    SwiWake(t);
    const std::vector<uint8_t> read = SwiCommand(0x02, 0x00, 0x0010, {});
    SwiPacket(t, read, kSwiToDevice);
    SwiPacket(t, {0x88}, kSwiToDevice);
    std::vector<uint8_t> answer = {0x04, 0x11};
    const uint16_t crc = Crc16::MicrochipSwi(answer.data(), answer.size());
    answer.push_back(uint8_t(crc));
    answer.push_back(uint8_t(crc >> 8));
    SwiPacket(t, answer, kSwiFromDevice);
    t.Space(200000).Mark(6000).Space(100000); // the falling edge that commits the last token
    char c1[8], c2[8], a1[8], a2[8];
    std::snprintf(c1, sizeof c1, "%02X", read[6]);
    std::snprintf(c2, sizeof c2, "%02X", read[7]);
    std::snprintf(a1, sizeof a1, "%02X", answer[2]);
    std::snprintf(a2, sizeof a2, "%02X", answer[3]);
    bool ok = false;
    EXPECT_EQ(Decode(t, 0, &ok), (Texts{"Wake", ">C/0/0:77", ">8/30/0:07", ">7/30/0:02", ">6/30/0:00", ">5/30/0:10",
                                        ">5/30/0:00", std::string(">3/0/0:") + c1, std::string(">3/0/0:") + c2,
                                        ">B/0/0:88", "<8/0/0:04", "<4/0/0:11", std::string("<3/0/0:") + a1,
                                        std::string("<3/0/0:") + a2}));
    EXPECT_TRUE(ok);
}

// Rows 46 and 47 of SHA by parameter 2; a parameter 2 no row takes keeps the last match; a
// wrong checksum shows every field with kind 2.
TEST_F(McSwiDecodeTest, CommandRowsAndChecksumVerdict)
{
    PulseTrain t = start();
    SwiWake(t);
    SwiPacket(t, SwiCommand(0x47, 0x04, 0xFFFF, {}), kSwiToDevice);
    SwiPacket(t, SwiCommand(0x47, 0x04, 0x0500, {0xAB}), kSwiToDevice);
    std::vector<uint8_t> bad = SwiCommand(0x47, 0x04, 0x1234, {});
    bad.back() ^= 0x01;
    SwiPacket(t, bad, kSwiToDevice);
    t.Mark(6000).Space(100000);
    const Texts got = Decode(t);
    ASSERT_EQ(got.size(), 1u + 8 + 9 + 8);
    EXPECT_EQ(got[2], ">8/47/0:07");
    EXPECT_EQ(got[10], ">8/46/0:08");
    EXPECT_EQ(got[15], ">4/0/0:AB");
    EXPECT_EQ(got[19], ">8/46/0:07"); // 34 12 matches no row
    EXPECT_EQ(got[24].substr(0, 7), ">2/0/0:");
    EXPECT_EQ(got[25].substr(0, 7), ">2/0/0:");
    EXPECT_EQ(got[16].substr(0, 7), ">3/0/0:");
}

// Pulses at the edges of the limits, as rows: what a byte of 1 tokens with a start pulse of
// that width decodes to.
TEST_F(McSwiDecodeTest, StartPulseWidthsChooseTheDirection)
{
    struct Case {
        uint64_t startNs;
        const char *first; // the first record after the wake, or "" for none
    } const cases[] = {
        {4300, "<A/0/0:BB"}, // 4.10-4.56 µs: from the device
        {6000, ">A/0/0:BB"}, // 4.60-8.60 µs: to the device
        {4580, ""},          // between the sets: the token is abandoned
        {30000, ""},         // 8.6-60 µs: no record
    };
    for (const Case &c : cases) {
        PulseTrain t = start();
        SwiWake(t);
        const SwiTiming timing = {c.startNs, 4340, 4340, c.startNs > 5000 ? uint64_t(47000) : 38000, 100000};
        SwiPacket(t, {0xBB}, timing);
        t.Mark(c.startNs).Space(100000);
        const Texts got = Decode(t);
        ASSERT_GE(got.size(), 1u);
        EXPECT_EQ(got[0], "Wake");
        if (*c.first) {
            ASSERT_EQ(got.size(), 2u) << c.startNs;
            EXPECT_EQ(got[1], c.first) << c.startNs;
        } else {
            EXPECT_EQ(got.size(), 1u) << c.startNs;
        }
    }
}

// A wake inside a packet discards it; bytes after an idle flag give nothing; a capture ending
// before the token after the last byte loses that byte; reversed markers are swapped.
TEST_F(McSwiDecodeTest, WakeIdleCutCaptureAndReversedRange)
{
    {
        PulseTrain t = start();
        SwiWake(t);
        SwiByte(t, 0x77, kSwiToDevice);
        SwiByte(t, 0x07, kSwiToDevice);
        SwiByte(t, 0x02, kSwiToDevice);
        for (int bit = 0; bit < 3; ++bit) // three tokens of a fourth byte
            t.Mark(6000).Space(41000);
        SwiWake(t); // restarts the byte: the next flag reads whole
        SwiPacket(t, {0xCC, 0x01, 0x02}, kSwiToDevice);
        t.Mark(6000).Space(100000);
        EXPECT_EQ(Decode(t), (Texts{"Wake", ">C/0/0:77", "Wake", ">9/0/0:CC"}));
    }
    {
        PulseTrain t = start();
        SwiWake(t);
        SwiPacket(t, {0xBB}, kSwiToDevice); // the flag is committed by the next token's edge
        // the flag's last token ends without a next falling edge: the byte is lost
        EXPECT_EQ(Decode(t), (Texts{"Wake"}));
    }
    {
        PulseTrain t = start();
        SwiWake(t);
        SwiPacket(t, {0xBB}, kSwiToDevice);
        t.Mark(6000).Space(4000000); // cursor A falls in this long idle
        bool ok = false;
        // start = capture end (selector 0 for the end is marker 0), end = cursor A: swapped
        EXPECT_EQ(Decode(t, (2u << McSwi::kRangeStartShift), &ok), Texts{});
        EXPECT_TRUE(ok);
        EXPECT_EQ(stores.Positions().Get(0), cfg.i64Marks[2]);
        EXPECT_EQ(Decode(t, (2u << McSwi::kRangeEndShift)), (Texts{"Wake", ">A/0/0:BB"}));
    }
}

// The host's data check refuses: the stores keep what they held; a stop ends the pass.
TEST_F(McSwiDecodeTest, RefusedAndStopped)
{
    PulseTrain t = start();
    SwiWake(t);
    SwiPacket(t, {0xBB}, kSwiToDevice);
    t.Mark(6000).Space(100000);
    EXPECT_EQ(Decode(t).size(), 2u);
    cfg.pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    EXPECT_FALSE(McSwi::DecodeSwi(&cfg, stores, nullptr));
    EXPECT_EQ(stores.Codes().Count(), 6);
    cfg.pfnDataCheck = nullptr;
    g_stop = 1;
    EXPECT_FALSE(McSwi::DecodeSwi(&cfg, stores, nullptr));
    g_stop = 0;
    EXPECT_EQ(stores.Codes().Count(), 1); // only the first record
}
