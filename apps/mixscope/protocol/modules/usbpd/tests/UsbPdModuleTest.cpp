// The USB PD module over a real session: the rows of packets rendered as the BMC receiver's
// symbol words (ordered sets, headers, data objects, extended payloads, CRC, errors), the
// power-object bookkeeping of Request rows, the statistics tree, the filter, the blocks (read
// back by a Python reader) and the detail texts of the data objects.
#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"
#include "apps/mixscope/protocol/modules/usbpd/USB_PDModule.h"
#include "apps/mixscope/protocol/modules/usbpd/cPAUSB_PD_FWData.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDFilter.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDParam.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDStat.h"
#include "apps/mixscope/protocol/modules/usbpd/tests/UsbPdBusWords.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QModelIndex>
#include <QMutex>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace usbpdmoduletest {

namespace B = PAParamBlock;
namespace P = USB_PDParamBlock;
namespace F = USB_PDFilterBlock;
using namespace USB_PDSymbols;

using namespace usbpdtest;

// An unset cell becomes "-", which keeps it apart from a cell that is set to an empty text.
std::string textOf(const QVariant &v) { return v.isValid() ? v.toString().toStdString() : "-"; }

// sequence|code|roles|cable|rev|id|count|ext|exthdr|error|information|colour
std::string rowOf(const PAReportRecord &r)
{
    std::string s;
    // Cell 9 is left out because it holds the binary descriptor, which detail() and separate
    // checks read.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11})
        s += textOf(r.m_cells[i]) + "|";
    return s + std::to_string(int(r.m_u8Flags));
}

// Writes a node before its children, one ">" for each level, as id, name, key, value1, value2 and
// the record numbers. One flat list of lines can then be compared with the whole tree at once.
void dumpTree(const PAStatList &list, int depth, std::vector<std::string> &out)
{
    for (const PAStatItem &n : list) {
        std::string line = std::string(size_t(depth), '>') + std::to_string(n.id) + "|" + n.szName + "|"
                           + std::to_string(n.key) + "|" + std::to_string(n.value1) + "|" + std::to_string(n.value2) + "|";
        for (int32_t r : n.records)
            line += std::to_string(r) + ",";
        out.push_back(line);
        if (n.children)
            dumpTree(*n.children, depth + 1, out);
    }
}

// Gives each test a session of its own with the module registered, and a list in which the decoded
// rows land. Tests call decode() and then read the rows, the tree or a detail.
struct UsbPdSession : ::testing::Test
{
    void SetUp() override
    {
        // The registration has to come before Create, which is given only the protocol's id.
        // TearDown takes it back while the session object still exists, as members are destroyed
        // after TearDown.
        ASSERT_TRUE(PARegisterProtocolModule(P::kProtocolId, USB_PDModuleOps()));
        ASSERT_EQ(session.Create(P::kProtocolId), 1);
        // The same lock and list fill both pairs of arguments, so the test finds all rows in one
        // place.
        session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    }
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }

    // Starts every run from an empty list and a reset decoder, so row numbers begin at 0 even when
    // a test decodes several times. The writer has to stay alive during the run because the
    // session reads its buffer by pointer.
    void decode(const std::vector<Packet> &packets)
    {
        const patest::CaptureStreamWriter w = WordsOf(packets);
        list.Clear();
        session.ResetDecode();
        session.RunProtocolDecode(w.Data(), w.Length(), 3);
        // A call with no data and length 0 follows the words in every run, before any row is
        // looked at.
        session.RunProtocolDecode(nullptr, 0, 0);
    }
    std::vector<std::string> rows()
    {
        std::vector<std::string> out;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            out.push_back(rowOf(*list.GetAt(i)));
        return out;
    }
    std::vector<std::string> tree()
    {
        std::vector<std::string> out;
        dumpTree(*session.GetStatData(0), 0, out);
        return out;
    }
    // The detail text of row r's "Data Object(s)" cell, as the table model asks for it.
    QString detail(uint64_t r)
    {
        // Too few bytes means that the row carries no data object, as with GoodCRC; the caller
        // gets an empty text.
        const QByteArray bytes = list.GetAt(r)->m_cells[9].toByteArray();
        if (bytes.size() < 6)
            return {};
        const auto *b = reinterpret_cast<const uint8_t *>(bytes.constData());
        // A descriptor 03 00 31 04 00 01 gives 0x00310400: message code 49, length 4, kind 0. An
        // extended one, 03 03 00 06 DC 01, gives 0x030006DC, with the length in two bytes and the
        // code plus 128 at the end.
        const uint32_t number = uint32_t(b[1]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 8 | b[4];
        QStandardItemModel model(int(list.GetCount()), 13);
        QString out;
        session.GetCellText(&list, number, bytes.mid(6), model.index(int(r), 10), out);
        return PAHtmlPlainText(out);
    }
    // The cast holds because SetUp creates the session for this protocol, whose parameter class is
    // the module's own. The same goes for filter() below.
    cUSB_PDParam &param() { return *static_cast<cUSB_PDParam *>(session.m_pParam.get()); }
    cUSB_PDFilter &filter() { return *static_cast<cUSB_PDFilter *>(session.m_pFilter.get()); }

    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list;
};

// ---- Entry and names --------------------------------------------------------------------------

TEST_F(UsbPdSession, EntryColumnsAndNames)
{
    ASSERT_TRUE(session.m_pColumns);
    EXPECT_EQ(session.m_pColumns->Count(), 13);
    // The first value, 7, equals the number of values after it.
    EXPECT_EQ(session.m_columnOrder, (std::vector<int32_t>{7, 0, 1, 2, 3, 7, 8, 10}));
    EXPECT_EQ(B::Get<uint32_t>(param().Block(), B::kProtocolId), 2430u);
    // One table serves several kinds of cell through separate ranges. Control messages are 16 plus
    // the type (GoodCRC 17), data messages 48 plus the type (Source_Capabilities 49, VDM 63), and
    // extended ones 80 plus the type (PPS_Status 92). Revision field 2 becomes 12 + 2 = 14, "3.0".
    const std::vector<std::pair<int, const char *>> names = {
        {0, "SOP"}, {7, "Unknown SOP"}, {9, "Y"}, {11, "From a Cable Plug"}, {14, "3.0"}, {17, "GoodCRC"},
        {49, "Source_Capabilities"}, {63, "Vendor_Defined(VDM)"}, {92, "PPS_Status"}, {110, "Vendor_Defined_Extended"}};
    for (const auto &n : names)
        EXPECT_EQ(session.GetRecordTypeName(n.first).toStdString(), n.second) << n.first;
}

// ---- Rows -------------------------------------------------------------------------------------

TEST_F(UsbPdSession, GoodCrcGivesOneRowWithRateAndColour)
{
    decode({Message(kSop, Header(1, 0, 3, 2), {})});
    // The header is 0x07A1; the padding to four digits matters here, since its first digit is 0.
    const std::string h = "SOP H:" + QStringLiteral("%1").arg(Header(1, 0, 3, 2), 4, 16, QLatin1Char('0')).toUpper().toStdString();
    EXPECT_EQ(rows(), (std::vector<std::string>{h + " CRC:12345678 EOP|17|DFP/SRC|-|14|3|0|8|-|-|300.000 kbps|2"}));
}

// Checks that a set is still recognized with one symbol wrong, and that it is called unknown when
// no set reaches three matches.
TEST_F(UsbPdSession, OrderedSetsByThreeOfFourSymbols)
{
    struct Case
    {
        std::vector<uint8_t> set;
        const char *name;
    };
    // The first case ties: it agrees with SOP in symbols 1 to 3 and with SOP' in 1, 2 and 4. Four
    // times kRst2 agrees with the closest set here, SOP'_Debug, in only two places, so it stays
    // unknown. The cases between are exact sets.
    const std::vector<Case> cases = {
        {{kSync1, kSync1, kSync1, kSync3}, "SOP"},   // one wrong symbol of SOP': SOP is tried first
        {{kSync1, kSync1, kSync3, kSync3}, "SOP'"},
        {{kSync1, kSync3, kSync1, kSync3}, "SOP''"},
        {{kSync1, kRst2, kRst2, kSync3}, "SOP'_Debug"},
        {{kSync1, kRst2, kSync3, kSync2}, "SOP''_Debug"},
        {{kRst2, kRst2, kRst2, kRst2}, "Unknown SOP"},
    };
    for (const Case &c : cases) {
        Packet p;
        p.symbols = c.set;
        // The value goes out low nibble first and must come back as "CRC:AABBCCDD", which also
        // checks that the decoder restores the order.
        p.nibbles(Header(3, 0), 4).nibbles(0xAABBCCDD, 8);
        decode({p});
        ASSERT_EQ(list.GetCount(), 1u) << c.name;
        const std::string seq = textOf(list.GetAt(0)->m_cells[0]);
        // Compares only what stands before " H:", so the header digits play no part.
        EXPECT_EQ(seq.substr(0, seq.find(" H:")), c.name);
        EXPECT_NE(seq.find("CRC:AABBCCDD EOP"), std::string::npos) << seq;
    }
}

TEST_F(UsbPdSession, CablePlugRowsAndResets)
{
    // A reset is just its four symbols, without header or CRC. Its row therefore has nothing but
    // the sequence text and colour 15.
    Packet hard;
    hard.kcodes({kRst1, kRst1, kRst1, kRst2});
    Packet cable;
    cable.kcodes({kRst1, kSync1, kRst1, kSync3});
    // The true for src sets bit 8 of the header. In a SOP' packet that bit marks the cable plug
    // instead of the power role, hence cell value 11.
    decode({Message(kSopPrime, Header(3, 0, 1, 2, false, true), {}), hard, cable});
    const auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    // SOP' carries the cable-plug cell and no roles.
    EXPECT_NE(r[0].find("|19|-|11|14|1|0|8|"), std::string::npos) << r[0];
    EXPECT_EQ(r[1], "Hard Reset EOP|-|-|-|-|-|-|-|-|-|-|15");
    EXPECT_EQ(r[2], "Cable Reset EOP|-|-|-|-|-|-|-|-|-|-|15");
}

TEST_F(UsbPdSession, SevenCapabilitiesGiveSevenRowsWithContinuations)
{
    std::vector<uint32_t> pdos;
    for (int i = 0; i < 7; ++i)
        pdos.push_back(0x0001912Cu + uint32_t(i) * 0x400u);
    decode({Message(kSop, Header(1, 7, 2, 2), pdos, 0x0BADF00D)});
    ASSERT_EQ(list.GetCount(), 7u);
    const QString first = list.GetAt(0)->m_cells[0].toString();
    EXPECT_TRUE(first.startsWith(QStringLiteral("SOP H:")));
    EXPECT_TRUE(first.endsWith(QStringLiteral(" D[0]:0001912C"))) << first.toStdString();
    EXPECT_EQ(list.GetAt(0)->m_cells[1].toInt(), 49);
    // Colour 3 goes with a data message here; the rows that continue it carry 16 more.
    EXPECT_EQ(list.GetAt(0)->m_u8Flags, 3);
    // Continuation rows start with ten blanks, the length of "SOP H:" and four digits, so the
    // objects line up under the first row's.
    const int indent = QStringLiteral("SOP H:0000").size();
    for (uint64_t k = 1; k < 7; ++k) {
        const PAReportRecord &r = *list.GetAt(k);
        QString want = QString(indent, QLatin1Char(' ')) + QStringLiteral(" D[%1]:%2").arg(k).arg(pdos[k], 8, 16, QLatin1Char('0')).toUpper();
        // The CRC and the end of packet belong to the message as a whole and appear only in its
        // last row.
        if (k == 6)
            want += QStringLiteral(" CRC:0BADF00D EOP");
        EXPECT_EQ(r.m_cells[0].toString(), want);
        EXPECT_EQ(r.m_u8Flags, 3 + 16) << k;
        // Only the first row names the message. Code that looks for the message code must not
        // expect it in a continuation row.
        EXPECT_FALSE(r.m_cells[1].isValid());
        // Six descriptor bytes and the four bytes of one object.
        EXPECT_EQ(r.m_cells[9].toByteArray().size(), 10);
        // The capture's first finished record carries the data rate: the message's last row.
        EXPECT_EQ(textOf(r.m_cells[11]), k == 6 ? "300.000 kbps" : "-");
    }
    // Each row's descriptor: kind 0 (fixed), flags 0, message code 49, the object most
    // significant first.
    const QByteArray d = list.GetAt(2)->m_cells[9].toByteArray();
    // Both sides are lower-case hex. For row 2 the object is 0001992C, and the byte 04 before the
    // kind is its length.
    EXPECT_EQ(d.toHex().toStdString(), "030031040001" + QStringLiteral("%1").arg(pdos[2], 8, 16, QLatin1Char('0')).toStdString());
}

TEST_F(UsbPdSession, RequestRowsReferToTheAdvertisedObjects)
{
    // The top two bits of the second object are 11, which makes it an augmented supply, kind 3;
    // the first is a fixed one, kind 0.
    const uint32_t fixed = 0x0801912C, pps = 0xC8DC213C;
    // Bits 28 to 30 of a request give the object position, counted from 1, while the rows count
    // from 0: 2004B12C asks for position 2 and refers to D[1].
    decode({Message(kSop, Header(1, 2, 0, 2), {fixed, pps}), Message(kSop, Header(2, 1, 0, 2, false, false), {0x3000012C}),
            Message(kSop, Header(2, 1, 1, 2, false, false), {0x2004B12C}), Message(kSop, Header(2, 1, 1, 2, false, false), {0x1004B12C})});
    ASSERT_EQ(list.GetCount(), 5u);
    // Position 3 after two objects: no object to name.
    EXPECT_EQ(textOf(list.GetAt(2)->m_cells[11]), "D[2]:NONE;");
    // A request that names no object gets the same kind, 4, as one for a fixed supply. What tells
    // them apart is the NONE in the information cell and the empty detail. A request for the
    // programmable supply has kind 6.
    EXPECT_EQ(uint8_t(list.GetAt(2)->m_cells[9].toByteArray()[4]), 4);
    EXPECT_EQ(textOf(list.GetAt(3)->m_cells[11]), "D[1]:C8DC213C,3;");
    EXPECT_EQ(uint8_t(list.GetAt(3)->m_cells[9].toByteArray()[4]), 6);
    EXPECT_EQ(textOf(list.GetAt(4)->m_cells[11]), "D[0]:0801912C,0;");
    EXPECT_EQ(uint8_t(list.GetAt(4)->m_cells[9].toByteArray()[4]), 4);
    // Without the advertised object the request's fields cannot be interpreted, so no text is
    // expected.
    EXPECT_TRUE(detail(2).isEmpty()) << detail(2).toStdString();
    EXPECT_TRUE(detail(4).startsWith(QStringLiteral("Type = Fixed and Variable(1004B12C)\nObject position(1)\n")))
        << detail(4).toStdString();
    EXPECT_TRUE(detail(3).contains(QStringLiteral("Type = Programmable(2004B12C)")));
}

TEST_F(UsbPdSession, ExtendedMessagesShowTheirHeaderAndPayload)
{
    // PPS_Status: extended type 12, one chunk of 4 bytes in two data objects' room (4 x 2 - 2 = 6).
    const uint16_t h = Header(12, 2, 0, 2, true, true, true);
    const uint16_t ext = uint16_t(0x8000 | 4);
    decode({Extended(h, ext, {0x2C, 0x01, 0xFF, 0x7F, 0x00, 0x00})});
    ASSERT_EQ(list.GetCount(), 1u);
    const PAReportRecord &r = *list.GetAt(0);
    EXPECT_EQ(r.m_cells[1].toInt(), 92);
    EXPECT_EQ(textOf(r.m_cells[8]), "Chunked(1)/Number(0)/Request(0)/Size(4)");
    // The sequence shows all six payload bytes, including the two of padding past the declared
    // size of 4.
    EXPECT_TRUE(r.m_cells[0].toString().contains(QStringLiteral(" Ext H:8004 D:2C 01 FF 7F 00 00 CRC:CAFEF00D EOP")))
        << r.m_cells[0].toString().toStdString();
    const QByteArray d = r.m_cells[9].toByteArray();
    // The length 0006 counts the padded payload, not the declared 4, and DC is 92 + 128.
    EXPECT_EQ(d.left(6).toHex().toStdString(), "03030006dc01");
    EXPECT_TRUE(detail(0).contains(QStringLiteral("[Raw Data]")));
}

// Follows five packets of which three give rows, then a packet that is broken off by the next
// one's start.
TEST_F(UsbPdSession, ErrorsOverflowAndStartInTheMiddle)
{
    // The packet is complete, so its row has all the usual cells. Code 3 only adds "CRC-32" in the
    // error cell and sets the colour to 0.
    Packet bad = Message(kSop, Header(1, 0), {});
    bad.error = 3;
    // Ends after its header with error code 2. The error is what earns it a row; the quiet packet
    // has the same symbols without one and leaves none.
    Packet cut;
    cut.kcodes(kSop).nibbles(Header(3, 0), 4);
    cut.error = 2;
    Packet quiet;     // ends before its CRC with no error: no row
    quiet.kcodes(kSop).nibbles(Header(3, 0), 4);
    Packet huge;
    huge.kcodes(kSop);
    // 1025 symbols in one packet give no row. The message after it must still decode, which shows
    // that the overlong packet leaves no state behind.
    while (huge.symbols.size() < 1025)
        huge.symbols.push_back(Encode(5));
    decode({bad, cut, quiet, huge, Message(kSop, Header(4, 0), {})});
    const auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NE(r[0].find("CRC:12345678 EOP|17|"), std::string::npos) << r[0];
    // The first row of the capture carries the rate even though it has an error; the cut packet's
    // row has "-" there.
    EXPECT_NE(r[0].find("|CRC-32|300.000 kbps|0"), std::string::npos) << r[0];
    // This "EOP" stands in the error cell and is not the end mark of the sequence text.
    EXPECT_NE(r[1].find("|EOP|-|0"), std::string::npos) << r[1];
    EXPECT_NE(r[2].find("|20|"), std::string::npos) << r[2];
    EXPECT_NE(r[2].find("|1"), std::string::npos);

    // A start flag in the middle of a packet emits the pending symbols first.
    Packet first = Message(kSop, Header(3, 0), {});
    // Leaves the last word without its end mark, so only the start mark of the next packet
    // separates the two.
    first.eop = false;
    decode({first, Message(kSop, Header(4, 0), {})});
    ASSERT_EQ(list.GetCount(), 2u);
    // Both messages keep their CRC, but only the one with an end mark shows EOP.
    EXPECT_TRUE(list.GetAt(0)->m_cells[0].toString().endsWith(QStringLiteral("CRC:12345678")));
    EXPECT_TRUE(list.GetAt(1)->m_cells[0].toString().endsWith(QStringLiteral("CRC:12345678 EOP")));
}

TEST_F(UsbPdSession, StatisticsCountMessagesAndData)
{
    decode({Message(kSop, Header(1, 2, 0, 2), {0x0801912C, 0x0002D0C8}), Message(kSop, Header(1, 0), {}),
            Message(kSop, Header(1, 0), {})});
    // The two objects of the first message count as one message and 2 x 4 = 8 bytes, filed once
    // under record 1. GoodCRC has no data, so its child stays at zero with no records. Message
    // nodes share id 2, so the key is what identifies them.
    EXPECT_EQ(tree(), (std::vector<std::string>{"1|USB PD|0|0|0|", ">2|Source_Capabilities|49|1|0|1,",
                                                ">>3|Data|0|1|8|1,", ">2|GoodCRC|17|2|0|2,3,", ">>3|Data|0|0|0|"}));
}

// ---- Filter -----------------------------------------------------------------------------------

TEST_F(UsbPdSession, FilterHidesByOrderedSetAndMessage)
{
    // The rows are three for the capabilities, then the reset, GoodCRC on SOP and GoodCRC on SOP'.
    // Each digit of the expected strings below stands for one row in that order, with 1 for shown.
    Packet hard;
    hard.kcodes({kRst1, kRst1, kRst1, kRst2});
    decode({Message(kSop, Header(1, 3, 0, 2), {0x0801912C, 0x0002D0C8, 0x0003C0C8}), hard, Message(kSop, Header(1, 0), {}),
            Message(kSopPrime, Header(1, 0), {})});
    ASSERT_EQ(list.GetCount(), 6u);
    const auto shown = [&](std::function<void(uint8_t *)> set) {
        // Clears the choices of the call before, so that each case sees only its own. The edit is
        // made on a copy, which then goes in through SetFilterBlock like a stored block.
        filter().ResetSelection();
        std::vector<uint8_t> b(filter().Block(), filter().Block() + F::kSize);
        b[F::kEnabled] = 1;
        set(b.data());
        EXPECT_TRUE(session.SetFilterBlock(b.data(), 0));
        // Has to follow SetFilterBlock and come before the first RecordPasses, so that the rows
        // are judged by the new choices.
        session.PrepareFilter(0);
        std::string s;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            s += session.RecordPasses(list.GetAt(i), 0) ? '1' : '0';
        return s;
    };
    // With the filter enabled but no list in use, nothing is hidden.
    EXPECT_EQ(shown([](uint8_t *) {}), "111111");
    EXPECT_EQ(shown([](uint8_t *b) {
                  // The entry for an ordered set sits in the slot of its own number: 5 in slot 5
                  // hides the hard reset, and 1 in slot 1 hides SOP' further down.
                  b[F::kSopsInUse] = 1;
                  B::Put<int32_t>(b, F::kSops + 4 * 5, 5);
              }),
              "111011");
    EXPECT_EQ(shown([](uint8_t *b) {
                  // Code 49 hides all three capability rows, though two of them have no code cell
                  // of their own.
                  b[F::kCodesInUse] = 1;
                  B::Put<int32_t>(b, F::kCodes, 49);
              }),
              "000111");
    EXPECT_EQ(shown([](uint8_t *b) {
                  b[F::kSopsInUse] = 1;
                  B::Put<int32_t>(b, F::kSops + 4, 1);
              }),
              "111110");
    // A stored block of another size is refused.
    std::vector<uint8_t> other(F::kSize, 0);
    B::Put<int32_t>(other.data(), 0, 52);
    EXPECT_FALSE(session.SetFilterBlock(other.data(), 0));
}

// ---- Blocks -----------------------------------------------------------------------------------

TEST_F(UsbPdSession, BlocksReadBackByPython)
{
    struct Case
    {
        int size;
        std::vector<std::pair<std::string, long long>> expected;
    };
    uint8_t *fw = nullptr;
    // GetFwConfig hands over an array that the caller must release with delete[]. QByteArray
    // copies the bytes first, so they outlive it.
    ASSERT_EQ(session.GetFwConfig(&fw), 590);
    const QByteArray fwBytes(reinterpret_cast<const char *>(fw), 590);
    delete[] fw;
    // The buffer is larger than the size passed on and filled with 0xEE, so a write past byte 389
    // would show at index 390.
    std::vector<uint8_t> hw(400, 0xEE);
    char tag[64] = {};
    ASSERT_EQ(session.GetHwConfig(hw.data(), 390, tag, 0), 390);
    EXPECT_STREQ(tag, "USB PD");
    EXPECT_EQ(hw[390], 0xEE);
    const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
        QStringLiteral("apps/mixscope/protocol/modules/usbpd/tests/usbpd_blocks.py"),
        {{QStringLiteral("fw.bin"), fwBytes},
         {QStringLiteral("hw.bin"), QByteArray(reinterpret_cast<const char *>(hw.data()), 390)},
         {QStringLiteral("param.bin"), QByteArray(reinterpret_cast<const char *>(param().Block()), P::kSize)}});
    ASSERT_TRUE(run.ok()) << run.err.toStdString();
    const auto got = jxtest::NameValueLines<long long>(run.out);
    // per_bit and per_half agree with the stored rates: 10000000 / 600000 = 16.67, rounded to 17,
    // and half of 16.67 is 8.33, rounded to 8.
    const std::vector<std::pair<std::string, long long>> want = {
        {"fw_length", 590}, {"fw_head_sum", 0}, {"cc1", 0}, {"cc2", 1}, {"per_bit", 17}, {"per_half", 8}, {"idle", 15},
        {"mode", 0x42}, {"c0", 0xC0}, {"fw_other_sum", 0}, {"hw_length", 390}, {"hw_first", 1}, {"hw_option", 0},
        {"hw_lines", 0x543210}, {"hw_129", 1}, {"hw_130", 5}, {"hw_cc1", 0}, {"hw_cc2", 1}, {"hw_388", 2},
        {"p_size", 688}, {"p_id", 2430}, {"p_threshold", 500}, {"p_mark", 0}, {"p_rate", 10000000},
        {"p_bit", 600000}, {"p_flag", 1}, {"p_field", 0xFFFF}, {"p_const", 6}, {"p_cc1", 0}, {"p_cc2", 1},
        {"p_5b", 0}, {"p_vdm", 0}, {"p_svids", 0}};
    for (const auto &kv : want) {
        // Stops on a name the script did not print, as at() would throw on it.
        ASSERT_TRUE(got.count(kv.first)) << kv.first;
        EXPECT_EQ(got.at(kv.first), kv.second) << kv.first;
    }
    // 194 bytes are too few; 195 to 389 take the first half.
    std::vector<uint8_t> small(200, 0xEE);
    EXPECT_EQ(session.GetHwConfig(small.data(), 194, tag, 0), 0);
    // A refused call leaves the buffer untouched.
    EXPECT_EQ(small[0], 0xEE);
    EXPECT_EQ(session.GetHwConfig(small.data(), 195, tag, 0), 195);
    EXPECT_EQ(small[195], 0xEE);
    // A stored rate far past what the firmware's fields hold gives their largest values.
    B::Put<uint64_t>(param().Block(), P::kSampleRate, 100000000000ull);
    B::Put<int32_t>(param().Block(), P::kBitRate, 1000);
    ASSERT_EQ(session.GetFwConfig(&fw), 590);
    EXPECT_EQ(B::Get<uint16_t>(fw + 8, 129), 0xFFFF);
    EXPECT_EQ(B::Get<uint16_t>(fw + 8, 131), 0xFFFF);
    delete[] fw;
}

TEST_F(UsbPdSession, StoredBlocksChooseTheColumnListAndKeepSvids)
{
    std::vector<uint8_t> stored(param().Block(), param().Block() + P::kSize);
    // The mark in a stored block selects the column list: 14 gives twelve columns and 32 gives
    // thirteen. Readers of a row therefore cannot rely on fixed cell numbers after changing the
    // block.
    stored[P::kLayoutMark] = 14;
    ASSERT_TRUE(session.SetParamBlock(stored.data()));
    EXPECT_EQ(session.m_pColumns->Count(), 12);
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    decode({Message(kSop, Header(2, 1, 0, 2), {0x1004B12C})});
    ASSERT_EQ(list.GetCount(), 1u);
    // The cells behind the missing column move up: data, error, information.
    EXPECT_EQ(list.GetAt(0)->m_cells[8].toByteArray().size(), 10);
    EXPECT_EQ(textOf(list.GetAt(0)->m_cells[10]), "300.000 kbps");
    stored[P::kLayoutMark] = 32;
    stored[P::kVdm] = 1;
    ASSERT_TRUE(session.SetParamBlock(stored.data()));
    EXPECT_EQ(session.m_pColumns->Count(), 13);
    // An SVID is the upper half of a VDM header: FF018041 gives FF01 and FF00A041 gives FF00. They
    // are stored in the order met, four bytes each. The second object of the first message,
    // 0000009A, is not a header and must not add a third entry.
    decode({Message(kSop, Header(15, 2, 0, 2), {0xFF018041, 0x0000009A}), Message(kSop, Header(15, 1, 1, 2), {0xFF00A041})});
    EXPECT_EQ(B::Get<uint32_t>(param().Block(), P::kSvidCount), 2u);
    EXPECT_EQ(B::Get<uint32_t>(param().Block(), P::kSvids), 0xFF01u);
    EXPECT_EQ(B::Get<uint32_t>(param().Block(), P::kSvids + 4), 0xFF00u);
}

// ---- Details ----------------------------------------------------------------------------------

TEST(UsbPdDetail, ObjectTexts)
{
    struct Case
    {
        int kind;
        uint8_t code;
        uint32_t v;
        const char *starts;
    };
    // The values can be checked by hand: 100 << 10 | 300 is 0001912C, 100 steps of 50 mV and 300
    // of 10 mA. The digits 3, 1, 2, 0 of 31200000 read as revision 3.1, version 2.0. In 04000002
    // bit 26 is the OCP event and the low digit 2 the power button press.
    const std::vector<Case> cases = {
        {0, 49, (100u << 10) | 300u,
         "Fixed Supply PDO-Source(0001912C)\nDual-Role Power(0)\nUSB Suspend Supported(0)\nUnconstrained Power(0)\n"
         "USB Communications Capable(0)\nDual-Role Data(0)\nPeak Current(0)\nVoltage(5.00 V)\nMaximum Current(3.00 A)\n"},
        {0, 52, 0x0001912C,
         "Fixed Supply PDO-Sink(0001912C)\nDual-Role Power(0)\nHigher Capability(0)\nUnconstrained Power(0)\n"
         "USB Communications Capable(0)\nDual-Role Data(0)\nVoltage(5.00 V)\nOperational Current(3.00 A)\n"},
        {3, 49, 0xF0000000, "F0000000 ; Reserved Type(APDO);Reserved(0000000)"},
        {8, 53, 0xFFFF0000, "Battery Status Data Object(BSDO FFFF0000)\nBattery Present Capacity(Soc=unknown WH)\nBattery Info()\n"},
        {7, 51, 0x20000005, "Type = BIST(20000005)\nBIST Data Object\nReturned BIST Counters\nBISTErrorCounter(5)\n"},
        {7, 51, 0x50000000, "Type = BIST(50000000)\nBIST Data Object\nBIST Carrier Mode 2\n"},
        {9, 54, 0x04000002, "Fixed Batteries(0)\nHot Swappable Batteries(0)\nExtended Alert Event Type(Power button press, 2)\n"
                            "Type = ADO(04000002)\nType of Alert(OCP event;)\nOCP event;\n"},
        {10, 55, 0x55530000, "Country Code(55530000)\n"},
        {4, 60, 0x31200000, "Revision(31200000)\nRevision 3.1, Version 2.0\n"},
        {2, 58, 0x01000000, "EPRMDO(01000000)\nAction(Enter, 01)\nData(EPR Sink PDP, 00)\n"},
        {13, 0, 0xFF010000, "FF010000\nVDO (SVID: DisplayPort(FF01))\nVDO (SVID: 0000)\n"},
        {15, 16, 0x12345678, "12345678\nVDO 1(12345678)\n"},
    };
    for (const Case &c : cases) {
        // Data objects are handed over most significant byte first, as cell 9 stores them, unlike
        // extended payloads, which keep their little-endian line order.
        const char d[4] = {char(c.v >> 24), char(c.v >> 16), char(c.v >> 8), char(c.v)};
        QString out;
        // The same layout that detail() reads from a row: code, length 4, kind, with a top byte of
        // 0.
        const uint32_t number = uint32_t(c.code) << 16 | 4u << 8 | uint32_t(c.kind);
        USB_PDGetCellText(nullptr, nullptr, number, QByteArray(d, 4), QModelIndex(), out);
        EXPECT_EQ(PAHtmlPlainText(out).toStdString(), c.starts) << c.kind << " " << c.v;
    }
}

// The three rows belong to one message, so row 2 must show the third object and not the first. The
// GoodCRC row after them must not pick up an object of the message before.
TEST_F(UsbPdSession, DetailOfTheSelectedRowsOwnObject)
{
    decode({Message(kSop, Header(1, 3, 0, 2), {0x0801912C, 0x0002D0C8, 0x0003C0C8}), Message(kSop, Header(1, 0), {})});
    ASSERT_EQ(list.GetCount(), 4u);
    EXPECT_TRUE(detail(2).startsWith(QStringLiteral("Fixed Supply PDO-Source(0003C0C8)"))) << detail(2).toStdString();
    EXPECT_TRUE(detail(3).isEmpty());
}

} // namespace usbpdmoduletest
