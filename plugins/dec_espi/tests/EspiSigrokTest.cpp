// Random single-I/O traffic read by sigrok-cli's SPI decoder (mode 0, CS# active low): the command
// bytes on I/O 0 and, after the two turn-around clocks, the response bits on I/O 1 agree with the
// decoder's records; and every packet's CRC-8 agrees with Python's crcmod.
#include "plugins/dec_espi/tests/EspiHostFixture.h"

#include "testing/RequireOrSkip.h"
#include "testing/python/RunPython.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// Frames with no header: every field is whole bytes in both phases.
EspiBus randomTraffic(int frames)
{
    QRandomGenerator rng(0xE5);
    EspiBus bus;
    const auto byte = [&] { return uint8_t(rng.bounded(256)); };
    const auto status = [&](std::vector<uint8_t> r) {
        r.push_back(byte());
        r.push_back(byte() & 0x33);
        return r;
    };
    for (int i = 0; i < frames; ++i) {
        EspiFrame f;
        switch (rng.bounded(6)) {
        case 0: f = {{0x25}, status({0x08})}; break;
        case 1: f = {{0x40, byte(), byte()}, status({0x08, byte()})}; break;
        case 2: f = {{0x45, byte(), byte(), byte(), byte()}, status({0x08})}; break;
        case 3: f = {{0x21, 0x00, uint8_t(rng.bounded(16) * 4)}, status({0x08, byte(), byte(), byte(), byte()})}; break;
        case 4: f = {{0x04, 0x01, byte(), byte(), byte(), byte()}, status({0x01})}; break;
        default: f = {{0x05}, status({0x08, 0x00, byte(), byte()})}; break;
        }
        f.waitStates = rng.bounded(4) == 0 ? int(rng.bounded(1, 3)) : 0;
        bus.Frame(f);
    }
    return bus;
}

bool commandKind(uint32_t k) { return k == 0 || k == 2 || k == 3 || k == 4 || k == 5 || k == 14 || k == 15; }
bool responseKind(uint32_t k) { return k == 7 || k == 9 || k == 10 || k == 11 || k == 16 || k == 17; }

} // namespace

class EspiSigrokTest : public EspiHostTest
{
};

TEST_F(EspiSigrokTest, SingleIoBytesAgreeWithSigrokSpi)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const EspiBus bus = randomTraffic(120);
    const Capture capture = bus.ToCapture();
    const std::vector<EspiRecord> records = Records(capture);
    const auto &frames = bus.Frames();

    // Ours, frame by frame. The response's virtual-wire count (kind 22) is whole bytes too.
    std::vector<std::vector<uint32_t>> ourCommand(frames.size()), ourResponse(frames.size());
    size_t f = 0;
    bool responsePhase = false;
    for (const EspiRecord &r : records) {
        while (f < frames.size() && r.position > frames[f].deselect)
            ++f, responsePhase = false;
        if (f == frames.size())
            break;
        if (r.kind == 7)
            responsePhase = true;
        if (r.kind == 22)
            (responsePhase ? ourResponse : ourCommand)[f].push_back(r.value);
        else if (commandKind(r.kind))
            ourCommand[f].push_back(r.value);
        else if (responseKind(r.kind))
            ourResponse[f].push_back(r.value);
        EXPECT_NE(r.kind, 25u);
        EXPECT_NE(r.kind, 26u);
        EXPECT_NE(r.kind, 13u);
    }

    QTemporaryDir dir;
    QFile raw(dir.filePath("espi.bin"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(capture.ToRaw(1));
    raw.close();
    const QString spi = "spi:clk=1:mosi=2:miso=3:cs=0:cs_polarity=active-low:cpol=0:cpha=0";
    const SigrokResult bytes = RunSigrokDecoder(SigrokRawInput(raw.fileName(), kRate, 8), spi, "spi=mosi-data");
    ASSERT_TRUE(bytes.ok) << bytes.error.toStdString();
    // sigrok annotates bits only of whole words; a frame's clocks are a multiple of 2.
    const SigrokResult bits = RunSigrokDecoder(SigrokRawInput(raw.fileName(), kRate, 8), spi + ":wordsize=2",
                                               "spi=miso-bits");
    ASSERT_TRUE(bits.ok) << bits.error.toStdString();
    const auto frameOf = [&](int64_t at) {
        size_t k = 0;
        while (k < frames.size() && at > frames[k].deselect)
            ++k;
        return k < frames.size() && at >= frames[k].select ? k : frames.size();
    };
    std::vector<std::vector<uint32_t>> theirCommand(frames.size()), theirResponse(frames.size());
    std::vector<std::vector<int>> misoBits(frames.size());
    for (const SigrokAnnotation &a : bytes.annotations) {
        const size_t k = frameOf(a.start);
        bool ok = false;
        const uint32_t v = a.text.toUInt(&ok, 16);
        if (k < frames.size() && ok && theirCommand[k].size() < frames[k].commandClocks / 8)
            theirCommand[k].push_back(v);
    }
    for (const SigrokAnnotation &a : bits.annotations) {
        const size_t k = frameOf(a.start);
        if (k < frames.size() && (a.text == "0" || a.text == "1"))
            misoBits[k].push_back(a.text == "1");
    }
    for (size_t k = 0; k < frames.size(); ++k) {
        // sigrok gives the bits of each byte from the first; the response starts after the
        // command's clocks and the two turn-around clocks.
        const std::vector<int> &bits = misoBits[k];
        for (size_t i = frames[k].commandClocks + 2; i + 8 <= bits.size(); i += 8) {
            uint32_t v = 0;
            for (size_t j = 0; j < 8; ++j)
                v = v << 1 | uint32_t(bits[i + j]);
            theirResponse[k].push_back(v);
        }
    }
    EXPECT_EQ(ourCommand, theirCommand);
    EXPECT_EQ(ourResponse, theirResponse);
    EXPECT_GT(frames.size(), 100u);
    EXPECT_FALSE(theirCommand.front().empty());
    EXPECT_FALSE(theirResponse.back().empty());
}

TEST_F(EspiSigrokTest, EveryPacketCrcAgreesWithCrcmod)
{
    const EspiBus bus = randomTraffic(60);
    QStringList hex;
    std::vector<uint8_t> ours;
    for (const auto &frame : bus.Frames())
        for (const auto &packet : frame.packets) {
            QString h;
            for (uint8_t b : packet)
                h += QString::asprintf("%02x", b);
            hex << h;
            ours.push_back(EspiBus::Crc(packet));
        }
    const jxtest::PythonRun run = jxtest::RunPython(
        QStringList{"-c", "import sys,crcmod.predefined\nf=crcmod.predefined.mkCrcFun('crc-8')\n"
                          "print(f(b'abc'))\nfor h in sys.argv[1:]:\n  print(f(bytes.fromhex(h)))"} +
        hex);
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(size_t(lines.size()), ours.size() + 1);
    EXPECT_EQ(lines[0].toUInt(), 0x5Fu);
    for (size_t i = 0; i < ours.size(); ++i)
        EXPECT_EQ(ours[i], lines[int(i) + 1].toUInt()) << hex[int(i)].toStdString();
    // The decoder found every one of them correct.
    const std::vector<EspiRecord> records = Records(bus.ToCapture());
    EXPECT_EQ(OfKind(records, 5).size() + OfKind(records, 10).size(), ours.size());
}
