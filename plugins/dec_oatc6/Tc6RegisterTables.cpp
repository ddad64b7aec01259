// The register description tables of the TC6 report, one per memory map, each row a register
// and its field entries in display order. Rows sharing an interpreter take one named list.
//
// Field bits no published layout of the interface fixes are chosen here once: OA_BUFSTS TXC
// 15:8 and RBA 7:0; T1SPMASTS LBA 15, LPA 11 and RXFD 1 (the 10BASE-T1S PMA status register);
// STS3 ERRTOID 7:0; CBSCTRL ECCRDS 15:8; SQISTS0 SQIVAL 5:3 and SQIERRC 2:0; ANALOG5 TYPSEL 3:0;
// CLKOCTL CLKOEN 15; CFGPRTCTL KEY1 30; ECCCTRL ENCDIS 30; ECnCTRL MAX 11:8, EDGE 7:6, SRC 5:3,
// CLR 2, DA 1; ECTOT one byte per counter, EC3TOT in 31:24 down to EC0TOT in 7:0.
#include "plugins/dec_oatc6/Tc6Registers.h"

#include <iterator>

namespace {

using Fields = std::vector<FieldEntry>;
// Marks the row whose value changes how later registers are read: interpret copies timestamp,
// protection, block size and FCS settings from it into the shared state. OA_CONFIG0 carries it.
// The bit positions are written out again in interpret, so the field list of that row and that
// code must change together.
constexpr RegisterEffect Config = RegisterEffect::Config;
// Marks the register holding the upper half of a value split over two registers. A row with this
// effect must also name its slot, since interpret uses the slot as an index into the state and
// into kPairRules. Both rows of a pair name the same slot, as OA_TTSCAH and OA_TTSCAL do with
// kTimestampA.
constexpr RegisterEffect High = RegisterEffect::High;
// Marks the lower half of a split value. The halves may arrive in either order because each sets
// its own seen flag: the MAC filters have the low register at the lower address (22h before 23h),
// the standard timestamps the high one (10h before 11h).
constexpr RegisterEffect Low = RegisterEffect::Low;
// Marks PHY_ID1, whose 16 bits become bits 21:6 of the identifier kept in phyId. That identifier
// has its own place in the state, so the row names no slot.
constexpr RegisterEffect IdHigh = RegisterEffect::IdHigh;
// Marks PHY_ID2, of which only bits 15:10 enter the identifier, as its bits 5:0. MODEL and REV of
// the same register get field texts but take no part in the combined number.
constexpr RegisterEffect IdLow = RegisterEffect::IdLow;

// The value of bits high..low (one bit when low is left out).
FieldEntry F(const char *text, int high, int low = -1)
{
    // Members not set below keep their declared defaults; Reversed, Pick and PickWith start from
    // this entry and change just what makes them different.
    FieldEntry e;
    // Only the pointer is kept, so the text must live as long as the tables, which string literals
    // do. It is later used as a printf format with the field value as its single argument, so it
    // needs exactly one unsigned conversion such as %02X.
    e.text = text;
    // Bit numbers must lie in 0 to 31 with high not below low: bitsOf shifts by low and takes high
    // - low + 1 as the width.
    e.high = uint8_t(high);
    // The default is -1 because 0 is a real lower bound: F("SYNC= %01Xh", 15) becomes bits 15..15,
    // one bit wide, while F("MINVER[3:0]= %01Xh", 3, 0) keeps its 0 and is four bits wide.
    e.low = uint8_t(low < 0 ? high : low);
    return e;
}
// Bits high..low shown in reversed order: bit `low` becomes the most significant.
FieldEntry Reversed(const char *text, int high, int low)
{
    // Both bounds are required here, as reversing a single bit would change nothing.
    FieldEntry e = F(text, high, low);
    // Only the printed number is turned round, by bitsOf; the value stored for the combined PHY
    // identifier stays in register order. With PHY_ID2 = A400h, bits 15:10 are 101001, which
    // reversed are 100101, so the text reads OUI[18:23]= 25h.
    e.reversed = true;
    return e;
}
// Value texts selected by the value of bits high..low.
FieldEntry Pick(int high, int low, std::vector<ValueText> texts)
{
    // The entry has no text of its own, since textFor takes it from the choices. A Pick with an
    // empty list would therefore show nothing.
    FieldEntry e = F(nullptr, high, low);
    // An exact match wins wherever it stands in the list, and kOtherValues is the fallback.
    // Without a fallback an unlisted value drops the field from the output: for BPS in OA_CONFIG0,
    // 5 and 6 have texts, while 4 adds no line.
    e.choices = std::move(texts);
    return e;
}
// Value texts selected by the value of bits high..low doubled plus `bit`.
FieldEntry PickWith(int high, int low, int bit, std::vector<ValueText> texts)
{
    // The bounds still describe the printed number; the extra bit takes part in choosing the text
    // but is not printed by it.
    FieldEntry e = Pick(high, low, std::move(texts));
    // The type is signed because a negative selectBit means that no extra bit is used. For
    // BASIC_CONTROL the choice is bit 6 doubled plus bit 13: 2000h gives 0 * 2 + 1 = 1, the
    // 100Mbit/s text with 0h printed, and 0040h gives 1 * 2 + 0 = 2, the 1000Mbit/s text with 1h
    // printed.
    e.selectBit = int8_t(bit);
    return e;
}

// The named lists must stand above the tables: they are built at run time, and objects in one
// source file are initialized from top to bottom, so a table placed earlier would copy from a list
// not yet built. This one serves MAC_SAT2 to MAC_SAT4; MAC_SAT1 has its own list without FLTBM. A
// value of 2501ABCDh shows FLTBM 25h, FLTTYP 1h and ADDR ABCDh.
const Fields kSat = {F("FLTBM[5:0]= %02Xh", 29, 24), F("FLTTYP= %01Xh", 16), F("ADDR[47:32]= %04Xh", 15, 0)};
// MAC_HRB and MAC_HRT share this text, so the register name on the line above tells the two apart.
// Neither row names a pair slot, and so they are not joined into one value.
const Fields kHr = {F("ADDR[31:0]= %08Xh", 31, 0)};
// Shared by MAC_TIDM1 to MAC_TIDM4. Bits 30:16 have no entry, so they show only in the full
// register value: 800088F7h gives ENID 1h and TID 88F7h.
const Fields kTidm = {F("ENID= %01Xh", 31), F("TID[15:0]= %04Xh", 15, 0)};
// This is a whole list for QRXCFG, while QTXCFG takes its single entry by index 0 and sets it
// between CTTHR and MACFCSDIS. An entry added in front of it would change what QTXCFG shows. With
// 00100000h, bits 22:20 are 1 and the 64 Bytes text is chosen; 00300000h gives 3 and falls to
// Reserved.
const Fields kBufferSize = {Pick(22, 20, {{0, "BUFSZ[2:0]= %01Xh (32 Bytes)"},
                                          {1, "BUFSZ[2:0]= %01Xh (64 Bytes)"},
                                          {kOtherValues, "BUFSZ[2:0]= %01Xh (Reserved)"}})};
// One list for EC0CTRL to EC3CTRL, so a change here reaches all four. The fields fill bits 11:0
// without a gap: 25Bh splits into MAX 2h, EDGE 1h, SRC 3h, CLR 0h, DA 1h and EN 1h.
const Fields kEcCtrl = {F("MAX[3:0]= %01Xh", 11, 8), F("EDGE[1:0]= %01Xh", 7, 6), F("SRC[2:0]= %01Xh", 5, 3),
                        F("CLR= %01Xh", 2), F("DA= %01Xh", 1), F("EN= %01Xh", 0)};
// Shared by the sixteen rows ECRDTS0 to ECRDTS15. The two fields cover the whole word, so
// 80000064h reads as TSSEC 2h and CLKSEC 00000064h. The rows have no pair slot, and each value is
// shown by itself.
const Fields kRdts = {F("TSSEC[1:0]= %01Xh", 31, 30), F("CLKSEC[29:0]= %08Xh", 29, 0)};
// Used by EG0STNS to EG3STNS. The field is 30 bits wide, so its largest text is 3FFFFFFFh; bits
// 31:30 are masked off here and remain visible only in the register line.
const Fields kStns = {F("STNS[29:0]= %08Xh", 29, 0)};
// The low half of a generator's STSEC value. The rows using it also carry Low and one of
// kGenerator0 to kGenerator3, so besides this text the value waits in that slot for the matching
// STSECH register.
const Fields kStsecl = {F("STSEC[31:0]= %08Xh", 31, 0)};
// The high half, used for generators 1 to 3. EG0STSECH has its own entry with a %01X format, so
// 0012h reads 0012h through this list and 12h in that row, and an edit here does not reach it.
const Fields kStsech = {F("STSEC[47:32]= %04Xh", 15, 0)};
// Same bits as kStns under another label. It is a separate list because the label is part of the
// format text and cannot be supplied by the row.
const Fields kPw = {F("PW[29:0]= %08Xh", 29, 0)};
// Used by EG0IT to EG3IT. No slot goes with these rows, so the value gets a field text and leaves
// the state unchanged.
const Fields kIt = {F("IT[29:0]= %08Xh", 29, 0)};
// Shared by the four EGnCTL rows. Zero bits are listed as well as set ones: 09h shows ISREL 0h,
// REP 1h, AH 0h, STOP 0h and START 1h, always five lines.
const Fields kEgCtl = {F("ISREL= %01Xh", 4), F("REP= %01Xh", 3), F("AH= %01Xh", 2), F("STOP= %01Xh", 1),
                       F("START= %01Xh", 0)};
// SEVINTEN, SEVINTDIS, SEVIM and SEVSTS use the same bit layout and so the same list, which keeps
// their texts comparable bit for bit. It yields 14 lines for any value, which FieldList must have
// room for, as interpret stops when the list is full. With 80010003h, PADONE, EGW0DONE, EC0DA and
// EC0OF read 1h and the other ten 0h.
const Fields kSevInt = {F("PADONE= %01Xh", 31), F("PPSDONE= %01Xh", 30), F("EGW3DONE= %01Xh", 19),
                        F("EGW2DONE= %01Xh", 18), F("EGW1DONE= %01Xh", 17), F("EGW0DONE= %01Xh", 16),
                        F("EC3DA= %01Xh", 7), F("EC3OF= %01Xh", 6), F("EC2DA= %01Xh", 5), F("EC2OF= %01Xh", 4),
                        F("EC1DA= %01Xh", 3), F("EC1OF= %01Xh", 2), F("EC0DA= %01Xh", 1), F("EC0OF= %01Xh", 0)};

// Open Alliance standard registers, and the clause-22 PHY registers from FF00h.
const RegisterRow kStandard[] = {
    {0, 0x00, 32, "OA_ID", {F("MAJVER[3:0]= %01Xh", 7, 4), F("MINVER[3:0]= %01Xh", 3, 0)}},
    {0, 0x01, 32, "OA_PHYID", {F("OUI[21:0]= %06Xh", 31, 10), F("MODEL[5:0]= %02Xh", 9, 4), F("REVISION[3:0]= %01Xh", 3, 0)}},
    {0, 0x02, 32, "OA_STDCAP", {F("TXFCSVC= %01Xh", 10), F("IPRAC= %01Xh", 9), F("DPRAC= %01Xh", 8), F("CTC= %01Xh", 7), F("FTSC= %01Xh", 6), F("AIDC= %01Xh", 5), F("SEQC= %01Xh", 4), F("MINBPS[2:0]= %01Xh", 2, 0)}},
    {0, 0x03, 32, "OA_RESET", {F("SWRESET= %01Xh", 0)}},
    {0, 0x04, 32, "OA_CONFIG0", {F("SYNC= %01Xh", 15), F("TXFCSVE= %01Xh", 14), F("RFA[1:0]= %01Xh", 13, 12),
                                 F("TXCTHRESH[1:0]= %01Xh", 11, 10), F("TXCTE= %01Xh", 9), F("RXCTE= %01Xh", 8),
                                 F("FTSE= %01Xh", 7), F("FTSS= %01Xh", 6),
                                 Pick(5, 5, {{0, "PROTE= %01Xh (Not Protected)"}, {1, "PROTE= %01Xh (Protected)"}}),
                                 F("SEQE= %01Xh", 4),
                                 Pick(2, 0, {{5, "BPS[2:0]= %01Xh (32 Bytes Mode)"}, {6, "BPS[2:0]= %01Xh (64 Bytes Mode)"}})},
     Config},
    {0, 0x08, 32, "OA_STATUS0", {F("CPDE= %01Xh", 12), F("TXFCSE= %01Xh", 11), F("TTSCAC= %01Xh", 10), F("TTSCAB= %01Xh", 9), F("TTSCAA= %01Xh", 8), F("PHYINT= %01Xh", 7), F("RESETC= %01Xh", 6), F("HDRE= %01Xh", 5), F("LOFE= %01Xh", 4), F("RXBOE= %01Xh", 3), F("TXBUE= %01Xh", 2), F("TXBOE= %01Xh", 1), F("TXPE= %01Xh", 0)}},
    {0, 0x09, 32, "OA_STATUS1", {F("SEV= %01Xh", 28), F("TTSCMC= %01Xh", 26), F("TTSCMB= %01Xh", 25), F("TTSCMA= %01Xh", 24), F("TTSCOFC= %01Xh", 23), F("TTSCOFB= %01Xh", 22), F("TTSCOFA= %01Xh", 21), F("BUSER= %01Xh", 20), F("UV18= %01Xh", 19), F("ECC= %01Xh", 18), F("FSMSTER= % 01Xh", 17), F("TXNER= %01Xh", 1), F("RXNER= %01Xh", 0)}},
    {0, 0x0B, 32, "OA_BUFSTS", {F("TXC[7:0]= %02Xh", 15, 8), F("RBA[7:0]= %02Xh", 7, 0)}},
    {0, 0x0C, 32, "OA_IMASK0", {F("CPDEM= %01Xh", 12), F("TXFCSEM= %01Xh", 11), F("TTSCACM= %01Xh", 10), F("TTSCABM= %01Xh", 9), F("TTSCAAM= %01Xh", 8), F("PHYINTM= %01Xh", 7), F("RESETCM= %01Xh", 6), F("HDREM= %01Xh", 5), F("LOFEM= %01Xh", 4), F("RXBOEM= %01Xh", 3), F("TXBUEM= %01Xh", 2), F("TXBOEM= %01Xh", 1), F("TXPEM= %01Xh", 0)}},
    {0, 0x0D, 32, "OA_IMASK1", {F("SEVM= %01Xh", 28), F("TTSCMCM= %01Xh", 26), F("TTSCMBM= %01Xh", 25), F("TTSCMAM= %01Xh", 24), F("TTSCOFCM= %01Xh", 23), F("TTSCOFBM= %01Xh", 22), F("TTSCOFAM= %01Xh", 21), F("BUSERM= %01Xh", 20), F("UV18M= %01Xh", 19), F("ECCM= %01Xh", 18), F("FSMSTERM= % 01Xh", 17), F("TXNERM= %01Xh", 1), F("RXNERM= %01Xh", 0)}},
    {0, 0x10, 32, "OA_TTSCAH", {F("TIMESTAMP_A[63:32]= %08Xh", 31, 0)}, High, kTimestampA},
    {0, 0x11, 32, "OA_TTSCAL", {F("TIMESTAMP_A[31:0]= %08Xh", 31, 0)}, Low, kTimestampA},
    {0, 0x12, 32, "OA_TTSCBH", {F("TIMESTAMP_B[63:32]= %08Xh", 31, 0)}, High, kTimestampB},
    {0, 0x13, 32, "OA_TTSCBL", {F("TIMESTAMP_B[31:0]= %08Xh", 31, 0)}, Low, kTimestampB},
    {0, 0x14, 32, "OA_TTSCCH", {F("TIMESTAMP_C[63:32]= %08Xh", 31, 0)}, High, kTimestampC},
    {0, 0x15, 32, "OA_TTSCCL", {F("TIMESTAMP_C[31:0]= %08Xh", 31, 0)}, Low, kTimestampC},
    {0, 0xFF00, 16, "BASIC_CONTROL", {F("SW_RESET= %01Xh", 15), F("LOOPBACK= %01Xh", 14), F("SPD_SEL[0]= %01Xh", 13),
                                      F("AUTONEGEN= %01Xh", 12), F("PD= %01Xh", 11), F("REAUTONEG= %01Xh", 9),
                                      F("DUPLEXMD= %01Xh", 8),
                                      PickWith(6, 6, 13, {{0, "SPD_SEL[1]= %01Xh (10Mbit/s)"},
                                                          {1, "SPD_SEL_1[1]= %01Xh (100Mbit/s)"},
                                                          {2, "SPD_SEL_1[1]= %01Xh (1000Mbit/s)"},
                                                          {3, "SPD_SEL_1[1]= %01Xh Reserved"}})}},
    {0, 0xFF01, 16, "BASIC_STATUS", {F("100BT4A= %01Xh", 15), F("100BTXFDA= %01Xh", 14), F("100BTXHDA= %01Xh", 13), F("10BTFDA= %01Xh", 12), F("10BTHDA= %01Xh", 11), F("100BT2FDA= %01Xh", 10), F("100BT2HDA= %01Xh", 9), F("EXTSTS= %01Xh", 8), F("AUTONEGC= %01Xh", 5), F("RMTFLTD= %01Xh", 4), F("AUTONEGA= %01Xh", 3), F("LNKSTS= %01Xh", 2), F("JABDET= %01Xh", 1), F("EXTCAPA= %01Xh", 0)}},
    {0, 0xFF02, 16, "PHY_ID1", {Reversed("OUI[2:17]= %04Xh", 15, 0)}, IdHigh},
    {0, 0xFF03, 16, "PHY_ID2", {Reversed("OUI[18:23]= %02Xh", 15, 10), F("MODEL[5:0]= %02Xh", 9, 4),
                                F("REV[3:0]= %01Xh", 3, 0)}, IdLow},
    {0, 0xFF0D, 16, "MMDCTRL", {Pick(15, 14, {{0, "FNCTN[1:0]= %01Xh (Address)"},
                                              {1, "FNCTN[1:0]= %01Xh (Data - No post increment)"},
                                              {2, "FNCTN[1:0]= %01Xh (Data - Post increment on reads and writes)"},
                                              {3, "FNCTN[1:0]= %01Xh (Data - Post increment on writes only)"}}),
                                Pick(4, 0, {{1, "DEVAD[5:0]= %02Xh (PMA/PMD)"},
                                            {3, "DEVAD[5:0]= %02Xh (PCS)"},
                                            {31, "DEVAD[5:0]= %02Xh (Vendor Specific 2)"},
                                            {kOtherValues, "DEVAD[5:0]= %02Xh (Reserved)"}})}},
    {0, 0xFF0E, 16, "MMDAD", {F("DEVAD[15:0]= %04Xh", 31, 0)}},
};

// MAC registers.
const RegisterRow kMac[] = {
    {1, 0x00, 32, "MAC_NCR", {F("TXEN= %01Xh", 3), F("RXEN= %01Xh", 2), F("LBL= %01Xh", 1)}},
    {1, 0x01, 32, "MAC_NCFGR", {F("RXBP= %01Xh", 29), F("IRXFCS= %01Xh", 26), F("EFRHD= %01Xh", 25), F("RFCS= %01Xh", 17), F("LFERD= %01Xh", 16), F("MAXFS= %01Xh", 8), F("UNIHEN= %01Xh", 7), F("MTIHEN= %01Xh", 6), F("NBC= %01Xh", 5), F("CAF= %01Xh", 4), F("DNVLAN= %01Xh", 2)}},
    {1, 0x20, 32, "MAC_HRB", kHr},
    {1, 0x21, 32, "MAC_HRT", kHr},
    {1, 0x22, 32, "MAC_SAB1", {F("ADDR[31:0]= %08Xh", 31, 0)}, Low, kFilter1},
    {1, 0x23, 32, "MAC_SAT1", {F("FLTTYP= %01Xh", 16), F("ADDR[47:32]= %04Xh", 15, 0)}, High, kFilter1},
    {1, 0x24, 32, "MAC_SAB2", {F("ADDR[31:0]= %08Xh", 31, 0)}, Low, kFilter2},
    {1, 0x25, 32, "MAC_SAT2", kSat, High, kFilter2},
    {1, 0x26, 32, "MAC_SAB3", {F("ADDR[31:0]= %08Xh", 31, 0)}, Low, kFilter3},
    {1, 0x27, 32, "MAC_SAT3", kSat, High, kFilter3},
    {1, 0x28, 32, "MAC_SAB4", {F("ADDR[31:0]= %08Xh", 31, 0)}, Low, kFilter4},
    {1, 0x29, 32, "MAC_SAT4", kSat, High, kFilter4},
    {1, 0x2A, 32, "MAC_TIDM1", kTidm},
    {1, 0x2B, 32, "MAC_TIDM2", kTidm},
    {1, 0x2C, 32, "MAC_TIDM3", kTidm},
    {1, 0x2D, 32, "MAC_TIDM4", kTidm},
    {1, 0x32, 32, "MAC_SAMB1", {F("ADDR[31:0]= %08Xh", 31, 0)}, Low, kAddressMask},
    {1, 0x33, 32, "MAC_SAMT1", {F("ADDR[47:32]= %04Xh", 15, 0)}, High, kAddressMask},
    {1, 0x6F, 32, "MAC_TISUBN", {F("LSBTIR[7:0]= %02Xh", 31, 24), F("MSBTIR[15:0]= %04Xh", 15, 0)}},
    {1, 0x70, 32, "MAC_TSH", {F("TCS[47:32]= %04Xh", 15, 0)}, High, kMacTimer},
    {1, 0x74, 32, "MAC_TSL", {F("TCS[31:0]= %08Xh", 31, 0)}, Low, kMacTimer},
    {1, 0x75, 32, "MAC_TN", {F("TNS[29:0]= %08Xh", 29, 0)}},
    {1, 0x76, 32, "MAC_TA", {F("ADJ= %01Xh", 31), F("ITDT[29:0]= %08Xh", 29, 0)}},
    {1, 0x77, 32, "MAC_TI", {F("CNS[7:0]= %02Xh", 7, 0)}},
    {1, 0x0200, 32, "BMGR_CTL", {F("SNAPSTATS= %01Xh", 5), F("CLRSTATS= %01Xh", 4)}},
    {1, 0x0208, 32, "STATS0", {F("RXSE[7:0]= %02Xh", 31, 24), F("LFER[7:0]= %02Xh", 23, 16), F("OFRX[7:0]= %02Xh", 15, 8), F("UFRX[7:0]= %02Xh", 7, 0)}},
    {1, 0x0209, 32, "STATS1", {F("RXRER[7:0]= %02Xh", 31, 24), F("RXBOVR[7:0]= %02Xh", 23, 16), F("RXFOVR[7:0]= %02Xh", 15, 8)}},
    {1, 0x020A, 32, "STATS2", {F("FCSE[7:0]= %02Xh", 7, 0)}},
    {1, 0x020B, 32, "STATS3", {F("TID4MCNT[7:0]= %02Xh", 31, 24), F("TID3MCNT[7:0]= %02Xh", 23, 16), F("TID2MCNT[7:0]= %02Xh", 15, 8), F("TID1MCNT[7:0]= %02Xh", 7, 0)}},
    {1, 0x020C, 32, "STATS4", {F("SA4MCNT[7:0]= %02Xh", 31, 24), F("SA3MCNT[7:0]= %02Xh", 23, 16), F("SA2MCNT[7:0]= %02Xh", 15, 8), F("SA1MCNT[7:0]= %02Xh", 7, 0)}},
    {1, 0x020D, 32, "STATS5", {F("UHMFRX[7:0]= %02Xh", 31, 24), F("MHMFRX[7:0]= %02Xh", 23, 16), F("BFRX[7:0]= %02Xh", 15, 8), F("VTRX[7:0]= %02Xh", 7, 0)}},
    {1, 0x020E, 32, "STATS6", {F("TFRX[31:0]= %08Xh", 31, 0)}},
    {1, 0x020F, 32, "STATS7", {F("FRX[31:0]= %08Xh", 31, 0)}},
    {1, 0x0210, 32, "STATS8", {F("TXAIE[7:0]= %02Xh", 7, 0)}},
    {1, 0x0211, 32, "STATS9", {F("TXAEE[7:0]= %02Xh", 31, 24), F("TXFUR[7:0]= %02Xh", 23, 16), F("TXBUR[7:0]= %02Xh", 15, 8)}},
    {1, 0x0212, 32, "STATS10", {F("XCOL[7:0]= %02Xh", 7, 0)}},
    {1, 0x0213, 32, "STATS11", {F("TFTX[31:0]= %08Xh", 31, 0)}},
    {1, 0x0214, 32, "STATS12", {F("FTX[31:0]= %08Xh", 31, 0)}},
};

// PHY PCS registers.
const RegisterRow kPcs[] = {
    {2, 0x08F3, 16, "T1SPCSCTL", {F("RST= %01Xh", 15), F("LBE= %01Xh", 14), F("DUPLEX= %01Xh", 8)}},
    {2, 0x08F4, 16, "T1SPCSSTS", {F("FAULT= %01Xh", 7)}},
    {2, 0x08F5, 16, "T1SPCSDIAG1", {F("RMTJABCNT[15:0]= %04Xh", 15, 0)}},
    {2, 0x08F6, 16, "T1SPCSDIAG2", {F("CORTXCNT[15:0]= %04Xh", 15, 0)}},
};

// PHY PMA/PMD registers.
const RegisterRow kPma[] = {
    {3, 0x12, 16, "T1PMAPMDEXTA:", {F("T1SABL= %01Xh (10BASE-T1S)", 3), F("T1LABL= %01Xh (10BASE-T1L)", 2)}},
    {3, 0x0834, 16, "T1PMAPMDCTL", {F("TYPSEL[3:0]= %01Xh", 3, 0)}},
    {3, 0x08F9, 16, "T1SPMACTL", {F("RST= %01Xh", 15), F("TXD= %01Xh", 14), F("LPE= %01Xh", 11), F("MDE= %01Xh", 10), F("LBE= %01Xh", 0)}},
    {3, 0x08FA, 16, "T1SPMASTS", {F("LBA= %01Xh", 15), F("LPA= %01Xh", 11), F("MDA= %01Xh", 10), F("RXFA= %01Xh", 9),
                                  F("RXFD= %01Xh", 1)}},
    {3, 0x08FB, 16, "T1STSTCTL", {Pick(15, 13, {{0, "TSTCTL[2:0]= %01Xh (Normal (non-test) operation)"},
                                                {1, "TSTCTL[2:0]= %01Xh (Test mode 1 - Transmitter output voltage, timing jitter)"},
                                                {2, "TSTCTL[2:0]= %01Xh (Test mode 2 - Transmitter output droop)"},
                                                {3, "TSTCTL[2:0]= %01Xh (Test mode 3 - Transmitter PSD mask)"},
                                                {4, "TSTCTL[2:0]= %01Xh (Test mode 4 - Transmitter high impedance mode)"},
                                                {kOtherValues, "TSTCTL[2:0]= %01Xh (Reserved)"}})}},
};

// PHY vendor-specific registers.
const RegisterRow kVendor[] = {
    {4, 0x10, 16, "CTRL1", {F("IWDE= %01Xh", 3), F("DIGLBE= %01Xh", 1)}},
    {4, 0x18, 16, "STS1", {F("SQI= %01Xh", 12), F("PSTC= %01Xh", 11), F("TXCOL= %01Xh", 10), F("TXJAB= %01Xh", 9), F("TSSI= %01Xh", 8), F("EMPCYC= %01Xh", 7), F("RXINTO= %01Xh", 6), F("UNEXPB= %01Xh", 5), F("BCNNFTO= %01Xh", 4), F("UNCRS= %01Xh", 3), F("PLCASYM= %01Xh", 2), F("ESDERR= %01Xh", 1), F("DEC5B= %01Xh", 0)}},
    {4, 0x19, 16, "STS2", {F("= %01Xh", 10), F("= %01Xh", 9), F("= %01Xh", 8), F("= %01Xh", 6), F("= %01Xh", 5)}},
    {4, 0x1A, 16, "STS3", {F("ERRTOID[7:0]= %01Xh", 7, 0)}},
    {4, 0x1C, 16, "IMSK1", {F("SQIM= %01Xh", 12), F("PSTCM= %01Xh", 11), F("TXCOLM= %01Xh", 10), F("TXJABM= %01Xh", 9), F("TSSIM= %01Xh", 8), F("EMPCYCM= %01Xh", 7), F("RXINTOM= %01Xh", 6), F("UNEXPBM= %01Xh", 5), F("BCNNFTOM= %01Xh", 4), F("UNCRSM= %01Xh", 3), F("PLCASYMM= %01Xh", 2), F("ESDERRM= %01Xh", 1), F("DEC5BM= %01Xh", 0)}},
    {4, 0x1D, 16, "IMSK2", {F("WKEMDIM= %01Xh", 10), F("WKEWIM= %01Xh", 9), F("UV33M= %01Xh", 8), F("OTM= %01Xh", 6), F("IWDTOM= %01Xh", 5)}},
    {4, 0x20, 16, "CTRCTRL1", {F("TOCTRE= %01Xh", 1), F("BCNCTRE= %01Xh", 0)}},
    {4, 0x24, 16, "TOCNTN", {F("TOCNT[31:16]= %04Xh", 15, 0)}, High, kToCnt},
    {4, 0x25, 16, "TOCNTL", {F("TOCNT[15:0]= %04Xh", 15, 0)}, Low, kToCnt},
    {4, 0x26, 16, "BCNCNTH", {F("BCNCNT[31:16]= %04Xh", 15, 0)}, High, kBcnCnt},
    {4, 0x27, 16, "BCNCNTL", {F("BCNCNT[15:0]= %04Xh", 15, 0)}, Low, kBcnCnt},
    {4, 0x30, 16, "MULTID0", {F("ID1[7:0]= %02Xh", 15, 8), F("ID2[7:0]= %02Xh", 7, 0)}},
    {4, 0x31, 16, "MULTID1", {F("ID3[7:0]= %02Xh", 15, 8), F("ID4[7:0]= %02Xh", 7, 0)}},
    {4, 0x32, 16, "MULTID2", {F("ID5[7:0]= %02Xh", 15, 8), F("ID6[7:0]= %02Xh", 7, 0)}},
    {4, 0x33, 16, "MULTID3", {F("ID7[7:0]= %02Xh", 15, 8), F("ID8[7:0]= %02Xh", 7, 0)}},
    {4, 0x36, 16, "PRSSTS", {F("MAXID[7:0]= %02Xh", 15, 8)}},
    {4, 0x3D, 16, "PRTMGMT2", {F("MIRXWDEN= %01Xh", 13), F("PRIWDEN= %01Xh", 12), F("MITXWDEN= %01Xh", 11)}},
    {4, 0x3E, 16, "IWDTOH", {F("TIMEOUT[31:16]= %04Xh", 15, 0)}, High, kTimeout},
    {4, 0x3F, 16, "IWDTOL", {F("TIMEOUT[15:0]= %04Xh", 15, 0)}, Low, kTimeout},
    {4, 0x40, 16, "TXMCTL", {F("TXPMDET= %01Xh", 7), F("MACTXTSE= %01Xh", 2), F("TXME= %01Xh", 1)}},
    {4, 0x41, 16, "TXMPATH", {F("TXMPAT[23:16]= %02Xh", 7, 0)}, High, kTxmPat},
    {4, 0x42, 16, "TXMPATL", {F("TXMPAT[15:0]= %04Xh", 15, 0)}, Low, kTxmPat},
    {4, 0x43, 16, "TXMMSKH", {F("TXMMSK[23:16]= %01Xh", 7, 0)}, High, kTxmMsk},
    {4, 0x44, 16, "TXMMSKL", {F("TXMMSK[15:0]= %04Xh", 15, 0)}, Low, kTxmMsk},
    {4, 0x45, 16, "TXMLOC", {F("TXLOCATION[5:0]= %02Xh", 5, 0)}},
    {4, 0x49, 16, "TXMDLY", {F("TXMDLYEN= %01Xh", 15), F("TXMPKTDLY[10:0]= %03Xh", 10, 0)}},
    {4, 0x50, 16, "RXMCTL", {F("RXPMDET= %01Xh", 6), F("RXME= %01Xh", 1)}},
    {4, 0x51, 16, "RXMPATH", {F("RXMPAT[23:16]= %02Xh", 7, 0)}, High, kRxmPat},
    {4, 0x52, 16, "RXMPATL", {F("RXMPAT[15:0]= %04Xh", 15, 0)}, Low, kRxmPat},
    {4, 0x53, 16, "RXMMSKH", {F("RXMMSK[23:16]= %02Xh", 7, 0)}, High, kRxmMsk},
    {4, 0x54, 16, "RXMMSKL", {F("RXMMSK[15:0]= %04Xh", 15, 0)}, Low, kRxmMsk},
    {4, 0x55, 16, "RXMLOC", {F("RXMLOCATION[5:0]= %02Xh", 5, 0)}},
    {4, 0x59, 16, "RXMDLY", {F("RXMDLYEN= %01Xh", 15), F("RXMPKTDLY[10:0]= %01Xh", 10, 0)}},
    {4, 0x60, 16, "CBSSPTHH", {F("STOPTHR[19:16]= %01Xh", 3, 0)}, High, kStopThreshold},
    {4, 0x61, 16, "CBSSPTHL", {F("STOPTHR[15:0]= %01Xh", 15, 0)}, Low, kStopThreshold},
    {4, 0x62, 16, "CBSSTTHH", {F("STARTTHR[19:16]= %01Xh", 3, 0)}, High, kStartThreshold},
    {4, 0x63, 16, "CBSSTTHL", {F("STARTTHR[15:0]= %04Xh", 15, 0)}, Low, kStartThreshold},
    {4, 0x64, 16, "CBSSLPCTL", {F("FALLSLP[7:0]= %02Xh", 15, 8), F("RISESLP[7:0]= %02Xh", 7, 0)}},
    {4, 0x65, 16, "CBSTPLMTH", {F("TOPLIMIT[19:16]= %01Xh", 3, 0)}, High, kTopLimit},
    {4, 0x66, 16, "CBSTPLMTL", {F("TOPLIMIT[15:0]= %04Xh", 15, 0)}, Low, kTopLimit},
    {4, 0x67, 16, "CBSBTLMTH", {F("BOTLIMIT[19:16]= %01Xh", 3, 0)}, High, kBottomLimit},
    {4, 0x68, 16, "CBSBTLMTL", {F("BOTLIMIT[15:0]= %04Xh", 15, 0)}, Low, kBottomLimit},
    {4, 0x69, 16, "CBSCRCTRH", {F("CREDITCTR[19:16]= %01Xh", 3, 0)}, High, kCreditCounter},
    {4, 0x6A, 16, "CBSCRCTRL", {F("CREDITCTR[15:0]= %04Xh", 15, 0)}, Low, kCreditCounter},
    {4, 0x6B, 16, "CBSCTRL", {F("ECCRDS[7:0]= %02Xh", 15, 8), F("CBSEN= %01Xh", 0)}},
    {4, 0x70, 16, "PLCASKPCTL", {F("TOSKPEN= %01Xh", 1)}},
    {4, 0x71, 16, "PLCATOSKP", {F("TOSKPNUM[7:0]= %02Xh", 7, 0)}},
    {4, 0x74, 16, "ACMACTL", {F("ACMAEN= %01Xh", 0)}},
    {4, 0x80, 16, "SLPCTL0", {F("SLPEN= %01Xh", 15), F("WKINEN= %01Xh", 14), F("MDIWKEN= %01Xh", 13), F("SLPINHDLY[1:0]= %01Xh", 12, 11), F("SLPCAL[3:0]= %01Xh", 6, 3)}},
    {4, 0x81, 16, "SLPCTL1", {F("WOPOL= %01Xh", 7), F("WIPOL= %01Xh", 5), F("WAKEIND= %01Xh", 4), F("CLRWKI= %01Xh", 3), F("MWKFWD= %01Xh", 2), F("WKOFWDEN= %01Xh", 1), F("MDIFWDEN= %01Xh", 0)}},
    {4, 0x87, 16, "CDCCTL0", {F("CDEN= %01Xh", 15)}},
    {4, 0xA0, 16, "SQICTL", {F("SQIRST= %01Xh", 15), F("SQIEN= %01Xh", 14)}},
    {4, 0xA1, 16, "SQISTS0", {F("SQIERR= %01Xh", 7), F("SQIVLD= %01Xh", 6), F("SQIVAL[2:0]= %01Xh", 5, 3),
                              F("SQIERRC[2:0]= %01Xh", 2, 0)}},
    {4, 0xAA, 16, "SQICFG0", {F("TOID[7:0]= %02Xh", 11, 4)}},
    {4, 0xAC, 16, "SQICFG2", {F("SQIINTTHR[4:0]= %01Xh", 4, 0)}},
    {4, 0xD5, 16, "ANALOG5", {F("TYPSEL[3:0]= %01Xh", 3, 0)}},
    {4, 0xCA00, 16, "MIDVER", {F("IDM[7:0]= %02Xh", 15, 8), F("VER[7:0]= %02Xh", 7, 0)}},
    {4, 0xCA01, 16, "PLCA_CTRL0", {F("EN= %01Xh", 15), F("RST= %01Xh", 14)}},
    {4, 0xCA02, 16, "PLCA_CTRL1", {F("[7:0]= %02Xh", 15, 8), F("[7:0]= %02Xh", 7, 0)}},
    {4, 0xCA03, 16, "PLCA_STS", {F("PST= %01Xh", 15)}},
    {4, 0xCA04, 16, "PLCA_TOTMR", {F("TOTMR[7:0]= %02Xh", 7, 0)}},
    {4, 0xCA05, 16, "PLCA_BURST", {F("MAXBC[7:0]= %02Xh", 15, 8), F("BTMR[7:0]= %02Xh", 7, 0)}},
};

// Miscellaneous registers (QRXCFG stands second, out of address order).
const RegisterRow kMisc[] = {
    {10, 0x81, 32, "QTXCFG", {F("CTTHR[1:0]= %01Xh", 31, 30), kBufferSize[0], F("MACFCSDIS= %01Xh", 19)}},
    {10, 0x52, 32, "QRXCFG", kBufferSize},
    {10, 0x89, 32, "CLKOCTL", {F("CLKOEN= %01Xh", 15), F("CLKOSEL[1:0]= %01Xh", 1, 0)}},
    {10, 0x8C, 32, "MISC", {F("UV18FEN= %02Xh", 12), F("UV18FTM[11:0]= %03Xh", 11, 0)}},
    {10, 0x94, 32, "DEVID", {F("MODEL[15:0]= %04Xh", 19, 4), F("REV[3:0]= %01Xh", 3, 0)}},
    {10, 0x96, 32, "BUSPCS", {F("MBMPER= %01Xh", 19), F("SPIPER= %01Xh", 18), F("CSRBPER= %01Xh", 17), F("SRAMPER= %01Xh", 16), F("CSRBDPERG= %01Xh", 4), F("SRAMDPERI= %01Xh", 3), F("MBMDPERI= %01Xh", 2), F("BMGRAPERI= %01Xh", 1), F("PARGCEN= %01Xh", 0)}},
    {10, 0x99, 32, "CFGPRTCTL", {F("KEY2= %01Xh", 31), F("KEY1= %01Xh", 30), F("WREN= %01Xh", 0)}},
    {10, 0x0100, 32, "ECCCTRL", {F("DECDIS= %01Xh", 31), F("ENCDIS= %01Xh", 30), F("SBEERLMT[7:0]= %02Xh", 15, 8),
                                 F("ERONESHT= %01Xh", 2), F("ERCLR= %01Xh", 1), F("BERCNTEN= %01Xh", 0)}},
    {10, 0x0101, 32, "ECCSTS", {Pick(23, 22, {{0, "ERSTS[1:0]= %01Xh (No ECC error detected)"},
                                              {1, "ERSTS[1:0]= %01Xh (Double bit error detected)"},
                                              {2, "ERSTS[1:0]= %01Xh (Overall parity error detected)"},
                                              {3, "ERSTS[1:0]= %01Xh (Single bit error detected)"}}),
                                F("ERRSYN[5:0]= %02Xh", 21, 16), F("DPEDCNT[7:0]= %02Xh", 15, 8),
                                F("SBERCNT[7:0]= %02Xh", 7, 0)}},
    {10, 0x0102, 32, "ECCFLTCTRL", {F("FLTINJADR[12:0]= %04Xh", 28, 16), F("FLTINJONCE= %01Xh", 14), F("FLTINJBIT2[5:0]= %02Xh", 13, 8), F("FLTINJAEQ= %01Xh", 7), F("FLTINJEN= %01Xh", 6), F("FLTINJBIT1[5:0]= %02Xh", 5, 0)}},
    {10, 0x0200, 32, "EC0CTRL", kEcCtrl},
    {10, 0x0201, 32, "EC1CTRL", kEcCtrl},
    {10, 0x0202, 32, "EC2CTRL", kEcCtrl},
    {10, 0x0203, 32, "EC3CTRL", kEcCtrl},
    {10, 0x0204, 32, "ECRDSTS", {F("EC3OV= %01Xh", 29), F("EC2OV= %01Xh", 28), F("EC1OV= %01Xh", 27), F("EC0OV= %01Xh", 26), F("EC3CT[3:0]= %02Xh", 15, 12), F("EC2CT[3:0]= %02Xh", 11, 8), F("EC1CT[3:0]= %02Xh", 7, 4), F("EC0CT[3:0]= %02Xh", 3, 0)}},
    {10, 0x0205, 32, "ECTOT", {F("EC3TOT[7:0]= %02Xh", 31, 24), F("EC2TOT[7:0]= %02Xh", 23, 16),
                               F("EC1TOT[7:0]= %02Xh", 15, 8), F("EC0TOT[7:0]= %02Xh", 7, 0)}},
    {10, 0x0206, 32, "ECCLKSH", {F("CLKSEC[47:32]= %04Xh", 15, 0)}, High, kClockSeconds},
    {10, 0x0207, 32, "ECCLKSL", {F("CLKSEC[31:0]= %08Xh", 31, 0)}, Low, kClockSeconds},
    {10, 0x0208, 32, "ECCLKNS", {F("CLKSEC[29:0]= %08Xh", 29, 0)}},
    {10, 0x0209, 32, "ECRDTS0", kRdts},
    {10, 0x020A, 32, "ECRDTS1", kRdts},
    {10, 0x020B, 32, "ECRDTS2", kRdts},
    {10, 0x020C, 32, "ECRDTS3", kRdts},
    {10, 0x020D, 32, "ECRDTS4", kRdts},
    {10, 0x020E, 32, "ECRDTS5", kRdts},
    {10, 0x020F, 32, "ECRDTS6", kRdts},
    {10, 0x0210, 32, "ECRDTS7", kRdts},
    {10, 0x0211, 32, "ECRDTS8", kRdts},
    {10, 0x0212, 32, "ECRDTS9", kRdts},
    {10, 0x0213, 32, "ECRDTS10", kRdts},
    {10, 0x0214, 32, "ECRDTS11", kRdts},
    {10, 0x0215, 32, "ECRDTS12", kRdts},
    {10, 0x0216, 32, "ECRDTS13", kRdts},
    {10, 0x0217, 32, "ECRDTS14", kRdts},
    {10, 0x0218, 32, "ECRDTS15", kRdts},
    {10, 0x021F, 32, "PACYC", {F("CYC[29:0]= %08Xh", 29, 0)}},
    {10, 0x0220, 32, "PACTRL", {F("ACT= %01Xh", 31), F("SEC= %01Xh", 30), F("DEC= %01Xh", 29), F("DIF[9:0]= %01Xh", 9, 0)}},
    {10, 0x0221, 32, "EG0STNS", kStns},
    {10, 0x0222, 32, "EG0STSECL", kStsecl, Low, kGenerator0},
    {10, 0x0223, 32, "EG0STSECH", {F("STSEC[47:32]= %01Xh", 15, 0)}, High, kGenerator0},
    {10, 0x0224, 32, "EG0PW", kPw},
    {10, 0x0225, 32, "EG0IT", kIt},
    {10, 0x0226, 32, "EG0CTL", kEgCtl},
    {10, 0x0227, 32, "EG1STNS", kStns},
    {10, 0x0228, 32, "EG1STSECL", kStsecl, Low, kGenerator1},
    {10, 0x0229, 32, "EG1STSECH", kStsech, High, kGenerator1},
    {10, 0x022A, 32, "EG1PW", kPw},
    {10, 0x022B, 32, "EG1IT", kIt},
    {10, 0x022C, 32, "EG1CTL", kEgCtl},
    {10, 0x022D, 32, "EG2STNS", kStns},
    {10, 0x022E, 32, "EG2STSECL", kStsecl, Low, kGenerator2},
    {10, 0x022F, 32, "EG2STSECH", kStsech, High, kGenerator2},
    {10, 0x0230, 32, "EG2PW", kPw},
    {10, 0x0231, 32, "EG2IT", kIt},
    {10, 0x0232, 32, "EG2CTL", kEgCtl},
    {10, 0x0233, 32, "EG3STNS", kStns},
    {10, 0x0234, 32, "EG3STSECL", kStsecl, Low, kGenerator3},
    {10, 0x0235, 32, "EG3STSECH", kStsech, High, kGenerator3},
    {10, 0x0236, 32, "EG3PW", kPw},
    {10, 0x0237, 32, "EG3IT", kIt},
    {10, 0x0238, 32, "EG3CTL", kEgCtl},
    {10, 0x0239, 32, "PPSCTL", {F("PPSPW[4:0]= %02Xh", 6, 2), F("PPSDIS= %01Xh", 1), F("PPSEN= %01Xh", 0)}},
    {10, 0x023A, 32, "SEVINTEN", kSevInt},
    {10, 0x023B, 32, "SEVINTDIS", kSevInt},
    {10, 0x023C, 32, "SEVIM", kSevInt},
    {10, 0x023D, 32, "SEVSTS", kSevInt},
};

// Taking the array by reference lets the compiler deduce the row count, so adding or removing a
// row needs no number changed elsewhere. A plain pointer does not match this parameter and fails
// to compile.
template <size_t N>
RegisterTable tableOf(const RegisterRow (&rows)[N])
{
    // The result refers to the rows and copies none of them. It stays valid after the call because
    // the tables live until the program ends; callers must not free or alter them.
    return {rows, N};
}

} // namespace

// Chooses the table by memory map number; DescribeRegister then searches it row by row. The first
// matching address wins, so an address may appear only once within a table, while different maps
// can reuse it: 20h is MAC_HRB in map 1 and CTRCTRL1 in map 4.
RegisterTable RegisterTableOf(uint32_t mms)
{
    // A switch rather than an array index, since the map numbers jump from 4 to 10. Each case
    // number equals the first value in the rows of its table, so a row moved to another table
    // needs that value changed as well.
    switch (mms) {
    // Holds two address ranges, 00h to 15h and FF00h to FF0Eh. The gap costs nothing because the
    // search compares addresses and does not index by them.
    case 0: return tableOf(kStandard);
    // The filter, mask and timer pairs here lead to a combined text as soon as both registers have
    // been seen, whatever other registers come between them.
    case 1: return tableOf(kMac);
    case 2: return tableOf(kPcs);
    case 3: return tableOf(kPma);
    // These registers are 16 bits wide, so its split values are narrower than those of the MAC
    // map. How many bits the high register adds (16, 8 or 4) is set by the slot's rule in
    // kPairRules, not by the field entry.
    case 4: return tableOf(kVendor);
    // Map 10 is the one DescribeMemoryMap prints as Ah. QRXCFG at 52h stands after QTXCFG at 81h,
    // so this table must be searched from the start and cannot be used with a binary search.
    case 10: return tableOf(kMisc);
    // An unknown map yields an empty table and no error. The search loop in DescribeRegister then
    // runs zero times, and a register in map 5, for example, is reported as Reserved with its
    // value.
    default: return {};
    }
}
