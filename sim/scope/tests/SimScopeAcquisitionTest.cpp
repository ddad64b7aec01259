// The simulated oscilloscope's acquisitions: its inputs against a numpy rendering of the same
// waveforms, the block coded through the front end the registers set, the edge trigger's
// crossing at the trigger sample, and the statistics registers against numpy on the samples sent.
#include "sim/scope/SimScope.h"

#include "common/controller/ControllerProtocol.h"
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/WaveRecords.h"
#include "sim/scope/BusSignals.h"
#include "sim/scope/tests/SignalReference.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr const char *kScript = simtest::kReferenceScript;

// Rows come back in the order of `channels`, so for {1, 3} row 1 belongs to channel 3. Callers
// index by position, not by channel number.
std::vector<std::vector<double>> reference(const sim::SignalModel &model, const std::vector<int> &channels, double rate,
                                           int64_t first, int64_t count)
{
    std::vector<sim::ChannelSignal> inputs;
    for (int c : channels)
        inputs.push_back(model[c]);
    return simtest::ReferenceVolts(inputs, rate, first, count);
}

using sim::Wave;

TEST(SimScopeSignals, EveryWaveformAgreesWithNumpy)
{
    sim::SignalModel model;
    model[0] = Wave(sim::Waveform::Sine, 0.7, 3.3e6, 0.1, 0.4);
    model[1] = Wave(sim::Waveform::Square, 1.5, 1e6, -0.2, 1.0);
    model[1].riseTime = 20e-9;
    model[1].ringing = 0.15;
    model[2] = Wave(sim::Waveform::Triangle, 2.0, 2.5e6, 0.0, 2.0);
    model[3] = Wave(sim::Waveform::RampUp, 0.25, 4e6, 0.05);
    sim::SignalModel second;
    second[0] = Wave(sim::Waveform::RampDown, 0.5, 1.7e6, 0.0, 0.3);
    second[1] = Wave(sim::Waveform::Dc, 3.0, 1e6, 1.25);
    second[2] = Wave(sim::Waveform::Square, 1.0, 1.25e6);   // ideal edges
    second[3] = Wave(sim::Waveform::Sine, 1.0, 0.0, -0.5);  // no frequency: the offset alone
    const double rate = 1e9;
    // Starting at sample 123 makes the comparison cover the absolute sample position as well as
    // the shape. At 1 GS/s the 4000 samples last 4 us, about 13 periods of the 3.3 MHz sine.
    for (const sim::SignalModel *m : {&model, &second}) {
        const auto ref = reference(*m, {0, 1, 2, 3}, rate, 123, 4000);
        ASSERT_EQ(ref.size(), 4u);
        for (int c = 0; c < 4; ++c)
            for (int64_t i = 0; i < 4000; ++i)
                ASSERT_NEAR(m->sample(c, 123 + i, rate), ref[size_t(c)][size_t(i)], 1e-9) << "channel " << c << " sample " << i;
    }
}

// Table signals: a rail that rises and repeats, a list that starts before its period, corners that
// share a time (a step) and a list of one point (its volts throughout).
TEST(SimScopeSignals, TableSignalsAgreeWithNumpy)
{
    sim::SignalModel model;
    model[0] = sim::TableWave({{0, 0}, {1e-6, 0}, {2e-6, 3.3}, {3e-6, 3.3}});
    model[1] = sim::TableWave({{-1e-6, 0.5}, {0.5e-6, -1.0}, {1.5e-6, 2.0}}); // repeats every 1.5 us
    model[1].offset = 0.25;
    // The step at 500.5 ns falls between samples 500 and 501 at 1 GS/s, so no sample lands on the
    // instant where two values share a time.
    model[2] = sim::TableWave({{0.5005e-6, 1.0}, {0.5005e-6, 2.0}, {2.5e-6, 2.0}});
    model[3] = sim::TableWave({{0.7e-6, -0.3}});
    const double rate = 1e9;
    // 7000 samples are 7 us, which takes the 3 us rail through two whole repeats and into a third.
    const auto ref = reference(model, {0, 1, 2, 3}, rate, 0, 7000);
    ASSERT_EQ(ref.size(), 4u);
    for (int c = 0; c < 4; ++c)
        for (int64_t i = 0; i < 7000; ++i)
            ASSERT_NEAR(model.sample(c, i, rate), ref[size_t(c)][size_t(i)], 1e-9) << "channel " << c << " sample " << i;
    // Halfway up the ramp from 1 us to 2 us the rail stands at half of 3.3 V. One 3 us period
    // later, at 4.5 us, it must give the same value.
    EXPECT_NEAR(model.clean(0, 1.5e-6), 1.65, 1e-12);
    EXPECT_NEAR(model.clean(0, 4.5e-6), 1.65, 1e-9); // the second period
}

// Noise has to be a function of seed, acquisition number and sample index: two models with equal
// settings agree exactly, while changing either the seed or the acquisition gives other values.
TEST(SimScopeSignals, NoiseIsSeededAndHasItsRms)
{
    sim::SignalModel a, b;
    a[0].noise = b[0].noise = 0.01;
    a[0].noiseSeed = b[0].noiseSeed = 7;
    double sum = 0, squares = 0;
    const int n = 200000;
    int differentAcquisition = 0, differentSeed = 0;
    // The copy is taken after the noise has been set, so c differs from a in nothing but the seed.
    sim::SignalModel c = a;
    c[0].noiseSeed = 8;
    for (int k = 0; k < n; ++k) {
        const double v = a.sample(0, k, 1e9, 3);
        ASSERT_EQ(v, b.sample(0, k, 1e9, 3));
        differentAcquisition += v != a.sample(0, k, 1e9, 4);
        differentSeed += v != c.sample(0, k, 1e9, 3);
        sum += v;
        squares += v * v;
    }
    // The mean of 200000 independent values with an rms of 0.01 scatters by about 0.00002, so the
    // tolerance is some nine times that.
    EXPECT_NEAR(sum / n, 0.0, 0.0002);
    EXPECT_NEAR(std::sqrt(squares / n), 0.01, 0.0002);
    // A few equal values by coincidence are allowed; a generator that ignored the acquisition or
    // the seed would give none that differ.
    EXPECT_GT(differentAcquisition, n - 10);
    EXPECT_GT(differentSeed, n - 10);
}

// A register image as the host writes it.
struct Image
{
    // 48 words, 192 bytes. The per-channel settings are 16 bits wide and packed two to a word, so
    // they are addressed by byte offset.
    uint32_t r[48] = {};
    Image()
    {
        r[8] = 4;   // no trigger source
        r[16] = 1;  // rising edge
        // Per channel: gain code and attenuator 0 at byte 8, the offset DAC at its centre 8192 at
        // byte 56, and the trigger level at mid-scale at byte 48.
        for (int c = 0; c < 4; ++c) {
            setU16(8 + 2 * c, 0);
            setU16(56 + 2 * c, 8192);
            setU16(48 + 2 * c, 0x8000);
        }
    }
    // The offset counts bytes from the start of the image: 10 is the upper half of r[2] on a
    // little-endian host. memcpy avoids writing a uint32_t array through a uint16_t pointer.
    void setU16(int byte, uint16_t v)
    {
        std::memcpy(reinterpret_cast<uint8_t *>(r) + byte, &v, 2);
    }
};

// Two header words go in front of the image, the second with the word count 48 in its upper half,
// which makes a transfer of 8 + 192 = 200 bytes.
void send(sim::SimScope &scope, const Image &image)
{
    std::vector<uint8_t> b(8 + sizeof image.r);
    const uint32_t head[2] = {0x57421206u, 48u << 16};
    std::memcpy(b.data(), head, 8);
    std::memcpy(b.data() + 8, image.r, sizeof image.r);
    scope.bulkOut(b.data(), b.size(), 1000);
}

// The tests use code 4 to start an acquisition and 16 to force one that is waiting for its
// trigger.
void command(sim::SimScope &scope, uint32_t c)
{
    USB_CMD_BLOCK b{USBPORT_CMD_TAG, c, 0, {}};
    scope.bulkOut(reinterpret_cast<const uint8_t *>(&b), sizeof b, 1000);
}

// The last request word counts 32-bit words, so `bytes` has to be a multiple of four. A transfer
// may deliver less than was asked, hence the loop; if one brings nothing or fails, the result is
// cut to what arrived and comes back shorter than `bytes`.
std::vector<uint8_t> readBlock(sim::SimScope &scope, uint32_t bytes)
{
    const uint32_t request[8] = {0, 0, 0, 0, 0, 0x57423275u, 0x00010001u, bytes / 4};
    scope.bulkOut(reinterpret_cast<const uint8_t *>(request), sizeof request, 1000);
    std::vector<uint8_t> out(bytes);
    size_t got = 0;
    while (got < bytes) {
        const int n = scope.bulkIn(out.data() + got, bytes - got, 1000);
        if (n <= 0)
            break;
        got += size_t(n);
    }
    out.resize(got);
    return out;
}

// One acquisition setup with both sides of the comparison: the register codes sent to the scope,
// and the rate and volts those codes should mean.
struct Case
{
    const char *name;
    uint32_t mask;
    int resolution;        // code: 8, 12, 14, 15, 16 bits
    bool decimated;        // at or below the base rate
    uint32_t rateBits;     // doublings of the base rate, or the decimation count when decimated
    double rate;           // what that gives
    uint16_t frontEnd[4];  // gain code, attenuator in bits 14-15
    double voltsPerDiv[4];
    int dacSteps[4];       // offset DAC codes from its centre
    double volts;          // input volts of one step at attenuator 0
    int triggerSource;     // 4: none
};

// Each case programs the scope, starts it, reads the block and turns the codes back into input
// volts. Those are compared with numpy's rendering from the same first sample, followed by the
// trigger crossing and the statistics.
TEST(SimScopeAcquisition, BlocksCarryTheInputsThroughTheFrontEndAndTrigger)
{
    // Input volts moved by one offset DAC step at attenuator 0. Each attenuator code multiplies it
    // by ten: 120 steps at code 1 are 120 * 0.00025 * 10 = 0.3 V.
    const double q = 0.00025;
    const Case cases[] = {
        {"8-bit, one channel at 1 GS/s, 100 mV/div", 0x1, 0, false, 2, 1e9, {0, 0, 0, 0}, {0.1, 0.1, 0.1, 0.1}, {0, 0, 0, 0}, q, 0},
        {"8-bit, two channels at 500 MS/s, 50 mV/div shifted", 0x3, 0, false, 1, 5e8, {2, 2, 0, 0}, {0.05, 0.05, 0.1, 0.1},
         {0, -400, 0, 0}, q, 1},
        {"12-bit, channel 2 at 125 MS/s, 1 V/div", 0x4, 1, true, 0, 125e6, {0, 0, 0x4000, 0}, {0.1, 0.1, 1.0, 0.1},
         {0, 0, 120, 0}, q, 2},
        {"16-bit, four channels at 25 MS/s, 2 mV to 10 V/div", 0xF, 4, true, 3, 25e6, {13, 5, 0x4000 | 5, 0x8000},
         {0.002, 0.02, 0.2, 10.0}, {0, 0, 0, 30}, q, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimScope::Options o;
        o.signal[0] = Wave(sim::Waveform::Sine, 0.3, 10e6, 0.0, 0.3);
        o.signal[1] = Wave(sim::Waveform::Square, 0.15, 2e6, 0.02);
        o.signal[1].riseTime = 15e-9;
        o.signal[1].ringing = 0.1;
        o.signal[2] = Wave(sim::Waveform::Triangle, 3.0, 1e6, 0.5);
        o.signal[3] = Wave(sim::Waveform::RampUp, 20.0, 250e3, 5.0);
        // At 2 mV/div the 0.3 V sine would leave the range almost at once and nearly all its
        // samples would be skipped as clipped; 6 mV fills three divisions each way.
        if (c.mask == 0xF)
            o.signal[0] = Wave(sim::Waveform::Sine, 0.006, 1e6);
        sim::SimScope scope(o);
        Image img;
        const int depthCode = 15;   // 16 KiB
        // Channel mask from bit 28, statistics channel from bit 24, resolution from bit 21 and
        // depth from bit 16. The statistics channel is the lowest enabled one, or channel 3 when
        // all four are on, and must match statsChannel below.
        img.r[0] = c.mask << 28 | uint32_t(c.resolution) << 21 | uint32_t(depthCode) << 16 | 1u << 2 |
                   uint32_t(c.mask == 0xF ? 3 : __builtin_ctz(c.mask)) << 24;
        // The rate has two encodings: bit 26 with a count in r[1] for decimation, or the number of
        // doublings from bit 11. Two doublings of 250 MS/s give 1 GS/s.
        if (c.decimated) {
            img.r[0] |= 1u << 26;
            img.r[1] = c.rateBits;
        } else {
            img.r[0] |= c.rateBits << 11;
        }
        for (int k = 0; k < 4; ++k) {
            img.setU16(8 + 2 * k, c.frontEnd[k]);
            img.setU16(56 + 2 * k, uint16_t(8192 + c.dacSteps[k]));
        }
        img.r[8] = uint32_t(c.triggerSource);
        send(scope, img);
        EXPECT_DOUBLE_EQ(scope.sampleRate(), c.rate);
        command(scope, 4);
        const uint32_t bytes = 16384;
        // Captured before the readout, because the bytes read and the numpy results are checked
        // against these values.
        const std::vector<uint8_t> pending = scope.pendingBlock();
        const int64_t first = scope.blockStart();
        const sim::SimScope::Statistics st = scope.statistics();
        const std::vector<uint8_t> block = readBlock(scope, bytes);
        ASSERT_EQ(block, pending);
        // The block ends in a 16-byte trailer that holds no samples. Its last two words are the
        // status, with the channel mask in bits 25-28, and a fixed marker.
        uint32_t status, marker;
        std::memcpy(&status, &block[bytes - 8], 4);
        std::memcpy(&marker, &block[bytes - 4], 4);
        EXPECT_EQ(marker, 0x55AA00FFu);
        EXPECT_EQ((status >> 25) & 0xFu, c.mask);

        std::vector<int> on;
        for (int k = 0; k < 4; ++k)
            if ((c.mask >> k) & 1u)
                on.push_back(k);
        // Three or four enabled channels are interleaved over four lanes, so a lane is then the
        // channel number. With one or two, the lane is the position among the enabled channels.
        const int lanes = on.size() >= 3 ? 4 : int(on.size());
        const bool wide = c.resolution != 0;
        const int width = wide ? 2 : 1;
        // With four 16-bit lanes this is (16384 - 16) / 8 = 2046 samples per channel; one 8-bit
        // lane holds 16368.
        const int64_t samples = (bytes - 16) / (lanes * width);
        const auto ref = reference(o.signal, on, c.rate, first, samples);
        ASSERT_EQ(ref.size(), on.size());
        const double full = wide ? 65536.0 : 256.0, mid = full / 2;
        // The cases use resolution codes 0, 1 and 4 alone, so everything wide other than code 1
        // counts as 16 bits.
        const int bits = wide ? (c.resolution == 1 ? 12 : 16) : 8;
        for (size_t j = 0; j < on.size(); ++j) {
            const int ch = on[j];
            const int lane = lanes == 4 ? ch : int(j);
            const double vpd = c.voltsPerDiv[ch];
            // The offset DAC adds this to the input before it is coded. It decides whether a
            // sample clips, and is subtracted again when codes are turned back into volts.
            const double shift = c.dacSteps[ch] * c.volts * std::pow(10.0, c.frontEnd[ch] >> 14);
            // The full code range spans ten divisions. A 12-bit sample moves in steps of 16 codes
            // out of 65536, so at 1 V/div one step is 10 / 65536 * 16, about 2.4 mV.
            const double oneCode = vpd * 10 / full * (1 << (wide ? 16 - bits : 0));
            for (int64_t i = 0; i < samples; ++i) {
                const uint8_t *p = &block[size_t(i * lanes + lane) * width];
                const int code = wide ? p[0] | p[1] << 8 : p[0];
                const double expected = ref[j][size_t(i)];
                // The screen reaches five divisions either side of the middle. Samples beyond 4.9
                // are left out, since a code at the end of the range no longer tells the input
                // volts.
                if (std::fabs(expected + shift) > vpd * 4.9)
                    continue;   // clipped
                // At 8 bits and 100 mV/div, code 179 without shift gives (179 - 128) * 1 V / 256,
                // about 0.199 V.
                const double volts = (code - mid) * vpd * 10 / full - shift;
                ASSERT_NEAR(volts, expected, oneCode) << "channel " << ch << " sample " << i;
                // 12-bit samples sit in the upper bits of the 16-bit word, so the lowest four bits
                // must be zero.
                if (wide && bits == 12) {
                    ASSERT_EQ(code % 16, 0);
                }
            }
        }
        if (c.triggerSource < 4) {
            // The level code 0x8000 (mid-scale) passed upwards on the source at the trigger sample.
            const int64_t T = scope.triggerSample();
            const int lane = lanes == 4 ? c.triggerSource : int(std::find(on.begin(), on.end(), c.triggerSource) - on.begin());
            // 8-bit codes are moved up by eight bits, so that both widths compare with the same
            // 16-bit level.
            auto at = [&](int64_t i) {
                const uint8_t *p = &block[size_t(i * lanes + lane) * width];
                return wide ? p[0] | p[1] << 8 : p[0] << 8;
            };
            EXPECT_LT(at(T - 1), 0x8000);
            EXPECT_GE(at(T), 0x8000);
            EXPECT_GT(first, 0);
        }

        // Statistics of the selected channel (bits 24-25) against numpy on the same bytes.
        QTemporaryDir dir;
        // The trailer is left out, otherwise the script would count its 16 bytes as samples.
        QFile f(dir.filePath("block.bin"));
        f.open(QIODevice::WriteOnly);
        f.write(reinterpret_cast<const char *>(block.data()), qint64(bytes - 16));
        f.close();
        const int statsChannel = c.mask == 0xF ? 3 : __builtin_ctz(c.mask);
        // Outside the four-lane case the statistics channel is the lowest enabled one, which
        // always lies in lane 0.
        const int statsLane = lanes == 4 ? statsChannel : 0;
        const jxtest::PythonRun run = jxtest::RunPythonScript(
            kScript, {"stats", f.fileName(), QString::number(lanes), QString::number(statsLane), QString::number(width)});
        ASSERT_TRUE(run.ok()) << run;
        // The script answers in a fixed order: sum of squares, sum, count, largest, smallest.
        const QList<QByteArray> v = run.out.trimmed().split(' ');
        ASSERT_EQ(v.size(), 5);
        EXPECT_EQ(st.squares, v[0].toULongLong());
        EXPECT_EQ(st.sum, v[1].toLongLong());
        EXPECT_EQ(st.count, v[2].toInt());
        EXPECT_EQ(st.largest, v[3].toInt());
        EXPECT_EQ(st.smallest, v[4].toInt());
        ASSERT_GT(st.periods, 0);
        // The registers give a total time and the number of periods in it. A mean period of 4000
        // ns, for instance, is 250 kHz.
        const double frequency = 1e9 / (double(st.periodTimeNs) / st.periods);
        EXPECT_NEAR(frequency, o.signal[statsChannel].frequency, o.signal[statsChannel].frequency * 0.01);
        // The status block carries them in registers 8-15.
        const std::vector<uint32_t> s = scope.statusBlock();
        EXPECT_EQ(s[12], uint32_t(st.count));
    }
}

TEST(SimScopeAcquisition, TheHiddenCalibrationMovesTheCodes)
{
    // `gain` scales the distance from the middle code and `zero` shifts the result, in codes.
    struct Row
    {
        double gain, zero;
        int code;
    };
    // 0.2 V at 100 mV/div: 51.2 codes above the middle, nominally.
    const Row rows[] = {{1.0, 0.0, 179}, {1.02, 0.0, 180}, {1.0, -3.0, 176}, {0.98, 2.5, 181}};
    // The expected codes are rounded to nearest: 128 + 51.2 gives 179, a gain of 1.02 gives 128 +
    // 52.2 = 180, and 0.98 with a zero of 2.5 gives 180.7, hence 181.
    for (const Row &r : rows) {
        sim::SimScope::Options o;
        o.signal[0] = Wave(sim::Waveform::Dc, 0, 0, 0.2);
        o.calibration[0] = {r.gain, r.zero};
        sim::SimScope scope(o);
        Image img;
        img.r[0] = 1u << 28 | 16u << 16;
        send(scope, img);
        command(scope, 4);
        const std::vector<uint8_t> block = readBlock(scope, 8192);
        // A constant input must give the same code at the start of the block and near its end.
        EXPECT_EQ(block[0], r.code) << r.gain << " " << r.zero;
        EXPECT_EQ(block[8000], r.code);
    }
}

// A supply rail ramps up once every 50 ms: at 50 MS/s an edge trigger on it waits up to 2.5
// million samples for the next ramp, as the instrument does, and the crossing lies at the trigger
// sample. A level the rail never reaches leaves the scope running free.
TEST(SimScopeAcquisition, AnEdgeTriggerOnASupplyRailWaitsForItsNextRamp)
{
    // The ramp lasts 25000 samples at this rate. The rows that start it at 5 ms and 30 ms put it
    // at samples 250000 and 1500000, far beyond one 16 KiB block.
    const double rate = 50e6, ramp = 500e-6;
    const struct
    {
        const char *name;
        double volts, on;
        bool triggers;
    } rows[] = {
        {"a ramp 5 ms after the start", 0.33, 5e-3, true},
        {"a ramp 30 ms after the start, past a million samples", 0.33, 30e-3, true},
        {"a rail that stays below the level", 0.05, 30e-3, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        sim::SimScope::Options o;
        o.signal[0] = sim::PowerRailWave({r.volts, r.on, 40e-3, ramp}, 50e-3);
        sim::SimScope scope(o);
        Image img;
        img.r[0] = 1u << 28 | 15u << 16 | 1u << 26;   // CH1 alone, 16 KiB, decimated
        img.r[1] = 4;                                  // 250 MS/s over 5
        img.r[8] = 0;                                  // the trigger on CH1
        img.setU16(48, 0xA000);                        // code 160: 125 mV at 100 mV/div
        send(scope, img);
        ASSERT_DOUBLE_EQ(scope.sampleRate(), rate);
        command(scope, 4);
        const int64_t first = scope.blockStart();
        const std::vector<uint8_t> block = readBlock(scope, 16384);
        const int64_t T = scope.triggerSample();
        // The trigger sample is a position within the block. The bounds are fatal because block[T
        // - 1] and block[T] are read below.
        ASSERT_GT(T, 0);
        ASSERT_LT(size_t(T), block.size());
        if (!r.triggers) {
            EXPECT_EQ(first, 0) << "free run starts where the scope stands";
            continue;
        }
        EXPECT_LT(block[size_t(T - 1)], 0xA0);
        EXPECT_GE(block[size_t(T)], 0xA0);
        // Adding the block's start gives the absolute sample, whose time must fall inside the
        // first ramp and not in a later repeat.
        const double t = double(first + T) / rate;
        EXPECT_GT(t, r.on);
        EXPECT_LT(t, r.on + ramp);
    }
}

TEST(SimScopeWaveData, ARecordMadeFromTheModelReadsBackAsVolts)
{
    sim::SignalModel model;
    model[1] = Wave(sim::Waveform::Sine, 0.4, 5e6, 0.1);
    model[3] = Wave(sim::Waveform::Square, 0.2, 1e6);
    // Both storage widths are covered: 8-bit samples, and 12-bit ones whose step is 16 codes,
    // which is why the tolerance below grows by that factor.
    for (int bits : {8, 12}) {
        sim::WaveFill fill;
        fill.mask = 0xA;
        fill.samples = 5000;
        fill.rate = 500000000;
        fill.bits = bits;
        fill.voltDiv[1] = 200000;
        fill.voltDiv[3] = 100000;
        // A shifted position on channel 3 makes its scale record matter: the volts come out right
        // only if zeroCode and offset agree with the stored codes.
        fill.offsetDiv[3] = -1.0;
        WAVE_DATA w;
        sim::FillWaveData(w, model, fill);
        ASSERT_TRUE(w.dataPresent);
        for (int ch : {1, 3}) {
            std::unique_ptr<WaveBase> view(w.CreateWave(ch));
            ASSERT_TRUE(view);
            ASSERT_EQ(view->GetLength(), 5000);
            const WaveScaleRecord &s = w.scaleRecords[ch];
            for (int i = 0; i < 5000; ++i) {
                const int raw = view->GetRawSample(i);
                // Wide codes are unsigned, so the mask undoes any sign extension of the 16-bit
                // sample when it is returned as an int.
                const int code = bits > 8 ? (raw & 0xFFFF) : raw;
                const double volts = s.probeFactor * (s.voltsPerCode * (code - s.zeroCode) + s.offset);
                ASSERT_NEAR(volts, model.sample(ch, i, 5e8), s.voltsPerCode * (bits > 8 ? 16 : 1)) << ch << " " << i;
            }
        }
    }
}

} // namespace

// A scope keeps waiting only when it is in normal mode, on the external input, with neither the
// video trigger nor the follower bit set. Each other row changes one of these conditions and must
// have data at once.
TEST(SimScopeAcquisition, AWaitOnTheUndrivenExternalInputEndsOnlyWhenForced)
{
    struct Row
    {
        const char *name;
        uint32_t control;   // added to the running control word
        uint32_t source;
        bool videoOn;
        bool waits;
    };
    const uint32_t normal = 1u << 10, follower = 1u << 4;
    const Row rows[] = {
        {"auto on the external input", 0, 4, false, false},
        {"normal on the external input", normal, 4, false, true},
        {"normal on a channel", normal, 0, false, false},
        {"normal video trigger", normal, 4, true, false},
        {"normal follower of a stack", normal | follower, 4, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        sim::SimScope scope(sim::SimScope::Options{});
        Image img;
        img.r[0] = 1u << 28 | 15u << 16 | row.control;
        img.r[8] = row.source;
        img.r[6] = row.videoOn ? 1u : 0u;
        send(scope, img);
        command(scope, 4);
        const uint32_t started = scope.statusBlock()[2];
        // Bit 30 alone means waiting with nothing to read. The low 19 bits count the 32-bit words
        // ready, so any nonzero count shows a finished acquisition.
        EXPECT_EQ(started == (1u << 30), row.waits) << std::hex << started;
        if (row.waits) {
            command(scope, 16);   // forced
            EXPECT_NE(scope.statusBlock()[2] & 0x7FFFFu, 0u);
        } else {
            EXPECT_NE(started & 0x7FFFFu, 0u);
        }
    }
}

namespace {

// The state word a status read (register 2 of the status block) answers.
uint32_t polledState(sim::SimScope &scope)
{
    // Same request as a block read, but for register 2 and a single word, so the state is fetched
    // over the bulk pipe as a host would.
    const uint32_t request[8] = {0, 0, 0, 0, 0, 0x57423275u, 2, 1};
    scope.bulkOut(reinterpret_cast<const uint8_t *>(request), sizeof request, 1000);
    uint32_t word = 0;
    EXPECT_EQ(scope.bulkIn(reinterpret_cast<uint8_t *>(&word), 4, 1000), 4);
    return word;
}

} // namespace

// The cable is a file another program's analyser adds a byte to per trigger.
TEST(SimScopeAcquisition, TheExternalInputLatchesTheCablesEdgesForTheAcquisitionsWaitingOnIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = (dir.path() + "/cable").toStdString();
    // Sender and scope each hold their own cable object; the shared path is all that connects
    // them.
    const sim::TriggerCable sender(path);
    sim::SimScope::Options options;
    options.externalTrigger = sim::TriggerCable(path);
    sim::SimScope scope(options);
    Image img;
    img.r[0] = 1u << 28 | 15u << 16 | 1u << 10;   // normal trigger ...
    img.r[8] = 4;                                  // ... on the external input
    send(scope, img);
    command(scope, 4);
    // Polled twice because asking for the state must not itself end the wait.
    EXPECT_EQ(polledState(scope), 1u << 30);
    EXPECT_EQ(polledState(scope), 1u << 30);
    sender.pulse();
    const uint32_t captured = polledState(scope);
    EXPECT_NE(captured & 0x7FFFFu, 0u) << std::hex << captured;

    // Read out, the scope re-arms and waits for an edge the last trigger did not take.
    readBlock(scope, (captured & 0x7FFFFu) * 4);
    EXPECT_EQ(polledState(scope), 1u << 30);
    sender.pulse();
    EXPECT_NE(polledState(scope) & 0x7FFFFu, 0u);

    // An edge that comes before the scope is started (or while a block is still read) is kept
    // for the next acquisition waiting on the input, and taken once.
    command(scope, 8);
    sender.pulse();
    // The edge was sent before this start, so the first poll must already find a finished block.
    command(scope, 4);
    const uint32_t latched = polledState(scope);
    EXPECT_NE(latched & 0x7FFFFu, 0u) << std::hex << latched;
    readBlock(scope, (latched & 0x7FFFFu) * 4);
    // The early edge has been used up by that block, so the re-armed scope waits again.
    EXPECT_EQ(polledState(scope), 1u << 30);
    // The count covers all edges sent, including those the scope has already taken.
    EXPECT_EQ(sender.edges(), 3u);
}

TEST(SimScopeAcquisition, WithoutACableTheSenderAndTheInputDoNothing)
{
    // A cable built without a path is unconnected: a pulse on it goes nowhere and leaves the count
    // at zero.
    const sim::TriggerCable none;
    none.pulse();
    EXPECT_FALSE(none.connected());
    EXPECT_EQ(none.edges(), 0u);
}
