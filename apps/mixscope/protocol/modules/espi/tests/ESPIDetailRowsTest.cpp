// The detail rows of eSPI transactions decoded from capture words: status bits, configuration
// register fields, virtual wire groups, accesses to the embedded- and keyboard-controller ports
// and OOB messages, and the detail text the window shows for a transaction.
#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/espi/ESPIModule.h"
#include "apps/mixscope/protocol/modules/espi/cPAeSPI_FWData.h"
#include "apps/mixscope/protocol/modules/espi/ceSPIParam.h"
#include "apps/mixscope/protocol/modules/espi/eSPIDetailDecoders.h"
#include "apps/mixscope/protocol/modules/espi/tests/eSPIBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "common/crc/Crc8.h"
#include "core/data/jXListRAM.h"

#include <QMutex>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace espidetailtest {

using espitest::Bytes;
using espitest::WithCrc;
namespace P = eSPIParamBlock;

// A request with its CRC, the turn-around byte, then the response body with the given status
// (little-endian on the bus) and its CRC.
Bytes exchange(const Bytes &request, Bytes response, uint16_t status = 0)
{
    // The pieces go out in bus order. For the request 25 with response 08 and status 1003h the
    // result is 25, its CRC, FF, 08, 03, 10 and the response CRC.
    Bytes out = WithCrc(request);
    out.push_back(0xFF);
    response.push_back(uint8_t(status));
    response.push_back(uint8_t(status >> 8));
    // The response CRC is taken after both status bytes are appended, so it covers response code,
    // data and status together. Computing it earlier would give the reader a CRC that does not
    // match the bytes before it.
    response = WithCrc(response);
    out.insert(out.end(), response.begin(), response.end());
    return out;
}

// cells 1 to 9 joined by "|", then "#" and the row kind (bit 4 marks a detail row)
std::string rowOf(const PAReportRecord &r)
{
    std::string s;
    for (int i = 1; i <= 9; ++i) {
        // Cell 0 is left out of the text because it holds the record's key, which is not meant for
        // reading. An invalid cell becomes an empty string between its separators, so the position
        // of a cell in the row text stays fixed.
        const QVariant &v = r.m_cells[i];
        s += v.isValid() ? v.toString().toStdString() : "";
        if (i < 9)
            s += "|";
    }
    // The mask keeps the low five bits of the flags. A kind of 19 is 13h and one of 31 is 1Fh,
    // both with the detail bit 10h set, while the main rows here end in 2 or 13.
    return s + "#" + std::to_string(r.m_u8Flags & 0x1F);
}

// Gives each test an eSPI session of its own that writes to a list in memory. A test calls decode
// with whole transactions and then compares the texts that rows returns.
struct ESPIDetail : ::testing::Test
{
    // The module is registered before a session is created from its protocol id, and the record
    // list is attached once the session has its reader. A failed ASSERT here makes the test
    // framework skip the test body.
    void SetUp() override
    {
        ASSERT_TRUE(RegisterEspiModule());
        ASSERT_EQ(session.Create(P::kProtocolId), 1);
        // The same lock and the same list are passed for both slots, so rows meant for either one
        // arrive in the single list that the tests read, in the order they were written.
        session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    }
    // Undoes the registration per test, since SetUp runs again for the next one. The session
    // member is destroyed after this call, so its destructor runs with the module already
    // unregistered.
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }

    // Decodes the transactions from a reset state. It leaves the record list alone, so a test that
    // decodes several cases has to clear the list itself.
    void decode(const std::vector<Bytes> &transactions)
    {
        espitest::BusWords w;
        // The leading end word synchronises the reader. Without it the first transaction would
        // have no known start and would come out as a frame length error instead of decoded rows.
        w.Word(eSPIWord::End());
        for (const Bytes &t : transactions)
            w.Transaction(t);
        session.ResetDecode();
        session.RunProtocolDecode(w.Data(), w.Length(), 3);
        // A closing call without words follows the data, so the run is ended before the rows are
        // read.
        session.RunProtocolDecode(nullptr, 0, 0);
    }
    // With detailOnly set, just the rows carrying flag 10h are returned; otherwise the main rows
    // come too, in list order, which is what a test of row positions needs.
    std::vector<std::string> rows(bool detailOnly)
    {
        std::vector<std::string> out;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            if (!detailOnly || (list.GetAt(i)->m_u8Flags & 0x10))
                out.push_back(rowOf(*list.GetAt(i)));
        return out;
    }

    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list;
};

// Builds the three header bytes: cycle type, tag with the upper four length bits, and the lower
// eight length bits. Tag 2 and length 123h give 21h and 23h after the cycle type. The tag must
// stay below 16 and the length below 4096, or the two overlap or lose bits in the casts.
Bytes header(uint8_t cycle, uint8_t tag, uint16_t length)
{
    return {cycle, uint8_t(tag << 4 | length >> 8), uint8_t(length)};
}

Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A PUT_OOB of the tunneled SMBus bytes.
Bytes putOob(const Bytes &message)
{
    // The header length is the size of the whole tunneled message, including its own address,
    // command and count bytes. The nine-byte PECI message therefore starts 06 21 00 09 20 01 05,
    // where 05 is the count inside the message.
    return exchange(cat({{0x06}, header(0x21, 0, uint16_t(message.size())), message}), {0x08});
}

// Gives n bytes rising by one from the start value, wrapping from FF to 00. The value of a data
// byte thus tells its position: counting(20) ends in 13h.
Bytes counting(int n, uint8_t from = 0)
{
    Bytes b;
    for (int i = 0; i < n; ++i)
        b.push_back(uint8_t(from + i));
    return b;
}

// A request without address or data, so the detail rows of a case built on it come from the status
// bits alone.
const Bytes kGetStatus{0x25};

// Each case: the transactions decoded after a synchronising end, the detail rows they give.
struct Case
{
    const char *what;
    std::vector<Bytes> transactions;
    // The expected rows in order. The first test fills it with detail rows alone, the second with
    // main and detail rows together.
    std::vector<std::string> details;
};

TEST_F(ESPIDetail, RowsOfTheDecoders)
{
    // Twenty data bytes after the four named fields to a destination without a command table;
    // as a request-form message (PUT_OOB) its destination is named from the source address.
    const Bytes oobEc = cat({{0x0E, 0x01, 0x18, 0x0F}, counting(20)});
    // Order within a port case matters, because a data byte is named after the command seen in an
    // earlier transaction: 81h to port 66h makes the later 12h a WR_EC result. Port status rows
    // appear for set bits, so 48h gives bits 6 and 3. OOB source addresses are shown with bit 0
    // cleared, 0F as 0E, and data labels give end and start, so 20 bytes make [8:0], [16:8] and
    // [20:16].
    const Case cases[] = {
        {"status 1003h: bits 12, 1, 0",
         {exchange(kGetStatus, {0x08}, 0x1003)},
         {"||||||||(Bit 12) FLASH_C_AVAIL#19", "||||||||(Bit 1) NP_FREE#19", "||||||||(Bit 0) PC_FREE#19"}},
        {"status bits without a name",
         {exchange(kGetStatus, {0x08}, 0xCC00)},
         {"||||||||(Bit 15) Reserved#19", "||||||||(Bit 14) Reserved#19", "||||||||(Bit 11) Reserved#19",
          "||||||||(Bit 10) Reserved#19"}},
        {"no status bit set: no rows", {exchange(kGetStatus, {0x08})}, {}},
        {"virtual wire 02h/71h",
         {exchange({0x04, 0x00, 0x02, 0x71}, {0x08})},
         {"|System Event 2|71||||||#19", "|SLP_S5#|0(Valid)||||||#19", "|SLP_S4#|0(Valid)||||||#19",
          "|SLP_S3#|1(Valid)||||||#19"}},
        {"virtual wire 08h is not decoded", {exchange({0x04, 0x00, 0x08, 0x71}, {0x08})}, {}},
        {"interrupt event 1: level and line from 128",
         {exchange({0x04, 0x00, 0x01, 0x85}, {0x08})},
         {"|Interrupt Event 1|85||||||#19", "|Interrupt Level|High||||||#19", "|Interrupt Line|133||||||#19"}},
        {"the boot load status names its value, valid flag unset",
         {exchange({0x04, 0x00, 0x05, 0x09}, {0x08})},
         {"|System Event 5|09||||||#19", "|SLAVE_BOOT_LOAD_STATUS|Boot code load successful(Not Valid)||||||#19",
          "|ERROR_NONFATAL|0(Not Valid)||||||#19", "|ERROR_FATAL|0(Not Valid)||||||#19",
          "|SLAVE_BOOT_LOAD_DONE|1(Not Valid)||||||#19"}},
        {"controller ports: 81h to 66h, 12h to 62h, 03h read from 64h",
         {exchange({0x44, 0x00, 0x66, 0x81}, {0x08}), exchange({0x44, 0x00, 0x62, 0x12}, {0x08}),
          exchange({0x40, 0x00, 0x64}, {0x08, 0x03})},
         {"|0x81 WR_EC (Write Embedded Controller)|||||||#19",
          "EC/KBC Result|WR_EC (Write Embedded Controller)|0x12||||||#19", "||||[1]IBF: 1||||#31",
          "||||[0]OBF: 1||||#31"}},
        {"embedded-controller status read from 66h",
         {exchange({0x40, 0x00, 0x66}, {0x08, 0x48})},
         {"||||[6]SMI_EVT: 1||||#31", "||||[3]CMD: 1||||#31"}},
        {"keyboard controller: a command to 64h, its data read from 60h, an unknown command",
         {exchange({0x44, 0x00, 0x64, 0x20}, {0x08}), exchange({0x40, 0x00, 0x60}, {0x08, 0x45}),
          exchange({0x44, 0x00, 0x64, 0x55}, {0x08}), exchange({0x40, 0x00, 0x60}, {0x08, 0x07})},
         {"|0x20 Read keyboard controller command byte|||||||#19",
          "EC/KBC Result|Read keyboard controller command byte|0x45||||||#19", "|0x55 Reserved|||||||#19",
          "EC/KBC Result|Unknown CMD|0x7||||||#19"}},
        {"a two-byte port write and a write to port 80h show nothing",
         {exchange({0x45, 0x00, 0x66, 0x81, 0x00}, {0x08}), exchange({0x44, 0x00, 0x80, 0x81}, {0x08})},
         {}},
        {"OOB message of 24 bytes to the EC: data lines of 8, 8 and 4",
         {putOob(oobEc)},
         {"|Dst Slave Addr.|eSPI Slave 0 / EC (0E)||||||#31", "|Command Code|01||||||#31",
          "|Byte Count|18||||||#31", "|Src Slave Addr.|eSPI Slave 0 / EC (0E)||||||#31",
          "|Data [8:0]|00 01 02 03 04 05 06 07 ||||||#31", "|Data [16:8]|08 09 0A 0B 0C 0D 0E 0F ||||||#31",
          "|Data [20:16]|10 11 12 13 ||||||#31"}},
        {"PECI request form: the command's request-form names, then one data line",
         {putOob({0x20, 0x01, 0x05, 0x21, 0x40, 0x41, 0x02, 0x03, 0x04})},
         {"|Dst Slave Addr.|Intel PCH PECI SMBus MCTP (20)||||||#31", "|Command Code|PECI Command (01)||||||#31",
          "|Byte Count|05||||||#31", "|Src Slave Addr.|Intel PCH PECI SMBus MCTP (20)||||||#31",
          "|PECI Response/Error Status|40||||||#31", "|1st Data (Opt. PECI Completion Code)|41||||||#31",
          "|Data [3:0]|02 03 04 ||||||#31"}},
        {"MCTP message read with GET_OOB: named from its destination byte",
         {exchange({0x07}, cat({{0x08}, header(0x21, 0, 10), {0x10, 0x0F, 0x07, 0x1E, 0x01, 0x00, 0x0A, 0xC8, 0x7E, 0x55}}))},
         {"|Dst Slave Addr.|PCH/SoC Intel ME FW SMBus Request Handler (10)||||||#31",
          "|Command Code|MCTP (0F)||||||#31", "|Byte Count|07||||||#31", "|Src Slave Addr.|Reserved (1E)||||||#31",
          "|Header Version|01||||||#31", "|Dst Endpoint ID|00||||||#31", "|Src Endpoint ID|0A||||||#31",
          "|Flag|C8||||||#31", "|IC/Msg Type|7E||||||#31", "|Data|55 ||||||#31"}},
        {"an unknown command of a destination with a table",
         {putOob({0x02, 0x09, 0x01, 0x03, 0x00})},
         {"|Dst Slave Addr.|PCH/SoC eSPI-MC (hardware) Request Handler (02)||||||#31",
          "|Command Code|Reserved (09)||||||#31", "|Byte Count|01||||||#31",
          "|Src Slave Addr.|PCH/SoC eSPI-MC (hardware) Request Handler (02)||||||#31", "|Data|00 ||||||#31"}},
        {"register 0010h: sizes with a text, a read request size of 0 gives no row",
         {exchange({0x21, 0x00, 0x10}, {0x08, 0x17, 0x01, 0x00, 0x00})},
         {"|Channel 0 Capabilities and Configurations|||||||#19",
          "|Peripheral Channel Maximum Payload Size Selected|64 bytes(1)||||||#19",
          "|Peripheral Channel Maximum Payload Size Supported|64 bytes(1)||||||#19", "|Bus Master Enable|1||||||#19",
          "|Peripheral Channel Ready|1||||||#19", "|Peripheral Channel Enable|1||||||#19"}},
        {"register 0200h is reserved, without fields",
         {exchange({0x21, 0x02, 0x00}, {0x08, 0xFF, 0xFF, 0xFF, 0xFF})},
         {"|Reserved|||||||#19"}},
        {"register 0800h and up: platform specific",
         {exchange({0x21, 0x0A, 0x00}, {0x08, 1, 2, 3, 4})},
         {"|Platform Specific registers|||||||#19"}},
        {"register 0020h: counts from 1",
         {exchange({0x21, 0x00, 0x20}, {0x08, 0x03, 0x3F, 0x07, 0x00})},
         {"|Channel 1 Capabilities and Configurations|||||||#19",
          "|Operating Maximum Virtual Wire Count|8||||||#19", "|Maximum Virtual Wire Count Supported|64||||||#19",
          "|Virtual Wire Channel Ready|1||||||#19", "|Virtual Wire Channel Enable|1||||||#19"}},
        {"a refused configuration read shows no register",
         {exchange({0x21, 0x00, 0x10}, {0x02})},
         {}},
    };
    for (const Case &c : cases) {
        // Rows are compared as a complete list, so those of the previous case must be gone before
        // the next decode.
        list.Clear();
        decode(c.transactions);
        EXPECT_EQ(rows(true), c.details) << c.what;
    }
}

// Where the detail rows stand: a write's after its request (flushed at the response), a read's
// after the response, a virtual wire list's after each entry, and status bits and register
// fields of one transaction side by side.
TEST_F(ESPIDetail, RowsStandWhereTheirTransactionCarriesThem)
{
    // Here the expected rows include the main ones. The count byte 01 of the virtual wire request
    // stands for two entries, and 22h makes bit 1 alone valid, with level 1. The quad setting 00
    // 00 00 08 is 08000000h, whose bits 27 and 26 hold 2. In the last case status 0003h gives two
    // texts, which fill cell 9 of the first two register rows instead of taking rows of their own.
    const Case cases[] = {
        {"SET_CONFIGURATION 0008h quad: fields before the response",
         {exchange({0x22, 0x00, 0x08, 0x00, 0x00, 0x00, 0x08}, {0x08})},
         {"SET_CONFIGURATION(22)||||0008|00 00 00 08|||#2",
          "|General Capabilities and Configurations|||||||#19", "|CRC Checking Enable|0||||||#19",
          "|Response Modifier Enable|0||||||#19", "|RTC-Integrated-BMC|0||||||#19", "|Alert Mode|0||||||#19",
          "|I/O Mode Select|Quad I/O(2)||||||#19", "|I/O Mode Support|Single I/O(0)||||||#19",
          "|Open Drain Alert# Select|Alert# pin is a driven output(0)||||||#19",
          "|Operating Frequency|20MHz(0)||||||#19", "|Open Drain Alert# Supported|0||||||#19",
          "|Maximum Frequency Supported|20MHz(0)||||||#19", "|Maximum WAIT STATE Allowed|16||||||#19",
          "ACCEPT(08)||||||0||#13"}},
        {"two virtual wires: the first's group before the second's entry",
         {exchange({0x04, 0x01, 0x02, 0x71, 0x03, 0x22}, {0x08})},
         {"PUT_VWIRE(04)|||1||I = 02, D = 71|||#2", "|System Event 2|71||||||#19",
          "|SLP_S5#|0(Valid)||||||#19", "|SLP_S4#|0(Valid)||||||#19", "|SLP_S3#|1(Valid)||||||#19",
          "|||||I = 03, D = 22|||#2", "|System Event 3|22||||||#19", "|OOB_RST_WARN|0(Not Valid)||||||#19",
          "|PLTRST#|1(Valid)||||||#19", "|SUS_STAT#|0(Not Valid)||||||#19", "ACCEPT(08)||||||0||#13"}},
        {"GET_CONFIGURATION 0008h with status bits: one row holds a field and a bit",
         {exchange({0x21, 0x00, 0x08}, {0x08, 0x07, 0x00, 0x00, 0x80}, 0x0003)},
         {"GET_CONFIGURATION(21)||||0008||||#2", "ACCEPT(08)|||||07 00 00 80|3||#13",
          "|General Capabilities and Configurations|||||||(Bit 1) NP_FREE#19",
          "|CRC Checking Enable|1||||||(Bit 0) PC_FREE#19", "|Response Modifier Enable|0||||||#19",
          "|RTC-Integrated-BMC|0||||||#19", "|Alert Mode|0||||||#19", "|I/O Mode Select|Single I/O(0)||||||#19",
          "|I/O Mode Support|Single I/O(0)||||||#19",
          "|Open Drain Alert# Select|Alert# pin is a driven output(0)||||||#19",
          "|Operating Frequency|20MHz(0)||||||#19", "|Open Drain Alert# Supported|0||||||#19",
          "|Maximum Frequency Supported|20MHz(0)||||||#19", "|Maximum WAIT STATE Allowed|16||||||#19",
          "|Channel Supported|Peripheral Channel(7)||||||#19", "|Channel Supported|Virtual Wire Channel(7)||||||#19",
          "|Channel Supported|OOB Message Channel(7)||||||#19"}},
    };
    for (const Case &c : cases) {
        list.Clear();
        decode(c.transactions);
        std::vector<std::string> got = rows(false);
        // The CRC cells (cell 8) are the decoder's own; the rows are compared without them.
        for (std::string &r : got) {
            // Splitting keeps empty cells, so a row gives nine pieces and index 7 is cell 8. The
            // row kind hangs on the ninth piece and survives the clearing. A text containing the
            // separator itself would give more pieces and is left as it is.
            QStringList cells = QString::fromStdString(r).split(QLatin1Char('|'));
            if (cells.size() == 9)
                cells[7].clear();
            r = cells.join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(got, c.details) << c.what;
    }
}

// The window's detail text of a configuration read: the transaction's cells, the status bits,
// then the register fields after the separator.
TEST_F(ESPIDetail, CellTextOfGetConfiguration)
{
    decode({exchange({0x21, 0x00, 0x08}, {0x08, 0x07, 0x00, 0x00, 0x80}, 0x0003)});
    // Both CRCs are computed from the plain bytes and not taken from the decoded records, so a
    // wrong CRC cell shows up as a text difference.
    const uint8_t requestCrc = Crc8::Espi(Bytes{0x21, 0x00, 0x08}.data(), 3);
    // The checked bytes are the response code, the four data bytes and then the status 0003h with
    // its low byte first.
    const Bytes body{0x08, 0x07, 0x00, 0x00, 0x80, 0x03, 0x00};
    const uint8_t responseCrc = Crc8::Espi(body.data(), body.size());
    const QString hex = QStringLiteral("%1");
    // The CRCs are padded to two upper-case digits, 5 becoming 05. The status bits all stand
    // before the separator here, although in the rows they share lines with the register fields.
    const QString expected =
        QStringLiteral("CS: 00\t(Single I/O)\nOP Code: GET_CONFIGURATION(21)\nAddress: 0008\nCRC: ") +
        hex.arg(requestCrc, 2, 16, QLatin1Char('0')).toUpper() +
        QStringLiteral("\nResponse: ACCEPT(08)\nData: 07 00 00 80\nStatus: 0003\nCRC: ") +
        hex.arg(responseCrc, 2, 16, QLatin1Char('0')).toUpper() +
        QStringLiteral("\n\t(Bit 1) NP_FREE\n\t(Bit 0) PC_FREE\n"
                       "\n============\n"
                       "\tGeneral Capabilities and Configurations\n"
                       "\tCRC Checking Enable\t1\n"
                       "\tResponse Modifier Enable\t0\n"
                       "\tRTC-Integrated-BMC\t0\n"
                       "\tAlert Mode\t0\n"
                       "\tI/O Mode Select\tSingle I/O(0)\n"
                       "\tI/O Mode Support\tSingle I/O(0)\n"
                       "\tOpen Drain Alert# Select\tAlert# pin is a driven output(0)\n"
                       "\tOperating Frequency\t20MHz(0)\n"
                       "\tOpen Drain Alert# Supported\t0\n"
                       "\tMaximum Frequency Supported\t20MHz(0)\n"
                       "\tMaximum WAIT STATE Allowed\t16\n"
                       "\tChannel Supported\tPeripheral Channel(7)\n"
                       "\tChannel Supported\tVirtual Wire Channel(7)\n"
                       "\tChannel Supported\tOOB Message Channel(7)\n");
    // Row 0 is the request, yet the text also covers the response and the detail rows that follow
    // in the list.
    EXPECT_EQ(eSPIDetailText(&session, &list, 0).toStdString(), expected.toStdString());

    // Eleven columns are needed for index(0, 10) to be valid, since the model returns an invalid
    // index for a column it does not have.
    QStandardItemModel model(int(list.GetCount()), 11);
    QString out;
    session.GetCellText(&list, 0, QByteArray(), model.index(0, 10), out);
    EXPECT_EQ(out, PAWrapCourierHtml(expected));
}

// The lists themselves for values the bus rarely carries.
TEST(ESPIDetailLists, EdgesOfTheLists)
{
    EXPECT_EQ(eSPIStatusTexts(0).size(), 0);
    // Sixteen texts for sixteen set bits, highest bit first, so bit 0 comes last.
    EXPECT_EQ(eSPIStatusTexts(0xFFFF).size(), 16);
    EXPECT_EQ(eSPIStatusTexts(0xFFFF).last(), QStringLiteral("(Bit 0) PC_FREE"));
    QStringList names, values;
    eSPIRegisterLists(0x1000, 0xFFFFFFFF, names, values);
    EXPECT_TRUE(names.isEmpty());
    // The name of the erase block size appears four times for this value, so one field can give
    // several rows. The lists are cleared between later calls to keep each comparison to the rows
    // of one call.
    eSPIRegisterLists(0x44, 0x0000FF07, names, values);
    EXPECT_EQ(names.filter(QStringLiteral("Target Flash Erase Block Size")).size(), 4);
    EXPECT_TRUE(values.contains(QStringLiteral("4096 KByte(7)")));
    names.clear();
    values.clear();
    // 11h sets valid bit 4 and level bit 0, which gives HOST_C10 as 1(Valid). The raw byte is
    // listed first, in hexadecimal.
    eSPIVirtualWireLists(0x47, 0x11, names, values);
    EXPECT_EQ(names, (QStringList{"Platform Specific (47h)", "HOST_C10"}));
    EXPECT_EQ(values, (QStringList{"11", "1(Valid)"}));
    names.clear();
    values.clear();
    // A message cut off after its destination still gives that one row, without reading fields
    // that are not there.
    eSPIOobLists({0x10}, false, names, values);
    EXPECT_EQ(values, QStringList{"PCH/SoC Intel ME FW SMBus Request Handler (10)"});
    names.clear();
    values.clear();
    // The count byte says 2, but no data follows the four fields, so four names come out and no
    // data row.
    eSPIOobLists({0x0E, 0x01, 0x02, 0x0E}, true, names, values);
    EXPECT_EQ(names.size(), 4);
    // Port 68h belongs to neither controller, so all three lists stay empty.
    const eSPIEcKbcLists none = eSPIEcKbcDetail(0x68, false, 0x81, 0x81);
    EXPECT_TRUE(none.names.isEmpty() && none.values.isEmpty() && none.status.isEmpty());
    EXPECT_EQ(eSPIEcKbcDetail(0x64, true, 0, 0xFF).status.size(), 8);
    // Of the eight bits read from port 66h six give a row, while port 64h names all eight.
    EXPECT_EQ(eSPIEcKbcDetail(0x66, true, 0, 0xFF).status.size(), 6);
}

} // namespace espidetailtest
