// The same two-line traffic as capture words for the module and as Tx/Rx samples for
// sigrok-cli's uart decoder: on each line the characters, and the characters with parity and
// frame (stop-bit) errors, agree.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/uart/UARTModule.h"
#include "apps/mixscope/protocol/modules/uart/cUARTParam.h"
#include "apps/mixscope/protocol/modules/uart/tests/UARTBusWords.h"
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

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace B = PAParamBlock;
namespace P = UARTParamBlock;
using uarttest::Traffic;

namespace uartsigroktest {

using Seen = std::pair<uint32_t, int>;   // value, 0 / 1 parity error / 2 frame error

// The result goes out through the array because ASSERT_EQ can only be used in a function returning
// void. A failed assertion leaves this helper alone, not the test: the caller goes on with empty
// lists, which then differ from sigrok's.
void moduleLines(const Traffic &t, std::vector<Seen> lines[2])
{
    PAProtocolSession session;
    ASSERT_EQ(session.Create(P::kProtocolId), 1);
    auto *param = static_cast<cUARTParam *>(session.m_pParam.get());
    param->EnsureExtension();
    // The field holds the width less 4, so eight data bits are stored as 4 and nine as 5.
    param->SetField(P::kDataBits, t.dataBits - 4);
    param->SetField(P::kParity, t.parity);
    param->SetField(P::kStopBits, t.stopBits == 2 ? 2 : 0);
    param->SetField(P::kWrap, 16);
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    // Both list arguments are the same local list, so a record added through either one is read
    // back by the loop below.
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    const patest::CaptureStreamWriter w = t.Words();
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    static const QRegularExpression position(QStringLiteral("D(\\d+)"));
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        const PAReportRecord &r = *list.GetAt(i);
        // Cell 1 holds the record's characters as hex text split by spaces: "05 2A" becomes 5 and
        // 42, at positions 0 and 1.
        const QStringList hex = r.m_cells[1].toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        std::vector<Seen> chars;
        for (const QString &h : hex)
            chars.push_back({h.toUInt(nullptr, 16), 0});
        // Cells 3 and 4 name faulty characters as D and a position, so D7 marks the eighth. Cell 3
        // gives code 1 (parity) and cell 4 code 2 (frame); a character named in both ends as 2
        // because cell 4 is read last.
        for (int cell = 3; cell <= 4; ++cell) {
            auto it = position.globalMatch(r.m_cells[cell].toString());
            while (it.hasNext()) {
                const int at = it.next().captured(1).toInt();
                if (at < int(chars.size()))
                    chars[size_t(at)].second = cell - 2;
            }
        }
        // Records of both lines share the list; the low bit of cell 0 sorts them, and appending
        // keeps the order of the characters on each line.
        auto &out = lines[r.m_cells[0].toInt() & 1];
        out.insert(out.end(), chars.begin(), chars.end());
    }
}

// Rebuilds the same value and error pairs from annotations. Error texts carry no character
// position, so each one is charged to the latest character before it; an error ahead of the first
// character is dropped.
std::vector<Seen> sigrokLine(const SigrokResult &result)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]+$"));
    std::vector<SigrokAnnotation> a = result.annotations;
    // An error must come after its character for that to work, hence the sort by start sample. The
    // sort is stable, so annotations with equal starts keep the order sigrok gave them.
    std::stable_sort(a.begin(), a.end(), [](const SigrokAnnotation &x, const SigrokAnnotation &y) { return x.start < y.start; });
    std::vector<Seen> out;
    for (const SigrokAnnotation &x : a) {
        if (hex.match(x.text).hasMatch())
            out.push_back({x.text.toUInt(nullptr, 16), 0});
        else if (!out.empty() && x.text.startsWith(QStringLiteral("Parity error")))
            out.back().second = 1;
        else if (!out.empty() && x.text.startsWith(QStringLiteral("Frame error")))
            out.back().second = 2;
    }
    return out;
}

struct SigrokCase
{
    // The name becomes part of the test name, where googletest accepts only letters, digits and
    // underscores, and it must be unique in the table.
    const char *name;
    int bits, parity, stop;
};

const SigrokCase kCases[] = {
    {"FiveBitsNoParity", 5, 0, 1}, {"SixBitsOdd", 6, 1, 1},  {"SevenBitsEven", 7, 2, 2},
    {"EightBitsEven", 8, 2, 1},    {"EightBitsMark", 8, 3, 1}, {"NineBitsOdd", 9, 1, 1},
    {"EightBitsSpace", 8, 4, 2},
};

class UARTAgainstSigrok : public ::testing::TestWithParam<SigrokCase>
{
protected:
    // The module is registered for each case and removed by TearDown, so no case inherits a table
    // entry from the one before.
    void SetUp() override { ASSERT_TRUE(RegisterUARTModule()); }
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }
};

TEST_P(UARTAgainstSigrok, CharactersAndErrorsAgree)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const SigrokCase &c = GetParam();
    Traffic t;
    t.dataBits = c.bits;
    t.parity = c.parity;
    t.stopBits = c.stop;
    // Keeps the values within the character width: five bits give 31, so for i = 1 the Tx value 42
    // becomes 10. The factors 37 and 91 are odd, so at five bits the first 32 characters of a line
    // are all different.
    const uint32_t mask = (1u << c.bits) - 1;
    std::vector<uint32_t> tx, rx;
    for (uint32_t i = 0; i < 40; ++i) {
        tx.push_back((i * 37 + 5) & mask);
        rx.push_back((i * 91 + 3) & mask);
    }
    t.Add(0, tx, 10, 1);
    t.Add(1, rx, 17, 3);
    // Errors the lines carry: a wrong parity bit (where there is one) and a low stop bit.
    if (c.parity)
        t.Error(3, 1).Error(45, 1);
    t.Error(7, 2).Error(50, 2);
    const std::vector<uint8_t> samples = t.Lines();
    // The directory is deleted with this object, so it has to outlive both sigrok runs below.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("uart.raw"));
    {
        // The inner scope closes the file, which flushes it before sigrok-cli opens the path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(reinterpret_cast<const char *>(samples.data()), qint64(samples.size())), qint64(samples.size()));
    }
    // Indexed by the parity code of the case, 0 to 4, so the order must stay that of the codes
    // given to the module.
    static const char *const parities[5] = {"none", "odd", "even", "one", "zero"};
    // sigrok checks the first stop bit only: a second one is idle line to it.
    const QString decoder = QStringLiteral("uart:tx=0:rx=1:baudrate=9600:data_bits=%1:parity=%2:stop_bits=1.0")
                                .arg(c.bits)
                                .arg(QLatin1String(parities[c.parity]));
    std::vector<Seen> ours[2];
    moduleLines(t, ours);
    const char *const annotations[2] = {"uart=tx-data:tx-parity-err:tx-warnings", "uart=rx-data:rx-parity-err:rx-warnings"};
    for (int line = 0; line < 2; ++line) {
        // 96000 samples a second at 9600 baud is ten samples per bit, which the samples from
        // Lines() have to match.
        const SigrokResult result = RunSigrokDecoder(SigrokRawInput(path, 96000), decoder, QString::fromLatin1(annotations[line]));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        const std::vector<Seen> theirs = sigrokLine(result);
        // Without the count, two empty lists would pass as agreement.
        EXPECT_EQ(theirs.size(), 40u) << line;
        EXPECT_EQ(ours[line], theirs) << "line " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UARTAgainstSigrok, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SigrokCase> &i) { return std::string(i.param.name); });

} // namespace uartsigroktest
