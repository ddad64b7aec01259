// The simulated analyser answers and refuses as the firmware does.
#include "sim/analyser/SimAnalyser.h"
#include "sim/analyser/SimIdentity.h"

#include "platform/usb/UsbClock.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace sim;

namespace {
SimAnalyser::Config bootConfig()
{
    SimAnalyser::Config c;
    c.bootLoader = true;
    c.bootVendorIds = true;
    return c;
}
} // namespace

TEST(SimAnalyser, BootLoaderTakesImageAndReenumeratesAsAnalyser)
{
    SimAnalyser dev(bootConfig());
    EXPECT_EQ(dev.vid(), ACQLINK_BOOT_VENDOR_ID);
    uint8_t probe = 0xFF;
    EXPECT_EQ(dev.controlIn(0xA0, 0, 0, &probe, 1), 1);
    const uint8_t piece[4] = {1, 2, 3, 4};
    EXPECT_EQ(dev.controlOut(0xA0, 0x100, 0, piece, 4), 4);
    uint8_t back[4] = {};
    EXPECT_EQ(dev.controlIn(0xA0, 0x100, 0, back, 4), 4);
    EXPECT_EQ(0, std::memcmp(piece, back, 4));
    // Nothing but the boot loader answers yet.
    uint8_t reply[16];
    EXPECT_EQ(dev.controlIn(0xB1, 0, 1, reply, 16), -1);
    EXPECT_EQ(dev.controlOut(0xA0, 0x1234, 0, nullptr, 0), 0);
    EXPECT_FALSE(dev.inBootLoader());
    EXPECT_EQ(dev.bootEntry(), 0x1234u);
    EXPECT_EQ(dev.vid(), ACQLINK_VENDOR_ID);
    EXPECT_EQ(dev.pid(), 0x0100);
    EXPECT_EQ(dev.controlIn(0xA0, 0, 0, &probe, 1), -1);
}

TEST(SimAnalyser, RefusesBulkBeforeConfigurationAndMalformedRequests)
{
    SimAnalyser dev(SimAnalyser::Config{});
    uint8_t block[1024] = {};
    EXPECT_EQ(dev.bulkOut(block, sizeof block, 100), -1);
    EXPECT_EQ(dev.bulkIn(block, sizeof block, 100), -1);
    uint8_t reply[8] = {};
    EXPECT_EQ(dev.controlIn(0xB1, 0, 1, reply, 8), -1);              // wrong length
    const uint8_t badTag[8] = {0x73, 0xA5, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(dev.controlOut(0xC1, 0, 0, badTag, 8), -1);             // tag bytes swapped
    const uint8_t badBridge[5] = {0x5A, 0x0F, 0x13, 0x06, 0x11}; // not the bridge prefix
    EXPECT_EQ(dev.controlOut(0xCD, 0, 0, badBridge, 5), -1);
    EXPECT_EQ(dev.controlIn(0x99, 0, 0, reply, 8), -1);               // unknown request
    auto t = dev.transfers();
    ASSERT_FALSE(t.empty());
    EXPECT_FALSE(t.front().ok);
}

TEST(SimAnalyser, DirectLoadConfiguresAndStripsLeadingBytes)
{
    SimAnalyser::Config c;
    c.speed = jxusb::Speed::High;
    c.wantsLeadingBytes = true;
    SimAnalyser dev(c);
    uint8_t reply[16] = {};
    ASSERT_EQ(dev.controlIn(0xB5, 0, 1, reply, 16), 16);
    EXPECT_EQ(reply[2], 2);
    std::vector<uint8_t> image(512, 0);
    for (int i = 0; i < 1000; ++i)
        image.push_back(static_cast<uint8_t>(i * 7));
    uint8_t len[16] = {};
    const uint32_t n = static_cast<uint32_t>(image.size());
    std::memcpy(len, &n, 4);
    ASSERT_EQ(dev.controlOut(0xB2, 0, 1, len, 16), 16);
    image.resize(1536, 0);
    EXPECT_EQ(dev.bulkOut(image.data(), image.size(), 1000), 1536);
    ASSERT_EQ(dev.controlIn(0xB1, 0, 1, reply, 16), 16);
    EXPECT_EQ(reply[0], 1);
    ASSERT_EQ(dev.configImage().size(), 1000u);
    EXPECT_EQ(dev.configImage()[999], static_cast<uint8_t>(999 * 7));
}

TEST(SimAnalyser, StreamedImageDecodes)
{
    // Bytes 0x01 0x80 become word 0x8001 after bit reversal; the inserted word carries bit 16.
    const std::vector<uint8_t> words = {0x01, 0x80, 0x00, 0x00, 0x01, 0x80, 0x01, 0x00, 0xFF, 0x00, 0x00, 0x00};
    EXPECT_EQ(decodeStreamedImage(words), (std::vector<uint8_t>{0x01, 0x80, 0x00, 0xFF}));
}

TEST(SimAnalyser, HoldsSealedIdentityRecordAndItsCopy)
{
    SimAnalyser::Config c;
    c.eepromKind = 1;
    c.modelId = 283;
    c.serial = "AB1234";
    SimAnalyser dev(c);
    const auto head = dev.eeprom(0, 32);
    EXPECT_EQ(head[4], 0x80);
    EXPECT_EQ(head[7], 0x2A);
    PA_EEP_IDENTITY rec;
    const auto bytes = dev.eeprom(0x4000000, sizeof rec);
    std::memcpy(&rec, bytes.data(), sizeof rec);
    EXPECT_EQ(rec.magic, ACQLINK_EEP_MAGIC);
    EXPECT_EQ(rec.modelId, 283u);
    EXPECT_STREQ(rec.identity, "AB1234");
    EXPECT_TRUE(copyValid(rec.copy[0]));
    EXPECT_TRUE(copyValid(rec.copy[1]));
    EXPECT_EQ(dev.eeprom(1024, 188), bytes);
}

// The sealed copies are checked against bytes worked out by hand, not against the run time's
// seal: the two must agree because both are right, never because one was copied from the other.
// Seal: the sixteen little-endian words of a copy, check word included, add up to 0x55AA.
TEST(SimAnalyser, SealsBothCopiesAsWorkedByHand)
{
    struct Case
    {
        uint32_t modelId;
        const char *serial;
        uint32_t calA, calB;
        std::vector<uint8_t> copy;   // the 32 stored bytes, zero after the last one given
    };
    const Case cases[] = {
        // 1120 + 3344 + 1122 + 7788 + 5566 + 011B + 4241 "AB" + 3231 "12" + 3433 "34" = 1CC34;
        // check word 55AA - CC34 = 8976.
        {283, "AB1234", 0x11223344, 0x55667788,
         {0x20, 0x11, 0x76, 0x89, 0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55, 0x1B, 0x01, 0x00, 0x00,
          'A', 'B', '1', '2', '3', '4'}},
        // 1120 + 6 x FFFF = 6111A, carries dropped: 111A; check word 55AA - 111A = 4490.
        {0xFFFFFFFF, "", 0xFFFFFFFF, 0xFFFFFFFF,
         {0x20, 0x11, 0x90, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        // Sixteen serial characters fill the copy's identity with no terminator.
        // 1120 + 0001 + 0002 + 0003 + 8 x 5A5A "ZZ" = 2E3F6; check word 155AA - E3F6 = 71B4.
        {3, "ZZZZZZZZZZZZZZZZ", 1, 2,
         {0x20, 0x11, 0xB4, 0x71, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
          'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z'}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.serial);
        SimAnalyser::Config c;
        c.modelId = k.modelId;
        c.serial = k.serial;
        c.calA = k.calA;
        c.calB = k.calB;
        SimAnalyser dev(c);
        const auto record = dev.eeprom(dev.identityAddress(), sizeof(PA_EEP_IDENTITY));
        std::vector<uint8_t> expected = k.copy;
        expected.resize(sizeof(PA_EEP_COPY), 0);
        EXPECT_EQ(std::vector<uint8_t>(record.begin() + 124, record.begin() + 156), expected);
        EXPECT_EQ(std::vector<uint8_t>(record.begin() + 156, record.begin() + 188), expected);

        // Any changed word breaks the seal, and so does a wrong tag with a right sum.
        PA_EEP_COPY copy;
        std::memcpy(&copy, expected.data(), sizeof copy);
        EXPECT_TRUE(copyValid(copy));
        copy.modelId ^= 0x100;
        EXPECT_FALSE(copyValid(copy));
        std::memcpy(&copy, expected.data(), sizeof copy);
        copy.tag = static_cast<uint16_t>(copy.tag + 1);
        copy.check = static_cast<uint16_t>(copy.check - 1);
        EXPECT_FALSE(copyValid(copy));
    }
}

namespace {

// A 32-byte tagged block (run command 3 with a mode, or a read request of status words).
std::vector<uint8_t> RunBlock(uint16_t mode)
{
    std::vector<uint8_t> b(1024, 0);
    const uint32_t tag = 0x17629496u;
    std::memcpy(b.data() + 16, &tag, 4);
    b[20] = 3;
    b[21] = static_cast<uint8_t>(mode);
    b[22] = static_cast<uint8_t>(mode >> 8);
    return b;
}

std::vector<uint8_t> StatusRequest(uint32_t words)
{
    std::vector<uint8_t> b(32, 0);
    const uint32_t tag = 0x57423275u;
    std::memcpy(b.data() + 20, &tag, 4);
    std::memcpy(b.data() + 28, &words, 4);
    return b;
}

// A parameter block placing 1 KiB of capture with its trigger half-way (16-byte units).
std::vector<uint8_t> ParameterBlock()
{
    std::vector<uint8_t> b(1024, 0);
    const uint32_t tag = 0x17629496u, pre = 32 - 1, total = 64;
    std::memcpy(b.data() + 16, &tag, 4);
    b[20] = 1;
    std::memcpy(b.data() + 140, &pre, 4);
    std::memcpy(b.data() + 148, &total, 4);
    return b;
}

uint32_t Word(const std::deque<uint8_t> &out, size_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(out[at + size_t(i)]) << (8 * i);
    return v;
}

} // namespace

TEST(SimCapture, PackedMemoryHoldsSeveralSamplesAWordTheFirstOnTop)
{
    for (const int bits : {4, 8, 16}) {
        sim::SimCapture::Config config;
        config.family = 3;
        config.packedBits = bits;
        sim::SimCapture capture(config);
        capture.setPattern([](int64_t i) { return static_cast<uint32_t>(i & 0xFF); });
        std::deque<uint8_t> out;
        const auto param = ParameterBlock();
        const uint32_t mask = (1u << bits) - 1;
        ASSERT_TRUE(capture.take(param.data(), param.size(), out));
        const auto run = RunBlock(0);
        ASSERT_TRUE(capture.take(run.data(), run.size(), out));
        ASSERT_EQ(out.size(), 1024u) << "1 KiB of memory";
        EXPECT_EQ(capture.capturedSamples, 1024 * 8 / bits);
        EXPECT_EQ(capture.preTriggerSamples, 512 * 8 / bits);
        const int64_t pre = capture.preTriggerSamples;
        // Word 0 holds samples 0.. (pattern index - pre), the first in the top bits.
        uint32_t expected = 0;
        for (int j = 0; j < 32 / bits; ++j)
            expected |= uint32_t((j - pre) & 0xFF & mask) << (32 - bits * (j + 1));
        EXPECT_EQ(Word(out, 0), expected) << bits;
    }
}

// Packed as the firmware packs the capture its parameter block sets up: at more than two samples
// a trigger clock, a sample word a clock shared by its samples; slower, a byte a sample, or 16
// bits with a channel above 7 or a 16-bit channel width.
TEST(SimCapture, PackingFollowsTheSamplesOfATriggerClock)
{
    struct Case
    {
        bool undivided;     // the divider's all-ones: 200 MHz and above
        int clockSamples;   // of the firmware image loaded for such rates
        uint32_t channels;  // enabled, byte 48
        uint8_t width;      // channel-width index, byte 137
        int bits;
    };
    const Case cases[] = {
        {false, 8, 0xF, 1, 8},       // divided: a clock a sample, whatever the image
        {false, 1, 0x1FF, 1, 16},
        {false, 1, 0xFFFF, 3, 16},
        {true, 1, 0xF, 1, 8},        // 200-300 MHz
        {true, 2, 0xF, 1, 8},        // 500 MHz
        {true, 4, 0xF, 1, 8},        // 1 GHz: 32-bit words, four channels a byte a sample
        {true, 4, 0xFF, 2, 8},
        {true, 4, 0xFFFF, 3, 16},    // ... 64-bit words
        {true, 8, 0xF, 1, 4},        // 2 GHz: four channels a nibble a sample
        {true, 8, 0xFF, 2, 8},       // ... eight in 64-bit words
    };
    for (const Case &c : cases) {
        sim::SimCapture::Config config;
        config.family = 3;
        config.packedBits = -1;
        config.fastClockSamples = c.clockSamples;
        sim::SimCapture capture(config);
        std::deque<uint8_t> out;
        auto param = ParameterBlock();
        const uint32_t divider = c.undivided ? 0xFFFFFFFFu : 0;
        std::memcpy(param.data() + 40, &divider, 4);
        param[44] = param[45] = c.undivided ? 0xFF : 0;
        std::memcpy(param.data() + 48, &c.channels, 4);
        param[137] = c.width;
        ASSERT_TRUE(capture.take(param.data(), param.size(), out));
        const auto run = RunBlock(0);
        ASSERT_TRUE(capture.take(run.data(), run.size(), out));
        EXPECT_EQ(capture.capturedSamples, 1024 * 8 / c.bits)
            << "undivided " << c.undivided << ", " << c.clockSamples << " a clock, channels " << c.channels;
    }
}

TEST(SimCapture, AMemoryImageIsDeliveredByteForByteInPlaceOfThePattern)
{
    sim::SimCapture::Config config;
    config.family = 3;
    config.packedBits = 16;
    sim::SimCapture capture(config);
    std::vector<uint8_t> image(3000);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
    capture.setMemoryImage(image);
    std::deque<uint8_t> out;
    const auto param = ParameterBlock();
    ASSERT_TRUE(capture.take(param.data(), param.size(), out));
    const auto run = RunBlock(0);
    ASSERT_TRUE(capture.take(run.data(), run.size(), out));
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.end()), image) << "its own size, not the parameter block's";
}

TEST(SimCapture, InformationBlockGrowsUntilFinishedAndSupersedesAnUnreadAnswer)
{
    sim::SimCapture::Config config;
    config.family = 3;
    config.packedBits = 16;
    sim::SimCapture capture(config);
    sim::SimCapture::InfoBlock info;
    info.unfinishedPolls = 3;
    info.triggerByte = 0x5A;
    info.triggerOffset = 7;
    capture.setInfoBlock(info);
    std::deque<uint8_t> out;
    const auto param = ParameterBlock();
    ASSERT_TRUE(capture.take(param.data(), param.size(), out));
    const auto status = RunBlock(2);
    ASSERT_TRUE(capture.take(status.data(), status.size(), out)); // the run's own answer, never read
    ASSERT_EQ(out.size(), 1024u);
    struct Poll
    {
        uint32_t address;
        uint8_t finished;
        uint32_t state;
    };
    const Poll polls[] = {{16, 0, 1u << 16}, {32, 0, 1u << 16 | 1u << 18}, {48, 0, 1u << 16 | 1u << 18}, {64, 1, 1u << 16 | 1u << 18}};
    for (const Poll &p : polls) {
        ASSERT_TRUE(capture.take(status.data(), status.size(), out));
        ASSERT_EQ(out.size(), 1024u) << "one answer waits, the latest";
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(Word(out, 4 * size_t(i)), 0x96946217u);
        EXPECT_EQ(Word(out, 40), p.address);
        EXPECT_EQ(out[48], p.finished);
        EXPECT_EQ(Word(out, 56), 0x5Au | 7u << 8 | p.state);
        EXPECT_EQ(Word(out, 88) & 0x20, 0x20u) << "memory status good";
        EXPECT_EQ(Word(out, 512 + 40), p.address) << "the second half alike";
        out.clear(); // read
    }
    EXPECT_EQ(capture.preTriggerSamples, 256 + 7);
}

TEST(SimCapture, AnalogStatusWordsReportReadyArmedTriggeredFinished)
{
    for (const bool series : {false, true}) {
        sim::SimCapture::Config config;
        config.family = 4;
        sim::SimCapture capture(config);
        sim::SimCapture::AnalogStatus st;
        st.unfinishedPolls = 2;
        st.series = series;
        st.blocks = 8;
        capture.setAnalogStatus(st);
        std::deque<uint8_t> out;
        const auto run = RunBlock(1);
        ASSERT_TRUE(capture.take(run.data(), run.size(), out));
        std::vector<uint32_t> states;
        for (int poll = 0; poll < 3; ++poll) {
            out.clear();
            const auto request = StatusRequest(8);
            ASSERT_TRUE(capture.take(request.data(), request.size(), out));
            ASSERT_EQ(out.size(), 32u);
            states.push_back(Word(out, series ? 8 : 12));
            if (!series) {
                EXPECT_EQ(Word(out, 20), 0x1000040u) << "converters ready";
            }
        }
        const std::vector<uint32_t> expected =
            series ? std::vector<uint32_t>{1u << 30, 1u << 29, 1u}
                   : std::vector<uint32_t>{(8u - 8 / 3) << 16, 0x80000000u | (8u - 16 / 3), 0x8000u};
        EXPECT_EQ(states, expected);
    }
}

TEST(SimCapture, HistogramReadsAnswerSet2ThenSet1InTurn)
{
    sim::SimCapture capture(sim::SimCapture::Config{});
    std::vector<uint32_t> words(2 * 8192);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = static_cast<uint32_t>(i);
    capture.setHistogram(words);
    std::vector<uint8_t> request = StatusRequest(8192);
    const uint32_t area = 0x30000u;
    std::memcpy(request.data() + 24, &area, 4);
    for (const uint32_t first : {8192u, 0u, 8192u}) {
        std::deque<uint8_t> out;
        ASSERT_TRUE(capture.take(request.data(), request.size(), out));
        ASSERT_EQ(out.size(), 4u * 8192);
        EXPECT_EQ(Word(out, 0), first);
        EXPECT_EQ(Word(out, 4 * 8191), first + 8191);
    }
}

TEST(SimAnalyser, ItsTransferLogKeepsOnlyTheLatestWithinItsBounds)
{
    // A program polling a simulated analyser for hours must not keep every refused read.
    SimAnalyser dev(SimAnalyser::Config{});
    uint8_t block[512] = {};
    for (size_t i = 0; i < SimTransferLog::kMaxTransfers + 10; ++i)
        dev.bulkIn(block, sizeof block, 0);
    EXPECT_EQ(dev.transfers().size(), SimTransferLog::kMaxTransfers);

    SimTransferLog log;
    SimTransfer big;
    big.data.assign(SimTransferLog::kMaxBytes / 4 + 1, 0xAB);
    for (int i = 0; i < 8; ++i) {
        big.value = uint16_t(i);
        log.push_back(big);
    }
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(static_cast<std::vector<SimTransfer>>(log).back().value, 7);
    SimTransfer huge;
    huge.data.assign(SimTransferLog::kMaxBytes + 1, 0);
    log.push_back(huge);
    EXPECT_EQ(log.size(), 1u) << "the latest transfer stays, however large";
}

namespace {

// A command-1 block as a protocol capture sends it: the family's 172-byte header asking for the
// stream to the PC, then the protocol engine's configuration.
std::vector<uint8_t> ProtocolConfigBlock(bool engineOn, bool streamed, bool levels = false)
{
    std::vector<uint8_t> b(1024, 0);
    b[46] = levels ? 0x20 : 0;
    const uint32_t tag = 0x17629496u;
    std::memcpy(b.data() + 16, &tag, 4);
    b[20] = 1;
    b[139] = streamed ? 0x80 : 0;
    b[47] = engineOn ? 0 : 0x40;
    b[172] = 0x5A;
    return b;
}

} // namespace

TEST(SimCapture, AProtocolRunStreamsUntilTheStopAndItsStatusShowsTheMemoryRead)
{
    jxusb::ManualClock clock;
    jxusb::setUsbClock(&clock);
    sim::SimCapture::Config config;
    config.family = 4;
    sim::SimCapture capture(config);
    capture.setProtocolPattern([](int64_t i) { return 0xC0000000u | static_cast<uint32_t>(i); });
    std::deque<uint8_t> out;
    const struct
    {
        bool engineOn, streamed, protocol;
    } blocks[] = {{true, false, false}, {false, true, false}, {true, true, true}};
    for (const auto &b : blocks) {
        const auto block = ProtocolConfigBlock(b.engineOn, b.streamed);
        ASSERT_TRUE(capture.take(block.data(), block.size(), out));
        EXPECT_EQ(capture.protocolMode(), b.protocol) << b.engineOn << b.streamed;
    }
    const auto run = RunBlock(0);
    ASSERT_TRUE(capture.take(run.data(), run.size(), out));
    EXPECT_TRUE(out.empty());
    ASSERT_TRUE(capture.protocolStreaming());
    // The first chunk at once, the next after its interval on the USB clock.
    EXPECT_EQ(capture.streamProtocol(out, 1 << 20), sim::SimCapture::kProtocolChunkBytes);
    EXPECT_EQ(Word(out, 0), 0xC0000000u);
    EXPECT_EQ(Word(out, out.size() - 4), 0xC0000000u | 1023);
    EXPECT_EQ(capture.streamProtocol(out, 1 << 20), 0u);
    EXPECT_GT(capture.protocolWaitMs(), 0u);
    clock.sleepMs(uint32_t(sim::SimCapture::kProtocolChunkMs));
    EXPECT_EQ(capture.protocolWaitMs(), 0u);
    out.clear();
    // A status request: the words captured since, then the trigger information, whose write
    // and read positions meet (the PC has all the device wrote).
    const auto status = RunBlock(2);
    ASSERT_TRUE(capture.take(status.data(), status.size(), out));
    ASSERT_EQ(out.size(), sim::SimCapture::kProtocolChunkBytes + 1024);
    const size_t at = sim::SimCapture::kProtocolChunkBytes;
    EXPECT_EQ(Word(out, at), 0x96946217u);
    EXPECT_EQ(Word(out, at + 4), 0x96946217u);
    const uint32_t positions = Word(out, at + 44);
    EXPECT_EQ(positions & 0xFFFF, positions >> 16);
    EXPECT_EQ(positions & 0xFFFF, 2 * sim::SimCapture::kProtocolChunkBytes / 64);
    EXPECT_EQ(Word(out, at + 48), 0u) << "not full, not halted";
    // The forced trigger of a stop request goes on with the stream; the stop command ends it.
    const auto forced = RunBlock(0x80);
    ASSERT_TRUE(capture.take(forced.data(), forced.size(), out));
    EXPECT_TRUE(capture.protocolStreaming());
    EXPECT_EQ(capture.protocolWordsSent(), 2 * sim::SimCapture::kProtocolChunkBytes / 4);
    std::vector<uint8_t> stop = RunBlock(0);
    stop[20] = 5;
    ASSERT_TRUE(capture.take(stop.data(), stop.size(), out));
    EXPECT_FALSE(capture.protocolStreaming());
    clock.sleepMs(100);
    EXPECT_EQ(capture.streamProtocol(out, 1 << 20), 0u);
    jxusb::setUsbClock(nullptr);
}

// A protocol run that also records the lines' levels (bit 5 of byte 46) streams the levels
// pattern; the next run without them the protocol pattern again.
TEST(SimCapture, AProtocolRunWithTheLinesLevelsStreamsTheLevelsPattern)
{
    jxusb::ManualClock clock;
    jxusb::setUsbClock(&clock);
    sim::SimCapture::Config config;
    config.family = 4;
    sim::SimCapture capture(config);
    capture.setProtocolPattern([](int64_t) { return 0x80000000u; });
    capture.setProtocolLevelsPattern([](int64_t i) { return 1u << 24 | static_cast<uint32_t>(i); });
    for (bool levels : {true, false}) {
        std::deque<uint8_t> out;
        const auto block = ProtocolConfigBlock(true, true, levels);
        ASSERT_TRUE(capture.take(block.data(), block.size(), out));
        const auto run = RunBlock(0);
        ASSERT_TRUE(capture.take(run.data(), run.size(), out));
        ASSERT_EQ(capture.streamProtocol(out, 1 << 20), sim::SimCapture::kProtocolChunkBytes);
        EXPECT_EQ(Word(out, 4), levels ? (1u << 24 | 1u) : 0x80000000u) << levels;
        std::vector<uint8_t> stop = RunBlock(0);
        stop[20] = 5;
        ASSERT_TRUE(capture.take(stop.data(), stop.size(), out));
    }
    jxusb::setUsbClock(nullptr);
}
