// The SWIM plug-in against sigrok-cli's swim decoder on the same generated captures (raw samples
// turned into a session file, which gives that decoder its sample rate before it starts): the
// commands, byte counts, addresses and data bytes agree, at low and at high speed.
#include "plugins/dec_swim/tests/SwimBus.h"
#include "plugins/dec_swim/tests/SwimHostFixture.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace SwimBus;

namespace {

// "ROTF", "count 02", "address 008000", "data 11": the protocol row of both decoders.
QStringList ours(const std::vector<Record> &records)
{
    // Eight entries cover each value that v & 7 can take, so an unexpected command shows as "?" in
    // the comparison.
    static const char *const names[8] = {"SRST", "ROTF", "WOTF", "?", "?", "?", "?", "?"};
    QStringList out;
    uint32_t address = 0;
    for (const Record &r : records) {
        const uint32_t code = r.first, kind = code & 0xFF000000u;
        // Keeps the value records only; headers, parities, acknowledges, marks and pulse trains
        // have another field digit.
        if ((code & 0x00F00000u) != 0x00400000u)
            continue;
        const uint32_t v = code & 0xFF;
        switch (kind) {
        case 0x80000000: out << names[v & 7]; break;
        case 0x40000000: out << QString::asprintf("count %02x", v); break;
        // The address arrives in three frames, high byte first, and is written out with the last
        // one: 00, 7F and 80 give "address 007f80".
        case 0x20000000: address = v << 16; break;
        case 0x10000000: address |= v << 8; break;
        case 0x08000000: out << QString::asprintf("address %06x", address | v); break;
        case 0x04000000: out << QString::asprintf("data %02x", v); break;
        default: break;
        }
    }
    return out;
}

// Brings the annotation texts into the same wording as ours(), keeping the digits after the
// prefix: "byte count 0x02" becomes "count 02". Texts that match no case are left out.
QStringList theirs(const SigrokResult &result)
{
    QStringList out;
    for (const SigrokAnnotation &a : result.annotations) {
        const QString t = a.text;
        if (t == "system reset")
            out << "SRST";
        else if (t == "read on-the-fly")
            out << "ROTF";
        else if (t == "write on-the-fly")
            out << "WOTF";
        else if (t.startsWith("byte count 0x"))
            out << "count " + t.mid(13);
        else if (t.startsWith("address 0x"))
            out << "address " + t.mid(10);
        else if (t.startsWith("0x"))
            out << "data " + t.mid(2);
    }
    return out;
}

} // namespace

class SwimSigrokTest : public SwimHostFixture
{
protected:
    // FAIL and GTEST_SKIP return from this helper only, so a test should call it as its last step.
    // A missing sigrok-cli fails the test where CI is set and skips it elsewhere.
    void ExpectAgreement(const Capture &capture)
    {
        if (!SigrokCliAvailable()) {
            if (qEnvironmentVariableIsSet("CI"))
                FAIL() << "sigrok-cli is missing";
            GTEST_SKIP() << "sigrok-cli is not installed";
        }
        const std::vector<Record> records = Decode(capture);
        // The directory is removed when this object goes, so it has to live until the decoder has
        // run.
        QTemporaryDir dir;
        const QString raw = dir.filePath("swim.bin");
        QFile f(raw);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(capture.ToRaw(1));
        // Closing writes out the buffered samples before the session file is made from them.
        f.close();
        const QStringList input = SigrokSessionInput(raw, kRate, dir.filePath("swim.sr"));
        ASSERT_FALSE(input.isEmpty());
        // Written and read data come as separate annotation classes; both are asked for, since
        // ours() words them alike.
        const SigrokResult result =
            RunSigrokDecoder(input, "swim:swim=0", "swim=cmd:bytes:address:data-write:data-read");
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        const QStringList expected = theirs(result);
        // Two empty lists would also be equal, so a minimum is asked for first.
        EXPECT_GT(expected.size(), 5);
        EXPECT_EQ(ours(records), expected);
    }
};

TEST_F(SwimSigrokTest, LowSpeedSession)
{
    Writer w(kRate);
    w.Entry();
    w.Command(0);
    w.High(6);
    w.Access(2, 0x007F80, {0xA0});
    w.Access(1, 0x008000, {0x11, 0x22, 0x33});
    // These bytes have a lone 1 or a lone 0 at one end, so a reversed bit order would change each
    // of them.
    w.Access(2, 0x0050CD, {0x01, 0xFE, 0x80, 0x7F});
    ExpectAgreement(w.Finish());
}

TEST_F(SwimSigrokTest, HighSpeedSession)
{
    Writer w(kRate);
    w.Entry();
    // 0xB0 has bit 4 (HS) set. This whole exchange, with its acknowledges, is still at low speed,
    // so the writer changes over only after it.
    w.Access(2, 0x007F80, {0xB0}); // SWIM_CSR: the high-speed bit format from here on
    w.SetHighSpeed(true);
    w.Access(1, 0x00A000, {0x5A, 0xA5});
    w.Access(2, 0x00A100, {0x00, 0xFF, 0x3C});
    ExpectAgreement(w.Finish());
}
