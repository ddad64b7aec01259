// The line detection in the test process, over a block whose sample access reads a generated
// capture: bit rate within 1 % of the generator's and the polarity of the line, on either line.
#include "plugins/dec_ufcs/VoUFCS.h"
#include "plugins/dec_ufcs/tests/UfcsLines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace UfcsTest;

namespace {

const Capture *g_capture = nullptr;
int64_t sampleAccess(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }

class UfcsDetectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::memset(&cfg, 0, sizeof cfg);
        cfg.dwSize = kPluginCfgSize;
        cfg.pfnSample = &sampleAccess;
        cfg.pStopWord = &stop;
        cfg.iChannelMap[0] = 0;
        cfg.iChannelMap[1] = 1;
    }
    void TearDown() override { g_capture = nullptr; }
    void Use(const Capture &c, uint64_t rate)
    {
        capture = c;
        g_capture = &capture;
        cfg.u64SampleRate = rate;
        cfg.i64Marks[0] = capture.End();
    }

    _PLUGINCFG cfg;
    uint32_t stop = 0;
    Capture capture;
};

TEST_F(UfcsDetectTest, RateAndPolarityOfTheGeneratedLines)
{
    struct Case {
        double baud;
        bool idleHigh;
        bool onRx; // Tx left idle: the choice falls to the Rx line
    };
    const Case cases[] = {{115200, true, false}, {115200, false, false}, {1000000, true, false},
                          {1000000, false, true}, {115200, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.baud << (c.idleHigh ? " idle high" : " idle low") << (c.onRx ? " Rx" : ""));
        Lines l(c.baud, c.idleHigh);
        UartLineGenerator &line = c.onRx ? l.rx : l.tx;
        AddFrame(line, Control(0x13), 20);
        AddFrame(line, DataMessage(0x07, {0x00, 0x00, 0x40, 0x01}), BitsOf(0.001, c.baud));
        Use(l.Build(), kRate);
        if (!c.idleHigh)
            cfg.i64Marks[0] = capture.End();
        const UfcsLineParams p = VoUFCS::DetectLineParams(&cfg, c.onRx ? 1 : 0);
        EXPECT_NEAR(p.bitRate, c.baud, 0.01 * c.baud);
        EXPECT_EQ(p.normal != 0, c.idleHigh);
        EXPECT_EQ(p.dataBits, 8);
        EXPECT_EQ(p.score, 0);
        const UfcsLineParams chosen = VoUFCS::ChooseLineParams(&cfg);
        EXPECT_NEAR(chosen.bitRate, c.baud, 0.01 * c.baud);
        EXPECT_EQ(chosen.normal != 0, c.idleHigh);
    }
}

TEST_F(UfcsDetectTest, ARangeBeginningInsideACharacterKeepsTheFirstErrorFreeFormat)
{
    // The level at such a range start is a data bit: it says nothing of the line's idle level,
    // and the first format that reads the changes without an error is taken.
    const Lines l = PackedLine();
    Use(l.Build(), kRate);
    for (const InsideCharacter &c : InsideCharacterStarts()) {
        SCOPED_TRACE(testing::Message() << "character " << c.character << " + " << c.offset);
        cfg.i64Marks[2] = l.tx.StartOf(c.character) + c.offset;
        cfg.dwSettings[0] = 2; // cursor A to the capture end
        uint8_t word[16] = {};
        capture.Sample(cfg.i64Marks[2], word);
        ASSERT_EQ(word[0] & 1, 0) << "the range begins on a low data bit";
        const UfcsLineParams p = VoUFCS::DetectLineParams(&cfg, 0);
        EXPECT_NEAR(p.bitRate, 1000000, 10000);
        EXPECT_EQ(p.normal, 1);
        EXPECT_EQ(p.dataBits, 8);
        EXPECT_EQ(p.parity, 0);
        EXPECT_EQ(p.score, 0);
    }
}

TEST_F(UfcsDetectTest, FixedLineParametersComeFromTheSettingsWords)
{
    cfg.wDecoderFlags = Ufcs::kFixedLine;
    cfg.dwSettings[0] = 0x80000000u | 19200;
    cfg.dwSettings[1] = 4u << 19 | 2u << 16 | 2u << 5;
    const UfcsLineParams p = VoUFCS::ChooseLineParams(&cfg);
    EXPECT_EQ(p.bitRate, 19200);
    EXPECT_EQ(p.normal, 0);
    EXPECT_EQ(p.dataBits, 8);
    EXPECT_EQ(p.parity, 2);
    EXPECT_EQ(p.stopBits, 2.0);
    EXPECT_EQ(p.score, 0);
}

TEST_F(UfcsDetectTest, ALineWithTooFewChangesFails)
{
    std::vector<LevelChange> pulse{{0, 0, true}, {1000, 0, false}, {1434, 0, true}};
    Use(Capture::FromLevels(pulse, 20000), kRate);
    const UfcsLineParams p = VoUFCS::DetectLineParams(&cfg, 0);
    EXPECT_EQ(p.score, kUfcsNoDetection);
    EXPECT_EQ(p.normal, 0);
}

} // namespace
