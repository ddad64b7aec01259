// The same frame lists as capture words for the module and as MDC/MDIO samples for sigrok-cli's
// mdio decoder: every frame's clause, operation, PHY address, register or device address and
// value agree.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/mdio/MDIOModule.h"
#include "apps/mixscope/protocol/modules/mdio/tests/MDIOBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

using mdiotest::BusWords;

namespace mdiosigroktest {

// Common form both decoders' output is reduced to, so the lists compare field by field. A field a
// decoder never reports keeps its zero or empty default. For a Clause 45 frame, reg holds the
// device address.
struct Frame
{
    bool clause45 = false;
    std::string op;   // "Read", "Write", "Address", "Read Inc."
    uint32_t phy = 0, reg = 0, value = 0;

    bool operator==(const Frame &o) const
    {
        return clause45 == o.clause45 && op == o.op && phy == o.phy && reg == o.reg && value == o.value;
    }
};

// GoogleTest finds this by argument-dependent lookup, so a mismatch prints readable frames. The
// value is written in hex, and std::dec then restores the stream so the next frame's PHY and
// register come out decimal.
std::ostream &operator<<(std::ostream &o, const Frame &f)
{
    return o << (f.clause45 ? "C45 " : "C22 ") << f.op << " phy " << f.phy << " reg " << f.reg << " value "
             << std::hex << f.value << std::dec;
}

// Runs the capture words through a fresh session and turns its records into frames. Both list
// slots get the same list and lock, so all the records are read from one place, after the closing
// call without data.
std::vector<Frame> moduleFrames(const BusWords &w)
{
    PAProtocolSession session;
    // EXPECT rather than ASSERT, because the fatal macros need a function returning void.
    EXPECT_EQ(session.Create(2330), 1);
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    // Some cells carry a name before the number: "PMD/PMA(01)" yields 1 through the trailing
    // parentheses, while a bare "1F" is read whole as 0x1F. Text that is no hexadecimal number
    // yields 0.
    static const QRegularExpression named(QStringLiteral("\\(([0-9A-F]+)\\)$"));
    const auto number = [](const QString &text) {
        const QRegularExpressionMatch m = named.match(text);
        return (m.hasMatch() ? m.captured(1) : text).toUInt(nullptr, 16);
    };
    std::vector<Frame> frames;
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        const PAReportRecord &r = *list.GetAt(i);
        Frame f;
        f.clause45 = r.m_cells[0].toString() == QLatin1String("Clause 45");
        f.op = r.m_cells[1].toString().toStdString();
        // The PHY cell holds a number, unlike the register and value cells, which are text.
        f.phy = r.m_cells[2].toUInt();
        f.reg = number(r.m_cells[3].toString());
        f.value = number(r.m_cells[4].toString());
        frames.push_back(f);
    }
    return frames;
}

// Rebuilds frames from a flat annotation list: an ST annotation opens a new frame, and each later
// field fills the newest one.
std::vector<Frame> sigrokFrames(const SigrokResult &result)
{
    // The branches below test capture groups by number: 2 clause, 3 operation, 5 PHY or port, 7
    // register or device, 8 data. Adding a group shifts them. Addresses are decimal and data is
    // hexadecimal, so "PRTAD: 30" gives 30 and "DATA: BEEF" gives 0xBEEF. Annotations of another
    // shape are skipped.
    static const QRegularExpression field(QStringLiteral("^(ST \\(Clause (22|45)\\)|OP: (\\w+)|(PRTAD|PHYAD): (\\d+)|"
                                                         "(DEVAD|REGAD): (\\d+)|DATA: ([0-9A-F]{4}))$"));
    std::vector<Frame> frames;
    for (const SigrokAnnotation &a : result.annotations) {
        const QRegularExpressionMatch m = field.match(a.text);
        if (!m.hasMatch())
            continue;
        if (!m.captured(2).isEmpty()) {
            frames.emplace_back();
            frames.back().clause45 = m.captured(2) == QLatin1String("45");
        } else if (frames.empty()) {
            // A field ahead of the first ST belongs to no frame, and back() on an empty vector
            // would be undefined.
            continue;
        } else if (!m.captured(3).isEmpty()) {
            const QString op = m.captured(3);
            // Translated to the module's wording so the strings compare equal. An unknown
            // operation is kept as it is and so shows up as a mismatch.
            frames.back().op = op == QLatin1String("READ")      ? "Read"
                               : op == QLatin1String("WRITE")   ? "Write"
                               : op == QLatin1String("ADDR")    ? "Address"
                               : op == QLatin1String("READINC") ? "Read Inc."
                                                                : op.toStdString();
        } else if (!m.captured(5).isEmpty()) {
            frames.back().phy = m.captured(5).toUInt();
        } else if (!m.captured(7).isEmpty()) {
            frames.back().reg = m.captured(7).toUInt();
        } else {
            frames.back().value = m.captured(8).toUInt(nullptr, 16);
        }
    }
    return frames;
}

// One parameterised case. The name becomes the test's suffix, so it must be unique and hold only
// characters GoogleTest accepts there.
struct SigrokCase
{
    const char *name;
    std::function<void(BusWords &)> bus;
};

// The arguments are operation code, PHY, register or device, then value. The codes differ by
// clause: in Clause 22, 1 writes and 2 reads; in Clause 45, 0 sets the address, 1 writes, 3 reads
// and 2 reads with increment.
const SigrokCase kCases[] = {
    {"Clause22ReadsAndWrites",
     [](BusWords &w) { w.Clause22(2, 1, 2, 0x0141).Clause22(1, 0x1F, 0x10, 0xBEEF).Clause22(2, 0x12, 0x1F, 0x0000); }},
    {"Clause45AddressWriteReadReadInc",
     [](BusWords &w) {
         w.Clause45(0, 3, 1, 0x0007).Clause45(1, 3, 1, 0x2040).Clause45(3, 3, 1, 0xFFFF).Clause45(2, 3, 1, 0x8001);
     }},
    {"Clause45DevicesAndPhys",
     [](BusWords &w) {
         w.Clause45(0, 0, 3, 0x0100).Clause45(0, 0x1E, 7, 0x0000).Clause45(0, 0x15, 0x1F, 0x8005).Clause22(2, 4, 0, 0x1234);
     }},
    {"ManyFrames",
     [](BusWords &w) {
         // Alternates write and read. Since 7 is odd, the register runs through all 32 numbers.
         // The last frame, i = 63, is a read of PHY 31, register 25, value 61551, which still fits
         // 16 bits.
         for (int i = 0; i < 64; ++i)
             w.Clause22(uint8_t(1 + (i & 1)), uint8_t(i & 31), uint8_t((i * 7) & 31), uint16_t(i * 977));
     }},
};

class MDIOAgainstSigrok : public ::testing::TestWithParam<SigrokCase>
{
protected:
    // A fatal failure here keeps the test body from running; TearDown still takes the id out of
    // the table, so later tests don't inherit the registration.
    void SetUp() override { ASSERT_TRUE(RegisterMDIOModule()); }
    void TearDown() override { PAUnregisterProtocolModule(2330); }
};

// A single BusWords object feeds both sides: its logic trace goes to sigrok-cli through a file,
// its words to the module.
TEST_P(MDIOAgainstSigrok, FramesAgree)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    BusWords w;
    GetParam().bus(w);
    const std::vector<uint8_t> trace = w.LogicTrace();
    // Removes the directory when it goes out of scope, so it has to live until the decoder has
    // read the file.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("mdio.raw"));
    {
        // The inner scope closes the file, which flushes it before sigrok-cli opens it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(reinterpret_cast<const char *>(trace.data()), qint64(trace.size())), qint64(trace.size()));
    }
    const SigrokResult result = RunSigrokDecoder(SigrokRawInput(path, 1000000), QStringLiteral("mdio:mdc=0:mdio=1"),
                                                 QStringLiteral("mdio=frame"));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const std::vector<Frame> theirs = sigrokFrames(result);
    // Without this, two empty lists would compare equal and the test would pass with nothing
    // decoded.
    ASSERT_FALSE(theirs.empty()) << result.lines.join('\n').toStdString();
    EXPECT_EQ(moduleFrames(w), theirs);
}

INSTANTIATE_TEST_SUITE_P(Cases, MDIOAgainstSigrok, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SigrokCase> &i) { return std::string(i.param.name); });

} // namespace mdiosigroktest
