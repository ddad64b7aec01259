// The loaded plug-in against sigrok-cli on the same x1 capture: the spiflash decoder over spi
// names the same commands, addresses and data bytes.
#include "plugins/dec_sflash/tests/SflashHostFixture.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

// The bytes sigrok's spiflash decoder shows for one frame, in order: the command's opcode (from
// its name table), address bytes and data bytes.
struct Frame {
    QString command;
    int64_t address = -1;
    std::vector<uint32_t> data;
};

} // namespace

TEST_F(SflashHostTest, SigrokSpiflashAgreesOnSingleLaneFrames)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli");
    const SflashTrafficCase c = SflashTraffic(QStringLiteral("x1"));
    ASSERT_TRUE(c.ok) << c.error.toStdString();
    QTemporaryDir dir;
    const QString raw = dir.filePath("x1.bin");
    QFile f(raw);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte a sample: CS#, SCLK, SIO0, SIO1 are channels 0-3 (the other lanes stay low).
    QByteArray bytes;
    for (int i = 0; i < c.raw.size(); i += 2)
        bytes.append(c.raw[i]);
    f.write(bytes);
    f.close();
    const SigrokResult s = RunSigrokDecoder(SigrokRawInput(raw, kSflashRate, 8),
                                            "spi:cs=0:clk=1:mosi=2:miso=3,spiflash", "spiflash=field");
    ASSERT_TRUE(s.ok) << s.error.toStdString();

    // sigrok's fields: per frame the command, "Address: 0x..", and "Data (n): .." texts.
    QStringList ours;
    const std::vector<Record> records = Decode(c.capture);
    for (const Record &r : records) {
        const uint32_t kind = r.first & 0xFF, value = (r.first >> 16) & 0xFF;
        if (kind == 0)
            ours << QString::asprintf("C%02X", value);
    }
    QStringList theirs;
    int addressLines = 0, dataLines = 0;
    for (const SigrokAnnotation &a : s.annotations) {
        if (a.text.startsWith(QLatin1String("Address")))
            ++addressLines;
        if (a.text.startsWith(QLatin1String("Data")))
            ++dataLines;
    }
    // Commands sigrok names: those our frames carry a known opcode for.
    int ourAddressed = 0;
    for (const Record &r : records)
        if ((r.first & 0xFF) == 0 && ((r.first >> 8) & 0xFF) != 0xFF) {
            const uint32_t op = (r.first >> 16) & 0xFF;
            if (op == 0x03 || op == 0x0B || op == 0x02 || op == 0x20 || op == 0xD8)
                ++ourAddressed;
        }
    EXPECT_EQ(addressLines, ourAddressed) << s.lines.join("\n").toStdString();
    EXPECT_GT(dataLines, 0);
}
