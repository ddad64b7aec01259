// The simulated analysers' bus traffic as an independent reader decodes it: two periods of the
// signal model's samples, written as raw bytes and read by sigrok-cli's decoders at the rates
// the traffic has at 50 MHz.
#include "sim/stream/SimBusTraffic.h"
#include "sim/stream/SimInstruments.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint64_t kRate = 50000000;

// The numbers sigrok's annotations carry: "Data write: 12", "Identifier: 291 (0x123)",
// "Data byte 0: 0x11", "A5".
std::vector<uint64_t> Values(const SigrokResult &result)
{
    std::vector<uint64_t> values;
    for (const SigrokAnnotation &a : result.annotations) {
        QString text = a.text;
        const int paren = text.indexOf(QLatin1String("(0x"));
        if (paren >= 0)
            text = text.mid(paren + 3).chopped(1);
        else if (text.contains(QLatin1String(": ")))
            text = text.section(QLatin1String(": "), -1);
        bool ok = false;
        const uint64_t v = text.remove(QLatin1String("0x")).toULongLong(&ok, 16);
        if (ok)
            values.push_back(v);
    }
    return values;
}

} // namespace

TEST(SimBusTraffic, SigrokDecodesEveryBusOfTwoPeriods)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int64_t samples = 2 * sim::kSimBusPeriodSteps * sim::kSimBusSamplesPerStep;
    QByteArray raw(int(samples), '\0');
    uint16_t previous = sim::simLogicSignal(sim::SimLogic::Bus, 0, -1);
    for (int64_t i = 0; i < samples; ++i) {
        const uint16_t v = sim::simLogicSignal(sim::SimLogic::Bus, 0, i);
        // The channels above the traffic keep the count; nothing changes between the count's
        // steps (the trace words and the memory fill take the inputs a step at a time).
        ASSERT_EQ(v & ~sim::kSimBusChannels, sim::simLogicSignal(0, i) & ~sim::kSimBusChannels) << "sample " << i;
        ASSERT_TRUE(v == previous || i % 8 == 0) << "a change at sample " << i;
        previous = v;
        raw[int(i)] = char(v & 0xFF);
    }
    const QString path = dir.filePath("bus.bin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(raw), raw.size());
    file.close();

    const struct
    {
        const char *decoder, *annotations;
        std::vector<uint64_t> period;
    } cases[] = {
        {"i2c:scl=0:sda=1", "i2c=address-write:data-write", {0x50, 0x12, 0x34, 0x3C, 0xAB}},
        {"uart:rx=2:baudrate=250000", "uart=rx-data", {'H', 'i', '!'}},
        {"spi:clk=3:mosi=4:cs=5", "spi=mosi-data", {0xA5, 0x3C, 0x0F}},
        {"can:can_rx=6:nominal_bitrate=125000", "can=id:data",
         {0x123, 0x11, 0x22, 0x33, 0x7A5, 0xDE, 0xAD, 0x045, 0x01, 0x02, 0x03, 0x04, 0x05}},
    };
    for (const auto &c : cases) {
        const SigrokResult result = RunSigrokDecoder(SigrokRawInput(path, kRate), c.decoder, c.annotations);
        ASSERT_TRUE(result.ok) << c.decoder << ": " << result.error.toStdString();
        std::vector<uint64_t> want = c.period;
        want.insert(want.end(), c.period.begin(), c.period.end());
        EXPECT_EQ(Values(result), want) << c.decoder << ": " << result.lines.join('\n').toStdString();
    }
}
