// The data bytes of the loaded plug-in against Debian's sigrok-cli on the same capture: its spi
// decoder (CS active low, mode 0) at one line, its parallel decoder (clock on CLK, one word of
// 8 / width cycles) at two, four and eight lines.
#include "plugins/dec_qspi/tests/QspiHostFixture.h"

#include "testing/RequireOrSkip.h"
#include "testing/TimeFactor.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace qopt;

namespace {

// A few transactions of bytes that move every line.
std::vector<std::vector<uint8_t>> traffic()
{
    std::vector<std::vector<uint8_t>> t;
    uint32_t x = 0x1234567;
    for (int n : {5, 1, 9, 3}) {
        std::vector<uint8_t> bytes;
        for (int i = 0; i < n; ++i) {
            x = x * 1103515245u + 12345u;
            bytes.push_back(uint8_t(x >> 16));
        }
        t.push_back(bytes);
    }
    return t;
}

std::vector<uint64_t> dataBytes(const std::vector<Record> &records)
{
    std::vector<uint64_t> out;
    for (const Record &r : records)
        if ((r.first >> 28) == 0xE)
            out.push_back(r.first & 0xFF);
    return out;
}

std::vector<uint64_t> sigrokValues(const QStringList &lines)
{
    std::vector<uint64_t> out;
    for (const QString &line : lines) {
        SigrokAnnotation a;
        bool ok = false;
        if (ParseSigrokAnnotation(line.trimmed(), &a)) {
            const uint64_t v = a.text.toULongLong(&ok, 16);
            if (ok)
                out.push_back(v);
        }
    }
    return out;
}

} // namespace

TEST_F(QspiHostTest, OneLineBytesAreTheBytesOfSigrokSpi)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    SetOptions(kData | Width(1) | kCs);
    QspiBus bus;
    for (const auto &t : traffic()) {
        bus.Select();
        for (uint8_t v : t)
            bus.Serial(v);
        bus.Release();
    }
    const Capture capture = bus.Finish();
    const std::vector<uint64_t> ours = dataBytes(DecodeAll(capture));
    ASSERT_EQ(ours.size(), 18u);
    QTemporaryDir dir;
    QFile f(dir.filePath("qspi1.bin"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(capture.ToRaw(1));
    f.close();
    const SigrokResult r =
        RunSigrokDecoder(SigrokRawInput(f.fileName(), kRate, 8),
                         "spi:cs=0:clk=1:mosi=2:cs_polarity=active-low:cpol=0:cpha=0:wordsize=8:bitorder=msb-first",
                         "spi=mosi-data");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(sigrokValues(r.lines), ours);
}

TEST_F(QspiHostTest, MultiLineBytesAreTheWordsOfSigrokParallel)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    for (int width : {2, 4, 8}) {
        SCOPED_TRACE(width);
        // D0 the lowest line of each group, the first group the most significant: the
        // parallel decoder's big-endian word of items with d0 as bit 0.
        SetOptions(kData | Width(width) | kCs | kLsb);
        QspiBus bus;
        for (const auto &t : traffic()) {
            bus.Select();
            for (uint8_t v : t)
                bus.Group(v, width, false);
            bus.Release();
        }
        // parallel writes a word at the clock edge after it: one more edge, outside CS.
        bus.FreeClock(2);
        const Capture capture = bus.Finish();
        const std::vector<uint64_t> ours = dataBytes(DecodeAll(capture));
        ASSERT_EQ(ours.size(), 18u);
        QTemporaryDir dir;
        QFile f(dir.filePath("qspi.bin"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(capture.ToRaw(2));
        f.close();
        QString decoder = QString("parallel:clk=1:wordsize=%1:endianness=big").arg(8 / width);
        for (int k = 0; k < width; ++k)
            decoder += QString(":d%1=%2").arg(k).arg(2 + k);
        // libsigrokdecode releases Python's True once too often in this decoder and the
        // interpreter aborts at its very end ("bool_dealloc"), after every annotation was written:
        // that exit counts as a finished run.
        QProcess p;
        p.start(QStandardPaths::findExecutable("sigrok-cli"),
                SigrokRawInput(f.fileName(), kRate, 16) +
                    QStringList{"-P", decoder, "-A", "parallel=words", "--protocol-decoder-samplenum"});
        ASSERT_TRUE(p.waitForFinished(jx::test::HangBound()));
        const QByteArray err = p.readAllStandardError();
        ASSERT_TRUE(p.exitCode() == 0 || err.contains("bool_dealloc")) << err.toStdString();
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
        EXPECT_EQ(sigrokValues(lines), ours);
    }
}
