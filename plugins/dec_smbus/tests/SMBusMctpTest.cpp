// The MCTP interpreter over whole transfers as the transaction report hands them to it (command
// code 0x0F, byte count, source address, transport header, message type, control header, command
// code, then the command's data where the MCTP base standard places it): the header lines,
// each command's request and response rows, the composite texts and the lists that end at their
// counts.
#include "plugins/dec_smbus/interp/VoMCTP.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace SMBus;

namespace {

using Lines = std::vector<std::string>;

// Plays one transfer into the interpreter a byte at a time. Each call appends its lines to the
// same vector, so the result keeps byte order, with a composite text standing where the call that
// completes it puts it.
Lines interpret(VoMCTP &mctp, const std::vector<int> &bytes, int runFlag = 1)
{
    // The tests pass several messages through one VoMCTP, so each message has to start from a
    // reset object; otherwise a list count or half-collected text from the previous one could show
    // up in the next.
    mctp.Reset();
    Lines lines;
    // The first byte is interpreted with state 0; after that, each call receives the state the
    // previous call returned.
    int state = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        InterpretCall call;
        call.index = int(i);
        call.value = bytes[i];
        // The length of the whole transfer, the same on every call, and not the number of bytes
        // seen so far.
        call.count = int(bytes.size());
        call.runFlag = runFlag;
        state = mctp.Interpret(call, state, lines);
    }
    return lines;
}

// An MCTP control message over SMBus: a request (TO = 1, Rq = 1) or a response (both 0).
std::vector<int> control(int command, bool request, const std::vector<int> &data)
{
    // Ten bytes, indices 0 to 9, so the command's data begins at index 10; that is why the tests
    // below cut the output with from(..., 10). 0xC8 and 0xC0 differ only in bit 3 (TO), 0x81 and
    // 0x01 only in bit 7 (Rq); the instance ID is 1 in both.
    std::vector<int> b = {0x0F, 0, 0x21, 0x01, 0x0A, 0x08, request ? 0xC8 : 0xC0, 0x00, request ? 0x81 : 0x01, command};
    b.insert(b.end(), data.begin(), data.end());
    // The byte count leaves out the command code and the count byte itself, and can only be set
    // once the data is appended: four data bytes make a 14-byte transfer with a count of 12.
    b[1] = int(b.size()) - 2;
    return b;
}

// Picks the lines of a single byte. The index is text and must be written as printed, with two
// digits; the comparison includes the following space, and composite texts do not match because
// they carry no index.
Lines at(const Lines &lines, const std::string &index)
{
    Lines out;
    for (const std::string &l : lines)
        if (l.compare(0, index.size() + 1, index + " ") == 0)
            out.push_back(l);
    return out;
}

// The lines of bytes `first` on; a composite text (no byte index) belongs with the lines before it.
Lines from(const Lines &lines, int first)
{
    Lines out;
    // Starts false so that anything ahead of the first numbered line is dropped.
    bool taking = false;
    for (const std::string &l : lines) {
        // Only a line starting with a digit changes the decision, so "UUID:..." or "MCTP Version
        // ..." inherits it from the numbered line before. The size check guarantees two characters
        // to convert, and the cast is needed because isdigit is undefined for negative char
        // values.
        if (l.size() > 2 && std::isdigit(static_cast<unsigned char>(l[0])))
            taking = std::stoi(l.substr(0, 2)) >= first;
        if (taking)
            out.push_back(l);
    }
    return out;
}

} // namespace

TEST(SMBusMctpTest, TheHeaderOfAControlRequest)
{
    VoMCTP mctp;
    const Lines lines = interpret(mctp, {0x0F, 0x06, 0x21, 0x01, 0x0A, 0x08, 0xC8, 0x00, 0x81, 0x02});
    // Bit fields are printed in hex, one line per field: 0x21 splits into address 10 and bit 0 =
    // 1, and 0xC8 (1100 1000) into SOM 1, EOM 1, sequence 0, TO 1 and tag 0.
    EXPECT_EQ(lines, (Lines{"00 [7:0] MCTP Cmd Code = F  ",
                            "01 [7:0] Byte Count = 6  ",
                            "02 [7:1] Source Salve Addr. = 10  ",
                            "02 [0] MCTP bit(Shall be set to 1) = 1  ",
                            "03 [7:4] MCTP Resrv. = 0  ",
                            "03 [3:0] Hdr Version = 1  ",
                            "04 [7:0] Dest. Endpt ID = A  ",
                            "05 [7:0] Src. Endpt ID = 8  ",
                            "06 [7] SOM = 1  ",
                            "06 [6] EOM = 1  ",
                            "06 [5:4] Pkt Seq# = 0  ",
                            "06 [3] TO = 1  ",
                            "06 [2:0] Msg Tag = 0  ",
                            "07 [7] IC = No check(0)  ",
                            "07 [6:0] Msg. Type = MCTP control(0)  ",
                            "08 [7] Rq = 1  ",
                            "08 [6] D = 0  ",
                            "08 [5] RSVD = 0  ",
                            "08 [4:0] Instance ID = 1  ",
                            "09 [7:0] Cmd Code = Get Endpoint ID(2)  "}));
    // Another message type: the header up to IC, nothing of the body.
    const Lines pldm = interpret(mctp, {0x0F, 0x08, 0x21, 0x01, 0x0A, 0x08, 0xC8, 0x01, 0x80, 0x02, 0x11, 0x22});
    EXPECT_EQ(pldm.back(), "07 [7] IC = No check(0)  ");
    // Bytes 0 to 7 give 1, 1, 2, 2, 1, 1, 5 and 1 lines, 14 in total. Byte 7 contributes only its
    // IC line here, where a control message also gets a Msg. Type line.
    EXPECT_EQ(pldm.size(), 14u);
    // Not an MCTP command code: nothing; an unknown control command: its header and completion code.
    EXPECT_TRUE(interpret(mctp, {0x0E, 0x02, 0x21, 0x01}).empty());
    // Cutting at byte 9 keeps the command code line, which shows the bare number 30 with no name
    // in front. The data byte 0x55 after the completion code must produce no line.
    EXPECT_EQ(from(interpret(mctp, control(0x30, false, {0x00, 0x55})), 9),
              (Lines{"09 [7:0] Cmd Code = 30  ", "10 [7:0] Completion Code = SUCCESS(0)  "}));
}

TEST(SMBusMctpTest, CommandRowsOfRequestsAndResponses)
{
    VoMCTP mctp;
    struct Case {
        int command;
        bool request;
        // Goes in from byte 10; in a response the first element is therefore the completion code.
        std::vector<int> data;
        Lines lines; // from byte 10 on
    };
    // Several rows carry bytes past the end of their list to show that these give no lines: the
    // interface list with count 0 ignores 02 0A, and the routing entry with address size 1 ignores
    // 44. The opposite also occurs: the update request counts two entries but holds one, and only
    // that one is printed. Derived values: address 0x42 shifted right by one is I3C address 21,
    // and a unit size is the two bytes, high first, times 16 plus 64, so 00 40 gives 64 * 16 + 64
    // = 1088 and 01 00 gives 4160.
    const std::vector<Case> cases = {
        {0x02, false, {0x00, 0x0A, 0x11, 0x00},
         {"10 [7:0] Completion Code = SUCCESS(0)  ", "11 [7:0] Endpoint ID = A  ", "12 [7:6] Resrv = 0  ",
          "12 [5:4] Endpoint Type = Bus owner/bridge(1)  ", "12 [3:2] Resrv = 0  ",
          "12 [1:0] Endpoint ID Type = Static EID supported(1)  ", "13 [7:0] Medium-Specific Information = 0  "}},
        // a request has no completion code: its data follows the command code
        {0x02, true, {}, {}},
        {0x01, true, {0x01, 0x22},
         {"10 [7:2] Request : Resrv = 0  ", "10 [1:0] Operation = Force EID(1)  ", "11 [7:0] Endpoint ID = 22  "}},
        {0x01, false, {0x00, 0x11, 0x22, 0x00},
         {"10 [7:0] Completion Code = SUCCESS(0)  ", "11 [7:6] Resrv = 0  ", "11 [5:4] EID assignment status = Rejected(1)  ",
          "11 [3:2] Resrv = 0  ", "11 [1:0] Endpoint ID allocation status = Endpt requires EID allocation(1)  ",
          "12 [7:0] EID Setting = 22  ", "13 [7:0] EID Pool Size = No dynamic EID pool(0)  "}},
        {0x05, false, {0x00, 0x02, 0x00, 0x01, 0x03},
         {"10 [7:0] Completion Code = SUCCESS(0)  ", "11 [7:0] MCTP Message Type Count = 2  ",
          "12 [7:0] MCTP Message = MCTP control(0)  ", "13 [7:0] MCTP Message = PLDM(1)  "}},
        {0x14, false, {0x00, 0x00, 0x02, 0x0A},
         {"10 [7:0] Completion Code = SUCCESS(0)  ", "11 [7:0] Supported Interfaces Count = 0  "}},
        {0x14, false, {0x00, 0x01, 0x05, 0x0A, 0x02},
         {"10 [7:0] Completion Code = SUCCESS(0)  ", "11 [7:0] Supported Interfaces Count = 1  ",
          "12 [7:0] Interface Type = 16550/16550A UART Register Compatible(5)  ", "13 [7:0] Interface EID = A  "}},
        {0xF0, true, {0xFF, 0x01, 0x11, 0x22, 0x33, 0x44, 0x55},
         {"10 [7:0] Request : MCTP Physical Transport Binding = Vendor defined(FF)  ",
          "11 [7:0] MCTP Physical Media = SMBus 2.0 100 kHz compatible(1)  ", "12 [7:0] Vendor ID Dat = 11  ",
          "13 [7:0] Vendor ID Dat = 22  ", "14 [7:0] Vendor ID Dat = 33  ", "15 [7:0] Vendor ID Dat = 44  "}},
        {0xFF, true, {0x01, 0x04, 0x11},
         {"10 [7:0] Request : MCTP Physical Transport Binding = MCTP over SMBus(1)  ",
          "11 [7:0] MCTP Physical Media = I2C 400 kHz compatible(4)  ", "12 [7:0] Transport Specific Command = 11  "}},
        {0x09, true, {0x02, 0x01, 0x03, 0x10, 0x42},
         {"10 [7:0] Request : Count of Update Entries = 2  ", "11 [7:4] Resrv = 0  ",
          "11 [3:0] Entry Type = Entry reflects an EID range(1)  ", "12 [7:0] Size of EID Range = 3  ",
          "13 [7:0] First EID in EID Range = 10  ", "14 [7:0] Physical Address = 42 ; I3C Address(21)"}},
        {0x07, false, {0x00, 0x0B, 0x42},
         {"10 [7:0] Completion Code = SUCCESS(0)  ", "11 [7:0] Bridge Endpoint ID = B  ",
          "12 [7:0] Physical Address = 42 ; I3C Address(21)"}},
        {0x0F, false, {0x00, 0x0C, 0x00, 0x00, 0x40, 0x01, 0x00},
         {"10 [7:0] Completion Code = SUCCESS(0)  ", "11 [7:0] EID = C  ", "12 [7:0] Message Type = 0  ",
          "13 [7:0] Maximum Supported Incoming = 0  ", "14 [7:0] Maximum Supported Incoming = 40 ; 1088 bytes",
          "15 [7:0] Maximum Supported Outgoing = 1  ", "16 [7:0] Maximum Supported Outgoing = 0 ; 4160 bytes"}},
        // Query Hop answered with invalid data ends at its EID byte
        {0x0F, false, {0x02, 0x0C, 0x00}, {"10 [7:0] Completion Code = ERROR_INVALID_DATA(2)  "}},
        {0x0F, true, {0x0C, 0x01},
         {"10 [7:0] Request : Target Endpoint ID = C  ", "11 [7:0] Message type = 1  "}},
        {0x06, false, {0x00, 0xFF, 0x00, 0x80, 0x86},
         {"10 [7:0] Completion Code = SUCCESS(0)  ", "11 [7:0] Vendor ID Set Selector = No more capability sets(FF)  ",
          "12 [7:0] Vendor ID = PCI Vendor ID(0)  ", "13 [7:0] Vendor ID Dat = 80  ", "14 [7:0] Vendor ID Dat = 86  "}},
        {0x0A, false, {0x00, 0xFF, 0x01, 0x01, 0x20, 0x61, 0x01, 0x03, 0x01, 0x42, 0x44},
         {"10 [7:0] Completion Code = SUCCESS(0)  ", "11 [7:0] Next Entry Handle = No more entries(FF)  ",
          "12 [7:0] Number of routing table entries = 1  ", "13 [7:0] Size of EID range = 1  ",
          "14 [7:0] Starting EID = 20  ", "15 [7:6] Entry Type = Entry reflects an EID range(1)  ",
          "15 [5] Dynamic/Static Entry = Statically configured(1)  ", "15 [4:0] Port number = 1  ",
          "16 [7:0] Physical Transport Binding = MCTP over SMBus(1)  ",
          "17 [7:0] Physical Media Type = I2C 100 kHz compatible(3)  ", "18 [7:0] Physical Address Size = 1  ",
          "19 [7:0] Physical Address = 42 ; I3C Address(21)"}},
    };
    // EXPECT_EQ lets the remaining cases run after a mismatch, and the message names the command
    // in hex with its direction, since a request and a response can share a code.
    for (const Case &c : cases)
        EXPECT_EQ(from(interpret(mctp, control(c.command, c.request, c.data)), 10), c.lines)
            << std::hex << c.command << (c.request ? " request" : " response");
}

TEST(SMBusMctpTest, CompositeTextsAndCountedLists)
{
    VoMCTP mctp;
    // A completion code, then sixteen different bytes, so that a swapped, missing or repeated byte
    // would be visible in the UUID text.
    std::vector<int> uuid = {0x00};
    for (int k = 0x10; k <= 0x1F; ++k)
        uuid.push_back(k);
    // The sixteen UUID bytes give no numbered lines of their own, only the joined text after the
    // completion code.
    EXPECT_EQ(from(interpret(mctp, control(0x03, false, uuid)), 10),
              (Lines{"10 [7:0] Completion Code = SUCCESS(0)  ", "UUID:10111213-1415-1617-1819-1A1B1C1D1E1F"}));
    // Get Network ID collects each byte once
    EXPECT_EQ(from(interpret(mctp, control(0x0E, false, uuid)), 10).back(), "UUID:10111213-1415-1617-1819-1A1B1C1D1E1F");
    // two version entries and a third one past the count
    const Lines versions = from(
        interpret(mctp, control(0x04, false, {0x00, 0x02, 0xF1, 0xF3, 0xF1, 0x00, 0xF1, 0xF2, 0xF0, 0x61, 0xF1, 0xF0, 0xF0, 0x00})),
        10);
    // Each entry is four bytes. F1 F3 F1 00 reads 1.3.1 with nothing after the last dot, as its
    // fourth byte is zero; F1 F2 F0 61 reads 1.2.0.a because 0x61 is the letter a. The third
    // entry, F1 F0 F0 00, lies beyond the count of 2 and is not printed.
    EXPECT_EQ(versions, (Lines{"10 [7:0] Completion Code = SUCCESS(0)  ", "11 [7:0] Version Number Entry count = 2  ",
                               "MCTP Version 1.3.1.", "MCTP Version 1.2.0.a"}));
    EXPECT_EQ(from(interpret(mctp, control(0x04, true, {0xFF})), 10),
              (Lines{"10 [7:0] Request : Message Type Number = MCTP base spec. version info(FF)  "}));
    // the rate-limit capabilities' flag byte
    std::vector<int> rate(25, 0);
    // Element 24 lands on byte 34, since the data starts at byte 10. All other bytes stay zero.
    rate[24] = 0x47;
    const Lines rates = from(interpret(mctp, control(0x11, false, rate)), 11);
    // Bytes 11 and 14 carry the same field name, each with its own value: this field is listed
    // byte by byte and not joined into one number.
    EXPECT_EQ(at(rates, "11"), (Lines{"11 [7:0] Receive Buffer Size = 0  "}));
    EXPECT_EQ(at(rates, "14"), (Lines{"14 [7:0] Receive Buffer Size = 0  "}));
    // 0x47 is 0100 0111: bits 7 to 2 are 010001, printed as 11 in hex, and bits 1 and 0 are both
    // set.
    EXPECT_EQ(at(rates, "34"), (Lines{"34 [7:2] Resrv = 11  ", "34 [1] Transmit Rate Limiting = Only to non-requested(1)  ",
                                      "34 [0] Rate limiting Support on EID = supported(1)  "}));
    // Resolve UUID: the address bytes end at the size
    const Lines resolve = from(interpret(mctp, control(0x10, false, {0x00, 0xFF, 0x01, 0x09, 0x01, 0x01, 0x02, 0x42, 0x44, 0x46})), 16);
    // The size at byte 16 is 2, so bytes 17 and 18 are addresses and 0x46 at byte 19 gives no
    // line. Shifted right by one, 0x42 becomes 21 and 0x44 becomes 22.
    EXPECT_EQ(resolve, (Lines{"16 [7:0] Physical Address Size = 2  ", "17 [7:0] Physical Address = 42 ; I3C Address(21)",
                              "18 [7:0] Physical Address = 44 ; I3C Address(22)"}));
}

TEST(SMBusMctpTest, TheI3cTablesServeCallsWithRunFlagZero)
{
    VoMCTP mctp;
    // A pending-read notification: every byte under "Pending Read ID".
    EXPECT_EQ(interpret(mctp, {0xAE, 0x01, 0x02}, 0),
              (Lines{"00 [7:0] Pending Read ID = AE  ", "01 [7:0] Pending Read ID = 1  ", "02 [7:0] Pending Read ID = 2  "}));
    // The I3C framing has no command code, count or source address: the header begins at byte 0.
    const Lines i3c = interpret(mctp, {0x01, 0x0A, 0x08, 0xC0, 0x00, 0x01, 0x02, 0x00, 0x0A}, 0);
    // The first byte, 0x01, is now the reserved and header version byte, which sits at index 3 in
    // the SMBus transfers above.
    EXPECT_EQ(i3c.front(), "00 [7:4] MCTP Resrv. = 0  ");
    // Every index is three lower than over SMBus: the command code is at byte 6 instead of 9, and
    // the response data follows from byte 7. Byte 5 is 0x01, with Rq clear, so a completion code
    // is expected before the endpoint ID.
    EXPECT_EQ(from(i3c, 6), (Lines{"06 [7:0] Cmd Code = Get Endpoint ID(2)  ", "07 [7:0] Completion Code = SUCCESS(0)  ",
                                   "08 [7:0] Endpoint ID = A  "}));
    // With run flag 1 neither applies.
    EXPECT_TRUE(interpret(mctp, {0xAE, 0x01}).empty());
}
