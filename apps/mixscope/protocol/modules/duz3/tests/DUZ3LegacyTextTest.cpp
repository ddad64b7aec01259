// Records of the earlier DUZ3 layout: the earlier register table's names and field texts, the
// legacy telemetry values, and every packet key's description read back from a session's
// record list as plain text.
#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/duz3/DUZ3DetailText.h"
#include "apps/mixscope/protocol/modules/duz3/DUZ3LegacyDetailText.h"
#include "apps/mixscope/protocol/modules/duz3/DUZ3LegacyRegisterText.h"
#include "apps/mixscope/protocol/modules/duz3/DUZ3Module.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Param.h"
#include "apps/mixscope/protocol/modules/duz3/cPASVI3_FWData.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"

#include <QMutex>
#include <QStandardItemModel>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace duz3legacytest {

namespace B = PAParamBlock;
namespace P = DUZ3ParamBlock;

// One formatter call and the two texts it must give. The type is 0 for type 1 and 1 for type 2.
// Extra supplies the bit above the data byte: value 2Ch with extra 1 reads as VID 12Ch. A value of
// -1 stands for a register read, which has no data byte.
struct RegisterCase
{
    int offset, type, value, extra, scale;
    const char *name;    // null: left unchanged
    const char *field;   // null: left unchanged
};

// Runs the table with fresh buffers per row, then checks the output-state register 46h, an offset
// past the register space and two buffers that are too small.
TEST(DUZ3LegacyRegisterText, NamesAndFieldTexts)
{
    // Several rows can be checked by hand. Revision 105 is 1.05. Type byte 2Eh splits into 001 and
    // 01110, so type 1 and manufacturer 0Eh. The maximum output voltage counts in 20 mV steps (3Ch
    // = 60, so 1.2 V) and the minimum in 5 mV steps (C8h = 200, so 1 V). Temperatures are offset
    // by 40: 8Ch = 140 gives 100 C and 14h = 20 gives -20 C. VID 12Ch of type 2 is 0.5 V plus 299
    // steps of 10 mV, 3.49 V.
    const RegisterCase cases[] = {
        {0x12, 0, 5, 0, -1, nullptr, nullptr},
        {0x01, 0, 105, 0, -1, "DUZ3_VERSION(01h)", "Rev. 1.05(69h)"},
        {0x02, 1, 0x2E, 0, -1, "TYPE_ID;MFG_ID(02h)", "[7:5] TYPE_ID(1h),[4:0] MFG_ID = --(0Eh),"},
        {0x06, 1, 0x85, 0, -1, "CRC_ENABLED;PSI;VID[8](06h)", "[7] CRC_enable(1h),[4:2] PSI = NACK(1h),[0] VID[8](1h),"},
        {0x07, 0, 1, 0, -1, "VID[7:0](07h)", "[7:0] VID Typ1 = 0.25 V(001h)"},
        {0x07, 1, 0x2C, 1, -1, "VID[7:0](07h)", "[7:0] VID Typ2 = 3.49 V(12Ch)"},
        {0x08, 1, 0x3D, 0, -1, "DEFAULT_SLEW_RATE;VID_DEFAULT_VOLTAGE(08h)",
         "[5:4] Def Slew Rate = 40mV/us(3h),[3:0] VID Def Volt = 2.5V(Dh),"},
        {0x09, 1, 0xDA, 0, -1, "V_IN_SCALE;I_OUT_SCALE;I_IN_SCALE(09h)",
         "[7:6] V_IN_SCALE = Scale 3(3h),[5:3] I_OUT_SCALE = Resrv(3h),[2:0] I_IN_SCALE = Scale 2(2h),"},
        {0x0A, 0, 0x3C, 0, -1, "MAX_VOUT_SUPPORTED(0Ah)", "[7:0] Max. Vout Supported = 1.2 V(3Ch)"},
        {0x0A, 0, 10, 0, -1, "MAX_VOUT_SUPPORTED(0Ah)", "[7:0] Max. Vout Supported = 200 mV(0Ah)"},
        {0x0B, 1, 0xC8, 0, -1, "MIN_VOUT_SUPPORTED(0Bh)", "[7:0] Min. Vout Supported = 1 V(C8h)"},
        {0x20, 1, 0xF5, 0, -1, "DECAY_CONDITIONS;DOWN_SLEW_RATE;UP_SLEW_RATE(20h)",
         "[7] Decay in PSI0(1h),[6] PSI3(1h),[5] PSI6(1h),[4] Down Slew Rate = 1/4 Positive Slew Rate(1h)(1h),"
         "[3:0] Up Slew Rate = 15mV/us(5h),"},
        {0x20, 0, 0x02, 0, -1, "DECAY_CONDITIONS;DOWN_SLEW_RATE;UP_SLEW_RATE(20h)",
         "[7] Decay in PSI0/1/2(0h),[6] PSI3/4(0h),[5] PSI6(0h),[4] Down Slew Rate = Positive Slew Rate(0h)(0h),"
         "[3:0] Up Slew Rate = 7.5mV/us(2h),"},
        {0x21, 0, 21, 0, -1, "LL_ADJUST(21h)", "[4:0] LL Adj = Invalid(15h)"},
        {0x21, 1, 5, 0, -1, "21h", "[4:0] LL Adj = 50 %"},
        {0x22, 0, 1, 0, -1, "VOUT_OFFSET(22h)", "[7:0] Vout Ofs = -245 mV(01h)"},
        {0x22, 1, 0x4B, 0, -1, "VOUT_OFFSET(22h)", "[7:0] Vout Ofs = 1 V(4Bh)"},
        {0x22, 1, 0, 0, -1, "VOUT_OFFSET(22h)", "[7:0] Vout Ofs = No Offset(0h)"},
        {0x23, 0, 0x64, 0, -1, "VID_MAX(23h)", "[7:0] VID Max. = 1.25 V(64h)"},
        {0x24, 1, 0x0A, 0, -1, "VID_MIN (24h)", "[7:0] VID Min. = 700 mV(0Ah)"},
        {0x24, 0, 0, 0, -1, "VID_MIN(24h)", "[7:0] VID Min. = Disabled(0h)"},
        {0x27, 0, 0x40, 0, 1, "OCP_THRESH(27h)", "[7:0] OCP Thres = 1.9980 A"},
        {0x27, 0, 0x40, 0, 0, "OCP_THRESH(27h)", "[7:0] OCP Thres = Custom Scale(40h)"},
        {0x27, 0, 0x40, 0, 9, "OCP_THRESH(27h)", "[7:0] OCP Thres = Out of Scale(40h)"},
        {0x28, 1, 0, 0, 3, "28h", "[7:0] OCP Warn Thres = Disabled(0)"},
        {0x28, 0, 0x80, 0, 7, "OCP_WARN_THRESH(28h)", "[7:0] OCP Warn Thres = 255.7500 A"},
        {0x29, 0, 0x1B, 0, -1, "OCP_WARN_MIN_PULSE;OCP_FAULTY_DELAY(29h)",
         "[7:3] OCP Warn Min.Pulse = 1500ns(03h),[2:0] OCP Fault Delay=15 us(3h),"},
        {0x29, 1, 0x18, 0, -1, "OCP_FAULTY_DELAY(29h)", "[2:0] OCP Fault Delay = Instantaneous Fault(0h)(0h)"},
        {0x2A, 0, 0, 0, -1, "VRHOT_THRESH (2Ah)", " [7:0] VRHOT Thres=Disabled(0h)"},
        {0x2A, 1, 0x8C, 0, -1, "VRHOT_THRESH(2Ah)", "[7:0] VRHOT Thre s= 100 C(8Ch)"},
        {0x2B, 0, 0x14, 0, -1, "OTP_THRESH(2Bh)", "[7:0] OTP Thres = -20 C(14h)"},
        {0x2C, 0, 0x66, 0, -1, "OVP_REF;OVP_DELTA;UVP_REF;UVP_DELTA(2Ch)",
         "[7] OVR Ref = VID(0h)(0h),[6:4] OVR Ref = 350mV(6)(6h),[3] UVP Ref = VID(0h)(0h),"
         "[2:0] UVP Delta = 350mV(6h)(6h),"},
        {0x2C, 1, 0x88, 0, -1, "OVP_REF;OVP_DELTA;UVP_REF;UVP_DELTA(2Ch)",
         "[7] OVR Ref = VID_MAX(1h)(1h),[6:4] OVR Ref = Disabled(0h)(0h),[3] UVP Ref = VID_MIN(1h)(1h),"
         "[2:0] UVP Delta = Disabled(0h)(0h),"},
        {0x2D, 1, 0x42, 0, -1, "2Dh", "[7:4] Phase Shed1(4h),[3:0] Phase Shed2(2h),"},
        {0x43, 0, 0xFE, 0, -1, "DEBUG_VOUT_OVERRIDE(43h)", "[1:0] Debug Vout Override(2h)"},
        {0x55, 1, 0xAB, 0, -1, "GEN_PURPOSE_5(55h)", "[7:0] Gen Purpose 5(ABh)"},
        {0x03, 0, -1, 0, -1, "MODEL_ID(03h)", nullptr},   // a read: no data byte
    };
    for (const RegisterCase &c : cases) {
        // A new context per row keeps the type and extra bit stored by one call from reaching the
        // next row.
        DUZ3RegisterTextContext context;
        // The seed text tells an output that was never written apart from one that was emptied; a
        // null expectation requires the seed to be still there.
        char name[128] = "unchanged", field[1024] = "unchanged";
        int state = 0;
        FormatRegisterText(&context, c.offset, name, sizeof name, c.value, field, sizeof field, &state, c.type, c.extra,
                           c.scale);
        EXPECT_STREQ(name, c.name ? c.name : "unchanged") << c.offset;
        EXPECT_STREQ(field, c.field ? c.field : "unchanged") << c.offset;
        // The formatter leaves the type and the extra bit of the call in the context, where later
        // code can read them.
        EXPECT_EQ(context.vrType, c.type);
        EXPECT_EQ(context.extra, c.extra);
    }
    // The output states come from the caller's state word, which is cleared afterwards.
    DUZ3RegisterTextContext context;
    char name[128], field[1024];
    // The words follow the state and the numbers in brackets follow the register value. State 4
    // has only bit 2 set, so PWRGD is asserted; value 5 is 101 in binary, so the brackets read 1,
    // 0 and 1.
    int state = 4;
    FormatRegisterText(&context, 0x46, name, sizeof name, 5, field, sizeof field, &state, 0, 0);
    EXPECT_STREQ(field, "[2] PWRGD = Asserted(1h),[1] VRHOT = Deasserted(0h),[0] OCP_WARN = Deasserted(1h),");
    EXPECT_EQ(state, 0);
    // The previous call cleared the state, so it has to be set again. State 2 asserts only VRHOT,
    // while value 6 puts 1 in both brackets; the type 2 text has no OCP_WARN field.
    state = 2;
    FormatRegisterText(&context, 0x46, name, sizeof name, 6, field, sizeof field, &state, 1, 0);
    EXPECT_STREQ(field, "[2] PWRGD = Deasserted(1h),[1] VRHOT = Asserted(1h)");
    // Beyond the register space both outputs are emptied; a small buffer cuts the text.
    FormatRegisterText(&context, 300, name, sizeof name, 5, field, sizeof field, nullptr, 0, 0);
    EXPECT_STREQ(name, "");
    EXPECT_STREQ(field, "");
    // The capacity includes the terminating zero: 8 bytes keep seven characters of the name, and
    // the 6 passed for the field keep the five characters of "Rev. ".
    char small[8];
    FormatRegisterText(&context, 0x01, small, sizeof small, 105, field, 6, nullptr, 0, 0);
    EXPECT_STREQ(small, "DUZ3_VE");
    EXPECT_STREQ(field, "Rev. ");
}

// Trailing zeros go only from behind a decimal point, and the point goes with them when no digit
// is left: 2.0000 becomes 2, while the zero of "10 mV" stays. The number may follow a word such as
// CUSTOM.
TEST(DUZ3LegacyRegisterText, Trimming)
{
    const std::pair<const char *, const char *> cases[] = {
        {"1.000 V", "1 V"}, {"0.250 V", "0.25 V"}, {"2.0000 A", "2 A"}, {"15.000", "15"},
        {"0.255 V", "0.255 V"}, {"CUSTOM 0.5000 V", "CUSTOM 0.5 V"}, {"10 mV", "10 mV"}};
    for (const auto &c : cases) {
        // The trimming works in place, so the literal is copied into a writable buffer first.
        char text[32];
        std::snprintf(text, sizeof text, "%s", c.first);
        DUZ3TrimNumberText(text);
        EXPECT_STREQ(text, c.second) << c.first;
    }
}

TEST(DUZ3LegacyTelemetry, ValueTexts)
{
    uint8_t block[P::kSize] = {};
    cDUZ3Param param;
    // Working on a copy of a fresh parameter block gives known defaults for the scales that the
    // next lines leave alone.
    std::memcpy(block, param.Block(), P::kSize);
    block[P::kIOutScale + 1] = 1;
    // Code 9 lies outside the scale table and must give "Out of Scale" rather than a number.
    block[P::kIOutScale + 2] = 9;
    block[P::kIInScale + 1] = 1;
    block[P::kVInScale + 1] = 2;
    B::Put<double>(block, P::kIOutCustom + 8 * 4, 64.0);
    // The type, address, index and raw value of one telemetry word. A scale byte of -1 leaves the
    // scale to the parameter block; a value from 0 up replaces the block's codes.
    struct Case
    {
        int t, address, index;
        unsigned value;
        int scaleByte;
        const char *text;
    };
    // Scaled values are the range times value / 1024. Scale byte 18h has 3 in bits 5 to 3, a 128 A
    // range, so 64 gives 8 A; the block's scale 1 has 32 A and gives 2 A. Scale byte C0h has 3 in
    // bits 7 and 6, an input range that starts at 32 V, so 16 adds 0.5 V. Output voltage steps are
    // 5 mV for type 1 (100 gives 500 mV) and 10 mV for type 2 (150 gives 1.5 V). Temperature 7Dh
    // is 125 - 40 = 85 C.
    const Case cases[] = {
        {1, 1, 0, 100, 0x18, "Out of Scale"},
        {0, 1, 0, 64, 0x18, "8 A"},
        {0, 0, 0, 64, -1, "CUSTOM 2 A"},
        {0, 1, 0, 64, -1, "2 A"},
        {0, 2, 0, 64, -1, "Out of Scale"},
        {0, 4, 0, 512, 0x00, "CUSTOM 32 A"},
        {0, 1, 0, 0, -1, "0 A"},
        {0, 1, 1, 100, -1, "500 mV"},
        {1, 1, 1, 150, -1, "1.5 V"},
        {1, 1, 2, 0x37D, -1, "[9] VRHOT(1h),[8] Warn[8](1h),[7:0] Temp 1(7Dh) = 85 C,"},
        {0, 1, 3, 0x141, -1, "[9:8] Temp 2/Warn(1h),[7:0] Temp 2(41h) = 25 C,"},
        {0, 1, 4, 256, -1, "1 A"},
        {0, 0, 4, 256, 0x00, "CUSTOM 0.001 A"},
        {0, 1, 5, 64, -1, "2 V"},
        {0, 1, 5, 0, 0xC0, "32 V"},
        {0, 1, 5, 16, 0xC0, "32.5 V"},
        {0, 1, 6, 16, -1, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DUZ3LegacyTelemetryValue(c.t, c.address, c.index, c.value, block, c.scaleByte).toStdString(), c.text)
            << c.index << " " << c.value;
}

// ---- descriptions through the session --------------------------------------------------------

struct LegacySession : ::testing::Test
{
    void SetUp() override
    {
        // The module has to be registered before the session is created, because the session is
        // made from the protocol id alone.
        ASSERT_TRUE(PARegisterProtocolModule(P::kProtocolId, DUZ3ModuleOps()));
        ASSERT_EQ(session.Create(P::kProtocolId), 1);
        session.GetFwData()->SetRecordLists(&lock, &lock, &captured, &captured);
        // A fresh block carries layout version 16. Version 0 sends the descriptions down the path
        // for earlier-layout records, which take their content from the code word and the raw-data
        // cell.
        session.GetParamData()[P::kLayoutVersion] = 0;
    }
    // TearDown runs before the fixture's members are destroyed, so the session still exists when
    // its module is unregistered.
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }

    // Packs a code word: the key from bit 25 up, the type in bit 24, then three bytes. Key 1 with
    // c = 4 gives 02000400h. Nothing is masked, so a type above 1 or a byte above 255 would spill
    // into the field above it.
    static uint32_t code(int key, int t, int b, int c, int d)
    {
        return uint32_t(key) << 25 | uint32_t(t) << 24 | uint32_t(b) << 16 | uint32_t(c) << 8 | uint32_t(d);
    }
    // The record's raw-data cell holds six bytes of its own, then the payload.
    QString html(uint32_t word, std::vector<uint8_t> payload, int address = -1)
    {
        PAReportRecord r;
        // The explicit length keeps the zero bytes, at which a plain string constructor would
        // stop. The first byte is 3, so the cell does not pass for a version 4 blob, whose first
        // byte is 4.
        QByteArray raw("\x03\x00\x00\x00\x00\x00", 6);
        for (uint8_t b : payload)
            raw.append(char(b));
        r.m_cells[11] = raw;
        // Without an address the cell stays invalid, as in the rows for packets that name no
        // regulator.
        if (address >= 0)
            r.m_cells[2] = address;
        // The list must hold only this record, since the lookup below asks for row 0.
        list.Clear();
        list.Append(&r);
        // The model supplies nothing but a valid index; it needs 13 columns because the
        // description is column 12.
        QStandardItemModel model(1, 13);
        QString out;
        session.GetCellText(&list, word, QByteArray(), model.index(0, 12), out);
        return out;
    }
    std::string text(uint32_t word, std::vector<uint8_t> payload, int address = -1)
    {
        // Loading the markup into a document and reading it back compares the text a user would
        // see, independent of tags and colours.
        QTextDocument doc;
        doc.setHtml(html(word, std::move(payload), address));
        return doc.toPlainText().toStdString();
    }
    uint8_t *block() { return session.GetParamData(); }

    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> captured;
    jXListRAM<PAReportRecord> list;
};

TEST_F(LegacySession, EveryKeyAsPlainText)
{
    // The setting 3 shows up as 6 clocks in the expected acknowledge text.
    block()[P::kAckWaitClocks] = 3;
    // Scale 1 for address 2 is what turns the OCP threshold row's 40h into 1.9980 A.
    block()[P::kIOutScale + 2] = 1;
    // One record: its code word, the payload behind the six leading bytes, the address cell (-1
    // for none) and the complete expected text.
    struct Case
    {
        const char *name;
        uint32_t word;
        std::vector<uint8_t> payload;
        int address;
        const char *text;
    };
    // In most command rows the payload starts with the error code, such as 7 for an SVD CRC error;
    // in the read and VID rows with clocks the count comes first and code 14 second. Telemetry
    // byte 0Bh is 010 11 in binary: index 2 and the top two data bits, which with 7Dh give 37Dh.
    // For expanded telemetry the upper two bits of the address byte choose the kind: 41h is 16-bit
    // data of address 1, 82h a readback of address 2. Fault status 21h sets bits 5 and 0.
    const Case cases[] = {
        {"power state 4 of type 1", code(1, 0, 0, 4, 0), {0}, 1,
         "Command\n Packet Type = Change Power State(1)\n  VIDSEL = 0, ADSEL = 0\n\n"
         " PSI = Single phase operation +\n   passive diode emulation(4)"},
        {"power state 4 of type 2", code(1, 1, 0, 4, 0), {0}, 1,
         "Command\n Packet Type = Change Power State(1)\n  VIDSEL = 0, ADSEL = 0\n\n PSI = NACK(4)"},
        {"power state with SVC_INIT clocks", code(1, 0, 0, 6, 3), {0}, 1,
         "Command\n Packet Type = Change Power State(1)\n  VIDSEL = 0, ADSEL = 0\n\n PSI = Power down to 0V(6)\n"
         " N SVC_INIT CLK cycles Error:\n  N SVC_INIT CLK cycles(3)\n   after Timeout less than 8"},
        {"register write with CRC error", code(2, 0, 0x10, 0x02, 0x03), {7}, 1,
         "Command\n Packet Type = Register Write(2)\n  VIDSEL = 0, ADSEL = 0\n\n Mfg. = 0\n Reserved = 0\n\n"
         " Register Offset =\n   TYPE_ID;\n   MFG_ID(02h)\n Data = 03h\n    [7:5] TYPE_ID(0h)\n"
         "    [4:0] MFG_ID = Renesas(03h)\n\n  Error : SVD CRC Error"},
        {"OCP threshold on the regulator's scale", code(2, 0, 0x10, 0x27, 0x40), {0}, 2,
         "Command\n Packet Type = Register Write(2)\n  VIDSEL = 0, ADSEL = 0\n\n Mfg. = 0\n Reserved = 0\n\n"
         " Register Offset =\n   OCP_THRESH(27h)\n\n Data = 40h\n    [7:0] OCP Thres = 1.9980 A\n"},
        {"register read with a clock count", code(3, 0, 0, 0x22, 0x04), {6, 14}, 1,
         "Command\n Packet Type = Register Read(3)\n  VIDSEL = 0, ADSEL = 0\n\n Mfg. = 1\n Reserved = 0\n\n"
         " Register Offset =\n   VOUT_OFFSET(22h)\n\n\n N SVC_INIT CLK cycles Error:\n  N SVC_INIT CLK cycles(6)\n"
         "   after Timeout less than 8"},
        {"load line of a type 2 regulator: no name", code(3, 1, 0, 0x21, 0), {0}, 1,
         "Command\n Packet Type = Register Read(3)\n  VIDSEL = 0, ADSEL = 0\n\n Mfg. = 0\n Reserved = 0\n\n"
         " Register Offset =\n   \n\n"},
        {"register reset of all groups", code(4, 0, 7, 0, 0), {0}, -1,
         "Command\n Packet Type = Register Reset(4)\n  VIDSEL = 0, ADSEL = 0\n\n Register Type = 7\n  VID & PSI(1)\n"
         "  DUZ3-DEF REG EXCL VID & PSI(1)\n  Mfg. REG(1)"},
        {"global command 45", code(7, 0, 45, 0, 0), {0}, -1,
         "Command\n Packet Type = Global Commands(7)\n  VIDSEL = 0, ADSEL = 0\n\n"
         " Global Command Type = RTN All DUZ3 REG\n   to DEF(7)"},
        {"global command past the table", code(7, 0, 200, 0, 0), {2}, -1,
         "Command\n Packet Type = Global Commands(7)\n  VIDSEL = 0, ADSEL = 0\n\n Global Command Type = \n"
         "  Error : SVD Command Stream Error"},
        {"VID of 0.25 V", code(8, 0, 5, 0, 1), {0, 0, 0}, 5,
         "Command\n Packet Type = VID Packets\n  VIDSEL = 0, ADSEL = 0\n\n  Address = 05h\n VID = 0.25 V(001h;Typ1)"},
        {"VID off with clocks", code(8, 1, 5, 0, 0), {5, 14, 0}, 5,
         "Command\n Packet Type = VID Packets\n  VIDSEL = 0, ADSEL = 0\n\n  Address = 05h\n VID = OFF(000h;Typ2)\n"
         " N SVC_INIT CLK cycles Error:\n  N SVC_INIT CLK cycles(5)\n   after Timeout less than 8"},
        {"address packet", code(9, 0, 0x21, 0, 0), {0}, -1,
         "Command\n Packet Type = Address Packets\n  VIDSEL = 0, ADSEL = 1\n\n  Address = 21"},
        {"address offset", code(10, 0, 3, 0, 0), {0}, -1, "Address Offset = 03 (3 Slave(s))"},
        {"acknowledge beyond 255 clocks", code(11, 0, 21, 0, 255), {0}, -1,
         "Acknowledge (0)\n ACK Response = COMP ACK (1)\n\n ACK wait CLK cycles Error:\n"
         "  ACK wait CLK cycles(greater than 255)\n   after SVD, standard(6)"},
        {"acknowledge with an error", code(11, 0, 22, 0, 0), {12}, -1,
         "Acknowledge (0)\n ACK Response = NACK: INV CMD (2)\n  Error : SVT ACK Error"},
        {"unknown command", code(5, 0, 0, 0, 0), {1}, -1,
         "Command\n Packet Type = Unknown Command(5)\n\n  Error : SVD Address Error"},
        {"header closing the stream", code(14, 0, 0, 0, 0), {16}, -1,
         "Telemetry\n Packet Type = Header Packet(3)\n Address = 00h\n\nThe TLM Stream is complete"
         " Error:  TLM wait CLK cycles Error"},
        {"header with TLM wait clocks", code(14, 0, 3, 0, 4), {0}, -1,
         "Telemetry\n Packet Type = Header Packet(3)\n Address = 03h\n\n\n TLM wait CLK cycles Error:\n"
         "  TLM wait CLK cycles\n   after ACK(4)less than 8"},
        {"temperature telemetry", code(13, 0, 0x01, 0, 1), {0x0B, 0x7D, 0, 0, 0}, 1,
         "Telemetry\n Packet Type = Telemetry(2)\n Exp = standard 10-bit telemetry(0)\n  Reg. Index = \n"
         "   Temp 1/Warn Status(2)\n\n Data = 37Dh\n     [9] VRHOT(1h)\n     [8] OCP_WARN(1h)\n"
         "     [7:0] Temp 1(7Dh) = 85 C\n"},
        {"16-bit telemetry", code(13, 0, 0x41, 0, 2), {0x03, 0x12, 0x34, 13}, 1,
         "Telemetry\n Packet Type = Telemetry(2)\n Exp = for expanded set of telemetry(1)\n"
         " Exp. Tel Type = 16-bit telemetry(0)\n  Reg. Index = \n   Temp 2(03)\n\n Data = (1234h)\n  SVT CRC Error"},
        {"readback of the fault status", code(13, 0, 0x82, 0x10, 2), {0x04, 0x00, 0x21, 0, 0}, 2,
         "Telemetry\n Packet Type = Telemetry(2)\n Exp = for expanded set of telemetry(1)\n"
         " Exp. Tel Type = Register Readback(3)\n Mfg. = 1\n Reserved = 0\n\n Register Offset =\n"
         "   FAULT_STATUS(10h)\n\n Data = 21h\n    [7] Resrv(0h)\n    [6] Resrv(0h)\n    [5] VRHOT asserted(1h)\n"
         "    [4] OCP_WARN asserted(0h)\n    [3] OTP fault(0h)\n    [2] UVP fault(0h)\n    [1] OVP fault(0h)\n"
         "    [0] OCP fault(1h)\n"},
        {"readback of the VID with its ninth bit", code(13, 1, 0x82, 0x07, 2), {0x00, 0x00, 0x2C, 1, 0}, 2,
         "Telemetry\n Packet Type = Telemetry(2)\n Exp = for expanded set of telemetry(1)\n"
         " Exp. Tel Type = Register Readback(3)\n Mfg. = 0\n Reserved = 0\n\n Register Offset =\n"
         "   VID[7:0](07h)\n\n Data = 2Ch\n    [7:0] VID Typ2 = 3.49 V(12Ch)\n"},
        {"telemetry kind 3", code(13, 0, 0xC1, 0, 1), {1, 2, 3}, 1, ""},
        {"key 12", code(12, 0, 0, 0, 0), {1, 2, 3}, 1, ""},
        {"short telemetry payload", code(13, 0, 0x01, 0, 9), {0x14, 0}, 1,
         "Telemetry\n Packet Type = Telemetry(2)\n Exp = standard 10-bit telemetry(0)\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(text(c.word, c.payload, c.address), c.text) << c.name;
    // The status bits that are set stand out in the negative colour.
    EXPECT_EQ(html(code(13, 0, 0x82, 0x10, 2), {0x04, 0x00, 0x21, 0, 0}, 2).count(QStringLiteral("#FF0000")), 2);
    // A record without payload still reads its code word; one without a raw-data cell has no
    // description.
    EXPECT_EQ(text(code(8, 0, 5, 0, 1), {}, 5), "Command\n Packet Type = VID Packets\n  VIDSEL = 0, ADSEL = 0\n\n"
                                                "  Address = 05h\n VID = 0.25 V(001h;Typ1)");
    PAReportRecord empty;
    list.Clear();
    list.Append(&empty);
    QStandardItemModel model(1, 13);
    // The seed shows that the call leaves the output untouched instead of emptying it.
    QString out = QStringLiteral("unchanged");
    session.GetCellText(&list, code(8, 0, 5, 0, 1), QByteArray(), model.index(0, 12), out);
    EXPECT_EQ(out, QStringLiteral("unchanged"));
}

// The scale byte a telemetry record carries governs the records explained after it, until the
// next capture starts.
TEST_F(LegacySession, ScaleByteFollowsUntilTheNextCapture)
{
    // Input scale 3 starts at 32 V, so a raw value of 0 reads as 32 V as long as the block's
    // setting applies.
    block()[P::kVInScale + 3] = 3;
    const uint32_t word = code(13, 0, 0x03, 0, 1);
    // Payload byte 14h is index 5, input voltage, with the top two data bits clear.
    const std::string before = text(word, {0x14, 0x00, 0, 0, 0}, 3);
    EXPECT_NE(before.find(" Data = 32 V(000h)\n"), std::string::npos) << before;
    // The third and fourth bytes name register 09h and its content 80h, which has 2 in bits 7 and
    // 6, so input scale 2. The text is dropped; the call matters for the state it leaves in the
    // session.
    text(word, {0x14, 0x00, 9, 0x80, 0}, 3);
    // On scale 2 the range is 0 to 32 V, so 10h = 16 gives 16 × 32 / 1024 = 0.5 V. With the
    // block's scale 3 it would have read 32.5 V.
    const std::string after = text(word, {0x14, 0x10, 0, 0, 0}, 3);
    EXPECT_NE(after.find(" Data = 0.5 V(010h)\n"), std::string::npos) << after;
    // Output current of a type 2 regulator beyond scale 2.
    text(word, {0x14, 0x00, 9, 0x18, 0}, 3);
    // Content 18h has 3 in bits 5 to 3. That output-current scale is valid for type 1 but out of
    // scale for type 2, which is the type bit set in this code word.
    EXPECT_NE(text(code(13, 1, 0x03, 0, 1), {0x00, 0x40, 0, 0, 0}, 3).find(" Data = Out of Scale(040h)\n"),
              std::string::npos);
    // The reset and a decode call without data start a new capture, which clears the remembered
    // scale byte.
    session.ResetDecode();
    session.RunProtocolDecode(nullptr, 0, 3);
    // The version is set to 0 again so that the last description takes the earlier-layout path
    // whatever the capture start left in the block.
    session.GetParamData()[P::kLayoutVersion] = 0;
    EXPECT_EQ(text(word, {0x14, 0x00, 0, 0, 0}, 3), before);
}

} // namespace duz3legacytest
