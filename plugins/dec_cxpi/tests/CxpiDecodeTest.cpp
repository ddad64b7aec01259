// CXPI lines from the generator decoded by the plug-in as a host loads it: frames in PWM and NRZ
// at 9600, 10000, 19200 and 20000 bit/s with their CRCs from crcmod, the NRZ bytes against
// sigrok-cli's uart decoder, the automatic rate, and the decoder's cases as a table.
#include "plugins/dec_cxpi/tests/CxpiHostFixture.h"
#include "testing/sigrok/SigrokCli.h"

#include <QTemporaryDir>

namespace {

// Builds the codes expected for a frame that decodes without errors. The top byte is the kind: 1
// PTYPE, 2 identifier, 3 DLC/NM/CT, 5 data, 6 CRC; the frame closes with the idle code 0xFFFFFFFF.
// The frame needs at least an identifier, a DLC byte and a CRC, plus the PTYPE byte in front when
// ptype is set, as those are read without a size check.
std::vector<uint32_t> frameCodes(const std::vector<uint8_t> &f, bool ptype = false)
{
    std::vector<uint32_t> c;
    size_t i = 0;
    if (ptype)
        c.push_back(0x01000000u + f[i++]);
    c.push_back(0x02000000u + f[i++]);
    c.push_back(0x03000000u + f[i++]);
    // Stops one short of the end because the last byte is the CRC; a frame without data skips the
    // loop.
    for (; i + 1 < f.size(); ++i)
        c.push_back(0x05000000u + f[i]);
    // The 08 in the second byte is the CRC's width in bits; a CRC-16 carries 10 hex there.
    c.push_back(0x06080000u + f.back());
    c.push_back(0xFFFFFFFFu);
    return c;
}

} // namespace

TEST_F(CxpiHostTest, FramesDecodeAsSentAtEveryRateInBothEncodings)
{
    const double rates[] = {9600, 10000, 19200, 20000};
    // Indexes into kStandardRates in the order of rates above: 3 is 9600 and 0 is 20000.
    const uint32_t choices[] = {3, 2, 1, 0};
    for (int r = 0; r < 4; ++r)
        for (uint32_t encoding : {0u, 1u}) {
            SCOPED_TRACE(std::to_string(rates[r]) + (encoding ? " NRZ" : " PWM"));
            CxpiSetup s;
            s.rate = choices[r];
            s.encoding = encoding;
            Set(s);
            // The frames differ in identifier, length and counter, so a record taken from the
            // wrong frame shows up in the comparison.
            const std::vector<uint8_t> a = Frame(0x12, {0xA5, 0x5A, 0x00}), b = Frame(0x33, {0xFF}, 1);
            CxpiSignal signal({10000000, rates[r], encoding == 0, false});
            signal.Bytes(a, 1).Idle(30).Bytes(b, 2).Idle(10);
            // The line starts idle, which gives one idle code before the first frame; the later
            // ones come from the end of each frameCodes.
            std::vector<uint32_t> expected = {0xFFFFFFFFu};
            for (uint32_t c : frameCodes(a))
                expected.push_back(c);
            for (uint32_t c : frameCodes(b))
                expected.push_back(c);
            const std::vector<Record> got = Decode(signal.ToCapture());
            EXPECT_EQ(CodesOf(got), expected);
            if (encoding == 1 && got.size() > 2) { // NRZ: each byte at its start bit
                // Record 0 is the leading idle, so record 1 is the first byte sent.
                EXPECT_EQ(got[1].second, signal.Starts()[0]);
            }
        }
}

TEST_F(CxpiHostTest, NrzBytesAgreeWithSigrokUart)
{
    if (!SigrokCliAvailable())
        GTEST_SKIP() << "no sigrok-cli";
    for (double rate : {9600.0, 10000.0, 19200.0, 20000.0}) {
        CxpiSetup s;
        s.rate = rate == 9600 ? 3 : rate == 10000 ? 2 : rate == 19200 ? 1 : 0;
        s.encoding = 1;
        Set(s);
        CxpiSignal signal({1000000, rate, false, false});
        // The second frame has no space between its bytes, so both decoders must find a start bit
        // directly after a stop bit.
        signal.Bytes(Frame(0x05, {1, 2, 3, 4}), 1).Idle(25).Bytes(Frame(0x7F, {0x80, 0x7F}), 0).Idle(5);
        const std::vector<Record> records = Decode(signal.ToCapture(), 1000000);
        std::vector<std::pair<uint64_t, int64_t>> ours;
        // Keeps the kinds 1 to 6, which carry bytes of the frame, and drops idle, wake-up (7) and
        // the 0x88 records (8). The mask 0xF ignores the error bit 0x80000000, so a byte marked
        // wrong is still compared.
        for (const Record &r : records)
            if (r.first != 0xFFFFFFFFu && ((r.first >> 24) & 0xF) >= 1 && ((r.first >> 24) & 0xF) <= 6)
                ours.push_back({r.first & 0xFF, r.second});
        QTemporaryDir dir;
        const QString path = dir.filePath("cxpi.bin");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(signal.ToRaw());
        // Closing flushes the data to disk before the other process opens the file.
        file.close();
        const SigrokResult sr = RunSigrokDecoder(SigrokRawInput(path, 1000000),
                                                 QString("uart:rx=0:baudrate=%1").arg(rate), "uart=rx-data");
        ASSERT_TRUE(sr.ok) << sr.error.toStdString();
        std::vector<std::pair<uint64_t, int64_t>> theirs = SigrokHexValues(sr);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the size of
        // ours.
        ASSERT_EQ(theirs.size(), ours.size()) << rate;
        for (size_t i = 0; i < ours.size(); ++i) {
            EXPECT_EQ(theirs[i].first, ours[i].first) << i;
            // Positions are in samples and may differ by one bit time plus two samples: at 10000
            // bit/s and 1 MHz that is 100 + 2.
            EXPECT_NEAR(double(theirs[i].second), double(ours[i].second), 1000000 / rate + 2) << i;
        }
    }
}

TEST_F(CxpiHostTest, TheAutomaticRateTakesTheFirstStandardRateWithin8Percent)
{
    for (uint32_t encoding : {1u, 0u})
        for (double rate : {10000.0, 20000.0, 9600.0, 19200.0}) {
            SCOPED_TRACE(std::to_string(rate) + (encoding ? " NRZ" : " PWM"));
            CxpiSetup s;
            s.rate = 7;
            s.encoding = encoding;
            Set(s);
            CxpiSignal signal({10000000, rate, encoding == 0, false});
            // Six frames with the alternating patterns 0x55 and 0xAA give the rate detection many
            // short pulses to measure.
            for (int k = 0; k < 6; ++k)
                signal.Bytes(Frame(uint8_t(k), {0x55, 0xAA, 0x0F}), 1).Idle(25);
            const std::vector<Record> r = Decode(signal.ToCapture());
            ASSERT_GT(r.size(), 6u);
            // 9600 reads as 10000 and 19200 as 20000: the report's first row says which.
            const QByteArray report = host.Report();
            // Both 9600 and 19200 lie 4 % below the next higher standard rate, inside the 8 %
            // window, so the rounder rate is the one reported.
            const double shown = rate == 9600 ? 10 : rate == 19200 ? 20 : rate / 1000;
            EXPECT_TRUE(report.contains(QString("Bit Rate: %1 kbps (Auto)").arg(shown).toUtf8())) << report.left(600).toStdString();
        }
}

TEST_F(CxpiHostTest, TheAutomaticRateAgreesWithSigrokGuessBitrate)
{
    if (!SigrokCliAvailable())
        GTEST_SKIP() << "no sigrok-cli";
    // Only rates that the plug-in reports unchanged are used; 9600 would be shown as 10 kbps and
    // could not be checked against the rate sent.
    for (double rate : {10000.0, 20000.0}) {
        SCOPED_TRACE(rate);
        CxpiSetup s;
        s.rate = 7;
        s.encoding = 1;
        Set(s);
        CxpiSignal signal({1000000, rate, false, false});
        for (int k = 0; k < 6; ++k)
            signal.Bytes(Frame(uint8_t(k), {0x55, 0xAA, 0x0F}), 1).Idle(25);
        ASSERT_GT(Run(signal.ToCapture(), 1000000), 6);
        QTemporaryDir dir;
        const QString path = dir.filePath("cxpi.bin");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(signal.ToRaw());
        file.close();
        const SigrokResult sr = RunSigrokCli({"-i", path, "-I", "binary:numchannels=8:samplerate=1000000", "-P",
                                              "guess_bitrate:data=0"});
        ASSERT_TRUE(sr.ok) << sr.error.toStdString();
        // Stays 0 when no line of the output matches, which then fails the comparison below; with
        // several guesses the last one counts.
        double guessed = 0;
        for (const QString &line : sr.lines)
            if (line.startsWith("guess_bitrate"))
                guessed = line.section(':', 1).trimmed().toDouble();
        // The guess may be 2 % off, 200 bit/s at 10000, as it comes from pulse widths in whole
        // samples: a bit at 20000 is just 50 samples long.
        EXPECT_NEAR(guessed, rate, rate * 0.02);
        EXPECT_TRUE(host.Report().contains(QString("Bit Rate: %1 kbps (Auto)").arg(rate / 1000).toUtf8()));
    }
}

// One row of the case table: the settings, what goes on the line, and the codes expected. The
// lambdas may capture frames of the test by reference, so a row must not outlive the test body.
struct EdgeCase {
    const char *name;
    CxpiSetup setup;
    std::function<void(CxpiSignal &)> build;
    // Called once per run of the row; an empty list tells the loop to use its own short
    // expectation.
    std::function<std::vector<uint32_t>()> codes;
};

TEST_F(CxpiHostTest, DecoderCases)
{
    CxpiSetup tight;
    tight.tolerance = 0; // 5 %
    CxpiSetup noPtype;
    noPtype.ptype = 0;
    CxpiSetup noCrc;
    noCrc.crc8 = 5;
    const std::vector<uint8_t> ptypeFrame = [] {
        std::vector<uint8_t> f = Frame(0x21, {7, 8});
        // The PTYPE byte goes in after Frame has computed the CRC, so the CRC does not cover it.
        f.insert(f.begin(), 0x80);
        return f;
    }();
    // With DLC 15 the next byte holds the real length, here 20.
    std::vector<uint8_t> ext = {CxpiIdByte(0x10), 0x0F, 20};
    for (int k = 0; k < 20; ++k)
        ext.push_back(uint8_t(k * 11));
    // Computed before the CRC bytes are appended, over identifier, DLC, length and data; the CRC
    // is then sent high byte first.
    const uint32_t crc16 = PythonCrc(ext, true);
    ext.push_back(uint8_t(crc16 >> 8));
    ext.push_back(uint8_t(crc16));
    // Frame would build the same layout; here the DLC of 13 is written out because it lies above
    // the classic limit of 12 and is the point of the case.
    std::vector<uint8_t> dlc13 = {CxpiIdByte(0x11), 13};
    for (int k = 0; k < 13; ++k)
        dlc13.push_back(uint8_t(k));
    dlc13.push_back(uint8_t(PythonCrc(dlc13, false)));
    const std::vector<uint8_t> ibs = Frame(0x22, {1, 2});
    const std::vector<uint8_t> wrongCrc = [] {
        std::vector<uint8_t> f = Frame(0x23, {9});
        // XOR with a non-zero value is certain to change the CRC byte, so the frame can pass only
        // when the check is off.
        f.back() ^= 0x5A;
        return f;
    }();
    const EdgeCase cases[] = {
        {"idle line", CxpiSetup(), [](CxpiSignal &) {}, [] { return std::vector<uint32_t>{0xFFFFFFFF}; }},
        {"wake-up of 12 bits at 5 %", tight, [](CxpiSignal &s) { s.WakeUp(12).Idle(30); },
         [] { return std::vector<uint32_t>{0xFFFFFFFF, 0x07000000, 0xFFFFFFFF}; }},
        {"11 bits at 5 % starts a byte", tight, [](CxpiSignal &s) { s.WakeUp(11).Idle(30); },
         [] { return std::vector<uint32_t>{0xFFFFFFFF, 0x82000000, 0x88000009, 0xFFFFFFFF}; }},
        {"PTYPE frame", CxpiSetup(), [&](CxpiSignal &s) { s.Bytes(ptypeFrame, 1).Idle(30); },
         [&] { std::vector<uint32_t> c = {0xFFFFFFFF}; for (uint32_t x : frameCodes(ptypeFrame, true)) c.push_back(x); return c; }},
        {"PTYPE detection off", noPtype, [&](CxpiSignal &s) { s.Bytes(ptypeFrame, 1).Idle(30); },
         [&] {
             // Empty on purpose: the loop below puts in the first three codes, as the bytes
             // shifted by one place make the rest of the frame hard to predict.
             return std::vector<uint32_t>();
         }},
        {"DLC 15 with CRC-16", CxpiSetup(), [&](CxpiSignal &s) { s.Bytes(ext, 1).Idle(30); },
         [&] {
             // The length byte has a kind of its own, 4, and 0x14 is 20.
             std::vector<uint32_t> c = {0xFFFFFFFF, 0x02000000u + ext[0], 0x0300000F, 0x04000014};
             for (int k = 0; k < 20; ++k)
                 c.push_back(0x05000000u + uint32_t(k * 11));
             // Both CRC bytes make one record, with the width 0x10 for 16 bits.
             c.push_back(0x06100000u + crc16);
             c.push_back(0xFFFFFFFF);
             return c;
         }},
        {"DLC 13 reads 13 bytes", CxpiSetup(), [&](CxpiSignal &s) { s.Bytes(dlc13, 1).Idle(30); },
         [&] {
             std::vector<uint32_t> c = {0xFFFFFFFF, 0x02000000u + dlc13[0], 0x0300000D};
             for (int k = 0; k < 13; ++k)
                 c.push_back(0x05000000u + uint32_t(k));
             c.push_back(0x06080000u + dlc13.back());
             // The CRC itself is right and carries no error bit; the DLC above 12 is reported by a
             // record of its own before the idle.
             c.push_back(0x88000004);
             c.push_back(0xFFFFFFFF);
             return c;
         }},
        {"counter 1 then 3", CxpiSetup(),
         [](CxpiSignal &s) { s.Bytes(Frame(0x30, {}, 1), 1).Idle(30).Bytes(Frame(0x30, {}, 3), 1).Idle(30); },
         [] {
             // Without data a frame is three bytes, so index 2 is the CRC. The counter sits in the
             // top two bits of the second byte: 1 << 6 is 0x40 and 3 << 6 is 0xC0. Going from 1 to
             // 3 skips 2, which adds 0x88000020 after the second CRC.
             const std::vector<uint8_t> a = Frame(0x30, {}, 1), b = Frame(0x30, {}, 3);
             return std::vector<uint32_t>{0xFFFFFFFF, 0x02000000u + a[0], 0x03000040, 0x06080000u + a[2], 0xFFFFFFFF,
                                          0x02000000u + b[0], 0x030000C0, 0x06080000u + b[2], 0x88000020, 0xFFFFFFFF};
         }},
        {"IBS of 15 bits", CxpiSetup(), [&](CxpiSignal &s) { s.Bytes(ibs, 15).Idle(30); },
         [&] {
             std::vector<uint32_t> c = {0xFFFFFFFF};
             for (uint32_t x : frameCodes(ibs))
                 c.push_back(x);
             // The last code is the closing idle, so end() - 1 places the spacing error between
             // the CRC and that idle.
             c.insert(c.end() - 1, 0x88000002);
             return c;
         }},
        {"a space of 16 bits starts a new frame", CxpiSetup(), [&](CxpiSignal &s) { s.Bytes(ibs, 16).Idle(30); },
         [&] {
             std::vector<uint32_t> c = {0xFFFFFFFF};
             // One bit more than the case before cuts the frame up: each byte is read as the
             // identifier of a new frame that ends at once, giving identifier, 0x88000008 and
             // idle. A byte whose top bit is not the parity CxpiIdByte gives its low seven bits
             // also carries the error bit 0x80000000.
             for (uint8_t b : ibs)
                 c.insert(c.end(), {0x02000000u + b + (CxpiIdByte(b & 0x7F) == b ? 0u : 0x80000000u), 0x88000008u,
                                    0xFFFFFFFFu});
             return c;
         }},
        {"CRC none", noCrc, [&](CxpiSignal &s) { s.Bytes(wrongCrc, 1).Idle(30); },
         [&] { std::vector<uint32_t> c = {0xFFFFFFFF}; for (uint32_t x : frameCodes(wrongCrc)) c.push_back(x); return c; }},
    };
    for (const EdgeCase &c : cases) {
        SCOPED_TRACE(c.name);
        Set(c.setup);
        // The line is fixed at 20000 bit/s PWM, so a row's setup must keep the default rate and
        // encoding.
        CxpiSignal signal({10000000, 20000, true, false});
        c.build(signal);
        const std::vector<uint32_t> got = CodesOf(Decode(signal.ToCapture()));
        std::vector<uint32_t> want = c.codes();
        if (want.empty()) // the 0x80 taken as identifier (its parity holds), the real one as DLC/NM/CT
            want = {0xFFFFFFFF, 0x02000080, 0x030000A1};
        // Compares as many codes as want holds, which lets the PTYPE row give just its first
        // three. The min keeps the range inside a shorter result, which then differs in length and
        // fails.
        EXPECT_EQ(std::vector<uint32_t>(got.begin(), got.begin() + std::min(got.size(), want.size())), want);
    }
}

// Every CRC-8 row and both CRC-16 starts check a frame as crcmod computes its CRC: the frame as
// sent passes, the same frame with its last CRC bit turned fails.
TEST_F(CxpiHostTest, EveryCrcRowAgreesWithCrcmod)
{
    // Pairs the dialog's CRC choices with the matching crcmod arguments. The sixteen flag selects
    // the frame format, and with it which of the two choices the frame puts to use.
    struct Row {
        uint32_t crc8, crc16;
        const char *crcmod; // mkCrcFun's arguments (its initCrc is the start XOR the final XOR)
        bool sixteen;
    };
    // The polynomials include their top bit, as crcmod wants them. In the 0x11D row initCrc is
    // 0x00 because the start 0xFF is XORed with the final 0xFF.
    const Row rows[] = {
        {0, 0, "0x12F, initCrc=0xFF, rev=False, xorOut=0x00", false},
        {1, 0, "0x11D, initCrc=0x00, rev=False, xorOut=0xFF", false},
        {2, 0, "0x107, initCrc=0x00, rev=False, xorOut=0x00", false},
        {3, 0, "0x131, initCrc=0x00, rev=False, xorOut=0x00", false},
        {4, 0, "0x14D, initCrc=0x00, rev=False, xorOut=0x00", false},
        {0, 0, "0x11021, initCrc=0x0000, rev=False, xorOut=0", true},
        {0, 1, "0x11021, initCrc=0xFFFF, rev=False, xorOut=0", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.crcmod);
        std::vector<uint8_t> f = {CxpiIdByte(0x15)};
        if (row.sixteen) {
            // DLC 15 and a length of 17 select the extended frame, which is checked with the
            // CRC-16.
            f.insert(f.end(), {0x0F, 17});
            // The cast wraps the larger values: k = 16 gives 467, sent as 211.
            for (int k = 0; k < 17; ++k)
                f.push_back(uint8_t(k * 29 + 3));
        } else {
            // A length of 11 stays within the classic frame, so the CRC-8 applies; the NM and
            // counter bits are 0.
            f.push_back(11);
            for (int k = 0; k < 11; ++k)
                f.push_back(uint8_t(k * 53 + 7));
        }
        QString hex;
        for (uint8_t b : f)
            hex += QString::asprintf("%02x", b);
        const jxtest::PythonRun run = jxtest::RunPython(
            {"-c", QString("import crcmod,sys; f=crcmod.mkCrcFun(%1); print(f(bytes.fromhex(sys.argv[1])))").arg(row.crcmod),
             hex});
        ASSERT_TRUE(run.ok()) << run.err.toStdString();
        const uint32_t crc = run.out.trimmed().toUInt();
        // The high byte goes first, the order in which the expected value is put together again
        // below.
        if (row.sixteen)
            f.push_back(uint8_t(crc >> 8));
        f.push_back(uint8_t(crc));
        CxpiSetup s;
        s.crc8 = row.crc8;
        s.crc16 = row.crc16;
        Set(s);
        for (bool damaged : {false, true}) {
            SCOPED_TRACE(damaged ? "damaged" : "as sent");
            std::vector<uint8_t> sent = f;
            if (damaged)
                sent.back() ^= 1;
            CxpiSignal signal({10000000, 20000, true, false});
            signal.Bytes(sent, 1).Idle(30);
            const std::vector<uint32_t> got = CodesOf(Decode(signal.ToCapture()));
            // Taken from the bytes sent, so a damaged frame is expected to show the damaged CRC
            // and not the right one.
            const uint32_t received = row.sixteen ? uint32_t(sent[sent.size() - 2]) << 8 | sent.back() : sent.back();
            // For the CRC-16 bytes 0x12 0x34 this is 0x06101234 as sent, and 0x86101235 with the
            // last bit turned.
            const uint32_t want = (row.sixteen ? 0x06100000u : 0x06080000u) + received + (damaged ? 0x80000000u : 0u);
            ASSERT_GE(got.size(), 3u);
            // The CRC must come directly before the closing idle, so an extra error record after
            // it fails the test too.
            EXPECT_EQ(got[got.size() - 2], want);
            EXPECT_EQ(got.back(), 0xFFFFFFFFu);
        }
    }
}
