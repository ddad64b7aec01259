// The USB 1.1 module over a real session: the records of packets written as the USB receiver's
// capture words (tokens, SOF, data with the control-transfer tag, handshakes, bus errors, cut and
// overlong packets, unknown PIDs), the statistics tree, the filter and the blocks read back by a
// Python reader.
#include "apps/mixscope/protocol/modules/common/testing/ModuleSessionFixture.h"
#include "apps/mixscope/protocol/modules/usb11/USB11Module.h"
#include "apps/mixscope/protocol/modules/usb11/cPAUSB11_FWData.h"
#include "apps/mixscope/protocol/modules/usb11/cUSB11Filter.h"
#include "apps/mixscope/protocol/modules/usb11/cUSB11Param.h"
#include "apps/mixscope/protocol/modules/usb11/cUSB11Stat.h"
#include "apps/mixscope/protocol/modules/usb11/tests/USB11BusWords.h"
#include "apps/mixscope/tables/protocol/PaTables.h"
#include "plugins/framework/usb/UsbPid.h"
#include "testing/python/RunPython.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace usb11moduletest {

namespace B = PAParamBlock;
namespace P = USB11ParamBlock;
namespace F = USB11FilterBlock;
using namespace usb11test;
using patest::CaptureStreamWriter;

// Renders a cell so that a never written one differs from an empty one: an invalid QVariant
// becomes "-", an empty string stays empty. In an expected row, "-||" is therefore an unset data
// cell followed by an error cell that was written with no text.
std::string cellText(const QVariant &v)
{
    if (!v.isValid())
        return "-";
    if (v.type() == QVariant::ByteArray) {
        std::string s;
        // The cast through uint8_t stops sign extension. Where char is signed, FFh would otherwise
        // print as FFFFFFFF instead of FF and shift the offsets that the tests cut out of the hex
        // text.
        for (char c : v.toByteArray())
            s += QString::asprintf("%02X", unsigned(uint8_t(c))).toStdString();
        return s;
    }
    return v.toString().toStdString();
}

// type|address|endpoint|data cell|error|information|flags
std::string rowOf(const PAReportRecord &r)
{
    std::string s;
    // Cell 0 is the record type, the index that GetRecordTypeName takes. The flags close the row:
    // in the cases below they are 15 for a row without error text and 0 for one with it.
    for (int i = 0; i < 6; ++i)
        s += cellText(r.m_cells[i]) + "|";
    return s + std::to_string(int(r.m_u8Flags));
}

// Writes the tree in preorder, a parent before its children, with one ">" per level. A line reads
// id|name|key|value1|value2|records, where each record number is followed by a comma, so a node
// without records ends in "|". parentId is not printed; a test that cares about it has to read it
// from the node.
void dumpTree(const PAStatList &list, std::vector<std::string> &out, int depth = 0)
{
    for (const PAStatItem &n : list) {
        std::string line = std::string(size_t(depth), '>') + std::to_string(n.id) + "|" + n.szName + "|"
                           + std::to_string(n.key) + "|" + std::to_string(n.value1) + "|" + std::to_string(n.value2) + "|";
        for (int32_t r : n.records)
            line += std::to_string(r) + ",";
        out.push_back(line);
        if (n.children)
            dumpTree(*n.children, out, depth + 1);
    }
}

using Fixture = patest::ModuleSessionFixture<P::kProtocolId, &USB11ModuleOps, cUSB11Param, cUSB11Filter, cPAUSB11_FWData>;

// Two ways into the same decoder: decode() takes whole packets and lets Traffic make the words,
// while decodeWords() takes the capture words themselves, for sequences that no well-formed packet
// gives, such as a second start before an end.
struct USB11Session : Fixture
{
    void decode(const std::vector<Packet> &packets) { decodeAlone(Traffic{false, packets}.Words()); }
    void decodeWords(const std::vector<uint32_t> &words)
    {
        CaptureStreamWriter w;
        // The words are spaced 8 samples apart. The cases that use this helper compare no times,
        // so the spacing does not show in their results.
        for (uint32_t d : words)
            w.AddWide(8, false, d);
        decodeAlone(w);
    }
    std::vector<std::string> rows() { return rowsBy(&rowOf); }
    std::vector<std::string> tree()
    {
        std::vector<std::string> out;
        // The tree belongs to the session and is still growing between captures, so it is turned
        // into text at the moment of the call.
        dumpTree(*session.GetStatData(0), out);
        return out;
    }
};

// The three helpers differ only in the start and end flags: S opens a packet, M continues it, E
// closes it. A packet of a single byte needs both flags in one word, hence S(b) | USB11Word::kEnd
// for handshakes. The error code travels in the word of the byte it belongs to.
uint32_t S(uint8_t b, int error = 0) { return USB11Word::Byte(b, true, false, error); }
uint32_t M(uint8_t b, int error = 0) { return USB11Word::Byte(b, false, false, error); }
uint32_t E(uint8_t b, int error = 0) { return USB11Word::Byte(b, false, true, error); }

// ---- Entry ------------------------------------------------------------------------------------

TEST_F(USB11Session, EntryColumnsAndNames)
{
    ASSERT_TRUE(session.m_pColumns);
    EXPECT_EQ(session.m_pColumns->Count(), 7);
    EXPECT_EQ(session.m_columnOrder, (std::vector<int32_t>{5, 0, 1, 2, 3, 4}));
    EXPECT_EQ(B::Get<uint32_t>(block(), B::kProtocolId), 2400u);
    EXPECT_EQ(reader().ColumnCount(), 7);
    const char *const names[] = {"SOF(Token)",     "IN(Token)",    "OUT(Token)",       "SETUP(Token)",
                                 "DATA0(Data)",    "DATA1(Data)",  "ACK(Handshake)",   "NACK(Handshake)",
                                 "STALL(Handshake)", "PRE(Special)", "Invalid PID!!", "EOP"};
    // The index is the record type stored in cell 0: 0 to 9 follow the PID table, 10 stands for a
    // PID the table does not have, and 11 is the EOP name. Reordering the names would change the
    // meaning of stored types and of the filter's hide bytes.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(session.GetRecordTypeName(i).toStdString(), names[i]) << i;
    // Both ends of the range are tried: 12 is one past the last name, and -1 must not index the
    // table either.
    EXPECT_TRUE(session.GetRecordTypeName(12).isEmpty());
    EXPECT_TRUE(session.GetRecordTypeName(-1).isEmpty());
}

// The module's PID rows are the plug-ins' identifiers: the same bytes, named alike.
TEST(USB11Pids, TheModuleTableIsTheDecodersTable)
{
    const std::vector<std::string> framework = {"SOF", "IN", "OUT", "SETUP", "DATA0", "DATA1", "ACK", "NAK", "STALL", "PRE"};
    // The comparison is by position, so the order of the module's table is tested along with its
    // bytes. That order is also the record type number.
    for (size_t i = 0; i < framework.size(); ++i) {
        const auto &row = jx::pa::Usb11Pids[i];
        const UsbPid::PidEntry *e = UsbPid::FromPidByte(uint8_t(row.pid));
        ASSERT_NE(e, nullptr) << row.name;
        EXPECT_EQ(e->name, framework[i]);
        // The module says "NACK" where the decoders say "NAK".
        const std::string moduleName = row.name;
        // The module's names carry the packet group in brackets, so "SOF(Token)" is cut at the
        // bracket to "SOF" before comparing.
        EXPECT_EQ(moduleName.substr(0, moduleName.find('(')), framework[i] == "NAK" ? "NACK" : framework[i]);
    }
    // A PID byte of 0 marks the end of the table, which is why a packet with PID 00h has to come
    // out as an unknown PID and not as a match of this entry.
    EXPECT_EQ(jx::pa::Usb11Pids[10].pid, 0u) << "the table ends after PRE";
}

// ---- Records ----------------------------------------------------------------------------------

struct WordCase
{
    const char *name;
    // Raw capture words in order, fed by decodeWords().
    std::vector<uint32_t> words;
    // The expected records as rowOf() prints them. Dropped or unfinished packets have no entry, so
    // the number of rows is checked too.
    std::vector<std::string> rows;
};

class USB11Words : public USB11Session, public ::testing::WithParamInterface<WordCase>
{
};

TEST_P(USB11Words, Records)
{
    decodeWords(GetParam().words);
    EXPECT_EQ(rows(), GetParam().rows);
}

// Token fields are packed from the low bit up: 7 address bits, 4 endpoint bits, 5 CRC bits. For
// bytes 85h 01h the address is 85h & 7Fh = 5, and the endpoint takes the top bit of 85h as its
// lowest bit and the low bits of 01h above it: 1 + (1 << 1) = 3. For the SOF, 34h gives the low
// eight frame bits and the low three bits of 12h the rest, so 234h = 564.
INSTANTIATE_TEST_SUITE_P(
    USB11, USB11Words,
    ::testing::Values(
        // Frame number 0x234, CRC5 bits 00010 read the other way round.
        WordCase{"Sof", {S(0xA5), M(0x34), E(0x12)}, {"0|-|-|-||Frame No.:564;CRC5:08|15"}},
        WordCase{"InToken", {S(0x69), M(0x85), E(0x01)}, {"1|5|3|-||CRC5:00|15"}},
        WordCase{"SetupToken", {S(0x2D), M(0x00), E(0x10)}, {"3|0|0|-||CRC5:08|15"}},
        // PID and CRC only: no data cell, CRC value 0.
        WordCase{"Data0OfThreeBytes", {S(0xC3), M(0x00), E(0x00)}, {"4|-|-|-||CRC16:0000|15"}},
        // 01 02 03 and the CRC bytes 0x80 0x01: each reversed, the first as the high byte.
        WordCase{"Data1WithPayload",
                 {S(0x4B), M(0x01), M(0x02), M(0x03), M(0x80), E(0x01)},
                 {"5|-|-|030000000301010203||CRC16:0180|15"}},
        WordCase{"Handshakes",
                 {S(0xD2) | USB11Word::kEnd, S(0x5A) | USB11Word::kEnd, S(0x1E) | USB11Word::kEnd,
                  S(0x3C) | USB11Word::kEnd},
                 {"6|-|-|-||-|15", "7|-|-|-||-|15", "8|-|-|-||-|15", "9|-|-|-||-|15"}},
        WordCase{"ByteBeforeAnyStartIsIgnored", {M(0x77), E(0x78), S(0xD2) | USB11Word::kEnd}, {"6|-|-|-||-|15"}},
        // The first packet is written when the second starts.
        WordCase{"TwoStarts", {S(0x69), M(0x81), S(0xD2) | USB11Word::kEnd}, {"1|1|1|-||CRC5:00|15", "6|-|-|-||-|15"}},
        // The first error text stays; the row takes colour 0.
        WordCase{"Crc16ErrorKeepsTheFirstText",
                 {S(0xC3), M(0x11), M(0x00), E(0x00, 3), S(0xD2, 2) | USB11Word::kEnd},
                 {"4|-|-|03000000010111|CRC-16|CRC16:0000|0", "6|-|-|-|CRC-5|-|0"}},
        WordCase{"LaterErrorDoesNotReplace", {S(0x69, 4), M(0x85, 5), E(0x01, 1)}, {"1|5|3|-|EOP|CRC5:00|0"}},
        WordCase{"ErrorCodesWithoutText", {S(0x69, 6), M(0x85, 7), E(0x01)}, {"1|5|3|-||CRC5:00|15"}},
        WordCase{"BitStuffing", {S(0xE1), M(0x85, 5), E(0x01)}, {"2|5|3|-|Bit Stuffing|CRC5:00|0"}},
        // An unknown PID: only the error cell is written.
        WordCase{"UnknownPid", {S(0x00), M(0x12), E(0x34)}, {"10|-|-|-||-|15"}},
        WordCase{"UnknownPidWithError", {S(0x00, 1) | USB11Word::kEnd}, {"10|-|-|-|PID|-|0"}},
        // A cut token reads the bytes it lacks as 0.
        WordCase{"CutToken", {S(0x69) | USB11Word::kEnd}, {"1|0|0|-||CRC5:00|15"}},
        // A start without a byte, then the byte: still one packet.
        WordCase{"StartWordWithoutByte",
                 {USB11Word::Event(true, false), USB11Word::Byte(0xD2, false, true)},
                 {"6|-|-|-||-|15"}},
        // An unfinished packet at the end of the capture stays unwritten.
        WordCase{"UnfinishedPacket", {S(0xD2) | USB11Word::kEnd, S(0x69), M(0x85)}, {"6|-|-|-||-|15"}}),
    [](const ::testing::TestParamInfo<WordCase> &info) { return std::string(info.param.name); });

TEST_F(USB11Session, RecordTimeIsThePacketStart)
{
    CaptureStreamWriter w;
    // The first argument is the number of samples that pass up to the word, so the first start
    // lies at sample 100 and the handshake at 100 + 8 + 8 + 50 = 166.
    w.AddWide(100, false, S(0x69)).AddWide(8, false, M(0x85)).AddWide(8, false, E(0x01));
    w.AddWide(50, false, S(0xD2) | USB11Word::kEnd);
    decodeAlone(w);
    ASSERT_EQ(list.GetCount(), 2u);
    const uint64_t period = reader().SamplePeriod();
    // Guards the checks below: with a period of 0 both expected times would be 0 and the test
    // would prove nothing.
    ASSERT_GT(period, 0u);
    EXPECT_EQ(list.GetAt(0)->m_u64Time, 100 * period);
    EXPECT_EQ(list.GetAt(1)->m_u64Time, 166 * period);
}

TEST_F(USB11Session, OverlongPacketIsDroppedAndTheNextKept)
{
    // 1022 payload bytes plus the PID and two CRC bytes make 1025, one more than a packet may
    // have. The second packet, with 1021 payload bytes, reaches the limit of 1024 exactly, so both
    // sides of the limit are covered.
    std::vector<uint8_t> payload(1022, 0x5A);
    Packet big = Data(0xC3, payload);   // 1025 bytes with PID and CRC
    ASSERT_EQ(big.bytes.size(), 1025u);
    Packet fits = Data(0x4B, std::vector<uint8_t>(1021, 0x33));   // 1024 bytes
    decode({Token(0xE1, 3, 1), big, Handshake(0xD2), fits, Handshake(0xD2)});
    const std::vector<std::string> r = rows();
    // Five packets go in and four records come out. The overlong one leaves no partial record, and
    // the handshake right after it decodes normally.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].substr(0, 14), "2|3|1|-||CRC5:");
    EXPECT_EQ(r[1], "6|-|-|-||-|15");
    // No SETUP yet: tag 0; last PID ACK, counter 0, length 3FDh.
    EXPECT_EQ(r[2].substr(0, 16), "5|-|-|0300D203FD");
    // The cell is a six-byte header followed by the payload; the PID and the CRC bytes are not
    // part of it.
    EXPECT_EQ(list.GetAt(2)->m_cells[3].toByteArray().size(), 6 + 1021);
    EXPECT_EQ(r[3], "6|-|-|-||-|15");

    // The word that overflows is refused.
    list.Clear();
    // The reader is now driven by hand, so the list and the decode state left by the run above
    // have to be cleared first; otherwise the count of 0 at the end could not hold.
    session.ResetDecode();
    const CaptureStreamWriter w = Traffic{false, {big}}.Words();
    reader().PrepareCapture(w.Length(), false);
    ASSERT_TRUE(reader().SetSource(w.Data(), w.Length()));
    int refused = 0;
    // Only data words are handed to ParseWord(). The first 1024 bytes fit, so the single refusal
    // belongs to the byte that goes past the limit.
    for (uint32_t code = reader().NextWord(); code != PACaptureWord::kEnd; code = reader().NextWord())
        if (code == PACaptureWord::kData && !reader().ParseWord())
            ++refused;
    EXPECT_EQ(refused, 1);
    // Refusing the word discards the whole packet, including the 1024 bytes already taken.
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(USB11Session, ControlTransferTagsTheDataPackets)
{
    // GET_DESCRIPTOR of the device descriptor (18 bytes in three packets), then the status stage.
    const std::vector<uint8_t> setup = {0x80, 0x06, 0x00, 0x01, 0x00, 0x00, 0x12, 0x00};
    std::vector<uint8_t> device(18);
    // Counting bytes from 1 are enough: the tag comes from the SETUP data, not from the content of
    // the descriptor.
    for (size_t i = 0; i < device.size(); ++i)
        device[i] = uint8_t(i + 1);
    // Rows 0 to 2 are SETUP, DATA0 and ACK. The 18 bytes then go out as 8 + 8 + 2, each with its
    // IN before and ACK after, so the data packets are rows 4, 7 and 10, and the status stage's
    // DATA1 is row 13.
    decode(ControlRead(7, setup, device));
    struct Header
    {
        uint64_t row;
        std::string head;   // kind, tag, last PID, counter and length high nibble, length
    };
    // Taking 0361692008 apart: kind 03, tag 61 (request 06h, descriptor type 1), last PID 69 (the
    // IN before it), then counter 2 and length 008 sharing two bytes. The SETUP data itself has
    // counter 0, so the first descriptor packet has 1.
    const Header headers[] = {{1, "03612D0008"}, {4, "0361691008"}, {7, "0361692008"}, {10, "0361693002"}};
    for (const Header &h : headers) {
        const std::string cell = cellText(list.GetAt(h.row)->m_cells[3]);
        EXPECT_EQ(cell.substr(0, 10), h.head) << h.row;
        EXPECT_EQ(cell.substr(10, 2), "01") << "the single-form marker";
    }
    // The status stage's empty DATA1 has no data cell and does not count.
    EXPECT_FALSE(list.GetAt(13)->m_cells[3].isValid());
    // The finished transfer does not clear the tag, which the next capture below relies on.
    EXPECT_EQ(reader().Tag(), 0x61);

    // The tag lasts into the next capture until the next SETUP; the counter starts again.
    decode({Token(0x69, 7, 0), Data(0x4B, {1, 2})});
    // Row 1 is the data packet of the new capture. Tag 61 is carried over, while the counter is
    // back at 0 although the previous capture ended with 3.
    EXPECT_EQ(cellText(list.GetAt(1)->m_cells[3]).substr(0, 10), "0361690002");
}

TEST_F(USB11Session, ClassDescriptorTypesLeaveTheTypeNibbleEmpty)
{
    // GET_DESCRIPTOR of a report descriptor (22h): the data is not read as a configuration
    // descriptor (type 2), so the tag's type is 0.
    decode(ControlRead(2, {0x81, 0x06, 0x00, 0x22, 0x00, 0x00, 0x40, 0x00}, {0x05, 0x01, 0x09, 0x02}));
    // The SETUP data already carries the tag it defines. The low nibble of 22h is 2, so simply
    // masking the type would have given 62, the tag of a configuration descriptor.
    EXPECT_EQ(cellText(list.GetAt(1)->m_cells[3]).substr(0, 4), "0360");
    EXPECT_EQ(cellText(list.GetAt(4)->m_cells[3]).substr(0, 10), "0360691004");
}

// ---- Statistics -------------------------------------------------------------------------------

TEST_F(USB11Session, StatisticsTree)
{
    // The mix covers a node of each shape: SOF with a frame number, a token with address and
    // endpoint, data with a CRC16, a handshake that occurs twice, and an unknown PID.
    decode({Sof(0x234), Token(0x69, 5, 3), Handshake(0x5A), Data(0x4B, {1, 2, 3, 4, 5, 6, 7, 8}), Raw({0x00, 0x11}),
            Handshake(0x5A)});
    // PID nodes appear in the order they are first seen, and the key is the PID in decimal, such
    // as 165 for A5h. value1 counts packets and value2 the bytes after the PID: the second NACK
    // adds to its node as record 5 instead of opening another. The unknown PID gets its own node,
    // but its children stay at zero.
    const std::vector<std::string> want = {
        "1|USB1.1|0|0|0|",
        "2|SOF(Token)|165|1|2|0,",
        ">13|Frame|0|1|2|0,", ">13|FrameNumber|0|1|0|0,", ">14|Address|0|0|0|", ">15|Endpoint|0|0|0|",
        ">16|CRC5|0|1|0|0,", ">17|Data|0|0|0|", ">18|CRC16|0|0|0|",
        "2|IN(Token)|105|1|2|1,",
        ">13|Frame|0|1|2|1,", ">13|FrameNumber|0|0|0|", ">14|Address|0|1|0|1,", ">15|Endpoint|0|1|0|1,",
        ">16|CRC5|0|1|0|1,", ">17|Data|0|0|0|", ">18|CRC16|0|0|0|",
        "2|NACK(Handshake)|90|2|0|2,5,",
        ">13|Frame|0|2|0|2,5,", ">13|FrameNumber|0|0|0|", ">14|Address|0|0|0|", ">15|Endpoint|0|0|0|",
        ">16|CRC5|0|0|0|", ">17|Data|0|0|0|", ">18|CRC16|0|0|0|",
        // Eleven bytes: 8 data bytes and the two CRC bytes after the PID.
        "2|DATA1(Data)|75|1|10|3,",
        ">13|Frame|0|1|10|3,", ">13|FrameNumber|0|0|0|", ">14|Address|0|0|0|", ">15|Endpoint|0|0|0|",
        ">16|CRC5|0|0|0|", ">17|Data|0|0|8|3,", ">18|CRC16|0|0|2|3,",
        "2|Invalid PID:00|0|1|1|4,",
        ">13|Frame|0|0|0|", ">13|FrameNumber|0|0|0|", ">14|Address|0|0|0|", ">15|Endpoint|0|0|0|",
        ">16|CRC5|0|0|0|", ">17|Data|0|0|0|", ">18|CRC16|0|0|0|"};
    std::vector<std::string> got = tree();
    ASSERT_FALSE(got.empty());
    // The root's second field is the PID-node count.
    EXPECT_EQ((*session.GetStatData(0))[0].parentId, 5);
    EXPECT_EQ(got, want);
}

TEST_F(USB11Session, TwoStartsCountThePidButNotThePacket)
{
    // The IN packet is cut off by the next start and never sees an end word. Its node still counts
    // the PID and the one byte that arrived, which is the 1|1 expected below.
    decodeWords({S(0x69), M(0x85), S(0xD2) | USB11Word::kEnd});
    const std::vector<std::string> t = tree();
    // 17 lines are the root and two PID nodes with seven children each, so IN sits at index 1 and
    // ACK at 9. Asserting the size first keeps the fixed indexes in range.
    ASSERT_GE(t.size(), 17u);
    EXPECT_EQ(t[1], "2|IN(Token)|105|1|1|0,");
    EXPECT_EQ(t[2], ">13|Frame|0|0|0|") << "no per-packet counts without the packet end";
    EXPECT_EQ(t[9], "2|ACK(Handshake)|210|1|0|1,");
    EXPECT_EQ(t[10], ">13|Frame|0|1|0|1,");
}

TEST_F(USB11Session, StatisticsLastAcrossCapturesUntilReset)
{
    decode({Handshake(0xD2)});
    // The end of a capture resets only the record count: a second capture adds to the nodes.
    const CaptureStreamWriter w = Traffic{false, {Handshake(0xD2)}}.Words();
    // The session is run directly here instead of through decode(), so that the second capture is
    // added to the first one's results.
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    // The root and one ACK node: the second handshake joined the existing node.
    ASSERT_EQ(session.GetStatData(0)->size(), 2);
    EXPECT_EQ((*session.GetStatData(0))[1].value1, 2);
    // The record numbers carry on from the first capture, so the two handshakes are records 0 and
    // 1.
    EXPECT_EQ((*session.GetStatData(0))[1].records, (QList<int32_t>{0, 1}));
    // The window's reset rebuilds the tree.
    session.ResetDecode();
    EXPECT_EQ(session.GetStatData(0)->size(), 1);
}

// ---- Filter -----------------------------------------------------------------------------------

TEST_F(USB11Session, FilterHidesChosenPidsOnly)
{
    // One packet for each type number in the expected lists, in this order: 1, 4, 5, 6, 10 and 0.
    decode({Token(0x69, 1, 1), Data(0xC3, {1}), Data(0x4B, {2}), Handshake(0xD2), Raw({0x00}), Sof(1)});
    const auto shown = [&] {
        std::vector<int> types;
        // The lambda prepares the filter again on each call, because the block is changed between
        // calls.
        session.PrepareFilter(0);
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            if (session.RecordPasses(list.GetAt(i), 0))
                types.push_back(list.GetAt(i)->m_cells[0].toInt());
        return types;
    };
    EXPECT_EQ(shown(), (std::vector<int>{1, 4, 5, 6, 10, 0})) << "a filter that is off shows everything";
    // Hide bytes are indexed by record type, so 4 and 5 are DATA0 and DATA1.
    filter().Block()[F::kHide + 4] = 1;
    filter().Block()[F::kHide + 5] = 1;
    EXPECT_EQ(shown(), (std::vector<int>{1, 4, 5, 6, 10, 0})) << "hide bytes alone do nothing";
    filter().Block()[cProtocolFilter::kOnOffset] = 1;
    EXPECT_EQ(shown(), (std::vector<int>{1, 6, 10, 0}));
    // Every hide byte set: the unlisted PID still shows.
    for (int k = 0; k < F::kHideCount; ++k)
        filter().Block()[F::kHide + k] = 1;
    // Type 10, the unknown PID, has no effective hide byte and so cannot be filtered away.
    EXPECT_EQ(shown(), (std::vector<int>{10}));
    EXPECT_TRUE(filter().RecordPasses(nullptr, 0)) << "no record source yet";
}

TEST_F(USB11Session, FilterBlockLoadsOnlyItsOwnSize)
{
    std::vector<uint8_t> stored(F::kSize, 0);
    // A block begins with its own size as a 32-bit number, and loading compares that number with
    // the module's size.
    B::Put<int32_t>(stored.data(), 0, F::kSize);
    stored[4] = 1;
    stored[F::kHide + 8] = 1;
    EXPECT_TRUE(session.SetFilterBlock(stored.data(), 0));
    EXPECT_TRUE(filter().Hidden(8));
    // The buffer is larger than the block on purpose: the returned value is the block's size, not
    // the buffer's.
    uint8_t out[64] = {};
    EXPECT_EQ(session.GetFilterBlock(out, sizeof out, 0), F::kSize);
    EXPECT_EQ(std::memcmp(out, stored.data(), size_t(F::kSize)), 0);
    std::vector<uint8_t> other(60, 0);
    // The block states 44 bytes although the buffer holds 60, so the refusal rests on the stated
    // size.
    B::Put<int32_t>(other.data(), 0, 44);
    EXPECT_FALSE(session.SetFilterBlock(other.data(), 0));
    EXPECT_TRUE(filter().Hidden(8)) << "a block of another size changes nothing";
    // Null is accepted and restores the defaults: the filter is off, and the size field is filled
    // in again so that the block can be stored.
    EXPECT_TRUE(session.SetFilterBlock(nullptr, 0));
    EXPECT_FALSE(filter().IsEnabled());
    EXPECT_EQ(B::Get<int32_t>(filter().Block(), 0), F::kSize);
}

// ---- Blocks -----------------------------------------------------------------------------------

struct BlockCase
{
    const char *name;
    bool low;
    // Names printed by the Python reader with the value each must have.
    std::vector<std::pair<std::string, long long>> expected;
};

class USB11Blocks : public USB11Session, public ::testing::WithParamInterface<BlockCase>
{
};

TEST_P(USB11Blocks, ReadBackByPython)
{
    // Both cases start from the module's defaults; the low-speed one changes speed, rates and
    // channels before any block is built.
    if (GetParam().low) {
        param().SetField(P::kSpeed, 0);
        param().SetSampleRate(100000000);
        param().SetBitRate(1500000);
        param().SetField(P::kDpChannel, 4);
        param().SetField(P::kDmChannel, 9);
    }
    uint8_t *fw = nullptr;
    ASSERT_EQ(session.GetFwConfig(&fw), P::kFwSize);
    // GetFwConfig() hands over an array that the caller must free, so the bytes are copied before
    // the delete[].
    const QByteArray fwBytes(reinterpret_cast<const char *>(fw), P::kFwSize);
    delete[] fw;
    // The buffer is ten bytes longer than the size passed to GetHwConfig(), and its EEh filling
    // reveals a write past byte 389.
    std::vector<uint8_t> hw(400, 0xEE);
    char tag[64] = {};
    ASSERT_EQ(session.GetHwConfig(hw.data(), 390, tag, 0), 1);
    EXPECT_STREQ(tag, "USB1.1");
    EXPECT_EQ(hw[390], 0xEE) << "nothing past the block";
    const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
        QStringLiteral("apps/mixscope/protocol/modules/usb11/tests/usb11_blocks.py"),
        {{QStringLiteral("fw.bin"), fwBytes},
         {QStringLiteral("hw.bin"), QByteArray(reinterpret_cast<const char *>(hw.data()), 390)},
         {QStringLiteral("param.bin"), QByteArray(reinterpret_cast<const char *>(block()), P::kSize)}});
    ASSERT_TRUE(run.ok()) << run.err.toStdString();
    const auto got = jxtest::NameValueLines<long long>(run.out);
    // Just the listed names are compared, so a case may leave out a field, as the low-speed one
    // does with the masks. A listed name missing from the output fails before at() could throw.
    for (const auto &kv : GetParam().expected) {
        ASSERT_TRUE(got.count(kv.first)) << kv.first;
        EXPECT_EQ(got.at(kv.first), kv.second) << kv.first;
    }
}

// The fields that speed, rate and channels leave alone. exponent_bit follows from p_exponent: 1 <<
// 6 = 40h.
const std::vector<std::pair<std::string, long long>> kCommonFields = {
    {"fw_length", 544}, {"fw_head_sum", 0}, {"fw_other_sum", 0}, {"exponent_bit", 0x40}, {"hw_length", 390},
    {"hw_first", 1}, {"hw_1", 0}, {"hw_5", 0x5396BACD}, {"hw_9", 0x872190}, {"hw_129", 1}, {"hw_388", 2},
    {"hw_other_sum", 0}, {"p_length", 424}, {"p_size", 424}, {"p_id", 2400}, {"p_port", 0}, {"p_threshold", 1600},
    {"p_trace", 1}, {"p_flags_low", 1}, {"p_exponent", 6}};

// Puts the common fields before those of the case. The parameter is taken by value, so it can be
// extended and returned without touching kCommonFields.
std::vector<std::pair<std::string, long long>> with(std::vector<std::pair<std::string, long long>> more)
{
    more.insert(more.begin(), kCommonFields.begin(), kCommonFields.end());
    return more;
}

// per_bit matches the sample rate divided by 1.5 MHz and cut to a whole number in both cases: 200
// / 1.5 = 133.3 gives 133, and 100 / 1.5 = 66.7 gives 66. half is that number halved and rounded
// up, so 67 and 33. The chosen channels have to turn up in all three blocks.
INSTANTIATE_TEST_SUITE_P(
    USB11, USB11Blocks,
    ::testing::Values(BlockCase{"Defaults",
                                false,
                                with({{"dp", 0}, {"dm", 1}, {"per_bit", 133}, {"half", 67}, {"speed_bits", 3},
                                      {"hw_130", 5}, {"hw_dp", 0}, {"hw_dm", 1}, {"p_rate", 200000000},
                                      {"p_bit", 12000000}, {"p_mask", -1}, {"p_mask2", -1}, {"p_speed", 1},
                                      {"p_dp", 0}, {"p_dm", 1}})},
                      BlockCase{"LowSpeedAt100MHz",
                                true,
                                with({{"dp", 4}, {"dm", 9}, {"per_bit", 66}, {"half", 33}, {"speed_bits", 1},
                                      {"hw_130", 3}, {"hw_dp", 4}, {"hw_dm", 9}, {"p_rate", 100000000},
                                      {"p_bit", 1500000}, {"p_speed", 0}, {"p_dp", 4}, {"p_dm", 9}})}),
    [](const ::testing::TestParamInfo<BlockCase> &info) { return std::string(info.param.name); });

TEST_F(USB11Session, BlockEdges)
{
    std::vector<uint8_t> small(400, 0xEE);
    char tag[16] = {};
    // One byte less than the block needs: the call returns 0 and leaves the buffer as it was,
    // rather than writing a part.
    EXPECT_EQ(session.GetHwConfig(small.data(), 389, tag, 0), 0);
    EXPECT_EQ(small[0], 0xEE);
    EXPECT_EQ(session.GetHwConfig(nullptr, 390, nullptr, 0), 0);
    // A stored block larger than the module's is refused and changes nothing.
    std::vector<uint8_t> bigger(P::kSize + 8, 0);
    // A valid copy with a larger stated size and another speed. If the block were taken even in
    // part, the speed would read 0 instead of 1.
    std::memcpy(bigger.data(), block(), size_t(P::kSize));
    B::Put<int32_t>(bigger.data(), 0, P::kSize + 8);
    B::Put<int32_t>(bigger.data(), P::kSpeed, 0);
    EXPECT_FALSE(session.SetParamBlock(bigger.data()));
    EXPECT_EQ(param().Field(P::kSpeed), 1);
    // A stored block of the same size is taken.
    std::vector<uint8_t> same(block(), block() + P::kSize);
    B::Put<int32_t>(same.data(), P::kDpChannel, 6);
    EXPECT_TRUE(session.SetParamBlock(same.data()));
    EXPECT_EQ(param().Field(P::kDpChannel), 6);
    // Null brings back the defaults, so the channel just set to 6 is 0 again.
    EXPECT_TRUE(session.SetParamBlock(nullptr));
    EXPECT_EQ(param().Field(P::kDpChannel), 0);
    char summary[4] = {char(0xEE), char(0xEE), char(0xEE), char(0xEE)};
    session.GetParamSummary(summary, sizeof summary);
    // Two zero bytes make the summary empty whether it is read as 8-bit or as 16-bit characters;
    // the EEh filling shows that they were really written.
    EXPECT_EQ(summary[0], 0);
    EXPECT_EQ(summary[1], 0);
    // An exponent outside a byte's bits gives no bit.
    param().SetField(P::kExponent, 9);
    uint8_t *fw = nullptr;
    ASSERT_EQ(session.GetFwConfig(&fw), P::kFwSize);
    // 1 << 9 is 200h, which has no bit left in a byte. The default exponent of 6 gives 40h.
    EXPECT_EQ(fw[140], 0);
    delete[] fw;
}

} // namespace usb11moduletest
