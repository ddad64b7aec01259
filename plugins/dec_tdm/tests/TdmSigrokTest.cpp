// The slot-width framing and the one-bit framings against Debian's sigrok tdm_audio decoder on
// the same generated captures: every slot's value, channel and place. sigrok drops the bit
// latched at the frame signal's rising edge and starts the frame's words after it, which is the
// slot-width and left-aligned framings with a data offset of one, and the middle-aligned framing
// as it is; it annotates a word from the latch of the previous word's last bit.
#include "plugins/dec_tdm/tests/TdmHostFixture.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace TdmBus;

namespace {

struct SigrokCase {
    const char *name;
    int mode, offset, channels, slotBits;
    bool rising;
    // One-bit framings: the capture ends this many whole slots and three bits into a thirteenth
    // frame (-1: after a frame start that follows the twelve).
    int cutSlots = -1;
};

class TdmSigrokTest : public TdmHostFixture, public ::testing::WithParamInterface<SigrokCase>
{
};

TEST_P(TdmSigrokTest, SlotValuesChannelsAndPlacesAgree)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const SigrokCase &c = GetParam();
    Signal s;
    s.mode = c.mode;
    s.offset = c.offset;
    s.channels = c.channels;
    s.slotBits = c.slotBits;
    s.rising = c.rising;
    s.frames = RandomFrames(c.cutSlots < 0 ? 12 : 13, c.channels, c.slotBits, uint32_t(c.mode * 17 + c.slotBits));
    if (c.cutSlots >= 0) {
        // The framings sigrok reads start their words a bit after the frame start.
        s.closers = 0;
        s.lastFrameCycles = 1 + c.cutSlots * c.slotBits + 3;
    }
    const Generated g = Generate(s);

    QTemporaryDir dir;
    const QString raw = dir.filePath("bus.bin");
    {
        QFile f(raw);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(g.capture.ToRaw(1));
    }
    const QString decoder = QString("tdm_audio:clock=0:frame=1:data=2:bps=%1:channels=%2:edge=%3")
                                .arg(c.slotBits)
                                .arg(c.channels)
                                .arg(c.rising ? "rising" : "falling");
    const SigrokResult sr = RunSigrokDecoder(SigrokRawInput(raw, kTdmRate, 3), decoder, "");
    ASSERT_TRUE(sr.ok) << sr.error.toStdString();
    struct Word {
        int channel;
        uint32_t value;
        int64_t start;
    };
    std::vector<Word> theirs;
    const QRegularExpression word("^Channel (\\d+): ([0-9a-fA-F]+)$");
    for (const SigrokAnnotation &a : sr.annotations) {
        const QRegularExpressionMatch m = word.match(a.text);
        if (m.hasMatch())
            theirs.push_back({m.captured(1).toInt(), uint32_t(m.captured(2).toULongLong(nullptr, 16)), a.start});
    }

    Configure(s);
    DecodeSignal(s);
    // Every slot of ours (a filler record holds no slot of the line; the cut frame's slots are
    // marked incomplete and are slots all the same).
    std::vector<TdmSlot> mine;
    for (const TdmSlot &t : Slots())
        if (t.Kind() == 0 && ((t.header >> 16) & 0x7FF) == 1 && (!t.Incomplete() || c.cutSlots >= 0))
            mine.push_back(t);
    const size_t n = size_t(12 * c.channels + std::max(c.cutSlots, 0));
    if (c.cutSlots >= 0) {
        EXPECT_EQ(mine.size(), n);
    }
    ASSERT_GE(theirs.size(), n);
    ASSERT_GE(mine.size(), n);
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(mine[i].values.at(0), theirs[i].value) << i;
        EXPECT_EQ(mine[i].Slot() + 1, theirs[i].channel) << i;
        if (i == 0)
            continue;
        // sigrok's word begins where the previous one ended: at the latch of its last bit.
        const auto previous = std::find(g.latch.begin(), g.latch.end(), mine[i - 1].position);
        ASSERT_NE(previous, g.latch.end()) << i;
        EXPECT_EQ(*(previous + (c.slotBits - 1)), theirs[i].start) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Framings, TdmSigrokTest,
                         ::testing::Values(SigrokCase{"slot_offset1_c2_s16", 0, 1, 2, 16, false},
                                           SigrokCase{"slot_offset1_c4_s24_rising", 0, 1, 4, 24, true},
                                           SigrokCase{"left_offset1_c8_s16", 1, 1, 8, 16, true},
                                           SigrokCase{"left_offset1_c2_s32", 1, 1, 2, 32, false},
                                           SigrokCase{"middle_c4_s8", 3, 0, 4, 8, false},
                                           SigrokCase{"middle_c2_s16_rising", 3, 0, 2, 16, true},
                                           // The capture's end cuts a last frame after whole slots.
                                           SigrokCase{"left_offset1_c8_s16_cut", 1, 1, 8, 16, false, 6},
                                           SigrokCase{"right_c4_s16_cut", 2, 0, 4, 16, true, 3},
                                           SigrokCase{"middle_c4_s8_cut", 3, 0, 4, 8, false, 2}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
