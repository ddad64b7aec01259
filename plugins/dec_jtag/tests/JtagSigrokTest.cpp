// The generated TAP sequences through sigrok-cli's jtag decoder: the same state sequence, and
// the same TDI and TDO bits for every shift (captures without TRST, which that decoder does not
// read, and without Pause, through whose Exit1 it takes one more bit).
#include "plugins/dec_jtag/tests/JtagHostFixture.h"

#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const char *const kNames[16] = {"TEST-LOGIC-RESET", "RUN-TEST/IDLE", "SELECT-DR-SCAN", "SELECT-IR-SCAN",
                                "CAPTURE-DR",       "CAPTURE-IR",    "SHIFT-DR",       "SHIFT-IR",
                                "EXIT1-DR",         "EXIT1-IR",      "PAUSE-DR",       "PAUSE-IR",
                                "EXIT2-DR",         "EXIT2-IR",      "UPDATE-DR",      "UPDATE-IR"};

} // namespace

TEST_F(JtagHostTest, StatesAndBitsAgreeWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    QRandomGenerator rng(1149);
    JtagSignal g;
    g.Idle(1);
    for (int op = 0; op < 40; ++op) {
        const int n = 1 + int(rng.bounded(100));
        std::string tdi, tdo;
        for (int i = 0; i < n; ++i) {
            tdi += rng.bounded(2) ? '1' : '0';
            tdo += rng.bounded(2) ? '1' : '0';
        }
        if (op % 9 == 8)
            g.Reset();
        else
            g.Scan(rng.bounded(2), tdi, tdo);
        g.Idle(int(rng.bounded(3)));
    }
    g.Idle(2);
    SetFlags(kMsb | kBoth);
    const Capture capture = g.ToCapture();
    const std::vector<JtagRecord> ours = Records(capture);

    QTemporaryDir dir;
    QFile raw(dir.filePath("jtag.bin"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(capture.ToRaw(1));
    raw.close();
    const SigrokResult result = RunSigrokDecoder(SigrokRawInput(raw.fileName(), 1000000, 8),
                                                 "jtag:tck=0:tms=1:tdi=2:tdo=3", "");
    ASSERT_TRUE(result.ok) << result.error.toStdString();

    // sigrok names the state held between two rising edges; equal neighbours are one stay.
    std::vector<uint32_t> theirStates;
    std::vector<std::string> theirTdi, theirTdo;
    const QRegularExpression bitstring("^(DR|IR) (TDI|TDO): ([01]*) ");
    for (const SigrokAnnotation &a : result.annotations) {
        for (uint32_t s = 0; s < 16; ++s)
            if (a.text == kNames[s] && (theirStates.empty() || theirStates.back() != s))
                theirStates.push_back(s);
        const QRegularExpressionMatch m = bitstring.match(a.text);
        if (m.hasMatch() && !m.captured(3).isEmpty()) {
            // The right-most character is the first bit shifted.
            std::string b = m.captured(3).toStdString();
            std::reverse(b.begin(), b.end());
            (m.captured(2) == "TDI" ? theirTdi : theirTdo).push_back(b);
        }
    }
    std::vector<uint32_t> ourStates;
    for (const JtagRecord &r : ours)
        if (ourStates.empty() || ourStates.back() != r.state)
            ourStates.push_back(r.state);
    // The state entered at the last edge has no later edge for sigrok to close it.
    ASSERT_FALSE(theirStates.empty());
    ASSERT_GE(ourStates.size(), theirStates.size());
    ourStates.resize(theirStates.size());
    EXPECT_EQ(ourStates, theirStates);
    EXPECT_EQ(ShiftBits(ours, true, 0), theirTdi);
    EXPECT_EQ(ShiftBits(ours, true, 1), theirTdo);
    EXPECT_GT(theirTdi.size(), 30u);
}
