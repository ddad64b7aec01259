// Today's output, pinned: a generated 8-bit bus (values held for a few samples or long, a bit
// skewed a sample late now and then) read through two groups of a table in the data folder (all
// eight lines with a gap and a text for most values; four lines with no gap and a few texts), in
// each radix, over the whole capture and between the cursors, each decoded by the plug-in as the
// host loads it. The records and the report's bytes are hashed and compared with the digests of
// the decoder as it was; a change of either is a change of behaviour. A row without digests
// prints them.
#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace CvtTxtTabPin {

constexpr uint64_t kRate = 10000000;

struct PinParams {
    uint32_t group; // 0 or 1: the file's group 1 or 2
    uint32_t radix;
    bool midRange; // cursor A to cursor B
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"eight lines hex", {0, kRadixHex, false}, 1, 0x29af41a86df5b16aull, 0xeffc86de07752367ull},
    {"eight lines decimal", {0, kRadixDec, false}, 2, 0x57e6f5858e4c9b9cull, 0xe58dbb9a9aa9c89full},
    {"eight lines binary mid range", {0, kRadixBin, true}, 3, 0x214eabc7a7ed3109ull, 0x3474f6b8f6b19950ull},
    {"four lines hex", {1, kRadixHex, false}, 4, 0x90d8d964970cdbc7ull, 0x0d215827bf03bbb7ull},
    {"four lines octal mid range", {1, kRadixOct, true}, 5, 0x9817a363ec85f077ull, 0x387a61ec587b8f0dull},
};

Capture bus(PinRandom &random)
{
    std::vector<LevelChange> changes;
    uint32_t value = 0;
    int64_t at = 10;
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the bus must be the same whichever compiler builds the test.
    for (int k = 0; k < 700; ++k) {
        const uint32_t next = random.Below(256);
        const uint32_t skewed = random.Below(4) == 0 ? random.Below(8) : 8;
        for (int c = 0; c < 8; ++c)
            if ((next ^ value) >> c & 1)
                changes.push_back({at + (uint32_t(c) == skewed ? 1 : 0), c, bool(next >> c & 1)});
        value = next;
        const uint32_t longHold = random.Below(8);
        const uint32_t hold = longHold == 0 ? 30 + random.Below(3000) : 1 + random.Below(25);
        at += int64_t(hold);
    }
    return Capture::FromLevels(changes, at + 20);
}

class CvtTxtTabOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    CvtTxtTabOutputPinTest() : PluginHostFixture("dec_text_table", kRate) {}

    void SetUp() override
    {
        PluginHostFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        QByteArray table = "[Ch_1]\n0,1,2,3,4,5,6,7,\n[Gap Time_1]\n200ns,\n[Para_1]\n";
        for (int v = 0; v < 256; ++v)
            if (v % 7 != 3)
                table += QByteArray::number(v) + ",Value " + QByteArray::number(v) + "," + QByteArray::number(v % 16) + "\n";
        table += "[Ch_2]\n3,1,0,6,\n[Gap Time_2]\n0ns,\n[Para_2]\n1,one,2\n5,five,3\n12,twelve,9\n";
        QFile f(m_dir.filePath("CvtBusTab.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(table);
        f.close();
        host.SetDataFolder(m_dir.path() + "/");
    }

    QTemporaryDir m_dir;
};

TEST_P(CvtTxtTabOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    m_capture = bus(random);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwRadix = row.params.radix;
    cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFu) | row.params.group;
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFF0000u) | 2u << 16 | 3u << 20;
    }
    host.SetCapture(&m_capture, kRate);
    host.Analysis();
    // Every published record: the count Analysis returns leaves out the closing one.
    const int n = int(std::min(host.Codes().size(), host.Positions().size()));
    EXPECT_GE(n, 2);
    ExpectPinned(row, host, n);
}

INSTANTIATE_TEST_SUITE_P(Rows, CvtTxtTabOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace CvtTxtTabPin
