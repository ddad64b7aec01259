// The message interpreter's report as the host receives it, read back by the independent report
// reader, in each of the four analysis modes: M-sequences of types 0, 1 and 2, page reads and
// writes of the direct parameters, an ISDU read with its busy reply, device events and their
// confirmation, wrong check sums, a parity error that opens a new message, a wake-up request, and
// a reply without a master message.
#include "plugins/dec_iolink/tests/IOLinkHostFixture.h"

#include <functional>
#include <string>

using namespace IOLinkTest;

namespace {

// One cell that a case checks. The column is found by its heading, so the order of the report's
// columns doesn't matter.
struct Expected {
    const char *column;
    QString text;
};
using Row = std::vector<Expected>;

// The number of rows is checked exactly, but within a row just the named cells are: an empty list
// demands a report without rows, while an empty Row demands a row whose cells aren't looked at.
struct ReportCase {
    const char *name;
    std::function<void(IOLinkTraffic &)> send;
    std::vector<Row> overview, frame, isdu, event; // each mode's rows (the cells given)
};

// MC is 0x00 (write, process channel, address 0) and CKT carries type 1 in its top bits, so the
// two octets are expected as PD Out and the OD cell stays empty.
void typeOneWrite(IOLinkTraffic &t)
{
    Exchange e;
    e.mc = Mc(false, 0, 0);
    e.type = 1;
    e.master = {0x12, 0x34};
    t.Add(e);
}

// A type 0 read on the page channel: address 1 gives MC 0xA1 (0x80 for read, 0x20 for channel 1,
// 0x01). The device answers with the value and CKS.
Exchange pageRead(int address, uint8_t value)
{
    Exchange e;
    e.mc = Mc(true, 1, address);
    e.device = {value};
    return e;
}

// An ISDU read of index 16 (VendorName) over M-sequences of type 1_2: the request written in two
// messages, a busy reply, then the response read in three.
constexpr uint8_t kResponseCheck = 0xD5 ^ 0x41 ^ 0x42 ^ 0x43;
// The request and the final response carry their length in the low four bits of the first octet
// and end in an octet that brings the XOR of the whole to 0: 0x93 ^ 0x10 = 0x83 closes the
// three-octet request, 0x95 the five-octet response. The 0x00 after such an end just fills up the
// message, so the Raw Data expected for the request is 93 10 83.
void isduRead(IOLinkTraffic &t)
{
    auto write = [&](std::vector<uint8_t> od) {
        Exchange e;
        e.mc = Mc(false, 3, 0x10);
        e.type = 1;
        e.master = od;
        t.Add(e);
    };
    // The same address as in the writes with the read bit set: MC 0xF0 instead of 0x70.
    auto read = [&](std::vector<uint8_t> od) {
        Exchange e;
        e.mc = Mc(true, 3, 0x10);
        e.type = 1;
        e.device = od;
        t.Add(e);
    };
    write({0x93, 0x10});
    write({0x83, 0x00});
    read({0x01, 0x00});
    read({0xD5, 0x41});
    read({0x42, 0x43});
    read({kResponseCheck, 0x00});
}

// The device's event memory read one octet a message (status, qualifier, code), then the master's
// confirmation.
void events(IOLinkTraffic &t, std::vector<uint8_t> memory)
{
    // An octet's place in the memory is the address it is read from, so four octets make the MCs
    // 0xC0 to 0xC3 and, with the confirmation, five rows in the Frame mode.
    for (size_t i = 0; i < memory.size(); ++i) {
        Exchange e;
        e.mc = Mc(true, 2, int(i));
        e.device = {memory[i]};
        t.Add(e);
    }
    // A write to address 0 of the diagnosis channel (MC 0x40). The Event mode is expected to list
    // it as a row of its own.
    Exchange confirm;
    confirm.mc = Mc(false, 2, 0);
    confirm.master = {0x01};
    t.Add(confirm);
}

// PD Valid and Event Flag come from bits 6 and 7 of the device's CKS, both clear here because
// typeOneWrite leaves pdInvalid and event false.
const Row kFrameOfWrite = {{"Access Type", "Access_Write"}, {"Channel", "Process"}, {"Address", "0"},
                           {"Frame Type", "Type 1"},         {"PD Out", "12 34"},     {"OD", ""},
                           {"PD In", ""},                    {"PD Valid", "Valid"},   {"Event Flag", "No Event"},
                           {"Operate State", "Pre-Operate"}, {"COM Speed", "COM2"}};

// The row lists stand in the order Overview, Frame, Isdu, Event. Overview rows count direct
// parameters from 1 while Frame rows show the address itself, so address 1 appears as Subindex
// 2(DP) in one and as Address 1 in the other.
const ReportCase kCases[] = {
    {"type_1_write", typeOneWrite, {}, {kFrameOfWrite}, {}, {}},
    {"master_cycle_time",
     [](IOLinkTraffic &t) { t.Add(pageRead(1, 0x4A)); },
     {{{"Flags", "[DP]"}, {"State", "Startup"}, {"Type", "READ_SUBINDEX"}, {"Index", "0"}, {"Subindex", "2(DP)"},
       {"Success", "O"}, {"Speed", "COM2"}, {"Interpretation", "MasterCycleTime=10.4ms"}, {"Payload", "4A"}}},
     {{{"Access Type", "Access_Read"}, {"Channel", "Page"}, {"Address", "1"}, {"Frame Type", "Type 0"}, {"OD", "4A"},
       {"Operate State", "Startup"}}},
     {},
     {}},
    {"master_command",
     [](IOLinkTraffic &t) {
         // MC 0x20 writes page address 0. A value written there is a command, which is why the
         // expected flags have [CMD] beside [DP].
         Exchange e;
         e.mc = Mc(false, 1, 0);
         e.master = {0x99};
         t.Add(e);
     },
     {{{"Flags", "[DP] [CMD]"}, {"Type", "WRITE_SUBINDEX"}, {"Subindex", "1(DP)"},
       {"Interpretation", "MasterCommand: DeviceOperate"}, {"Payload", "99"}}},
     {{{"Access Type", "Access_Write"}, {"Channel", "Page"}, {"OD", "99"}}},
     {},
     {}},
    {"device_only", [](IOLinkTraffic &t) { t.Octets({0x4A, 0x2D}, 20); }, {}, {}, {}, {}},
    {"parity_error_opens_a_message",
     [](IOLinkTraffic &t) {
         // badParity counts from MC, so 2 is the octet 0x81 after MC and CKT. Its wrong parity
         // makes it the MC of a new message: bit 7 for read, channel 0, address 1. That is the
         // second Frame row, without a CKT, and the first row is left without its OD.
         Exchange e;
         e.mc = Mc(false, 1, 15);
         e.master = {0x81};
         e.badParity = {2};
         t.Add(e);
     },
     {{{"Flags", "[DP] [CMD]"}, {"Subindex", "16(DP)"}, {"Interpretation", ""}}},
     {{{"Channel", "Page"}, {"Address", "15"}, {"OD", ""}},
      {{"Access Type", "Access_Read"}, {"Channel", "Process"}, {"Address", "1"}, {"CKT", ""}}},
     {},
     {}},
    {"wake_up_then_a_message",
     [](IOLinkTraffic &t) {
         // The pulse must neither make a row nor disturb the message after it, so both modes
         // expect the page read alone.
         t.WakeUp(12, 50);
         t.Add(pageRead(4, 0x11));
     },
     {{{"Interpretation", "RevisionID=1.1"}}},
     {{{"Channel", "Page"}, {"Address", "4"}}},
     {},
     {}},
    {"isdu_read",
     isduRead,
     {{{"Flags", "[ISDU]"}, {"State", "Pre-Operate"}, {"Type", "READ_INDEX"}, {"Index", "16"}, {"Subindex", ""},
       {"Success", "O"}, {"Speed", "COM2"}, {"Interpretation", "VendorName=[A B C ]"}, {"Payload", "41 42 43"}}},
     {{{"Channel", "ISDU"}, {"Access Type", "Access_Write"}, {"OD", "93 10"}}, {{"OD", "83 00"}}, {{"OD", "01 00"}},
      {{"OD", "D5 41"}}, {{"OD", "42 43"}}, {{"Access Type", "Access_Read"}}},
     {{{"Type", "Master"}, {"IService", "Read Requset(8_Index)"}, {"Length", "3"}, {"Index", "16"}, {"Subindex", ""},
       {"Payload Length", ""}, {"Chkpdu", "131"}, {"Raw Data", "93 10 83"}},
      {{"Type", "Device"}, {"IService", "Busy"}, {"Length", "2"}, {"Chkpdu", "1"}, {"Raw Data", "01"}},
      {{"Type", "Device"}, {"IService", "Read Response+"}, {"Length", "5"}, {"Payload Length", "3"},
       {"Payload", "41 42 43"}, {"Chkpdu", QString::number(kResponseCheck)}}},
     {}},
    {"device_event_and_confirmation",
     [](IOLinkTraffic &t) { events(t, {0x81, 0xE4, 0x12, 0x34}); },
     {{{"Flags", "[EV]"}, {"Type", "APPEARS"}}, {{"Flags", "[EV C]"}, {"Type", "Event_Confirm"}}},
     {{{"Channel", "Diagnosis"}}, {{"Address", "1"}}, {{"Address", "2"}}, {{"Address", "3"}}, {{"OD", "01"}}},
     {},
     {{{"StatusCode", "Type_2"}, {"ActivatedEvents", "e1"}, {"EventCode", "1234"}, {"Type", "Warning"},
       {"Mode", "APPEARS"}, {"Instance", "Application"}, {"Source", "DEVICE"}, {"IsLegacyMode", "False"}},
      {{"StatusCode", "Confirm"}, {"EventCode", ""}}}},
    {"legacy_event",
     [](IOLinkTraffic &t) { events(t, {0x01, 0x00, 0x00, 0x00}); },
     {{{"Flags", "[EV]"}, {"Type", "SINGLE_SHOT"}}, {{"Flags", "[EV C]"}}},
     {{}, {}, {}, {}, {}},
     {},
     {{{"StatusCode", "Type_1"}, {"ActivatedEvents", ""}, {"EventCode", "01"}, {"Type", "Notification"},
       {"Mode", "SINGLE_SHOT"}, {"Instance", "Application"}, {"Source", ""}, {"IsLegacyMode", ""}},
      {{"StatusCode", "Confirm"}}}},
    {"type_2_process_data",
     [](IOLinkTraffic &t) {
         // The device sends its on-request octets before its process data, so B1 B2 are expected
         // as OD and C1 C2 as PD In. The two flags set CKS bits 6 and 7.
         Exchange e;
         e.mc = Mc(true, 0, 0);
         e.type = 2;
         e.master = {0xA1, 0xA2};
         e.device = {0xB1, 0xB2, 0xC1, 0xC2};
         e.pdInvalid = true;
         e.event = true;
         t.Add(e);
     },
     {},
     {{{"Frame Type", "Type 2"}, {"PD Out", "A1 A2"}, {"OD", "B1 B2"}, {"PD In", "C1 C2"}, {"PD Valid", "Invalid"},
       {"Event Flag", "Event"}, {"Operate State", "Operate"}}},
     {},
     {}},
};

// WithParamInterface instead of TestWithParam, because the host fixture already brings the
// ::testing::Test base and a second one would be ambiguous.
class IOLinkReportTable : public IOLinkHostTest, public ::testing::WithParamInterface<ReportCase>
{
};

} // namespace

TEST_P(IOLinkReportTable, EachModeShowsItsLines)
{
    const ReportCase &c = GetParam();
    IOLinkTraffic t(kCom2, kRate);
    c.send(t);
    // One capture serves the four runs, so a difference between the modes comes from the settings
    // word alone.
    const Capture capture = t.Build();
    const std::pair<IOLink::Mode, const std::vector<Row> *> modes[] = {
        {IOLink::kOverview, &c.overview}, {IOLink::kFrame, &c.frame}, {IOLink::kIsdu, &c.isdu}, {IOLink::kEvent, &c.event}};
    for (const auto &[mode, expected] : modes) {
        SetMode(mode);
        Run(capture, kRate);
        const std::vector<ReportRow> rows = Rows();
        // Fatal, as the loop below reads rows[i] up to the expected count. A mismatch therefore
        // also ends the test before the remaining modes.
        ASSERT_EQ(rows.size(), expected->size()) << "mode " << mode;
        for (size_t i = 0; i < rows.size(); ++i)
            for (const Expected &cell : (*expected)[i])
                EXPECT_EQ(Cell(rows[i], cell.column), cell.text) << "mode " << mode << " row " << i << " " << cell.column;
    }
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, IOLinkReportTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReportCase> &i) { return std::string(i.param.name); });

// Each line's time is its message's first octet; the Frame mode shows the check sums, right or
// marked "(Error)" in the error colour.
TEST_F(IOLinkHostTest, FrameLinesShowTheCheckSumsAndTheirTimes)
{
    // At 10 MS/s and 38400 bit/s a bit lasts 260.4 samples, and times 0.9984 that is 260, the
    // distance from start edge to line time checked below within 2 samples.
    IOLinkTraffic t(kCom2, kRate);
    Exchange right = pageRead(2, 0x0A);
    Exchange wrong = pageRead(2, 0x0A);
    // Both masks stay inside the six check bits, so the type in CKT and the flags in CKS are still
    // right and nothing but the sums is wrong.
    wrong.cktXor = 0x01;
    wrong.cksXor = 0x20;
    // Copies, not references: Add() returns an element of a vector that the next Add() may move.
    const SentExchange a = t.Add(right);
    const SentExchange b = t.Add(wrong);
    SetMode(IOLink::kFrame);
    Decode(t);
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    // Cell() looks columns up in m_columns. Rows() would fill it, but this test needs the whole
    // table and so sets it by hand.
    m_columns = table.columns;
    ASSERT_EQ(table.rows.size(), 2u);
    const int ckt = m_columns.indexOf("CKT"), cks = m_columns.indexOf("CKS");
    // The report shows the sum alone, so the type bits of CKT and the flag bits of CKS are masked
    // off before comparing.
    EXPECT_EQ(Cell(table.rows[0], "CKT"), QString::number(a.masterOctets[1] & 0x3F));
    EXPECT_EQ(Cell(table.rows[0], "CKS"), QString::number(a.deviceOctets.back() & 0x3F));
    EXPECT_EQ(Cell(table.rows[1], "CKT"), QString::number(b.masterOctets[1] & 0x3F) + "(Error)");
    EXPECT_EQ(Cell(table.rows[1], "CKS"), QString::number(b.deviceOctets.back() & 0x3F) + "(Error)");
    // The two-character code of colour k is 2k+2 and 2k+3 as digits 0-9, A-Z: 11 gives OP, 14
    // gives UV (the error colour) and 7 gives GH. The digits last up to k = 16.
    auto pair = [](int k) {
        auto ch = [](int x) { return QChar(x < 10 ? '0' + x : 'A' + x - 10); };
        return QString(ch(2 * k + 2)) + ch(2 * k + 3);
    };
    EXPECT_EQ(table.rows[0].Code(ckt), pair(11));
    EXPECT_EQ(table.rows[1].Code(ckt), pair(14));
    EXPECT_EQ(table.rows[1].Code(cks), pair(14));
    EXPECT_EQ(table.rows[0].Code(0), pair(7));
    // One bit time (of the detected rate) after the first start edge.
    EXPECT_NEAR(double(table.rows[0].clock), double(a.masterStarts[0]) + 0.9984 * double(kRate) / kCom2, 2.0);
    EXPECT_EQ(Cell(table.rows[0], "Master Raw Data"), QString::asprintf("%02X %02X", a.masterOctets[0], a.masterOctets[1]));
    EXPECT_EQ(Cell(table.rows[0], "Device Raw Data"), QString::asprintf("0A %02X", a.deviceOctets[1]));
}
