// The M-PESTI plug-in as a host runs it, over generated sideband traffic: payload reads with
// their parts and checksum, the break lengths that count, virtual-wire exchanges by the settings
// and by a payload header, Broadcast and Power Break, the parity flag, the labels and the count
// that leaves the end sentinel out.
#include "plugins/dec_m_pesti/VoMPESTI.h"
#include "plugins/dec_m_pesti/tests/MPestiTraffic.h"
#include "testing/RequireOrSkip.h"
#include "testing/TimeFactor.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/python/RunPython.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace MPestiRecord;

// Each test lays out breaks and characters in an MPestiTraffic, has the plug-in decode the built
// capture through the fixture's Run, and checks what the host then holds. Most comparisons use
// Kinds, which reduces each record that is not idle to the top byte of its kind, so 0xF0 is an
// initiator break and 0x4F a Power Break; Join, Repeat and PayloadKinds spell the expected lists
// in the same form. Virtual-wire counts come from settings word 1, which a test must write before
// it runs the decode. Two tests compare with an outside judge instead: sigrok's UART decoder for
// byte values and a Python model for record kinds.
class MPestiDecodeTest : public PluginHostFixture
{
protected:
    MPestiDecodeTest() : PluginHostFixture("dec_m_pesti", kMPestiRate) {}
    // The kinds of one decode, idle records left out; the count Analysis gave in `count`.
    std::vector<uint32_t> Kinds(const MPestiTraffic &t, int *count = nullptr)
    {
        const int n = Run(t.Build(), kMPestiRate);
        if (count)
            *count = n;
        std::vector<uint32_t> kinds;
        // Stopping at the returned count matters: the end sentinel behind it is 80000000h, the
        // same code as a failed checksum, and would add a false 0x80 to the list.
        for (int i = 0; i < n; ++i)
            if (KindOf(host.Codes()[size_t(i)]) != kIdle)
                kinds.push_back(KindOf(host.Codes()[size_t(i)]) >> 24);
        return kinds;
    }
    static std::vector<uint32_t> Repeat(uint32_t kind, size_t n) { return std::vector<uint32_t>(n, kind); }
    static std::vector<uint32_t> Join(std::initializer_list<std::vector<uint32_t>> parts)
    {
        std::vector<uint32_t> all;
        for (const auto &p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    }
    static std::vector<uint32_t> PayloadKinds(uint32_t checksumKind = 0x90)
    {
        // The shape of Payload(3, ..., 1): after the break and request come 12 header bytes, 5 for
        // the one end point, 2 destination wires, 4 of padding and the checksum, 24 bytes in all.
        // Another size or end-point count needs its own list.
        return Join({{0xF0, 0xE0}, Repeat(0xD0, 12), Repeat(0xC0, 5), Repeat(0xB0, 2), Repeat(0xA0, 4), {checksumKind}});
    }
};

TEST_F(MPestiDecodeTest, APayloadReadGivesItsPartsAndTheChecksumVerdict)
{
    for (const bool bad : {false, true}) {
        SCOPED_TRACE(bad ? "wrong checksum" : "right checksum");
        MPestiTraffic t;
        t.Break();
        t.Bytes({0x00});
        t.Bytes(MPestiTraffic::Payload(3, 0x11, 1, bad));
        int count = 0;
        // A wrong checksum may change only the last kind, 0x90 to 0x80; the parts before it keep
        // theirs.
        EXPECT_EQ(Kinds(t, &count), PayloadKinds(bad ? 0x80 : 0x90));
        // The stores hold the end sentinel after the records Analysis counts.
        ASSERT_GT(count, 0);
        EXPECT_EQ(host.Cfg().pCodes[count], kEndSentinel);
    }
}

TEST_F(MPestiDecodeTest, OnlyALowTimeOf40To66MicrosecondsIsAnInitiatorBreak)
{
    struct Row {
        double us;
        bool isBreak;
    };
    // A bit lasts 4 microseconds at 250,000 baud. The longest low time in a correct character is
    // that of 00h, its start bit and eight data bits, 36 microseconds, because odd parity then
    // sends a 1. The rows lie on both sides of the 40 to 66 window, with 66 itself still counting
    // as a break.
    for (const Row &row : {Row{30, false}, Row{50, true}, Row{66, true}, Row{70, false}}) {
        SCOPED_TRACE(row.us);
        MPestiTraffic t;
        t.Bytes({0x42});   // a data byte leaves the machine past its request
        t.Break(row.us);
        // Well after the low time: a short one may read as a character of its own.
        t.Bytes({0xFF, 0x00}, 12);
        std::vector<uint32_t> kinds = Kinds(t);
        if (row.isBreak) {
            // The break makes FFh a request again, so it reads as Broadcast and the 00h after it
            // as Power Break. Without a break the same two bytes are plain data.
            EXPECT_EQ(kinds, (std::vector<uint32_t>{0x30, 0xF0, 0x40, 0x4F}));
        } else {
            // The refused low time may leave a character of its own between the first byte and the
            // last two, so the exact length is open. The size check also keeps end() - 2 inside
            // the list.
            ASSERT_GE(kinds.size(), 3u);
            EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 0xF0u), 0);
            EXPECT_EQ(std::vector<uint32_t>(kinds.end() - 2, kinds.end()), (std::vector<uint32_t>{0x30, 0x30}));
        }
    }
}

TEST_F(MPestiDecodeTest, VirtualWireExchangesFollowTheSettingsUntilAHeaderSaysOtherwise)
{
    struct Row {
        const char *name;
        uint32_t counts;   // word 1 bits 16-23: input count, output count
        std::vector<uint32_t> kinds;
    };
    // The input count is the low digit and the output count the high one: 0x00120000 is two in,
    // one out. Inputs come first after the command, so 0Ah and 0Bh are inputs and 0Ch the output.
    // With no inputs, 0Ah is taken as a request, and as it is not a known one it reads as data.
    const Row rows[] = {
        {"two in, one out", 0x00120000, {0xF0, 0x70, 0x60, 0x60, 0x50}},
        {"none in: the next byte is a new request", 0x00100000, {0xF0, 0x70, 0x30}},
        {"the defaults: one each way", 0x00110000, {0xF0, 0x70, 0x60, 0x50}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        host.Cfg().dwSettings[1] = row.counts;
        MPestiTraffic t;
        t.Break();
        t.Bytes({0x01, 0x0A, 0x0B, 0x0C});
        std::vector<uint32_t> kinds = Kinds(t);
        // Four bytes are sent for every row, so the surplus ones are cut off before comparing.
        // Taking the smaller size keeps a result that is too short from being filled up with
        // zeros.
        kinds.resize(std::min(kinds.size(), row.kinds.size()));
        EXPECT_EQ(kinds, row.kinds);
    }
    // A payload header naming two inputs and one output (byte 3 of 12h) changes the next exchange.
    host.Cfg().dwSettings[1] = 0x00110000;
    // The settings are back at one byte each way, so a second input in the last exchange can only
    // come from the payload header.
    MPestiTraffic t;
    t.Break();
    t.Bytes({0x00});
    t.Bytes(MPestiTraffic::Payload(3, 0x12, 1));
    t.Break();
    t.Bytes({0x01, 0x0A, 0x0B, 0x0C});
    const std::vector<uint32_t> kinds = Kinds(t);
    // With the settings' counts still in force, the fourth of these kinds would be 0x50, not 0x60.
    EXPECT_EQ(std::vector<uint32_t>(kinds.end() - 5, kinds.end()), (std::vector<uint32_t>{0xF0, 0x70, 0x60, 0x60, 0x50}));
}

TEST_F(MPestiDecodeTest, BroadcastsAndRepeatedReadsKeepTheirNumbering)
{
    MPestiTraffic t;
    t.Break();
    t.Bytes({0xFF, 0x00});
    t.Break();
    t.Bytes({0xFF, 0x07});
    // Two equal reads in a row show that the part and byte counters start afresh at each packet; a
    // leftover index would shift the second read's parts.
    for (int read = 0; read < 2; ++read) {
        t.Break();
        t.Bytes({0x00});
        t.Bytes(MPestiTraffic::Payload(3, 0x11, 1));
    }
    const std::vector<uint32_t> payload = PayloadKinds();
    // The byte after a Broadcast decides its kind: 00h is a Power Break (0x4F), while 07h is
    // Unknown (0x20).
    EXPECT_EQ(Kinds(t), Join({{0xF0, 0x40, 0x4F, 0xF0, 0x40, 0x20}, payload, payload}));
}

TEST_F(MPestiDecodeTest, APayloadWithoutEndPointsGoesOnWithItsDestinationWires)
{
    MPestiTraffic t;
    t.Break();
    t.Bytes({0x00});
    t.Bytes(MPestiTraffic::Payload(3, 0x11, 0));
    // The payload is still 24 bytes long, so the five bytes an end point would take become
    // padding: 12 + 2 + 9 + 1.
    EXPECT_EQ(Kinds(t), Join({{0xF0, 0xE0}, Repeat(0xD0, 12), Repeat(0xB0, 2), Repeat(0xA0, 9), {0x90}}));
}

TEST_F(MPestiDecodeTest, LabelsNameTheKindAndMarkAParityError)
{
    MPestiTraffic t;
    t.Break();
    UartChar wrong;
    wrong.value = 0x00;
    // The wrong parity bit for 00h is a 0, which keeps the line low for ten bits, 40 microseconds.
    // That reaches the break window but is shorter than a whole character of 44, so it must still
    // read as a request.
    wrong.badParity = true;
    t.Add(wrong);
    Run(t.Build(), kMPestiRate);
    uint32_t request = 0;
    for (uint32_t c : host.Codes())
        if (KindOf(c) == kRequest)
            request = c;
    // Zero means that no request record was found, since a real one has its kind in the top bits.
    ASSERT_NE(request, 0u);
    EXPECT_EQ(FlagsOf(request) & 2, 2u);
    EXPECT_EQ(host.Label(request).text, "Request Cmd: 00*");

    struct Row {
        uint32_t code;
        const char *longForm, *shortForm;
    };
    const Row rows[] = {
        {Code(kInitiatorBreak, 0), "Initiator Break", "Break"},
        {Code(kBroadcast, 0xFF), "Broadcast", "B"},
        {Code(kPowerBreak, 0), "Power Break", "PB"},
        {Code(kHeader, 0x12), "Payload Header: 12", "12"},
        {Code(kEndPoint, 0x05), "End Pkt Descriptor: 05", "05"},
        {Code(kDstWire, 0xF8), "Dest. Wire Descriptor: F8", "F8"},
        {Code(kPadding, 0), "Padding: 00", "00"},
        {Code(kChecksumPassed, 0x3C), "Checksum: 3C", "3C"},
        {Code(kVwInput, 0x02), "VW Input: 02", "02"},
        {Code(kVwOutput, 0x01), "VW Output: 01", "01"},
        {Code(kVwCommand, 0x01), "VW Cmd: 01", "01"},
        {Code(kUnknown, 0x07), "Unknown: 07", "07"},
        {Code(kData, 0x42), "Data: 42", "42"},
    };
    // These codes carry no error flags, so no label here ends in the asterisk seen above.
    for (const Row &row : rows) {
        EXPECT_EQ(host.Label(row.code).text, row.longForm);
        EXPECT_EQ(host.Label(row.code, true).text, row.shortForm);
    }
    EXPECT_FALSE(host.Label(Code(kIdle, 0)).has);
    // The passed and failed checksums differ in colour.
    EXPECT_NE(host.Label(Code(kChecksumPassed, 1)).fillColor, host.Label(Code(kChecksumFailed, 1)).fillColor);
}

TEST_F(MPestiDecodeTest, ACaptureWithoutCharactersCountsNothing)
{
    const Capture quiet = Capture::FromLevels({}, 1000);
    // Not even an idle record may be counted when the line never changes.
    EXPECT_EQ(Run(quiet, kMPestiRate), 0);
    EXPECT_EQ(host.ReportColumns(), "Clock,Payload,Data (h),Information");
    EXPECT_EQ(host.ChannelName(0), "CH 0 M-PESTI");
}

TEST_F(MPestiDecodeTest, CharactersAgreeWithSigrokUart)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    MPestiTraffic t;
    for (int read = 0; read < 3; ++read) {
        t.Break();
        t.Bytes({0x00});
        t.Bytes(MPestiTraffic::Payload(3, 0x11, 1));
        t.Break();
        t.Bytes({0x01, uint32_t(0x10 + read), 0x01});
        t.Break();
        t.Bytes({0xFF, 0x00});
    }
    const Capture capture = t.Build();
    const int n = Run(capture, kMPestiRate);
    std::vector<uint32_t> ours;
    for (int i = 0; i < n; ++i) {
        const uint32_t kind = KindOf(host.Cfg().pCodes[i]);
        // Idle times and breaks carry no character, so they have nothing to compare with sigrok's
        // bytes.
        if (kind != kIdle && kind != kInitiatorBreak)
            ours.push_back(ValueOf(host.Cfg().pCodes[i]));
    }
    QTemporaryDir dir;
    QFile raw(dir.filePath("line.bin"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(capture.ToRaw(1));
    raw.close();
    QProcess p;
    // A raw file holds neither rate nor channel layout, so both are given here and must match the
    // capture; the baud rate and parity repeat the decoder's own.
    p.start(QStandardPaths::findExecutable("sigrok-cli"),
            {"-I", "binary:numchannels=8:samplerate=10000000", "-i", raw.fileName(), "-P",
             "uart:rx=0:baudrate=250000:parity=odd", "-A", "uart=rx-data"});
    ASSERT_TRUE(p.waitForFinished(jx::test::HangBound()));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    std::vector<uint32_t> theirs;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        bool ok = false;
        // The value is the last word of an output line, in hex. A line whose last word is not a
        // hex number is passed over.
        const uint32_t v = line.trimmed().split(' ').last().toUInt(&ok, 16);
        if (ok && !line.trimmed().isEmpty())
            theirs.push_back(v);
    }
    // sigrok reads each initiator break as a zero character with a framing error.
    theirs.erase(std::remove(theirs.begin(), theirs.end(), 0u), theirs.end());
    // Real 00h bytes leave sigrok's list together with the breaks, so they must leave this one
    // too. Zero bytes are therefore not compared.
    ours.erase(std::remove(ours.begin(), ours.end(), 0u), ours.end());
    EXPECT_EQ(theirs, ours);
    // Two empty lists would also be equal, so a minimum size is asked for.
    EXPECT_GT(ours.size(), 60u);
}

TEST_F(MPestiDecodeTest, RandomTrafficGivesTheRecordsOfAPythonModel)
{
    // The fixed seed gives the same traffic on every run, so a failing round can be repeated.
    std::mt19937 rng(17);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const int in = int(rng() % 3), out = int(rng() % 3);
        host.Cfg().dwSettings[1] = uint32_t(in) << 16 | uint32_t(out) << 20;
        MPestiTraffic t;
        // The model's arguments are the input count, the output count, then the line's events in
        // order: B for a break, hex digits for a byte.
        QStringList events{QString::number(in), QString::number(out)};
        for (int packet = 0; packet < 12; ++packet) {
            t.Break();
            events << "B";
            std::vector<uint32_t> bytes;
            switch (rng() % 4) {
            case 0: {
                // A payload read, its checksum right or wrong.
                const uint32_t size = 3 + rng() % 2, counts = rng() % 0x100;
                const int descriptors = int(rng() % 3);
                const bool bad = rng() % 4 == 0;
                bytes = {0x00};
                const std::vector<uint32_t> payload = MPestiTraffic::Payload(size, counts, descriptors, bad);
                bytes.insert(bytes.end(), payload.begin(), payload.end());
                break;
            }
            // The values in braces are drawn from left to right, so the generator's order does not
            // depend on the compiler.
            case 1: bytes = {0x01, uint32_t(rng() % 256), uint32_t(rng() % 256), uint32_t(rng() % 256)}; break;
            // About half of these get 00h, which a plain random byte would rarely hit, so Power
            // Break is well covered.
            case 2: bytes = {0xFF, rng() % 2 ? 0u : uint32_t(rng() % 256)}; break;
            default: bytes = {uint32_t(rng() % 256), uint32_t(rng() % 256)}; break;
            }
            t.Bytes(bytes);
            for (uint32_t b : bytes)
                events << QString::number(b, 16);
        }
        const int n = Run(t.Build(), kMPestiRate);
        QStringList ours;
        for (int i = 0; i < n; ++i)
            if (KindOf(host.Cfg().pCodes[i]) != kIdle)
                ours << QString::asprintf("%02X", KindOf(host.Cfg().pCodes[i]) >> 24);
        const jxtest::PythonRun run = jxtest::RunPythonScript("plugins/dec_m_pesti/tests/m_pesti_model.py", events);
        ASSERT_TRUE(run.finished && run.exitCode == 0) << run.err.toStdString();
        // Both sides become one line of kinds separated by spaces, so this checks the kinds and
        // their order, but not byte values or positions.
        EXPECT_EQ(ours.join(' ').toStdString(), QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts).join(' ').toStdString());
    }
}
