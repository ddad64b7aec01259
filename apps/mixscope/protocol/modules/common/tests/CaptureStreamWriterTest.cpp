// The capture-stream writer of the module tests, read back by the reader every module uses.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace capturestreamtest {

struct Seen
{
    uint32_t data;
    bool trigger;
    uint64_t time;
};

struct WordReader : cPAFWData
{
    // The member initialisers run before this body, so layout already holds the address of value
    // when it is handed over.
    WordReader() : cPAFWData(nullptr) { SetWordLayout(layout); }
    bool ParseWord() override { return true; }
    void EmitRecord() override {}
    uint32_t value = 0;
    CaptureWordField layout[2] = {{&value, 23, 24, 0, 0}, {}};
};

// Reads the whole stream and keeps only the data words; the codes between them, such as those of
// gaps, are passed over. The sample period goes back through the reference because the times come
// out in multiples of it.
std::vector<Seen> readAll(const patest::CaptureStreamWriter &w, uint64_t &period)
{
    WordReader r;
    r.Prepare(w.Length(), false, 16, false);
    period = r.SamplePeriod();
    std::vector<Seen> out;
    EXPECT_TRUE(r.SetSource(w.Data(), w.Length()));
    for (uint32_t code = r.NextWord(); code != PACaptureWord::kEnd; code = r.NextWord())
        if (code == PACaptureWord::kData)
            out.push_back({r.value, r.Trigger(), r.Time()});
    return out;
}

TEST(CaptureStreamWriter, DeltasMarksAndWordsReadBack)
{
    patest::CaptureStreamWriter w;
    // Short and long deltas (one beyond a gap word's reach), a mark, the widest data word.
    w.Add({{1, false, 0x000401}, {31, true, 0x123456}, {32, false, 0xFFFFFF}, {0x1000005, false, 0x000707}});
    w.Idle(100).Add(0, false, 0x2A);
    uint64_t period = 0;
    const std::vector<Seen> seen = readAll(w, period);
    ASSERT_EQ(seen.size(), 5u);
    // With a period of 0 each expected time below would be 0 too, and the comparison would prove
    // nothing.
    ASSERT_GT(period, 0u);
    const uint32_t data[] = {0x000401, 0x123456, 0xFFFFFF, 0x000707, 0x2A};
    // Running sums of the deltas: 1, then 1 + 31 = 32, then 32 + 32 = 64. The last record has
    // delta 0, so its time comes from the idle 100 alone.
    const uint64_t at[] = {1, 32, 64, 64 + 0x1000005, 64 + 0x1000005 + 100};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(seen[i].data, data[i]) << i;
        EXPECT_EQ(seen[i].trigger, i == 1) << i;
        EXPECT_EQ(seen[i].time, at[i] * period) << i;
    }
    // Delta 1 in bits 28-24 gives 0x01000000, and the data word adds 0x401.
    EXPECT_EQ(patest::CaptureStreamWriter::Encode({{1, false, 0x000401}}), std::vector<uint32_t>{0x01000401u});
}

} // namespace capturestreamtest
