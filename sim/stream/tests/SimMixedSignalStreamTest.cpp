// The simulated analysers' LA-mode frame streams, pinned byte for byte: a digest of every word
// in the layouts the capture registers give (logic only, analog only, both at several rates), on
// two instruments, read in one piece, in odd pieces and out of order.
#include "sim/stream/SimInstruments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace sim;

namespace {

struct Layout
{
    const char *what;
    uint32_t mask;       // register 3
    uint32_t logicDiv;   // register 4
    uint32_t analogDiv;  // register 5
    uint64_t digest[2];  // of instruments 0 and 1
    uint64_t triggerWord = kSimStreamTriggerWord;
};

// FNV-1a over the words' bytes, low byte first.
uint64_t Digest(const std::vector<uint32_t> &words)
{
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint32_t w : words)
        for (int b = 0; b < 4; ++b) {
            h ^= (w >> (8 * b)) & 0xFFu;
            h *= 0x100000001b3ull;
        }
    return h;
}

constexpr size_t kWords = 60000;

// Where the pinned words begin: before the trigger, so that they run on past it.
uint64_t FirstWord(const Layout &layout)
{
    return layout.triggerWord > 20000 ? layout.triggerWord - 20000 : 0;
}

const Layout kLayouts[] = {
    {"16 logic channels at 100 MHz", 0x0000FFFFu, 0, 0, {0xf6220c1da6460ee5ull, 0x3ed024aa912505d5ull}},
    {"8 logic channels at 200 MHz", 0x000000FFu, 0x80000000u, 0, {0xb910c4e321a49ca5ull, 0x676316a41b957545ull}},
    {"5 scattered logic channels at 10 MHz", 0x00008525u, 18, 0, {0x615ae5936e196465ull, 0xc4b2358ea020c055ull}},
    {"one analog channel", 0x00010000u, 0, 0, {0x979ee17560f55c85ull, 0xdba847652805cec5ull}},
    {"three analog channels on each converter", 0x07070000u, 0, 2, {0xbe379c8dec2c842dull, 0x140742732017972dull}},
    {"all 16 analog channels", 0xFFFF0000u, 0, 0, {0x764853818f61ec95ull, 0x446fd9707906b9d5ull}},
    {"16 logic and 2 analog channels", 0x0101FFFFu, 0, 0x80000000u, {0xb1f7440e42f1a769ull, 0x3acad51cae1fe105ull}},
    {"8 logic, 5 + 1 analog channels", 0x011F00FFu, 8, 38, {0x310578cef2018a5bull, 0x96052164cde9d833ull}},
    {"16 logic and 16 analog channels", 0xFFFFFFFFu, 0, 0, {0xaa6f6fe2b3b2ce55ull, 0x9c1069c6162f8f15ull}},
    {"3 logic channels at 1 MHz and one fast analog channel", 0x00800007u, 198, 0, {0x4ba0634cbe3aa33aull, 0x10e40e1bacc42d63ull}},
    {"4 logic channels at 40 MHz and 2 + 2 analog channels at 20 MHz", 0x0303000Fu, 3, 8, {0xa7eb391641bd7467ull, 0x37eb7b6566de2d63ull}},
    {"12 logic channels at 50 MHz and 4 analog channels", 0x0F000FFFu, 2, 0, {0xbdb8a424a9d46c7bull, 0x65a422031229656dull}},
    // The least-memory capture of the remote-command journeys: triggered on the stream's start.
    {"4 logic channels and 2 analog channels on one converter at 50 MHz", 0x0003000Fu, 2, 0, {0x8a9529fc24c3c684ull, 0x979ea812acc96772ull}, 0},
};

// The words `first` to `first + count - 1` of a fresh stream of `layout` on `device`, read in
// pieces of `piece` words.
std::vector<uint32_t> Stream(const std::shared_ptr<SimStreamAnalyser> &device, const Layout &layout, uint64_t first,
                             size_t count, size_t piece)
{
    uint32_t registers[8] = {};
    registers[3] = layout.mask;
    registers[4] = layout.logicDiv;
    registers[5] = layout.analogDiv;
    const SimStreamPlan::FrameFill fill = device->plan().laModeFrames(registers, layout.triggerWord);
    std::vector<uint32_t> words(count, 0xDEADBEEFu);
    for (size_t at = 0; at < count; at += piece)
        fill(first + at, words.data() + at, std::min(piece, count - at));
    return words;
}

} // namespace

TEST(SimMixedSignalStream, EveryLayoutStreamsTheWordsItAlwaysHas)
{
    const auto devices = makeSimInstruments(2);
    for (const Layout &layout : kLayouts)
        for (int d = 0; d < 2; ++d) {
            const std::vector<uint32_t> words = Stream(devices[d], layout, FirstWord(layout), kWords, kWords);
            const uint64_t digest = Digest(words);
            EXPECT_EQ(digest, layout.digest[d]) << layout.what << " on instrument " << d;
        }
}

TEST(SimMixedSignalStream, PiecesAndJumpsGiveTheSameWords)
{
    const auto devices = makeSimInstruments(1);
    for (const Layout &layout : kLayouts) {
        const std::vector<uint32_t> whole = Stream(devices[0], layout, FirstWord(layout), kWords, kWords);
        for (size_t piece : {size_t{1}, size_t{7}, size_t{999}, size_t{4096}})
            EXPECT_EQ(Stream(devices[0], layout, FirstWord(layout), kWords, piece), whole) << layout.what << ", pieces of " << piece;

        // One stream read out of order: a later stretch first, then back before it.
        uint32_t registers[8] = {};
        registers[3] = layout.mask;
        registers[4] = layout.logicDiv;
        registers[5] = layout.analogDiv;
        const SimStreamPlan::FrameFill fill = devices[0]->plan().laModeFrames(registers, layout.triggerWord);
        std::vector<uint32_t> later(1000), earlier(1000);
        fill(FirstWord(layout) + 50000, later.data(), later.size());
        fill(FirstWord(layout) + 123, earlier.data(), earlier.size());
        EXPECT_TRUE(std::equal(later.begin(), later.end(), whole.begin() + 50000)) << layout.what;
        EXPECT_TRUE(std::equal(earlier.begin(), earlier.end(), whole.begin() + 123)) << layout.what;
    }
}
