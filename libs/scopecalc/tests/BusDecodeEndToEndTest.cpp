// I2C, SPI and UART through the decode worker: generated transitions become an acquisition (the
// 16 logic channels, or analog channels at 100 and 200 codes around a 1600 mV threshold at probe
// factor 10), the worker builds the waveform list and decodes it with the shipped plug-in. The
// records equal what the test host gets from the same plug-in over the same transitions, and the
// decoded bytes equal sigrok-cli's on a VCD of those transitions. The demo instrument's square wave
// (scopehw's signal source) is decoded from its own analog codes the same way.
#include "libs/scopecalc/tests/DecodeWorkerFixture.h"
#include "libs/scopehw/core/DemoSignalSource.h"
#include "libs/scopecalc/tests/ScopeDecodeRuns.h"

#include "common/scope/ev/RffeRecords.h"
#include "common/scope/ev/SpmiRecords.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "plugins/dec_rffe/tests/RffeTraffic.h"
#include "plugins/dec_spmi/tests/SpmiTraffic.h"
#include "plugins/dec_i2c/tests/I2cSigrokEvents.h"
#include "plugins/dec_spi/tests/SpiHostFixture.h"
#include "plugins/dec_spi/tests/SpiSigrokEvents.h"
#include "plugins/dec_uart/UartSettings.h"
#include "plugins/dec_uart/tests/UartSigrokEvents.h"
#include "plugins/framework/dphy/tests/DphyLanes.h"
#include "plugins/framework/engines/uart/tests/UartLineGenerator.h"
#include "testing/RequireOrSkip.h"
#include "testing/decodehost/DecodeHost.h"
#include "testing/sigrok/SigrokCli.h"

#include <QTextStream>

#include <functional>

namespace {

// A VCD of the capture's first `channels` channels, one wire each named by `names`, 1 us a sample.
QString WriteVcd(const QString &path, const Capture &capture, const QStringList &names)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    QTextStream out(&f);
    out << "$timescale 1 us $end\n$scope module bus $end\n";
    for (int c = 0; c < names.size(); ++c)
        out << "$var wire 1 " << char('!' + c) << " " << names[c] << " $end\n";
    out << "$upscope $end\n$enddefinitions $end\n";
    uint8_t word[16];
    int previous = -1;
    for (int64_t p = 0; p >= 0;) {
        const int64_t next = capture.Sample(p, word);
        const int bits = word[0] | (word[1] << 8);
        out << "#" << p << "\n";
        for (int c = 0; c < names.size(); ++c)
            if (previous < 0 || ((previous ^ bits) >> c & 1))
                out << ((bits >> c) & 1) << char('!' + c) << "\n";
        previous = bits;
        p = next;
    }
    out << "#" << capture.End() + 1 << "\n";
    return path;
}

// The capture's channels 0-3 as analog channels: 100 codes low, 200 high, wobbling by a code.
WAVE_DATA AnalogOf(const std::vector<uint16_t> &samples, int channels, int64_t rate)
{
    std::vector<std::vector<uint8_t>> codes(size_t(channels), std::vector<uint8_t>(samples.size()));
    for (size_t i = 0; i < samples.size(); ++i)
        for (int c = 0; c < channels; ++c)
            codes[size_t(c)][i] = uint8_t(((samples[i] >> c) & 1 ? 200 : 100) + int(i % 3) - 1);
    return AnalogAcquisition(codes, rate, 0.01, 128, 10);
}

// The UART runs' settings: 38400 baud, start and stop bits shown (a data record then sits after
// its start bit, where sigrok places the character).
void Uart38400(_PLUGINCFG &cfg)
{
    Uart::Word(&cfg, 0) = 38400;
    Uart::Word(&cfg, 2) |= Uart::kWord2ShowStartStop;
}

// Our characters from the records, after checking them against sigrok-cli's on the VCD (the
// line on L0): the same values, at most 2 samples apart.
std::vector<UartSigrok::Character> UartAsSigrok(const QString &vcd, const std::vector<uint32_t> &codes,
                                                const std::vector<int64_t> &pos)
{
    std::vector<Record> records;
    for (size_t i = 0; i < codes.size(); ++i)
        records.emplace_back(codes[i], pos[i]);
    const auto ours = UartSigrok::OurCharacters(records);
    const auto theirs =
        UartSigrok::SigrokCharacters(QStringList{"-I", "vcd", "-i", vcd}, "uart:rx=L0:baudrate=38400");
    EXPECT_EQ(ours.size(), theirs.size());
    for (size_t i = 0; i < std::min(ours.size(), theirs.size()); ++i) {
        EXPECT_EQ(ours[i].value, theirs[i].value) << i;
        EXPECT_LE(std::llabs(ours[i].position - theirs[i].position), 2) << i;
    }
    return ours;
}

struct BusCase {
    const char *plugin;
    Capture capture;
    int channels;                            // capture channels 0 .. channels-1 are the bus's lines
    std::function<void(_PLUGINCFG &)> configure; // the reference host's block after its defaults
    // Checks our records against sigrok-cli on the VCD.
    std::function<void(const QString &vcd, const std::vector<uint32_t> &, const std::vector<int64_t> &)> sigrok;
    // The analog acquisition of those lines; by default 100 and 200 codes from the capture.
    WAVE_DATA analog;
};

class BusDecodeEndToEnd : public DecodeWorker
{
protected:
    void SetUp() override
    {
        DecodeWorker::SetUp();
        for (const char *name : {"dec_i2c", "dec_spi", "dec_uart"})
            Install(ShippedPlugin(name), name);
    }

    void Run(const BusCase &bus)
    {
        const uint64_t rate = 1000000;
        DecodeHost reference;
        ASSERT_TRUE(reference.Load(DecodeHost::PluginPath(bus.plugin)));
        ASSERT_TRUE(reference.DefaultSettings());
        bus.configure(reference.Cfg());
        reference.SetCapture(&bus.capture, rate);
        reference.Analysis();
        ASSERT_FALSE(reference.Codes().empty());

        const _PLUGINCFG &block = reference.Cfg();
        const QString name = LaDecodeInfoLoader::ReadDecodeNameFromDLL(ShippedPlugin(bus.plugin));
        // The acquisition's samples end where the capture does: its last change marks that end.
        std::vector<uint16_t> samples = CaptureSamples(bus.capture);
        samples.pop_back();
        const QString vcd = WriteVcd(path("bus.vcd"), bus.capture, QStringList{"L0", "L1", "L2", "L3"}.mid(0, bus.channels));
        for (const bool analog : {false, true}) {
            SCOPED_TRACE(analog ? "analog channels" : "logic channels");
            _BUS_DECODE_CFG cfg = BusDecode(name.toLatin1().constData(), {}, analog, 1600);
            cfg.wDecoderWord = block.wDecoderFlags;
            cfg.u64SampleRate = block.u64SampleRate;
            cfg.wChCount = uint16_t(block.dwInputCount);
            std::memcpy(cfg.uParams, block.dwSettings, sizeof cfg.uParams);
            std::memcpy(cfg.uChannelMap, block.iChannelMap, sizeof cfg.uChannelMap);
            // The analog list holds the assigned channels only: every line of the bus is assigned.
            if (analog)
                cfg.wChCount = uint16_t(bus.channels);
            SetDecodes({cfg});
            {
                std::lock_guard<std::mutex> lock(g_hostMutex);
                if (!analog)
                    g_wave = LogicAcquisition(samples, int64_t(rate));
                else
                    g_wave = bus.analog.dataPresent ? bus.analog : AnalogOf(samples, bus.channels, int64_t(rate));
            }
            ASSERT_TRUE(Pass());
            QList<dso::LaDecodeHandler *> handlers = worker->TakeDecodeHandlers();
            ASSERT_EQ(handlers.size(), 1);
            dso::LaDecodeHandler &h = *handlers[0];
            const uint32_t n = h.GetEVPSize();
            const std::vector<uint32_t> codes(h.GetEVPData(), h.GetEVPData() + n);
            const std::vector<int64_t> positions(h.GetEVPBoundary(), h.GetEVPBoundary() + n);
            EXPECT_EQ(codes, reference.Codes());
            EXPECT_EQ(positions, reference.Positions());
            if (!analog)
                bus.sigrok(vcd, codes, positions);
            qDeleteAll(handlers);
        }
    }
};

TEST_F(BusDecodeEndToEnd, I2cSpiAndUartDecodeAsTheTestHostAndSigrokDo)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    StartWorker();
    const QStringList vcdInput = {"-I", "vcd"};

    I2cBusGenerator i2c(0, 1, 12, 60);
    for (int k = 0; k < 3; ++k) {
        i2c.Start();
        i2c.Address7(uint8_t(0x48 + k), k == 2);
        i2c.Byte(uint8_t(0x3C ^ (k * 0x11)));
        i2c.Byte(uint8_t(0xA5 + k), k != 1);
        i2c.Stop();
        i2c.Idle(80);
    }
    BusCase i2cCase{"dec_i2c", i2c.Build(), 2,
                    [](_PLUGINCFG &cfg) {
                        cfg.iChannelMap[0] = 0;
                        cfg.iChannelMap[1] = 1;
                        cfg.dwSettings[2] &= ~1u; // no glitch filter: sigrok has none
                    },
                    [&](const QString &vcd, const std::vector<uint32_t> &codes, const std::vector<int64_t> &pos) {
                        const std::vector<BusEvent> theirs =
                            SigrokEvents(vcdInput + QStringList{"-i", vcd}, I2cSigrokDecoder("L0", "L1"));
                        ASSERT_FALSE(theirs.empty());
                        for (const I2cAgreement &a : I2cAgreements(OurEvents(codes, pos), theirs))
                            EXPECT_EQ(a.ours, a.theirs) << a.what;
                    },
                    {}};
    Run(i2cCase);

    SpiBusGenerator spi({0, 1, 2, 3}, 0, 0, 6);
    spi.Idle(20);
    spi.Select();
    for (uint32_t v : {0x5Au, 0xC3u, 0x01u, 0xFEu})
        spi.Word(v, v ^ 0xFF, 8);
    spi.Deselect();
    BusCase spiCase{"dec_spi", spi.Build(), 4,
                    [](_PLUGINCFG &cfg) {
                        cfg.wDecoderFlags = SpiTest::Options(0, false);
                        const int32_t map[4] = {0, 2, 3, 1};
                        for (int k = 0; k < 4; ++k)
                            cfg.iChannelMap[k] = map[k];
                        cfg.dwSettings[1] = SpiTest::Word1(8);
                        cfg.dwSettings[0] = 0x5300;
                    },
                    [&](const QString &vcd, const std::vector<uint32_t> &codes, const std::vector<int64_t> &pos) {
                        const QString decoder = "spi:clk=L1:mosi=L2:miso=L3:cs=L0:cpol=0:cpha=0:wordsize=8";
                        const QStringList input = vcdInput + QStringList{"-i", vcd};
                        const auto mosi = SpiSigrok::SigrokWords(input, decoder, "mosi");
                        ASSERT_FALSE(mosi.empty());
                        EXPECT_EQ(SpiSigrok::OurWords(codes, pos, 8, 0), mosi);
                        EXPECT_EQ(SpiSigrok::OurWords(codes, pos, 8, 1), SpiSigrok::SigrokWords(input, decoder, "miso"));
                    },
                    {}};
    Run(spiCase);

    UartLineFormat f;
    f.sampleRate = 1000000;
    f.bitRate = 38400;
    UartLineGenerator uart(f, 0);
    std::vector<uint32_t> values;
    for (char ch : std::string("scope UART 0x55"))
        values.push_back(uint32_t(uint8_t(ch)));
    uart.AddBytes(values, 1.5);
    BusCase uartCase{"dec_uart", uart.Build(), 2, // TX on 0; RX on 1, held low
                     Uart38400,
                     [&](const QString &vcd, const std::vector<uint32_t> &codes, const std::vector<int64_t> &pos) {
                         const auto ours = UartAsSigrok(vcd, codes, pos);
                         ASSERT_EQ(ours.size(), values.size());
                         for (size_t i = 0; i < ours.size(); ++i)
                             EXPECT_EQ(ours[i].value, values[i]) << i;
                     },
                     {}};
    Run(uartCase);
}

// The demo instrument's square wave at 19.2 kHz and 1 V on analog channel 0 (1 MS/s, the phase
// fixed at 0, codes 103 and 154 at 1 V/div over 256 codes), with channel 1 held at its low code:
// at twice its frequency in baud the line is an unbroken run of 8N1 frames of 0x55.
TEST_F(BusDecodeEndToEnd, TheDemoInstrumentsSquareWaveDecodesAsUartFramesOf0x55)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    StartWorker();
    const int64_t rate = 1000000;
    const size_t n = 4000;
    scopehw::DemoSignalSource::SetRandomSource([] { return 0; });
    scopehw::DemoSignalSource demo(1);
    demo.SetWaveType(0, scopehw::DemoSignalSource::Square);
    demo.SetFrequency(0, 19200);
    demo.SetAmplitude(0, 1000000);
    const int32_t voltPerDiv[1] = {1000000};
    const double position[1] = {0};
    std::vector<uint8_t> block(n + 16);
    const bool generated = demo.Generate(block.data(), int64_t(block.size()), voltPerDiv, position, 256, {0}, rate);
    scopehw::DemoSignalSource::SetRandomSource(nullptr);
    ASSERT_TRUE(generated);
    block.resize(n); // the trailer follows the samples
    ASSERT_EQ(*std::min_element(block.begin(), block.end()), 103);
    ASSERT_EQ(*std::max_element(block.begin(), block.end()), 154);

    // 1/25.6 V a code around code 129, probe 10: 1600 mV at the tip is code 133.
    const WAVE_DATA wave = AnalogAcquisition({block, std::vector<uint8_t>(n, 103)}, rate, 1 / 25.6, 129, 10);
    std::vector<LevelChange> levels;
    for (size_t i = 0; i < n; ++i)
        if (i == 0 || (block[i] > 133) != (block[i - 1] > 133))
            levels.push_back({int64_t(i), 0, block[i] > 133});
    ASSERT_GT(levels.size(), 100u);

    BusCase demoCase{"dec_uart", Capture::FromLevels(levels, int64_t(n)), 2, Uart38400,
                     [&](const QString &vcd, const std::vector<uint32_t> &codes, const std::vector<int64_t> &pos) {
                         const auto ours = UartAsSigrok(vcd, codes, pos);
                         ASSERT_GE(ours.size(), 10u); // 4 ms of 260 us frames, the first after the first high half
                         for (size_t i = 0; i < ours.size(); ++i)
                             EXPECT_EQ(ours[i].value, 0x55u) << i;
                     },
                     wave};
    Run(demoCase);
}

// The D-PHY low-power plug-ins (no sigrok decoder reads D-PHY): an escape-mode LPDT of packets and
// a turnaround, decoded through LaDecodeHandler as the test host decodes them.
TEST_F(BusDecodeEndToEnd, MipiLowPowerDecodesAsTheTestHostDoes)
{
    for (const char *name : {"dec_csi_lp", "dec_dsi_lp"})
        Install(ShippedPlugin(name), name);
    StartWorker();
    dphytest::Lanes w(1, 6, 4);
    w.EscapeEntry();
    w.EscapeByte(0xE1, true);
    std::vector<uint8_t> bytes = dphytest::ShortPacket(0x15, 0x29, 0x00);
    const std::vector<uint8_t> longPacket = dphytest::LongPacket(0x39, {0x2C, 0x01, 0x02});
    bytes.insert(bytes.end(), longPacket.begin(), longPacket.end());
    w.LpdtBytes(bytes);
    w.EscapeExit();
    w.Turnaround(true);
    const Capture capture = w.Finish();
    for (const char *plugin : {"dec_csi_lp", "dec_dsi_lp"}) {
        SCOPED_TRACE(plugin);
        BusCase mipi{plugin, capture, 2, [](_PLUGINCFG &) {},
                     [](const QString &, const std::vector<uint32_t> &codes, const std::vector<int64_t> &) {
                         EXPECT_GT(codes.size(), 30u); // the packets' records, not an empty decode
                     },
                     {}};
        Run(mipi);
    }
}

// The MIPI RFFE and SPMI plug-ins as the oscilloscope's validation tests run them (no sigrok
// decoder reads either bus): the worker's records equal the test host's, and read through the
// record layouts the validation tests share they give its packets: RFFE packets start at SSC
// records, read commands carry their read kind and slowly clocked read data the slow-read bit;
// SPMI packets start at SSC, bus park or handover records, with acknowledges and idle records.
TEST_F(BusDecodeEndToEnd, MipiRffeAndSpmiGiveTheValidationTestsPackets)
{
    for (const char *name : {"dec_rffe", "dec_spmi"})
        Install(ShippedPlugin(name), name);
    StartWorker();

    RffeBus rffe(0, 1, 10);
    rffe.Frame(RffeBus::CommandFrame(3, 0x45) + RffeBus::Field(0x5A) + "0");
    std::string read = RffeBus::CommandFrame(3, 0x21) + RffeBus::Field(0x2B) + "a";
    for (char c : RffeBus::Field(0x11) + RffeBus::Field(0x22))
        read += c == '1' ? 'b' : 'a';
    rffe.Frame(read + "0", 0, 20);
    rffe.Frame(RffeBus::CommandFrame(3, 0x62) + "a" + "aaabaaabb" + "0");
    rffe.Frame(RffeBus::CommandFrame(7, 0xD5) + "0");
    BusCase rffeCase{"dec_rffe", rffe.Build(), 2, [](_PLUGINCFG &) {},
                     [](const QString &, const std::vector<uint32_t> &codes, const std::vector<int64_t> &) {
                         int packets = 0, reads = 0, slow = 0;
                         for (uint32_t c : codes) {
                             packets += (c & rffe::kSsc) != 0;
                             if (c & rffe::kCommand)
                                 reads += rffe::IsReadKind(c & rffe::kCommandKindMask);
                             if ((c & rffe::kData) && !(c & 0xFFE00000u))
                                 slow += (c & rffe::kSlowRead) != 0;
                         }
                         EXPECT_EQ(packets, 4);
                         EXPECT_EQ(reads, 2); // the extended read (kind 2) and the register read (32)
                         EXPECT_EQ(slow, 2);  // the extended read's two bytes at twice the half period
                     },
                     {}};
    Run(rffeCase);

    SpmiBus spmi(0, 1, 5);
    spmi.Clock("_" + SpmiBus::Command(3, 0x4A) + SpmiBus::Byte(0x11) + "010_");
    spmi.Clock(SpmiBus::Command(3, 0x60) + "0" + SpmiBus::Byte(0x22) + "0_");
    BusCase spmiCase{"dec_spmi", spmi.Build(), 2, [](_PLUGINCFG &cfg) { cfg.dwSettings[0] |= 1u << 12; },
                     [](const QString &, const std::vector<uint32_t> &codes, const std::vector<int64_t> &) {
                         int boundaries = 0, acks = 0, idles = 0;
                         for (uint32_t c : codes) {
                             boundaries += spmi::IsPacketBoundary(spmi::TypeOf(c));
                             acks += spmi::TypeOf(c) == spmi::kAcknowledge && spmi::ValueOf(c) == 1;
                             idles += spmi::TypeOf(c) == spmi::kIdle;
                         }
                         EXPECT_EQ(boundaries, 2 + 4); // two SSCs and four bus parks
                         EXPECT_EQ(acks, 1);
                         EXPECT_GE(idles, 3);
                     },
                     {}};
    Run(spmiCase);
}

} // namespace
