// RTU frames against sigrok-cli's modbus decoder (over its uart decoder, requests on TX, responses
// on RX) on the same generated capture: each frame's address, function, data bytes and CRC
// verdict, in 8E1, 8N2 and 8O1 at 9600 and 19200 bit/s.
#include "plugins/dec_modbus/tests/ModbusHostFixture.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <string>

namespace {

// Sends twelve request and response frames over two generated lines, reads the capture with the
// plug-in and with sigrok-cli, and expects the same frames from both. Each result is reduced to
// ReadFrame values in sending order. The plug-in is run twice, once for each published lane, and
// the lanes are interleaved by the list of sent frames. The annotations of sigrok-cli come from
// one run and are sorted into frames by their start sample.
struct SigrokCase {
    const char *name;
    double baud;
    int parity;
    double stopBits;
    // The same parity as the number above, as the word put into sigrok-cli's decoder options; a
    // new case must keep the two in step, such as 2 with "even".
    const char *sigrokParity;
};

// A frame as either decoder read it.
struct ReadFrame {
    // -1 means not read yet; no byte value can equal it, so a frame missing its address or
    // function on one side fails the comparison.
    int address = -1;
    int function = -1;        // the function code, with bit 7 for an exception response
    std::vector<uint32_t> bytes; // every byte of the frame, the CRC's included
    bool crcOk = false;
    bool operator==(const ReadFrame &o) const
    {
        return address == o.address && function == o.function && bytes == o.bytes && crcOk == o.crcOk;
    }
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in ReadFrame's namespace;
// failed comparisons then show the fields.
void PrintTo(const ReadFrame &f, std::ostream *out)
{
    *out << "{address " << f.address << " function " << f.function << " crc " << (f.crcOk ? "ok" : "wrong") << " bytes";
    for (uint32_t b : f.bytes)
        *out << ' ' << std::hex << b << std::dec;
    *out << '}';
}

class ModbusSigrokTest : public ModbusHostTest, public ::testing::WithParamInterface<SigrokCase>
{
protected:
    void SetUp() override
    {
        JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
        ModbusHostTest::SetUp();
    }

    // Our frames of one lane.
    std::vector<ReadFrame> ours(const std::vector<Record> &records)
    {
        std::vector<ReadFrame> frames;
        for (const Record &r : records) {
            const uint32_t kind = VoModbus::KindOf(r.first);
            if (kind == VoModbus::kSeparator)
                continue;
            // An address record opens a new frame and then falls through, so the address also
            // becomes the first entry of bytes. Records before the first address have no frame to
            // go to and are dropped.
            if (kind == VoModbus::kAddress1) {
                frames.emplace_back();
                frames.back().address = int(r.first & 0xFF);
                frames.back().crcOk = false;
            }
            if (frames.empty())
                continue;
            ReadFrame &f = frames.back();
            // The character is in the low 8 bits; the bits above carry the kind and flags such as
            // kMismatch.
            f.bytes.push_back(r.first & 0xFF);
            if (kind == VoModbus::kFunction1)
                f.function = int(r.first & 0xFF);
            // The verdict is read from the second CRC record, so a frame cut off before it stays
            // at crcOk false.
            if (kind == VoModbus::kCrc2)
                f.crcOk = !(r.first & VoModbus::kMismatch);
        }
        return frames;
    }
};

} // namespace

TEST_P(ModbusSigrokTest, FramesAgreeWithSigrok)
{
    const SigrokCase &c = GetParam();
    ModbusSetup s;
    s.baud = c.baud;
    s.parity = c.parity;
    s.stopBits = c.stopBits;
    s.rx = true;
    s.rxChannel = 1;
    ModbusTraffic t = Traffic(s);
    ModbusFrameOptions wrong;
    wrong.checksumXor = 0x01;
    t.Rtu(0, {0x0A, 0x01, 0x00, 0x13, 0x00, 0x25});
    t.Rtu(1, {0x0A, 0x01, 0x05, 0xCD, 0x6B, 0xB2, 0x0E, 0x1B});
    t.Rtu(0, {0x0A, 0x03, 0x00, 0x6B, 0x00, 0x03});
    t.Rtu(1, {0x0A, 0x03, 0x06, 0x02, 0x2B, 0x00, 0x00, 0x00, 0x64}, wrong);
    t.Rtu(0, {0x0A, 0x05, 0x00, 0xAC, 0xFF, 0x00});
    t.Rtu(1, {0x0A, 0x05, 0x00, 0xAC, 0xFF, 0x00});
    t.Rtu(0, {0x0A, 0x06, 0x00, 0x01, 0x00, 0x03}, wrong);
    t.Rtu(1, {0x0A, 0x86, 0x02});
    t.Rtu(0, {0x0A, 0x10, 0x00, 0x01, 0x00, 0x02, 0x04, 0x00, 0x0A, 0x01, 0x02});
    t.Rtu(1, {0x0A, 0x10, 0x00, 0x01, 0x00, 0x02});
    t.Rtu(0, {0x0A, 0x0F, 0x00, 0x13, 0x00, 0x0A, 0x02, 0xCD, 0x01});
    t.Rtu(1, {0x0A, 0x0F, 0x00, 0x13, 0x00, 0x0A});

    // Our frames of both lanes, in the order they were sent.
    std::vector<ReadFrame> lanes[2];
    lanes[0] = ours(Decode(s, t));
    s.publishRx = true;
    lanes[1] = ours(Decode(s, t));
    std::vector<ReadFrame> mine;
    // The next unread frame of each lane; the assertion below stops the test if a lane yields
    // fewer frames than were sent on it.
    size_t next[2] = {0, 0};
    for (const ModbusSent &sent : t.Sent()) {
        ASSERT_LT(next[sent.line], lanes[sent.line].size());
        mine.push_back(lanes[sent.line][next[sent.line]++]);
    }

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("modbus.bin");
    const std::vector<uint8_t> raw = t.RawBytes();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char *>(raw.data()), qint64(raw.size()));
    // Closing flushes the samples to disk before sigrok-cli opens the file by its path.
    file.close();
    // For the 8N2 case this gives uart:tx=0:rx=1:baudrate=19200:parity=none:stop_bits=1.0,modbus.
    const QString decoder = QString("uart:tx=0:rx=1:baudrate=%1:parity=%2:stop_bits=%3,modbus")
                                .arg(int(c.baud))
                                .arg(c.sigrokParity)
                                .arg(std::min(c.stopBits, 1.0), 0, 'f', 1); // its second stop bit as idle
    const SigrokResult result =
        RunSigrokDecoder(SigrokRawInput(path, kRate, 2), decoder, "uart=rx-data:tx-data,modbus");
    ASSERT_TRUE(result.ok) << result.error.toStdString();

    // sigrok-cli's annotations, each taken into the frame that was sent at its time.
    std::vector<ReadFrame> theirs(t.Sent().size());
    const QRegularExpression slave("^Slave ID: (\\d+)$"), function("^(Function|Error for function) (\\d+)");
    const QRegularExpression hexByte("^[0-9A-F]{2}$");
    for (const SigrokAnnotation &a : result.annotations) {
        // The count of frames stands for "none found", which the assertion after the search
        // rejects.
        size_t frame = t.Sent().size();
        for (size_t i = 0; i < t.Sent().size(); ++i) {
            const ModbusSent &sent = t.Sent()[i];
            // The window runs 12 bit times past the start of the last character, enough for the 11
            // bits of a character in each case: 1250 samples at 9600 bit/s, 625 at 19200.
            if (a.start >= sent.starts.front() && a.start <= sent.starts.back() + int64_t(12 * kRate / c.baud))
                frame = i;
        }
        ASSERT_LT(frame, theirs.size()) << a.text.toStdString() << " at " << a.start;
        ReadFrame &f = theirs[frame];
        if (a.decoder.startsWith("uart") && hexByte.match(a.text).hasMatch()) {
            f.bytes.push_back(a.text.toUInt(nullptr, 16));
        } else if (const auto m = slave.match(a.text); m.hasMatch()) {
            f.address = m.captured(1).toInt();
        } else if (const auto m2 = function.match(a.text); m2.hasMatch()) {
            // An error text names the plain function code, so bit 7 is put back: "Error for
            // function 6" becomes 0x86, the byte that was sent.
            f.function = m2.captured(2).toInt() | (m2.captured(1) == "Function" ? 0 : 0x80);
        } else if (a.text == "CRC correct") {
            // No other text sets the verdict, so a frame without this annotation keeps crcOk
            // false.
            f.crcOk = true;
        }
    }
    EXPECT_EQ(mine, theirs);
    // The wrong CRCs are the frames sent with them.
    for (size_t i = 0; i < mine.size(); ++i)
        EXPECT_EQ(mine[i].crcOk, t.Sent()[i].checksumOk) << i;
}

// The case names become part of the test names, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ModbusSigrokTest,
                         ::testing::Values(SigrokCase{"8E1_9600", 9600, 2, 1, "even"},
                                           SigrokCase{"8N2_19200", 19200, 0, 2, "none"},
                                           SigrokCase{"8O1_19200", 19200, 1, 1, "odd"}),
                         [](const ::testing::TestParamInfo<SigrokCase> &i) { return std::string(i.param.name); });
