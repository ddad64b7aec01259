// Today's output, pinned: two generated 16-bit buses (A on channels 0-15, B on 16-31), one or the
// other changing every few samples or after a long stretch, evaluated by several items of the
// configure file in each report radix, over the whole capture and between the cursors, each
// decoded by the plug-in as the host loads it with the host's label table. The records and the
// report's bytes are hashed and compared with the digests of the decoder as it was; a change of
// either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_math/MathSettings.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace MathPin {

constexpr uint64_t kRate = 1000000;

struct PinParams {
    const char *item;
    uint16_t radix; // MathCfg::kHex, kDecimal or kBinary
    bool midRange;  // cursor A to cursor B
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"sum decimal", {"A + B", MathCfg::kDecimal, false}, 1, 0x524ddf0b873d1073ull, 0x688e57df553d176aull},
    {"sum hex", {"A + B", MathCfg::kHex, false}, 2, 0x4b0a528742e81237ull, 0x3b3004d05002449eull},
    {"difference binary", {"A - B", MathCfg::kBinary, false}, 3, 0xe820306d41634d15ull, 0x02fbbc63f332a5a7ull},
    {"shifts decimal mid range", {"A << (B >> A)", MathCfg::kDecimal, true}, 4, 0x9f692cb9e73256a9ull, 0xcd6a5ebe916be286ull},
    {"bits hex mid range", {"(A AND B) XOR (A OR B)", MathCfg::kHex, true}, 5, 0x63e98fd2b2703d11ull, 0x00fe7265f60f92d5ull},
};

Capture buses(PinRandom &random)
{
    std::vector<LevelChange> changes;
    uint32_t a = 0, b = 0;
    int64_t at = 1;
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the buses must be the same whichever compiler builds the test.
    for (int k = 0; k < 800; ++k) {
        const bool first = random.Below(2) == 0;
        const uint32_t small = random.Below(4);
        const uint32_t value = small == 0 ? random.Below(8) : random.Below(0x10000);
        uint32_t &bus = first ? a : b;
        for (int j = 0; j < 16; ++j)
            if ((bus ^ value) >> j & 1)
                changes.push_back({at, (first ? 0 : 16) + j, bool(value >> j & 1)});
        bus = value;
        const uint32_t longGap = random.Below(12);
        const uint32_t gap = longGap == 0 ? 50 + random.Below(2000) : 1 + random.Below(5);
        at += int64_t(gap);
    }
    return Capture::FromLevels(changes, at + 20);
}

class MathOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    MathOutputPinTest() : PluginHostFixture("dec_math", kRate) {}

    void SetUp() override
    {
        PluginHostFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        host.SetDataFolder(m_dir.path() + "/");
        QByteArray table(256 * 112, '\0');
        for (int k = 0; k < 32; ++k) {
            char *entry = table.data() + 112 * k;
            entry[0] = char(k);
            entry[12] = k < 16 ? 'A' : 'B';
            const int32_t kind = k % 16 == 0 ? 2 : k % 16 == 15 ? 9999 : 3;
            std::memcpy(entry + 88, &kind, sizeof kind);
        }
        host.SetLabelTable(table);
    }

    QTemporaryDir m_dir;
};

TEST_P(MathOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    QFile file(QDir(host.DataFolder()).filePath("JxMath.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("-2147483648\n536870913\n268435457\n134217728\n4\n#pin\n1\n" + QByteArray(row.params.item) +
               "\n0\n67108864\n1073741824\n");
    file.close();
    PinRandom random{row.seed};
    m_capture = buses(random);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.wDecoderFlags = uint16_t(MathCfg::kPresent | MathCfg::kFromList | row.params.radix);
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFFu) | 2u | 3u << 4;
    }
    host.SetCapture(&m_capture, kRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, MathOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace MathPin
