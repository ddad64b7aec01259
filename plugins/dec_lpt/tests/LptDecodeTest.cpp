// The LPT plug-in as a host loads it, on generated EPP cycles: the records of read and write
// cycles on both strobes as a table, and the bytes of every strobe against sigrok-cli's parallel
// decoder on the same capture.
#include "plugins/dec_lpt/tests/LptHostFixture.h"

#include "testing/RequireOrSkip.h"
#include "testing/TimeFactor.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <random>

namespace {

// build drives the cycles and returns the records they should give, because the expected positions
// are known only once the signal has been generated.
struct DecodeCase {
    const char *name;
    LptLines lines;
    std::function<std::vector<Record>(LptSignal &g)> build;
};

const DecodeCase kCases[] = {
    {"WriteAddress5A", {},
     [](LptSignal &g) {
         // Transfer's first argument selects an address cycle and its second a write. The expected
         // code is spelled out here as a number, byte 0x5A above kind 1, so the layout is checked
         // without going through LptCode.
         const LptSignal::Cycle c = g.Transfer(true, true, 0x5A);
         return std::vector<Record>{{0x5A0001, c.strobeFalls}, {kIdleK, c.waitFalls}};
     }},
    {"ReadAddressReadDataWriteData", {},
     [](LptSignal &g) {
         const LptSignal::Cycle a = g.Transfer(true, false, 0x10);
         const LptSignal::Cycle b = g.Transfer(false, false, 0xC3);
         const LptSignal::Cycle c = g.Transfer(false, true, 0x00);
         return std::vector<Record>{{LptCode(kReadAddressK, 0x10), a.strobeFalls}, {kIdleK, a.waitFalls},
                                    {LptCode(kReadDataK, 0xC3), b.strobeFalls},    {kIdleK, b.waitFalls},
                                    {LptCode(kWriteDataK, 0x00), c.strobeFalls},   {kIdleK, c.waitFalls}};
     }},
    {"WaitWithoutStrobeIsIdleOnly", {},
     [](LptSignal &g) {
         // /nWait alone still ends a cycle, so a marker appears although no byte was strobed.
         const int64_t w = g.WaitPulse();
         return std::vector<Record>{{kIdleK, w}};
     }},
    {"BothStrobesAreAnError", {},
     [](LptSignal &g) {
         // The error record carries no byte: 0x77 is on the data lines but the expected code is
         // the bare kind.
         const LptSignal::Cycle c = g.BothStrobes(0x77);
         return std::vector<Record>{{kErrorK, c.strobeFalls}, {kIdleK, c.waitFalls}};
     }},
    {"Data0OnChannel3", {3, 11, 12, 13, 14},
     [](LptSignal &g) {
         // Moves the lines away from the default channels, so a decoder that ignored the channel
         // map would fail here.
         const LptSignal::Cycle c = g.Transfer(false, true, 0xA5);
         return std::vector<Record>{{LptCode(kWriteDataK, 0xA5), c.strobeFalls}, {kIdleK, c.waitFalls}};
     }},
};

class LptDecodeTable : public LptHostTest, public ::testing::WithParamInterface<DecodeCase>
{
};

} // namespace

TEST_P(LptDecodeTable, Records)
{
    const DecodeCase &c = GetParam();
    _PLUGINCFG &cfg = host.Cfg();
    // The map is taken from the same LptLines that the generator gets below, so the decoder looks
    // for each signal where it is driven.
    for (int n = 0; n < 8; ++n)
        cfg.iChannelMap[n] = c.lines.data0 + n;
    cfg.iChannelMap[8] = c.lines.write;
    cfg.iChannelMap[9] = c.lines.wait;
    cfg.iChannelMap[10] = c.lines.dataStrobe;
    cfg.iChannelMap[11] = c.lines.addressStrobe;
    LptSignal g(c.lines);
    g.Pause(20);
    // Has to run before ToCapture, since build is what adds the cycles to the signal.
    const std::vector<Record> expected = c.build(g);
    EXPECT_EQ(Decode(g.ToCapture()), expected);
}

INSTANTIATE_TEST_SUITE_P(Cycles, LptDecodeTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DecodeCase> &info) { return std::string(info.param.name); });

TEST_F(LptHostTest, RefusedDataCheckAndAnEmptyRange)
{
    LptSignal g;
    g.Transfer(false, true, 1);
    const Capture capture = g.ToCapture();
    // Shows that this capture normally yields two records, the byte and its idle marker, so the
    // empty result at the end can only come from the refused check.
    ASSERT_EQ(Decode(capture).size(), 2u);
    // No /nWait cycle: no record, no published arrays.
    LptSignal quiet;
    quiet.Pause(100);
    EXPECT_TRUE(Decode(quiet.ToCapture()).empty());
    // Installed last because it stays in the configuration and would refuse the decodes above as
    // well.
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    EXPECT_TRUE(Decode(capture).empty());
}

namespace {

// Debian's sigrok-cli 0.7.2 prints every annotation of its parallel decoder and then aborts in
// Python's finalisation ("bool_dealloc"); that one abort is taken as a finished run.
SigrokResult runParallel(const QString &raw, int strobe)
{
    QStringList args = SigrokRawInput(raw, 10000000, 16);
    // Gives "parallel:clk=10:d0=0:d1=1" and so on up to d7=7; arg replaces both %1 marks with the
    // same number. The data lines are therefore expected on channels 0 to 7.
    QString decoder = QString("parallel:clk=%1").arg(strobe);
    for (int n = 0; n < 8; ++n)
        decoder += QString(":d%1=%1").arg(n);
    args << "-P" << decoder << "-A" << "parallel=items" << "--protocol-decoder-samplenum";
    SigrokResult r;
    QProcess p;
    p.start("sigrok-cli", args);
    if (!p.waitForStarted(jx::test::HangBound()) || !p.waitForFinished(jx::test::HangBound())) {
        r.error = "sigrok-cli did not run";
        return r;
    }
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // 134 is 128 plus signal 6, SIGABRT, the exit code seen when a shell in between reports the
    // abort. Such an end is accepted only together with the message checked below.
    const bool finishedAbort = p.exitStatus() == QProcess::CrashExit || p.exitCode() == 134;
    if ((p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) && !(finishedAbort && err.contains("bool_dealloc"))) {
        r.error = "sigrok-cli failed: " + err;
        return r;
    }
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        SigrokAnnotation a;
        // Lines that do not parse as annotations are skipped, so the caller's comparison of values
        // is what reveals missing output.
        if (ParseSigrokAnnotation(line.trimmed(), &a))
            r.annotations.push_back(a);
    }
    r.ok = true;
    return r;
}

} // namespace

TEST_F(LptHostTest, BytesOfEveryStrobeAgreeWithSigrokParallel)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli");
    // The fixed seed repeats the same 200 cycles on every run, so a mismatch can be reproduced.
    std::mt19937 rng(123);
    LptSignal g;
    g.Pause(20);
    for (int i = 0; i < 200; ++i) {
        // Drawn in order: argument evaluation order differs between compilers.
        const bool first = rng() % 2, second = rng() % 2;
        const uint8_t value = uint8_t(rng());
        g.Transfer(first, second, value);
        g.Pause(int64_t(rng() % 30));
    }
    // sigrok reports a clock edge's item at the next edge: one more pulse of each strobe, with
    // no /nWait cycle, closes the last ones.
    const Capture capture = g.ToCapture();
    const std::vector<Record> records = Decode(capture);
    std::vector<uint32_t> data, addresses;
    for (const Record &r : records) {
        // Bytes are split by strobe because sigrok is run once per strobe; idle markers fall
        // through and are dropped.
        const uint32_t k = r.first & 0xFFFF;
        if (k == kReadDataK || k == kWriteDataK)
            data.push_back(r.first >> 16);
        else if (k == kReadAddressK || k == kWriteAddressK)
            addresses.push_back(r.first >> 16);
    }
    // Every transfer must have given one byte, so the comparisons below cannot succeed on two
    // lists that are both too short.
    ASSERT_EQ(data.size() + addresses.size(), 200u);

    QTemporaryDir dir;
    QByteArray raw = capture.ToRaw(2);
    // The closing pulses, after the capture's samples.
    const QByteArray rest = raw.right(2);
    // Rebuilds the last sample from its two bytes, low byte first, so that the added samples keep
    // the other lines at their final levels.
    const uint16_t idle = uint16_t(uint8_t(rest[0]) | uint8_t(rest[1]) << 8);
    // 0x0C00 covers bits 10 and 11, the two strobes. Eight samples with both low and eight at the
    // idle level form the pulse. It goes into the raw file only, after our own decode, so it adds
    // nothing to records.
    for (uint16_t level : {uint16_t(idle & ~0x0C00), idle})
        for (int k = 0; k < 8; ++k)
            raw.append(char(level & 0xFF)).append(char(level >> 8));
    QFile f(dir.filePath("lpt.bin"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(raw);
    // Closing flushes the buffered samples to disk before sigrok-cli, a separate process, opens
    // the file.
    f.close();
    // Channel 10 is the data strobe and 11 the address strobe in the default lines. Values are
    // compared in order, without their positions.
    for (const auto &[strobe, ours] : {std::pair<int, const std::vector<uint32_t> *>{10, &data}, {11, &addresses}}) {
        const SigrokResult r = runParallel(f.fileName(), strobe);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        std::vector<uint32_t> theirs;
        for (const auto &v : SigrokHexValues(r))
            theirs.push_back(uint32_t(v.first));
        EXPECT_EQ(theirs, *ours) << "strobe on channel " << strobe;
    }
}
