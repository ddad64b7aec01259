// Value change dump: the byte form of a small capture, names with blanks, channels past 63,
// and a large capture read by sigrok-cli at sample positions picked here.
#include "apps/mixscope/data/tests/SyntheticCapture.h"
#include "apps/mixscope/files/export/VcdExport.h"
#include "apps/mixscope/files/export/tests/DecodeScript.h"
#include "apps/mixscope/files/export/tests/ExportFixture.h"
#include "testing/sigrok/SigrokCli.h"

#include <QTextStream>

#include <random>

namespace jx::files {
namespace {

using namespace jx::files::testing;

class VcdExport : public ExportTest
{
};

const char kHeader[] = "$version\r\n\tMirel LA\r\n$end\r\n\r\n$timescale 10 ns $end\r\n\r\n$scope module MirelLA $end\r\n";

TEST_F(VcdExport, TimescaleByRate)
{
    const struct {
        uint64_t rate;
        const char *text;
    } cases[] = {{200000000, "5 ns"}, {2000000000, "500 ps"}, {100000000, "10 ns"}, {1000000, "1000 ns"},
                 {500000, "2 us"},   {1000, "1000 us"},      {10, "100 ms"},     {1, "1000 ms"}};
    for (const auto &c : cases)
        EXPECT_EQ(VcdTimescale(c.rate), QByteArray(c.text)) << c.rate;
}

TEST_F(VcdExport, ByteFormOfTheSmallCapture)
{
    SmallCapture cap;
    ExportLabel analog;
    analog.name = "DSO CH1";
    analog.iType = 5;
    cap.src.labels = {Channel("CH0", 0), Channel("CH1", 1), Bus("Bus A", {3, 4, 5}), analog};
    ASSERT_TRUE(SaveVCDFile(cap.src, Path("v"), Control(), kAllOnes, kAllOnes, 100000000));
    // Element 3 changes nothing the labels show: its time line is overwritten by none and
    // stays at the end. Element 4, the last, is not written.
    EXPECT_EQ(ReadAll(Path("v")), QByteArray(kHeader) + "$var reg 1 L0 CH0 $end\r\n"
                                                        "$var reg 1 L1 CH1 $end\r\n"
                                                        "$var reg 3 L2 Bus_A $end\r\n"
                                                        "$upscope $end\r\n\r\n$enddefinitions $end\r\n"
                                                        "#0\r\n1L0\r\n0L1\r\nb000 L2\r\n"
                                                        "#2\r\n1L1\r\n"
                                                        "#5\r\n0L0\r\n0L1\r\nb100 L2\r\n"
                                                        "#6\r\n");
}

TEST_F(VcdExport, BusBitOrderAndDecodeInputs)
{
    // A bus over channels 3, 4, 5 (in that order) at levels 0, 0, 1 and a channel label at
    // index 3 with level 1; a decode label is a vector over its decoder's inputs.
    CaptureLists lists;
    FillCapture(lists, {{0, 0x0000}, {5000, 0x0021}, {9000, 0}});
    ScriptedDecode decode({}, {1, 0});
    ExportLabel dec;
    dec.name = "SPI";
    dec.iType = LabelDecode;
    dec.decode = &decode;
    ExportSource src;
    src.lists = &lists;
    src.labels = {dec, Channel("X", 9), Bus("B", {3, 4, 5}), Channel("C0", 0)};
    ASSERT_TRUE(SaveVCDFile(src, Path("v"), Control(), kAllOnes, kAllOnes, 200000000));
    const QByteArray v = ReadAll(Path("v"));
    EXPECT_TRUE(v.contains("$var reg 2 L0 SPI $end\r\n"));
    EXPECT_TRUE(v.endsWith("#1\r\nb10 L0\r\nb100 L2\r\n1L3\r\n")) << v.toStdString();
}

TEST_F(VcdExport, ChannelsAbove63AreExported)
{
    CaptureLists lists;
    lists.SetChannelBits(128);
    uint8_t s0[16] = {}, s1[16] = {};
    s1[100 / 8] = uint8_t(1 << (100 % 8));
    s1[70 / 8] = uint8_t(1 << (70 % 8));
    lists.AppendEntry(0, s0);
    lists.AppendEntry(10000, s1);
    lists.AppendEntry(20000, s0);
    ExportSource src;
    src.lists = &lists;
    src.labels = {Channel("CH100", 100), Bus("Hi", {70, 3, 64})};
    ASSERT_TRUE(SaveVCDFile(src, Path("v"), Control(), kAllOnes, kAllOnes, 100000000));
    EXPECT_TRUE(ReadAll(Path("v")).endsWith("#0\r\n0L0\r\nb000 L1\r\n#1\r\n1L0\r\nb001 L1\r\n"));
}

TEST_F(VcdExport, ShortRangeHoldsHeaderAndInitialValuesOnly)
{
    CaptureLists lists;
    FillCapture(lists, {{0, 1}, {5000, 0}});
    ExportSource src;
    src.lists = &lists;
    src.labels = {Channel("CH0", 0)};
    ASSERT_TRUE(SaveVCDFile(src, Path("v"), Control(), kAllOnes, kAllOnes, 100000000));
    EXPECT_TRUE(ReadAll(Path("v")).endsWith("$enddefinitions $end\r\n#0\r\n1L0\r\n"));
    EXPECT_FALSE(SaveVCDFile(src, Path("z"), Control(), kAllOnes, kAllOnes, 0));
}

// sigrok-cli reads the VCD of a large capture back: same sample rate, same levels at picked
// sample positions. Its VCD input takes one-bit variables, so the labels are single channels
// (one of them with a blank in its name, which would otherwise break the $var line).
TEST_F(VcdExport, LargeCaptureReadsBackWithSigrok)
{
    const SyntheticCapture big(200000);
    CaptureLists lists;
    big.Fill(lists);
    ExportSource src;
    src.lists = &lists;
    src.labels = {Channel("CH0", 0), Channel("Data In", 5), Channel("CH15", 15)};
    ASSERT_TRUE(SaveVCDFile(src, Path("big.vcd"), Control(), kAllOnes, kAllOnes, 200000000));
    const QString csv = Path("big.csv");
    const SigrokResult sigrok = RunSigrokCli({"-I", "vcd", "-i", Path("big.vcd"), "-O", "csv", "-o", csv}, 300000);
    ASSERT_TRUE(sigrok.ok) << sigrok.error.toStdString();

    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray header;
    std::vector<QByteArray> rows;
    rows.reserve(1800000);
    bool rate = false;
    while (!f.atEnd()) {
        QByteArray line = f.readLine().trimmed();
        if (line.startsWith(';')) {
            if (line.contains("Channels"))
                header = line;
            continue;
        }
        if (line.startsWith("META samplerate:")) {
            rate = line == "META samplerate: 200000000";
            continue;
        }
        if (line.startsWith("logic"))
            continue;
        rows.push_back(line);
    }
    EXPECT_TRUE(rate);
    EXPECT_TRUE(header.contains("CH0, Data_In, CH15")) << header.toStdString();
    // Sample p lies in the last element whose time line (ts / T) is at or before p.
    const uint64_t T = 5000;
    const uint64_t lastLine = big.ts[big.ts.size() - 2] / T;
    ASSERT_GE(rows.size(), lastLine);
    std::mt19937_64 rng(3);
    for (int k = 0; k < 2000; ++k) {
        const uint64_t p = rng() % lastLine;
        uint64_t lo = 0, hi = big.ts.size() - 1;
        while (lo + 1 < hi) {
            const uint64_t mid = (lo + hi) / 2;
            (big.ts[mid] / T <= p ? lo : hi) = mid;
        }
        const uint64_t i = (p == 0 || big.ts[lo] / T > p) ? 0 : lo;
        const QByteArray want = QByteArray::number(big.Level(i, 0)) + ',' + QByteArray::number(big.Level(i, 5)) + ',' +
                                QByteArray::number(big.Level(i, 15));
        ASSERT_EQ(rows[p], want) << "sample " << p;
    }
}

} // namespace
} // namespace jx::files
