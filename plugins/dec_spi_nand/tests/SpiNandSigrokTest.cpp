// Single-line SPI NAND commands decoded by the plug-in and by sigrok-cli's spi decoder (mode 0,
// CS# active low) on the same capture: per CS# period, the host's opcode, address, dummy and data
// bytes are sigrok's first MOSI bytes, and the device's data bytes its last MISO bytes.
#include "plugins/dec_spi_nand/NandDatabase.h"
#include "plugins/dec_spi_nand/tests/SpiNandBusGenerator.h"

#include "testing/RequireOrSkip.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Builds one capture of eight commands, notes the sample range each occupies, and decodes it
// twice. The plug-in's record pairs are sorted by range into host bytes and device bytes; the same
// samples then go through a raw file to sigrok, whose annotations are sorted by the same ranges.
// Both sides therefore meet only at the period index, and exact positions are not compared.
constexpr uint64_t kRate = 100000000;

// Half-open range in samples: a position equal to `to` belongs to the next command, which can
// start right there.
struct Period {
    int64_t from, to;
};

class SpiNandSigrokTest : public PluginHostFixture
{
protected:
    SpiNandSigrokTest() : PluginHostFixture("dec_spi_nand", kRate) {}
};

} // namespace

TEST_F(SpiNandSigrokTest, SingleLinePhasesAgree)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    host.Cfg().dwSettings[0] = 0x01 | 1u << 15; // W25N01GV, buffer read
    SpiNandBusGenerator g;
    std::vector<Period> periods;
    auto command = [&](std::initializer_list<uint8_t> hostBytes, std::initializer_list<uint8_t> deviceBytes) {
        // Taken before Select, so the range includes the select edge and everything up to the end
        // of the deselect gap.
        const int64_t from = g.Now();
        g.Select();
        g.HostBytes(hostBytes);
        for (uint8_t b : deviceBytes)
            g.DeviceByte(b);
        g.Deselect();
        periods.push_back({from, g.Now()});
    };
    command({0xFF}, {});
    command({0x9F, 0x00}, {0xEF, 0xAA, 0x21});
    command({0x0F, 0xC0}, {0x08, 0x08});
    command({0x13, 0x00, 0x01, 0x05}, {});
    command({0x03, 0x00, 0x20, 0x00}, {0x10, 0x32, 0x54, 0x76, 0x98});
    command({0x02, 0x00, 0x08, 0xDE, 0xAD, 0xBE, 0xEF}, {});
    command({0x1F, 0xA0, 0x00}, {});
    command({0xD8, 0x00, 0x00, 0x40}, {});
    const Capture capture = g.Build();
    const int n = Run(capture, kRate);
    ASSERT_GT(n, 3);

    // Ours per period: host-side bytes in order, device data bytes in order.
    std::vector<std::vector<int>> oursHost(periods.size()), oursDevice(periods.size());
    const std::vector<uint32_t> &codes = host.Codes();
    const std::vector<int64_t> &positions = host.Positions();
    NandPartSelection selection;
    // The 1 repeats the part value in dwSettings[0]. Command indexes in the records are resolved
    // against this selection, so the two must stay in step.
    ASSERT_TRUE(selection.Select(1, 0));
    auto periodOf = [&](int64_t at) {
        for (size_t p = 0; p < periods.size(); ++p)
            if (at >= periods[p].from && at < periods[p].to)
                return int(p);
        return -1;
    };
    // Records come in pairs, a key and then its value; the bound leaves out a last key without a
    // value. The key holds the kind in bits 0-7, the command index in bits 8-15 and the lookup
    // argument in bits 16-23.
    for (int i = 0; i + 1 < n; i += 2) {
        const uint32_t k = codes[size_t(i)], v = codes[size_t(i + 1)];
        const int p = periodOf(positions[size_t(i)]);
        if (p < 0)
            continue;
        // The index in the key is resolved only after the lookup is built from the same key, so
        // this must precede Command().
        selection.BuildLookup(k >> 16 & 0xFF);
        const NandCommand &c = selection.Command(int(k >> 8 & 0xFF));
        switch (k & 0xFF) {
        case 0:
        case 2: oursHost[size_t(p)].push_back(int(v)); break;
        case 1:
            // One address record stands for several bus bytes, split here with the highest first:
            // 0x000105 with three address bytes gives 00, 01, 05.
            for (int b = c.addressBytes - 1; b >= 0; --b)
                oursHost[size_t(p)].push_back(int(v >> (8 * b) & 0xFF));
            break;
        case 3:
        case 8:
        case 9: (c.direction == 1 ? oursDevice : oursHost)[size_t(p)].push_back(int(v)); break;
        default: break;
        }
    }

    QTemporaryDir dir;
    const QString path = dir.filePath("nand.bin");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(capture.ToRaw(1));
    // Closing flushes the buffered bytes, which the sigrok process must find on disk.
    f.close();
    // One run a data row, so that each annotation's row is known.
    auto bytesOf = [&](const char *row) {
        std::vector<std::vector<int>> out(periods.size());
        const SigrokResult run = RunSigrokDecoder(
            SigrokRawInput(path, kRate), "spi:cs=0:clk=1:mosi=2:miso=3:cs_polarity=active-low:cpol=0:cpha=0",
            QString("spi=") + row);
        EXPECT_TRUE(run.ok) << run.error.toStdString();
        for (const SigrokAnnotation &a : run.annotations) {
            bool ok = false;
            const int value = a.text.toInt(&ok, 16);
            const int p = periodOf(a.start);
            // Annotations that are not hexadecimal numbers, or that start outside each known
            // period, are dropped.
            if (ok && p >= 0)
                out[size_t(p)].push_back(value);
        }
        return out;
    };
    const std::vector<std::vector<int>> mosi = bytesOf("mosi-data"), miso = bytesOf("miso-data");
    for (size_t p = 0; p < periods.size(); ++p) {
        // SPI is full duplex, so sigrok also reports MOSI bytes while the device is sending. Only
        // the leading bytes are compared, and the size check keeps the iterator below inside the
        // vector.
        ASSERT_GE(mosi[p].size(), oursHost[p].size()) << "period " << p;
        EXPECT_EQ(std::vector<int>(mosi[p].begin(), mosi[p].begin() + long(oursHost[p].size())), oursHost[p])
            << "MOSI, period " << p;
        ASSERT_GE(miso[p].size(), oursDevice[p].size()) << "period " << p;
        // MISO is likewise clocked during opcode and address, so the device's data is the tail:
        // for 9Fh, the last three of five bytes.
        EXPECT_EQ(std::vector<int>(miso[p].end() - long(oursDevice[p].size()), miso[p].end()), oursDevice[p])
            << "MISO, period " << p;
    }
}
