// RPMC on the eSPI flash channel, decoded from capture words framed from the generator's
// transactions (crcmod CRCs): OP1 commands and OP2 reads of the four devices, their completions,
// a flash read whose completion is flash data, and the detail rows the RPMC fields give.
#include "apps/mixscope/protocol/modules/espi/ESPIModule.h"
#include "apps/mixscope/protocol/modules/espi/cPAeSPI_FWData.h"
#include "apps/mixscope/protocol/modules/espi/ceSPIParam.h"
#include "apps/mixscope/protocol/modules/espi/eSPIRpmcDecoder.h"
#include "apps/mixscope/protocol/modules/espi/tests/eSPIBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QMutex>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace espirpmctest {

using espitest::Bytes;
namespace P = eSPIParamBlock;

// The generator's transactions by name, in its order.
std::vector<std::pair<std::string, Bytes>> generated()
{
    const jxtest::PythonRun run =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/protocol/modules/espi/tests/espi_transactions.py"));
    EXPECT_TRUE(run.ok()) << run;
    std::vector<std::pair<std::string, Bytes>> out;
    for (const QByteArray &line : run.out.split('\n')) {
        const int colon = line.indexOf(": ");
        if (colon < 0)
            continue;
        Bytes bytes;
        for (const QByteArray &part : line.mid(colon + 2).split('|'))
            for (const QByteArray &h : part.trimmed().split(' '))
                if (!h.isEmpty() && h != "-")
                    bytes.push_back(uint8_t(h.toUInt(nullptr, 16)));
        out.emplace_back(line.left(colon).toStdString(), bytes);
    }
    return out;
}

// "cell 2|cell 3" of a detail row
std::string detailOf(const PAReportRecord &r)
{
    return r.m_cells[2].toString().toStdString() + "|" + r.m_cells[3].toString().toStdString();
}

struct ESPIRpmc : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(RegisterEspiModule());
        ASSERT_EQ(session.Create(P::kProtocolId), 1);
        session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
        for (auto &[name, bytes] : generated())
            if (name.rfind("RPMC ", 0) == 0)
                rpmc.emplace_back(name, bytes);
    }
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }

    // One capture: a synchronising end, then the transactions.
    void decode(const std::vector<Bytes> &transactions)
    {
        espitest::BusWords w;
        w.Word(eSPIWord::End());
        for (const Bytes &t : transactions)
            w.Transaction(t);
        session.ResetDecode();
        session.RunProtocolDecode(w.Data(), w.Length(), 3);
        session.RunProtocolDecode(nullptr, 0, 0);
    }
    // The RPMC transactions up to and including the one named.
    std::vector<Bytes> upTo(const std::string &name) const
    {
        std::vector<Bytes> out;
        for (const auto &[n, bytes] : rpmc) {
            out.push_back(bytes);
            if (n == name)
                return out;
        }
        ADD_FAILURE() << "no transaction " << name;
        return out;
    }
    // The detail rows of the capture's last transaction (from its last row with a key).
    std::vector<std::string> lastDetails()
    {
        uint64_t first = 0;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            if (list.GetAt(i)->m_cells[0].type() == QVariant::ByteArray)
                first = i;
        std::vector<std::string> out;
        for (uint64_t i = first; i < list.GetCount(); ++i)
            if (list.GetAt(i)->m_u8Flags & 0x10)
                out.push_back(detailOf(*list.GetAt(i)));
        return out;
    }
    const RpmcCollector &collector() { return static_cast<cPAeSPI_FWData *>(session.GetFwData())->Decoder(0).rpmc.Collector(); }

    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    std::vector<std::pair<std::string, Bytes>> rpmc;
};

std::vector<std::string> lines(const std::string &name, const std::vector<std::string> &values)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < values.size(); ++i)
        out.push_back((i == 0 ? name : std::string()) + "|" + values[i]);
    return out;
}

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (const auto &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::vector<std::string> kNone;

// Each case: the capture of the RPMC transactions up to the one named; the device and the flash
// reads outstanding afterwards; the detail rows of that transaction.
struct Case
{
    const char *last;
    int device;
    int pendingReads;
    std::vector<std::string> details;
};

TEST_F(ESPIRpmc, DetailRowsOfTheFlashChannel)
{
    ASSERT_EQ(rpmc.size(), 15u);
    const Case cases[] = {
        {"RPMC OP1 Write Root Key dev1", 0, 0,
         join({{"Opcode|9B", "CmdType|Write Root Key Register(0)", "CounterAddr[7:0]|00", "Reserved[7:0]|00"},
               lines("RootKey[255:0]", {"00 01 02 03 04 05 06 07", "08 09 0A 0B 0C 0D 0E 0F", "10 11 12 13 14 15 16 17",
                                        "18 19 1A 1B 1C 1D 1E 1F"}),
               lines("TruncatedSign[223:0]",
                     {"80 81 82 83 84 85 86 87", "88 89 8A 8B 8C 8D 8E 8F", "90 91 92 93 94 95 96 97", "98 99 9A 9B"})})},
        {"RPMC OP1 Request Monotonic Counter dev3", 2, 0,
         join({{"Opcode|9B", "CmdType|Request Monotonic Counter(3)", "CounterAddr[7:0]|01", "Reserved[7:0]|00"},
               lines("Tag[95:0]", {"A0 A1 A2 A3 A4 A5 A6 A7", "A8 A9 AA AB"}),
               lines("Signature[255:0]", {"40 41 42 43 44 45 46 47", "48 49 4A 4B 4C 4D 4E 4F", "50 51 52 53 54 55 56 57",
                                          "58 59 5A 5B 5C 5D 5E 5F"})})},
        // An OP2 carries no data: its read data come with the completion.
        {"RPMC OP2 dev3", 2, 0, kNone},
        // After Request Monotonic Counter the read returns the full read data.
        {"RPMC completion full", 2, 0,
         join({{"ExtendedStatus[7:0]|80", "|Successful completion"}, lines("Tag[95:0]", {"A0 A1 A2 A3 A4 A5 A6 A7", "A8 A9 AA AB"}),
               {"CounterData[31:0]|00 00 00 05"},
               lines("Signature[255:0]", {"60 61 62 63 64 65 66 67", "68 69 6A 6B 6C 6D 6E 6F", "70 71 72 73 74 75 76 77",
                                          "78 79 7A 7B 7C 7D 7E 7F"})})},
        {"RPMC OP1 Increment Monotonic Counter dev3", 2, 0,
         join({{"Opcode|9B", "CmdType|Increment Monotonic Counter(2)", "CounterAddr[7:0]|01", "Reserved[7:0]|00",
                "CounterData[31:0]|00 00 00 05"},
               lines("Signature[255:0]", {"20 21 22 23 24 25 26 27", "28 29 2A 2B 2C 2D 2E 2F", "30 31 32 33 34 35 36 37",
                                          "38 39 3A 3B 3C 3D 3E 3F"})})},
        {"RPMC OP2 dev3 again", 2, 0, kNone},
        // Deferred: its completion is outstanding.
        {"RPMC flash read", 2, 1, kNone},
        {"RPMC memory write", 2, 1, kNone},
        // Flash data, not RPMC fields; the read is answered.
        {"RPMC completion of the read", 2, 0, kNone},
        // The OP2 stayed open across the read and the peripheral write; after an Increment the
        // read shows the status alone.
        {"RPMC completion short", 2, 0,
         {"ExtendedStatus[7:0]|14", "|[2]Signature Mismatch", "|  or Counter Address out of range", "|  or Cmdtype is out of range",
          "|  or Incorrect payload size is received", "|[4]Counter Data Mismatch"}},
        // FATAL_ERROR: the read is not outstanding.
        {"RPMC flash read refused", 2, 0, kNone},
        {"RPMC OP1 Update HMAC Key dev4", 3, 0,
         join({{"Opcode|9B", "CmdType|Update HMAC Key Register(1)", "CounterAddr[7:0]|02", "Reserved[7:0]|00",
                "Key Data[31:0]|0A 0B 0C 0D"},
               lines("Signature[255:0]", {"C0 C1 C2 C3 C4 C5 C6 C7", "C8 C9 CA CB CC CD CE CF", "D0 D1 D2 D3 D4 D5 D6 D7",
                                          "D8 D9 DA DB DC DD DE DF"})})},
        {"RPMC OP2 dev4", 3, 0, kNone},
        {"RPMC completion dev4", 3, 0,
         {"ExtendedStatus[7:0]|03", "|[0]Busy executing OP1 command", "|[1]Montonic counter is uninitialized"}},
        // No such command type: nothing to show.
        {"RPMC OP1 CmdType 7 dev2", 1, 0, kNone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.last);
        decode(upTo(c.last));
        EXPECT_EQ(collector().Device(), c.device);
        EXPECT_EQ(collector().PendingReads(), c.pendingReads);
        EXPECT_EQ(lastDetails(), c.details);
    }
}

// Each detail row holds one field's name line and one value line, in the name and value cells,
// marked as a detail row of its transaction.
TEST_F(ESPIRpmc, DetailRowsSitBetweenRequestAndResponse)
{
    decode(upTo("RPMC OP1 Update HMAC Key dev4"));
    std::vector<std::string> kinds;
    uint64_t first = 0;
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i)->m_cells[0].type() == QVariant::ByteArray)
            first = i;
    for (uint64_t i = first; i < list.GetCount(); ++i)
        kinds.push_back(std::to_string(list.GetAt(i)->m_u8Flags & 0x1F));
    // the request row, the nine rows of the OP1 fields (detail bit, the row's kind left at 15),
    // then the response row
    std::vector<std::string> expected{"2"};
    expected.insert(expected.end(), 9, "31");
    expected.push_back("13");
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(list.GetAt(first)->m_cells[1].toString().toStdString(), "PUT_FLASH_NP(SAF)(0A)");
    EXPECT_EQ(list.GetAt(first)->m_cells[2].toString().toStdString(), "eSPI RPMC OP1 (4th device)(63)");
    EXPECT_EQ(list.GetAt(list.GetCount() - 1)->m_cells[1].toString().toStdString(), "ACCEPT(08)");
}

// The detail text of a completion lists the read data's lines after the separator, the status
// texts on lines of their own.
TEST_F(ESPIRpmc, DetailTextOfACompletion)
{
    decode(upTo("RPMC completion dev4"));
    uint64_t first = 0;
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i)->m_cells[0].type() == QVariant::ByteArray)
            first = i;
    const std::string text = eSPIDetailText(&session, &list, first).toStdString();
    const std::string tail = "\n============\n"
                             "\tExtendedStatus[7:0]\t03\n"
                             "\t[0]Busy executing OP1 command\n"
                             "\t[1]Montonic counter is uninitialized\n";
    ASSERT_GE(text.size(), tail.size()) << text;
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    EXPECT_NE(text.find("OP Code: GET_FLASH_C(SAF)(0B)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Cycle Type: Successful Completion With Data (Only Completion)(0F)\n"), std::string::npos) << text;
}

// A new capture forgets what the last one left open: an outstanding read does not swallow the
// next capture's OP2 completion.
TEST_F(ESPIRpmc, NewCaptureStartsWithNothingOutstanding)
{
    decode(upTo("RPMC flash read"));
    ASSERT_EQ(collector().PendingReads(), 1);
    decode(upTo("RPMC completion full"));
    EXPECT_EQ(collector().PendingReads(), 0);
    const auto details = lastDetails();
    ASSERT_FALSE(details.empty());
    EXPECT_EQ(details.front(), "ExtendedStatus[7:0]|80");
}

// An ACCEPT with modifier 3 appends a flash completion to a peripheral request: the request's
// header is named on the peripheral channel (Memory Read 32, not Flash Read, for code 00h) and
// leaves the open OP2 alone; the appended completion carries its read data.
TEST_F(ESPIRpmc, FlashCompletionAppendedToAPeripheralRequest)
{
    std::vector<Bytes> t = upTo("RPMC OP2 dev3");
    Bytes request = espitest::WithCrc({0x00, 0x00, 0x00, 0x04, 0xFE, 0xD0, 0x00, 0x00});
    request.push_back(0xFF);
    const Bytes body = espitest::WithCrc({0xC8, 0x0F, 0x30, 0x01, 0x80, 0x00, 0x00});
    request.insert(request.end(), body.begin(), body.end());
    t.push_back(request);
    decode(t);
    uint64_t first = 0;
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i)->m_cells[0].type() == QVariant::ByteArray)
            first = i;
    EXPECT_EQ(list.GetAt(first)->m_cells[1].toString().toStdString(), "PUT_PC(00)");
    EXPECT_EQ(list.GetAt(first)->m_cells[2].toString().toStdString(), "Memory Read 32(00)");
    bool appended = false;
    for (uint64_t i = first; i < list.GetCount(); ++i)
        appended |= list.GetAt(i)->m_cells[2].toString() ==
                    QLatin1String("Successful Completion With Data (Only Completion)(0F)");
    EXPECT_TRUE(appended);
    const std::vector<std::string> expected{"ExtendedStatus[7:0]|80", "|Successful completion"};
    EXPECT_EQ(lastDetails(), expected);
}

// The flags of flash-channel cycle types drive the sub-decoder: an RPMC command picks the device
// and starts collecting, a flash read's completion is not collected, an OP2's is.
TEST(ESPIRpmcDecoder, CycleFlagsDriveTheCollector)
{
    struct Step
    {
        uint32_t flags;
        bool collecting;
        int device;
        int pendingReads;
    };
    const Step steps[] = {
        {0x34, true, 3, 0},  // OP1, 4th device
        {0x81, true, 3, 1},  // a flash read: outstanding; collecting is left as it was
        {0x40, false, 3, 0}, // its completion
        {0x18, true, 1, 0},  // OP2, 2nd device
        {0x40, true, 1, 0},  // the OP2's completion is collected
        {0x01, false, 0, 0}, // a flash write: no RPMC packet
    };
    eSPIRpmcDecoder d;
    for (const Step &s : steps) {
        SCOPED_TRACE(s.flags);
        d.FeedCycleFlags(s.flags);
        EXPECT_EQ(d.Collector().Collecting(), s.collecting);
        EXPECT_EQ(d.Collector().Device(), s.device);
        EXPECT_EQ(d.Collector().PendingReads(), s.pendingReads);
    }
    d.PushByte(0x80);
    EXPECT_FALSE(d.HasData()); // not collecting after the flash write
    d.FeedCycleFlags(0x40);
    d.Restart();
    EXPECT_EQ(d.Collector().PendingReads(), 0);
    EXPECT_FALSE(d.Collector().Collecting());
}

} // namespace espirpmctest
