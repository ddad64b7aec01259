// The same generated frames through sigrok-cli's ir_nec: addresses and commands agree, and the
// frames start within one carrier period, for both polarities and the raw carrier.
#include "plugins/dec_nec_ir/tests/NecHostFixture.h"

#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The form both decoders' results are brought into before they are compared.
struct Frame {
    uint32_t address, command;
    int64_t start; // the address field's first mark
};

// Pairs sigrok's separate annotations into frames: an address opens a frame and the next command
// completes it. A command before the first address is dropped.
std::vector<Frame> sigrokFrames(const SigrokResult &result)
{
    std::vector<Frame> frames;
    // Anchored at both ends, so annotations with other wording or extra text are passed over.
    const QRegularExpression re("^(Address|Command): 0x([0-9A-F]+)$");
    for (const SigrokAnnotation &a : result.annotations) {
        const QRegularExpressionMatch m = re.match(a.text);
        if (!m.hasMatch())
            continue;
        const uint32_t value = m.captured(2).toUInt(nullptr, 16);
        if (m.captured(1) == "Address")
            frames.push_back({value, 0, a.start});
        else if (!frames.empty())
            frames.back().command = value;
    }
    return frames;
}

} // namespace

TEST_F(NecHostTest, FramesAgreeWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    struct Case {
        const char *what;
        uint64_t rate;
        bool idle;          // the line's idle level
        uint64_t carrierHz; // 0: demodulated
        const char *options;
    };
    const Case cases[] = {
        {"active low", 1000000, true, 0, ":polarity=active-low"},
        {"active high", 1000000, false, 0, ":polarity=active-high"},
        {"carrier 1 MS/s", 1000000, false, 38000, ":polarity=active-high:cd_freq=38000"},
        {"carrier 10 MS/s", 10000000, false, 38000, ":polarity=active-high:cd_freq=38000"},
    };
    // Besides ordinary values, the keys include a byte of all zeros with one of all ones, and
    // pairs that are each other's inverse.
    const uint8_t keys[][2] = {{0x12, 0x34}, {0x00, 0xFF}, {0xA5, 0x5A}, {0x7E, 0x81}};
    for (const Case &c : cases) {
        PulseTrain train(c.rate, c.idle);
        train.Carrier(c.carrierHz);
        train.Space(20000000);
        for (const auto &key : keys) {
            AppendNecFrame(train, key[0], key[1]);
            train.Space(40000000);
            // A repeat carries no address, so it must add no frame on either side; the count check
            // below relies on that.
            AppendNecRepeat(train);
            train.Space(60000000);
        }
        const std::vector<Record> fields = Fields(Decode(train.ToCapture(0), c.rate));
        std::vector<Frame> ours;
        for (const Record &r : fields) {
            // Bit 0x00800000 marks an address and 0x00200000 a command. The inverted fields match
            // neither and are skipped, and 0xFF keeps the 8-bit value.
            if (r.first & 0x00800000)
                ours.push_back({r.first & 0xFF, 0, r.second});
            else if ((r.first & 0x00200000) && !ours.empty())
                ours.back().command = r.first & 0xFF;
        }

        QTemporaryDir dir;
        QFile raw(dir.filePath("ir.bin"));
        ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
        raw.write(train.ToRaw(0));
        // Closing flushes the samples to disk before sigrok-cli opens the file.
        raw.close();
        const SigrokResult result =
            RunSigrokDecoder(SigrokRawInput(raw.fileName(), c.rate, 8), QString("ir_nec") + c.options, "");
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        const std::vector<Frame> theirs = sigrokFrames(result);
        // Both lists are indexed together below, so their sizes are settled first.
        ASSERT_EQ(ours.size(), std::size(keys)) << c.what;
        ASSERT_EQ(theirs.size(), ours.size()) << c.what;
        // In samples, rounded down: 26 at 1 MS/s and 263 at 10 MS/s. The demodulated cases are
        // held to the same tolerance.
        const int64_t carrierPeriod = int64_t(c.rate / 38000);
        for (size_t i = 0; i < ours.size(); ++i) {
            EXPECT_EQ(ours[i].address, theirs[i].address) << c.what << " " << i;
            EXPECT_EQ(ours[i].command, theirs[i].command) << c.what << " " << i;
            EXPECT_LE(std::llabs(ours[i].start - theirs[i].start), carrierPeriod) << c.what << " " << i;
        }
    }
}
