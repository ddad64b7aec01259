// The CBUS plug-in's decode as a host runs it: a bus written from the MHL CBUS definition decodes
// to the records a model of the record layout gives, with the transaction layer's kinds written
// down from the DDC and MSC definitions, at 100 MS/s and at 2 GS/s; the bit layer's and the
// transaction layer's edge cases as tables.
#include "plugins/dec_cbus/tests/CbusLine.h"
#include "plugins/dec_cbus/tests/CbusModel.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

using namespace CbusLine;

namespace {

std::string dump(const std::vector<Record> &records)
{
    std::ostringstream s;
    for (const Record &r : records)
        s << std::hex << std::setw(8) << r.first << std::dec << " @" << r.second << "\n";
    return s.str();
}

// Control characters of DDC and MSC.
constexpr uint8_t kSof = 0x30, kAckCtl = 0x33, kCont = 0x50, kStop = 0x51;

} // namespace

class CbusDecodeTest : public PluginHostFixture, public ::testing::WithParamInterface<uint64_t>
{
protected:
    CbusDecodeTest() : PluginHostFixture("dec_cbus") {}

    std::vector<Record> DecodeTrain(const PulseTrain &t) { return Decode(t.ToCapture(0, 20000), t.Rate()); }
    void ExpectModel(Writer &w, const PulseTrain &t, const char *what)
    {
        w.Flush();
        const std::vector<Record> got = DecodeTrain(t);
        const std::vector<Record> expected = CbusModel::Expected(w.Log(), t, w.Half() * t.Rate() / 1000000000 *
                                                                                 1000000000 / t.Rate());
        EXPECT_EQ(got, expected) << what << "\n" << dump(got) << "----\n" << dump(expected);
    }
};

// Wake-up and discovery trains, arbitration pulses and a DDC segment read (SOF, 0x60, segment
// value, SOF, address, offset, SOF, address, CONT, data ... STOP): the first SOF labelled as a
// segment read's, the address, segment value, offset and data bytes by their kinds.
TEST_P(CbusDecodeTest, WakeDiscoveryAndASegmentRead)
{
    PulseTrain t(GetParam(), true);
    t.Space(20000);
    Writer w(t);
    w.Wake().Discovery();
    w.ArbitrationSource();
    w.Ddc(true, kSof, 0x2F000000).Ddc(false, 0x60, 0x2B000000);
    w.ArbitrationSink().Ddc(true, kAckCtl);
    w.ArbitrationSource().Ddc(false, 0x01, 0x28000000);
    w.ArbitrationSink().Ddc(true, kAckCtl);
    w.ArbitrationSource().Ddc(true, kSof).Ddc(false, 0xA0, 0x2B000000);
    w.Ddc(true, kAckCtl).Ddc(false, 0x10, 0x2A000000).Ddc(true, kAckCtl);
    w.Ddc(true, kSof).Ddc(false, 0xA1, 0x2B000000).Ddc(true, kAckCtl);
    w.Ddc(true, kCont).Ddc(false, 0x00, 0x29000000).Ddc(true, kCont).Ddc(false, 0xFF, 0x29000000).Ddc(true, kStop);
    w.High(20000);
    ExpectModel(w, t, "segment read");
    EXPECT_EQ(host.Codes().size(), 1 + 7 * 2 + 18 * 7u); // Idle, seven pulses, 18 characters
}

// The other DDC transfers: a read (its SOF resolved at the repeated start), a short read (at
// its CONT), a write (at its first data byte), and an ABORT in a read's data bytes, recorded once
// as a plain control character.
TEST_P(CbusDecodeTest, ReadShortReadWriteAndAbort)
{
    PulseTrain t(GetParam(), true);
    t.Space(20000);
    Writer w(t);
    // Read: SOF, A0, ACK, offset, ACK, SOF, A1, ACK, CONT, data, STOP.
    w.Ddc(true, kSof, 0x2D000000).Ddc(false, 0xA0, 0x2B000000).Ddc(true, kAckCtl).Ddc(false, 0x08, 0x2A000000);
    w.Ddc(true, kAckCtl).Ddc(true, kSof).Ddc(false, 0xA1, 0x2B000000).Ddc(true, kAckCtl);
    w.Ddc(true, kCont).Ddc(false, 0x5A, 0x29000000).Ddc(true, kStop);
    // Short read: SOF, A1, ACK, CONT, data, CONT, data, STOP.
    w.Ddc(true, kSof, 0x2E000000).Ddc(false, 0xA1, 0x2B000000).Ddc(true, kAckCtl);
    w.Ddc(true, kCont).Ddc(false, 0x11, 0x29000000).Ddc(true, kCont).Ddc(false, 0x22, 0x29000000).Ddc(true, kStop);
    // Write: SOF, A0, ACK, offset, ACK, data, ACK, data, ACK, STOP.
    w.Ddc(true, kSof, 0x2C000000).Ddc(false, 0xA0, 0x2B000000).Ddc(true, kAckCtl).Ddc(false, 0x20, 0x2A000000);
    w.Ddc(true, kAckCtl).Ddc(false, 0x33, 0x29000000).Ddc(true, kAckCtl).Ddc(false, 0x44, 0x29000000);
    w.Ddc(true, kAckCtl).Ddc(true, kStop);
    // A read whose data is aborted.
    w.Ddc(true, kSof, 0x2D000000).Ddc(false, 0xA0, 0x2B000000).Ddc(true, kAckCtl).Ddc(false, 0x00, 0x2A000000);
    w.Ddc(true, kAckCtl).Ddc(true, kSof).Ddc(false, 0xA1, 0x2B000000).Ddc(true, kAckCtl);
    w.Ddc(true, kCont).Ddc(false, 0x77, 0x29000000).Ddc(true, 0x35).Ddc(false, 0x12);
    w.High(20000);
    ExpectModel(w, t, "ddc transfers");
}

// MSC: SET_INT, WRITE_STATE and a 0x60 whose offset is neither (plain, with an Offset record);
// READ_DEVCAP; MSC_MSG with RCP and a key; reserved commands 0x69, 0x6D, 0x6E; ACK, NACK, ABORT.
TEST_P(CbusDecodeTest, MscCommands)
{
    PulseTrain t(GetParam(), true);
    t.Space(20000);
    Writer w(t);
    w.Msc(true, 0x60, 0x1B000000).Msc(false, 0x25, 0x2A000000).Msc(false, 0x01).Msc(true, 0x33, 0x1F000000);
    w.Msc(true, 0x60, 0x1C000000).Msc(false, 0x35, 0x2A000000).Msc(false, 0x02);
    w.Msc(true, 0x60).Msc(false, 0x10, 0x26000000);
    w.Msc(true, 0x61, 0x1A000000).Msc(false, 0x05, 0x2A000000);
    w.Msc(true, 0x68, 0x15000000).Msc(false, 0x10, 0x24000000).Msc(false, 0x44, 0x25F00000);
    w.Msc(true, 0x68, 0x15000000).Msc(false, 0x20, 0x21000000).Msc(false, 0x10, 0x20900000);
    w.Msc(true, 0x69, 0x10D00000).Msc(true, 0x6D, 0x10D00000).Msc(true, 0x6E, 0x10D00000);
    w.Msc(true, 0x34, 0x1E000000).Msc(true, 0x35, 0x1D000000).Msc(true, 0x32, 0x10E00000);
    w.Msc(true, 0x6A, 0x13000000).Msc(false, 0x04, 0x27000000);
    w.High(20000);
    ExpectModel(w, t, "msc");
}

// Characters without acknowledge: outside a transfer recorded plain without moving the state;
// inside one they go into every row (the transfer still resolves); 255 of them while a transfer
// waits let it go as plain characters. A wrong parity with no acknowledge.
TEST_P(CbusDecodeTest, UnacknowledgedCharacters)
{
    PulseTrain t(GetParam(), true);
    t.Space(20000);
    Writer w(t);
    w.Ddc(true, kSof, 0x2F000000).Ddc(false, 0x99, 0, false).Ddc(false, 0x60, 0x2B000000).Ddc(true, kAckCtl);
    w.Ddc(false, 0x02, 0x28000000);
    w.Put({kDdc, false, 0x5C, false, true, 0});
    w.Ddc(true, kSof);
    for (int i = 0; i < 254; ++i)
        w.Ddc(false, uint8_t(i), 0, false);
    w.Ddc(false, 0xA0); // the transfer was let go: nothing pends now
    w.High(20000);
    ExpectModel(w, t, "unacknowledged");
}

INSTANTIATE_TEST_SUITE_P(Rates, CbusDecodeTest, ::testing::Values(uint64_t(100000000), uint64_t(2000000000)));

class CbusEdgeTest : public PluginHostFixture
{
protected:
    CbusEdgeTest() : PluginHostFixture("dec_cbus", 100000000) {}
};

// A capture without edges: the Idle record at 0 alone. One width only: the unit is a sample and
// every interval fails into one Unknown stretch.
TEST_F(CbusEdgeTest, NoEdgesAndASingleWidth)
{
    PulseTrain quiet(100000000, true);
    quiet.Space(1000000);
    EXPECT_EQ(Decode(quiet.ToCapture(0, 1000)), (std::vector<Record>{{0x00010000u, 0}}));

    PulseTrain square(100000000, true);
    square.Space(10000);
    for (int i = 0; i < 50; ++i)
        square.Mark(3000).Space(3000);
    const std::vector<Record> got = Decode(square.ToCapture(0, 1000));
    ASSERT_GE(got.size(), 2u) << dump(got);
    EXPECT_EQ(got[1].first, 0x40000000u) << dump(got);
    int unknowns = 0;
    for (const Record &r : got)
        unknowns += r.first == 0x40000000u;
    EXPECT_EQ(unknowns, 1) << dump(got);
}

// Two failures in a row make one Unknown record and one Idle after it: a low of 4 half bits
// (neither sync nor arbitration) twice, then a character that decodes.
TEST_F(CbusEdgeTest, BackToBackFailuresMakeOneUnknown)
{
    PulseTrain t(100000000, true);
    t.Space(20000);
    Writer w(t);
    w.Ddc(false, 0x11);
    const uint64_t firstBad = w.Now();
    w.Low(4 * w.Half()).High(4 * w.Half());
    w.Low(4 * w.Half()).High(4 * w.Half());
    const uint64_t secondEnd = w.Now() - 4 * w.Half();
    w.Ddc(false, 0x22).High(20000);
    w.Flush();
    const std::vector<Record> got = Decode(t.ToCapture(0, 1000));
    ASSERT_EQ(got.size(), 1 + 7 + 2 + 7u) << dump(got);
    EXPECT_EQ(got[8], Record(0x40000000u, t.SampleAt(firstBad))) << dump(got);
    EXPECT_EQ(got[9], Record(0x00010000u, t.SampleAt(secondEnd))) << dump(got);
    EXPECT_EQ(got[13].first, 0x29000022u);
}

// An edge four half bits or more after the parity bit while the acknowledge is awaited is a
// failure, not a NACK.
TEST_F(CbusEdgeTest, LateAcknowledgeEdgeFails)
{
    PulseTrain t(100000000, true);
    t.Space(20000);
    Writer w(t);
    // 0x03 over DDC data: ones even, parity 0; the acknowledge's first change comes on time, its
    // second five half bits later.
    w.Low(3 * w.Half()).High(w.Half());
    bool level = true;
    auto toggle = [&](uint64_t ns) {
        level = !level;
        if (level)
            w.High(ns);
        else
            w.Low(ns);
    };
    const int bits[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0};
    for (int b : bits) {
        if (b) {
            toggle(w.Half());
            toggle(w.Half());
        } else {
            toggle(2 * w.Half());
        }
    }
    toggle(5 * w.Half());
    toggle(20 * w.Half());
    w.Flush();
    const std::vector<Record> got = Decode(t.ToCapture(0, 1000));
    ASSERT_GE(got.size(), 2u) << dump(got);
    EXPECT_EQ(got[1].first, 0x40000000u) << dump(got);
    for (const Record &r : got)
        EXPECT_NE(r.first, 0x00200000u) << dump(got);
}

// The same kind of traffic written and labelled by a small Python model of the character and
// transaction format (cbus_model.py, which finds the DDC transfer and MSC offsets by looking
// ahead), decoded from the bytes it wrote: the records agree.
TEST_F(CbusEdgeTest, RecordsEqualThePythonModel)
{
    const QStringList items = {
        "A+", "Dc30", "Dd60", "A-", "Dc33", "A+", "Dd01", "Dc33", "Dc30", "DdA0", "Dc33", "Dd10", "Dc33", "Dc30",
        "DdA1", "Dc33", "Dc50", "Dd5A", "Dc50", "Dd6B", "Dc51",                          // segment read
        "Dc30", "DdA0", "Dc33", "Dd08", "Dc33", "Dc30", "DdA1", "Dc33", "Dc50", "Dd11", "Dc51", // read
        "Dc30", "DdA1", "Dc33", "Dc50", "Dd22", "Dc51",                                  // short read
        "Dc30", "DdA0", "Dc33", "Dd20", "Dc33", "Dd33", "Dc33", "Dc51",                  // write
        "Mc60", "Md25", "Md01", "Mc33", "Mc60", "Md35", "Md02", "Mc60", "Md10", "Mc61", "Md05", "Mc61", "Md40",
        "Mc68", "Md10", "Md44", "Mc68", "Md20", "Md11", "Mc69", "Mc6D", "Mc6E", "Mc35", "Md99!", "Dd42!", "Dd43",
    };
    for (uint64_t rate : {uint64_t(100000000), uint64_t(2000000000)}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("cbus.bin");
        const jxtest::PythonRun run = jxtest::RunPythonScript(
            "plugins/dec_cbus/tests/cbus_model.py", QStringList{path, QString::number(rate)} + items);
        ASSERT_TRUE(run.ok()) << run;
        std::vector<Record> expected;
        for (const QByteArray &line : run.out.split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 2)
                expected.emplace_back(uint32_t(parts[0].toULong(nullptr, 16)), parts[1].toLongLong());
        }
        QFile raw(path);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        const std::vector<Record> got = Decode(Capture::FromRaw(raw.readAll(), 1), rate);
        ASSERT_GT(expected.size(), 400u);
        EXPECT_EQ(got, expected) << rate << "\n" << dump(got) << "----\n" << dump(expected);
    }
}
