/*
 * Follows flash frames that fall in one address window and turns the command packets in them into
 * report lines. OnCommand opens a frame and tracks whether writes are enabled; OnFrameEnd then
 * treats the collected bytes as a plain write or as a packet of family A or B. An input packet
 * leaves its command and variant behind for the output packet after it, so frames must arrive in
 * bus order. Row tables decide which fields are printed. Family A also decrypts, using the keys,
 * nonce and MAC count that Reset loads and Save writes back.
 */
#include "plugins/dec_sflash/SecureMailboxDecoder.h"

#include "plugins/framework/report/Utf8FileStream.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sflash {

namespace {

struct ValueName {
    int value;
    const char *name;
};
struct NameList {
    const ValueName *names;
    int count;
};

// Matched as whole codes and not bit by bit: 160 prints LKDerr, although it is also 128 plus 32. A
// code that is not in the list, such as 3, is printed as its number alone.
const ValueName kE1[] = {{0, "Pass"},      {1, "CMDerr"},   {2, "ADDerr"}, {4, "BDRYerr"},
                         {8, "PERMerr"},   {16, "NONCEerr"}, {32, "MAC failed"}, {64, "CNTerr"},
                         {128, "KEYerr"},  {160, "LKDerr"}, {192, "VFYerr"}};
const ValueName kN1[] = {{1, "Include the Linked MC."}};
const ValueName kN2[] = {{1, "Include SN."}};
const ValueName kN3[] = {{1, "Include the first 4 bytes of ExtraZone."}};
const ValueName kN4[] = {{0, "PGM"}, {1, "ERS 4KB"}, {2, "ERS 32KB"}, {3, "ERS 64KB"}};
const ValueName kN5[] = {{0, "Increase the MC counter"}, {1, "Read the MC counter"}};
const ValueName kN6[] = {{0, "MAC is not required"}, {1, "IMAC is required"}};
const ValueName kN7[] = {{0, "MAC is not required"}, {1, "OMAC is required"}};
const ValueName kN8[] = {{0, "locked the Configuration memory"},
                         {1, "locked the Key memory"},
                         {2, "locked the Counter memory and Extra Zone"},
                         {3, "Reserved"},
                         {4, "locked PUFRD and PUFTRANS command"},
                         {5, "locked CHIPERS command"},
                         {6, "set the DataConfig[DZ.] WriteLKD to lock the individual Data Zone"},
                         {7, "set the KeyConfig[KID].IndKeyLKD to lock individual Key"},
                         {8, "set the KeyConfig[KID].IndKeyDIS to disable individual Key"}};
#define LIST(x) NameList{x, int(sizeof x / sizeof x[0])}
const NameList kNone{nullptr, 0};

// One field row: command, direction (1 input), the variants it applies to (bit per variant),
// bytes, bits, the value range printed, its value names and its name.
struct FieldRow {
    uint8_t command;
    uint8_t input;
    uint8_t variants;
    // Inclusive indexes counted from the packet's count byte, which is 0. A row is printed only
    // when last lies inside the packet.
    int16_t first, last;
    uint8_t low, high;
    // Limits for the value after it is shifted down; rows of more than one byte are printed
    // without this test.
    int min, max;
    NameList names;
    const char *name;
};

// Bit n stands for m_variant n: a row with V12 (6) is taken for variants 1 and 2 and passed over
// for 0.
constexpr uint8_t V0 = 1, V1 = 2, V2 = 4, V01 = 3, V12 = 6, VALL = 7;
// A field of whole bytes, of bits, and a one-bit flag shown only when set.
#define BYTES(c, in, v, a, b, n) FieldRow{c, in, v, a, b, 0, 7, 0, 255, kNone, n}
#define BITS(c, in, v, a, lo, hi, n) FieldRow{c, in, v, a, a, lo, hi, 0, 255, kNone, n}
#define NAMED(c, in, v, a, lo, hi, list, n) FieldRow{c, in, v, a, a, lo, hi, 0, 255, LIST(list), n}
// The range 1 to 1 drops a clear flag, so no line appears for it.
#define SET(c, in, v, a, bit, list, n) FieldRow{c, in, v, a, a, bit, bit, 1, 1, LIST(list), n}
#define OPTIONS(c, v) SET(c, 1, v, 2, 5, kN1, "OP"), SET(c, 1, v, 2, 6, kN2, "OP"), SET(c, 1, v, 2, 7, kN3, "OP")
#define ERR(c, v) NAMED(c, 0, v, 1, 0, 7, kE1, "ERR")

// Rows are printed in table order, so a command's rows should follow the layout of its packet.
// Variants put different fields at the same bytes: KGEN variant 0 ends with ICRC at 8 and 9, a
// packet of 10 bytes, while variant 1 has IMAC at 8 to 23 and ICRC at 24 and 25, a packet of 26.
const FieldRow kRows[] = {
    // KGEN
    BITS(0x04, 1, V01, 2, 0, 0, "OP(Must be 1)"), BITS(0x04, 1, V01, 2, 1, 4, "OP(Must be 0)"), OPTIONS(0x04, V01),
    BYTES(0x04, 1, V01, 3, 3, "KID_H"), BYTES(0x04, 1, V01, 4, 4, "KID_L"), BYTES(0x04, 1, V01, 5, 5, "Reserved"),
    BYTES(0x04, 1, V01, 6, 7, "Usage"), BYTES(0x04, 1, V0, 8, 9, "ICRC"), BYTES(0x04, 1, V1, 8, 23, "IMAC"),
    BYTES(0x04, 1, V1, 24, 25, "ICRC"), ERR(0x04, V01), BYTES(0x04, 0, V01, 2, 17, "OMAC"),
    BYTES(0x04, 0, V01, 18, 49, "OData"), BYTES(0x04, 0, V01, 50, 51, "OCRC"),
    // KWR
    BITS(0x05, 1, V0, 2, 0, 0, "OP(Must be 1)"), BITS(0x05, 1, V0, 2, 1, 4, "OP(Must be 0)"), OPTIONS(0x05, V0),
    BYTES(0x05, 1, V0, 3, 3, "KID_H"), BYTES(0x05, 1, V0, 4, 4, "KID_L"), BYTES(0x05, 1, V0, 5, 5, "Reserved"),
    BYTES(0x05, 1, V0, 6, 7, "Usage"), BYTES(0x05, 1, V0, 8, 23, "IMAC"), BYTES(0x05, 1, V0, 24, 55, "IDATA"),
    BYTES(0x05, 1, V0, 56, 57, "ICRC"), ERR(0x05, V0), BYTES(0x05, 0, V0, 2, 3, "OCRC"),
    // ENCRD
    BITS(0x0A, 1, V0, 2, 0, 4, "OP(Must be 0)"), OPTIONS(0x0A, V0), BYTES(0x0A, 1, V0, 3, 5, "ADDR"),
    BYTES(0x0A, 1, V0, 6, 6, "RBC_H"), BYTES(0x0A, 1, V0, 7, 7, "RBC_L"), BYTES(0x0A, 1, V0, 8, 9, "ICRC"),
    ERR(0x0A, V0), BYTES(0x0A, 0, V0, 2, 17, "OMAC"), BYTES(0x0A, 0, V0, 18, 49, "OData"),
    BYTES(0x0A, 0, V0, 50, 51, "OCRC"),
    // PGRD (its output data and CRC follow the count)
    BITS(0x0C, 1, V0, 2, 0, 1, "OP(Must be 0)"), BYTES(0x0C, 1, V0, 3, 5, "ADDR"), BYTES(0x0C, 1, V0, 6, 6, "RBC_H"),
    BYTES(0x0C, 1, V0, 7, 7, "RBC_L"), BYTES(0x0C, 1, V0, 8, 9, "ICRC"), ERR(0x0C, V0),
    // INFRD
    BYTES(0x0D, 1, V01, 2, 2, "OP"), BYTES(0x0D, 1, V01, 3, 5, "ADDR"), BYTES(0x0D, 1, V01, 6, 7, "None"),
    BYTES(0x0D, 1, V01, 8, 9, "ICRC"), ERR(0x0D, V01), BYTES(0x0D, 0, V0, 2, 3, "OCRC"),
    BYTES(0x0D, 0, V1, 2, 3, "OData"), BYTES(0x0D, 0, V1, 4, 5, "OCRC"),
    // ENCWR
    NAMED(0x0E, 1, V0, 2, 0, 1, kN4, "OP"), BITS(0x0E, 1, V0, 2, 2, 4, "OP(Must be 0)"), OPTIONS(0x0E, V0),
    BYTES(0x0E, 1, V0, 3, 5, "ADDR"), BYTES(0x0E, 1, V0, 6, 6, "WBC_H"), BYTES(0x0E, 1, V0, 7, 7, "WBC_L"),
    BYTES(0x0E, 1, V0, 8, 23, "IMAC"), BYTES(0x0E, 1, V0, 24, 55, "IDATA"), BYTES(0x0E, 1, V0, 56, 57, "ICRC"),
    ERR(0x0E, V0), BYTES(0x0E, 0, V0, 2, 3, "OCRC"),
    // NGEN
    BITS(0x10, 1, V0, 2, 0, 0, "Option(IDATA)"), BITS(0x10, 1, V1, 2, 0, 0, "Option(RNG)"),
    BITS(0x10, 1, V01, 2, 1, 7, "OP(Must be 0)"), BYTES(0x10, 1, V01, 3, 5, "Reserved(Must be 0)"),
    BYTES(0x10, 1, V01, 6, 7, "Reserved(Must be 0)"), BYTES(0x10, 1, V0, 8, 19, "IDATA(Nonce register)"),
    BYTES(0x10, 1, V1, 8, 19, "IDATA(Nonce value)"), BYTES(0x10, 1, V01, 20, 21, "ICRC"), ERR(0x10, V01),
    BYTES(0x10, 0, V0, 2, 3, "OCRC"), BYTES(0x10, 0, V1, 2, 33, "32 byte ODATA"), BYTES(0x10, 0, V1, 34, 35, "OCRC"),
    // RGEN
    BYTES(0x12, 1, V0, 2, 2, "OP(Must be 0)"), BYTES(0x12, 1, V0, 3, 5, "Reserved(Must be 0)"),
    BYTES(0x12, 1, V0, 6, 7, "Reserved(Must be 0)"), BYTES(0x12, 1, V0, 8, 9, "ICRC"), ERR(0x12, V0),
    BYTES(0x12, 0, V0, 2, 33, "32 byte ODATA"), BYTES(0x12, 0, V0, 34, 35, "OCRC"),
    // MC
    NAMED(0x13, 1, VALL, 2, 0, 0, kN5, "OP"), NAMED(0x13, 1, VALL, 2, 1, 1, kN6, "OP"),
    NAMED(0x13, 1, V12, 2, 1, 1, kN7, "OP"), BITS(0x13, 1, VALL, 2, 2, 4, "OP(Must be 0)"), OPTIONS(0x13, VALL),
    BYTES(0x13, 1, VALL, 3, 3, "CID_H"), BYTES(0x13, 1, VALL, 4, 4, "CID_L"), BYTES(0x13, 1, VALL, 5, 5, "Reserved"),
    BYTES(0x13, 1, VALL, 6, 7, "Reserved"), BYTES(0x13, 1, V0 | V2, 8, 9, "ICRC"), BYTES(0x13, 1, V1, 8, 23, "IMAC"),
    BYTES(0x13, 1, V1, 24, 25, "ICRC"), ERR(0x13, VALL), BYTES(0x13, 0, V0, 2, 5, "OCNT"),
    BYTES(0x13, 0, V0, 6, 7, "OCRC"), BYTES(0x13, 0, V2, 2, 17, "OMAC"), BYTES(0x13, 0, V12, 18, 21, "OCNT"),
    BYTES(0x13, 0, V12, 22, 23, "OCRC"),
    // LKD
    FieldRow{0x14, 1, V01, 2, 2, 0, 3, 1, 1, LIST(kN8), "OP"}, BITS(0x14, 1, V01, 2, 4, 4, "OP(Must be 0)"),
    OPTIONS(0x14, V01), BYTES(0x14, 1, V01, 3, 3, "DataZone/KID_H"), BYTES(0x14, 1, V01, 4, 4, "DataZone/KID_L"),
    BYTES(0x14, 1, V01, 5, 5, "Reserved"), BYTES(0x14, 1, V01, 6, 7, "Reserved"), BYTES(0x14, 1, V0, 8, 9, "ICRC"),
    BYTES(0x14, 1, V1, 8, 23, "IMAC"), BYTES(0x14, 1, V1, 24, 25, "ICRC"), ERR(0x14, V01),
    BYTES(0x14, 0, V01, 2, 3, "OCRC"),
    // PUFRD
    BITS(0x1A, 1, V0, 2, 0, 4, "OP(Must be 0)"), OPTIONS(0x1A, V0), BYTES(0x1A, 1, V0, 3, 3, "MKID_H"),
    BYTES(0x1A, 1, V0, 4, 4, "MKID_L"), BYTES(0x1A, 1, V0, 5, 5, "Reserved"), BYTES(0x1A, 1, V0, 6, 7, "Reserved"),
    BYTES(0x1A, 1, V0, 8, 9, "ICRC"), ERR(0x1A, V0), BYTES(0x1A, 0, V0, 2, 17, "OMAC"),
    BYTES(0x1A, 0, V0, 18, 49, "ODATA"), BYTES(0x1A, 0, V0, 50, 51, "OCRC"),
    // PUFTRANS
    BYTES(0x1B, 1, V0, 2, 2, "OP(Must be 0)"), BYTES(0x1B, 1, V0, 3, 3, "TKID_H"), BYTES(0x1B, 1, V0, 4, 4, "TKID_L"),
    BYTES(0x1B, 1, V0, 5, 5, "Reserved"), BYTES(0x1B, 1, V0, 6, 7, "Reserved"), BYTES(0x1B, 1, V0, 8, 9, "ICRC"),
    ERR(0x1B, V0), BYTES(0x1B, 0, V0, 2, 3, "OCRC"),
};

#undef LIST
#undef BYTES
#undef BITS
#undef NAMED
#undef SET
#undef OPTIONS
#undef ERR

// This table is also the test for an input packet: while no output is awaited, OnFrameEnd takes a
// frame whose second byte is not listed here as plain data. A command listed here without rows in
// kRows would show its count and name but no fields.
const struct {
    uint8_t code;
    const char *name;
} kCommands[] = {{0x04, "KGEN"}, {0x05, "KWR"},  {0x0A, "ENCRD"}, {0x0C, "PGRD"},     {0x0D, "INFRD"},
                 {0x0E, "ENCWR"}, {0x10, "NGEN"}, {0x12, "RGEN"},  {0x13, "MC"},       {0x14, "LKD"},
                 {0x1A, "PUFRD"}, {0x1B, "PUFTRANS"}};

const char *commandName(uint8_t code)
{
    for (const auto &c : kCommands)
        if (c.code == code)
            return c.name;
    return nullptr;
}

// The second family's value names; `other` names every value the list leaves out (null: none).
struct NamesB {
    const ValueName *names;
    int count;
    const char *other;
};

const ValueName kE2[] = {{0, "Pass"},     {1, "CMDerr"},      {2, "ADDerr"},   {4, "BDRYerr"},  {8, "PERMerr"},
                         {16, "NONCEerr"}, {17, "RULCerr"},   {32, "MAC failed"}, {34, "ERRerr"}, {51, "CECCerr"},
                         {64, "NVMCerr"},  {68, "CRCerr"},    {85, "CIPHerr"}, {128, "KEYerr"}, {160, "LKDerr"},
                         {176, "VMCerr"},  {192, "VFYerr"},   {208, "SMNerr"}, {224, "KATerr"}};
const ValueName kN9[] = {{1, "Include the Global NVM MC"}};
const ValueName kN10[] = {{1, "Include SN in MC"}};
const ValueName kN11[] = {{1, "Include the first four bytes of ExtraZone in the MAC"}};
const ValueName kN12[] = {{1, "with OutMAC when access Configuration Memory"}};
const ValueName kN13[] = {{0, "C(0e,2s)"}};
const ValueName kN14[] = {{0, "P-256"}};
const ValueName kN15[] = {{0, "HMAC256"}};
const ValueName kN16[] = {{7, "AES-GCM 128"}};
const ValueName kN17[] = {{0, "2^13=8K"}, {1, "2^14=16K"}, {2, "2^15=32K"}, {3, "2^16=64K"},
                          {4, "2^17=1M"}, {5, "2^13=8K"},  {6, "2^13=8K"}};
const ValueName kN18[] = {{0, "locked the Configuration memory"}, {1, "locked the Key memory"},
                          {2, "locked the Extra Zone"},           {3, "Reserved"},
                          {4, "locked the Counter memory"},       {5, "locked the CHIPERS command"},
                          {6, "Set the DataConfig[DZ]"},          {7, "set the KeyConfig[KID]"}};
const ValueName kN19[] = {{0, "KAT GCM"}, {1, "KAT HMAC"}, {2, "KAT DRBG"}, {3, "KAT ECDH"},
                          {4, "RNG Startup health test"}, {5, "Reserved"}, {6, "KBKDF"}, {7, "Reserved"}};

// A row of the second family (bytes from the packet start; bits numbered over the 16-bit value
// of the first and the last byte). `stretch` rows end `extraLength` later, `shifted` rows move by
// it; `nameOnly` rows print their name and value name alone. Hidden rows are not kept.
struct FieldRowB {
    uint8_t command;
    uint8_t input;
    uint8_t variants;
    int16_t first, last;
    uint8_t low, high;
    int min, max;
    NamesB names;
    const char *name;
    bool stretch, shifted, nameOnly;
};

#define LISTB(x, other) NamesB{x, int(sizeof x / sizeof x[0]), other}
#define NONEB NamesB{nullptr, 0, nullptr}
#define BY(c, in, v, a, b, n) FieldRowB{c, in, v, a, b, 0, 7, 0, 0xFFFF, NONEB, n, false, false, false}
#define BI(c, in, v, a, lo, hi, n) FieldRowB{c, in, v, a, a, lo, hi, 0, 0xFFFF, NONEB, n, false, false, false}
#define NM(c, in, v, a, lo, hi, list, n) FieldRowB{c, in, v, a, a, lo, hi, 0, 0xFFFF, LISTB(list, nullptr), n, false, false, false}
#define ST(c, in, a, bit, list, n) FieldRowB{c, 1, VALL, a, a, bit, bit, 1, 1, LISTB(list, nullptr), n, false, false, false}
// Written as a single byte and lengthened by m_extraLength, the data length less one. For PGRD
// with a count of 16 the extra is 15: ODATA at 35 grows to 35 to 50, and the CRC row at 36 and 37
// moves to 51 and 52.
#define STRETCH(c, in, a, n) FieldRowB{c, in, VALL, a, a, 0, 7, 0, 0xFFFF, NONEB, n, true, false, false}
#define SHIFTED(c, in, a, b, n) FieldRowB{c, in, VALL, a, b, 0, 7, 0, 0xFFFF, NONEB, n, false, true, false}
#define SPF(a, b, lo, hi, list, n) FieldRowB{0x28, 1, VALL, a, b, lo, hi, 0, 0xFFFF, LISTB(list, "Reserved"), n, false, false, true}
#define CRC_IN(c) BY(c, 1, VALL, 12, 13, "CRC")
#define OUT(c) NM(c, 0, VALL, 2, 0, 7, kE2, "ERR"), BY(c, 0, VALL, 3, 4, "CRC")
#define ERRB(c) NM(c, 0, VALL, 2, 0, 7, kE2, "ERR")
#define OPTIONSB(c) ST(c, 1, 3, 5, kN9, "OP"), ST(c, 1, 3, 6, kN10, "OP"), ST(c, 1, 3, 7, kN11, "OP")

// Bytes 0 and 1 hold the count and byte 2 the command or result code, so the rows of an input
// begin at 3. PKWR variant 0 has a 64-byte key at 12 to 75 and its CRC at 76 and 77, which makes a
// count of 78, sent as 00 4E.
const FieldRowB kRowsB[] = {
    // PKWR
    BI(0x20, 1, VALL, 3, 0, 0, "OP"), BY(0x20, 1, V0, 12, 75, "Write Public Key"), BY(0x20, 1, V0, 76, 77, "CRC"),
    BY(0x20, 1, V1, 12, 43, "Write Salt Key"), BY(0x20, 1, V1, 44, 45, "CRC"), OUT(0x20),
    // KECDH
    BY(0x21, 1, VALL, 4, 5, "KID"), CRC_IN(0x21), OUT(0x21),
    // PKGEN
    BI(0x22, 1, VALL, 3, 0, 2, "OP"), BY(0x22, 1, V0, 12, 13, "CRC"), BY(0x22, 1, V1, 12, 43, "InDATA"),
    BY(0x22, 1, V1, 44, 45, "CRC"), OUT(0x22),
    // SSGEN
    BY(0x23, 1, VALL, 5, 5, "Root Key ID"), BY(0x23, 1, VALL, 11, 11, "Session ID"), CRC_IN(0x23), OUT(0x23),
    // KCONF
    OPTIONSB(0x24), BY(0x24, 1, VALL, 11, 11, "Session ID"), CRC_IN(0x24), ERRB(0x24),
    BY(0x24, 0, VALL, 3, 34, "OMAC"), BY(0x24, 0, VALL, 35, 36, "CRC"),
    // PGRD (its output data as long as the input's count)
    ST(0x0C, 1, 3, 1, kN12, "OP"), OPTIONSB(0x0C), BY(0x0C, 1, VALL, 5, 7, "ADDR"), BY(0x0C, 1, VALL, 8, 9, "RBC"),
    BY(0x0C, 1, VALL, 11, 11, "Session ID"), CRC_IN(0x0C), ERRB(0x0C), BY(0x0C, 0, VALL, 3, 34, "OMAC"),
    STRETCH(0x0C, 0, 35, "ODATA"), SHIFTED(0x0C, 0, 36, 37, "CRC"),
    // INFRD
    BY(0x0D, 1, VALL, 7, 7, "ADDR"), BY(0x0D, 1, VALL, 11, 11, "Session ID"), CRC_IN(0x0D), ERRB(0x0D),
    BY(0x0D, 0, VALL, 3, 6, "ODATA"), BY(0x0D, 0, VALL, 7, 8, "CRC"),
    // PUKRD
    CRC_IN(0x26), ERRB(0x26), BY(0x26, 0, VALL, 3, 66, "Public Key"), BY(0x26, 0, VALL, 67, 68, "CRC"),
    // SPRWR: the security policy word (bytes 8-11, most significant first) and its fields
    BY(0x28, 1, VALL, 8, 11, "SPF[31:0]"), SPF(11, 11, 0, 3, kN13, "  SPF[3:0]"), SPF(10, 11, 4, 9, kN14, "  SPF[9:4]"),
    SPF(10, 10, 2, 7, kN15, "  SPF[15:10]"), SPF(9, 9, 0, 5, kN16, "  SPF[21:16]"),
    SPF(8, 9, 6, 9, kN17, "  SPF[25:22]"), FieldRowB{0x28, 1, VALL, 8, 8, 2, 7, 0, 0xFFFF, NamesB{nullptr, 0, "Reserved"},
                                                       "  SPF[31:26]", false, false, true},
    CRC_IN(0x28), OUT(0x28),
    // PGWR (its data as long as its count)
    BY(0x29, 1, VALL, 4, 7, "ADDR"), BY(0x29, 1, VALL, 9, 9, "WBC"), STRETCH(0x29, 1, 12, "IDATA"),
    SHIFTED(0x29, 1, 13, 14, "CRC"), OUT(0x29),
    // NGEN
    BY(0x10, 1, VALL, 12, 27, "IDATA"), BY(0x10, 1, VALL, 28, 29, "CRC"), ERRB(0x10), BY(0x10, 0, VALL, 3, 18, "ODATA"),
    BY(0x10, 0, VALL, 19, 20, "CRC"),
    // MC
    NM(0x13, 1, VALL, 3, 0, 0, kN5, "OP"), BY(0x13, 1, V0, 12, 43, "INMAC"), BY(0x13, 1, V0, 44, 45, "CRC"),
    BY(0x13, 1, V1, 12, 13, "CRC"), ERRB(0x13), BY(0x13, 0, V0, 3, 6, "OCNT"), BY(0x13, 0, V0, 7, 8, "CRC"),
    BY(0x13, 0, V1, 3, 4, "CRC"),
    // HSDA (its input and output data as long as its CTlen)
    OPTIONSB(0x18), BY(0x18, 1, VALL, 4, 7, "User Assign"), BY(0x18, 1, VALL, 8, 9, "CTlen"),
    BY(0x18, 1, VALL, 11, 11, "Session ID"), BY(0x18, 1, VALL, 12, 27, "IMAC"), STRETCH(0x18, 1, 28, "IDATA"),
    SHIFTED(0x18, 1, 29, 30, "CRC"), ERRB(0x18), BY(0x18, 0, VALL, 3, 18, "OMAC"), STRETCH(0x18, 0, 19, "ODATA"),
    SHIFTED(0x18, 0, 20, 21, "CRC"),
    // LKD
    NM(0x14, 1, VALL, 3, 0, 2, kN18, "OP"), BY(0x14, 1, V1, 9, 9, "[DZ]"), BY(0x14, 1, V2, 9, 9, "[KID]"),
    CRC_IN(0x14), OUT(0x14),
    // SSEND
    BY(0x2A, 1, VALL, 11, 11, "SID"), CRC_IN(0x2A), OUT(0x2A),
    // ODTEST
    NM(0x17, 1, VALL, 3, 0, 2, kN19, "OP"), CRC_IN(0x17), OUT(0x17),
};

#undef LISTB
#undef NONEB
#undef BY
#undef BI
#undef NM
#undef ST
#undef STRETCH
#undef SHIFTED
#undef SPF
#undef CRC_IN
#undef OUT
#undef ERRB
#undef OPTIONSB

// Kept apart from kCommands because codes such as 0x0C and 0x13 occur in both families with
// different layouts.
const struct {
    uint8_t code;
    const char *name;
} kCommandsB[] = {{0x20, "PKWR"}, {0x21, "KECDH"}, {0x22, "PKGEN"}, {0x23, "SSGEN"}, {0x24, "KCONF"},
                  {0x0C, "PGRD"}, {0x0D, "INFRD"}, {0x26, "PUKRD"}, {0x28, "SPRWR"}, {0x29, "PGWR"},
                  {0x10, "NGEN"}, {0x13, "MC"},    {0x18, "HSDA"},  {0x14, "LKD"},   {0x2A, "SSEND"},
                  {0x17, "ODTEST"}};

// Null marks a code outside this family. 0 is such a code, which is why a cleared m_lastCommand
// stops a frame from being taken as an output.
const char *commandNameB(uint8_t code)
{
    for (const auto &c : kCommandsB)
        if (c.code == code)
            return c.name;
    return nullptr;
}

std::string format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char *fmt, ...)
{
    // A result above 255 characters is cut, still with its terminating zero, because vsnprintf is
    // given the size of the buffer.
    char text[256];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    return text;
}

// Lines of a configuration section: the header's next line, split at ','.
std::vector<long> sectionValues(const std::string &text, const char *header, bool *found)
{
    *found = false;
    std::vector<long> out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        // at may now lie one past the end of text. That ends the loop, and it is why substr is
        // guarded below: it throws for a start beyond the size.
        at = end + 1;
        if (line.find(header) == std::string::npos)
            continue;
        *found = true;
        const size_t next = std::min(text.find('\n', at), text.size());
        const std::string values = at < text.size() ? text.substr(at, next - at) : std::string();
        size_t p = 0;
        while (p < values.size()) {
            const size_t comma = std::min(values.find(',', p), values.size());
            const std::string item = values.substr(p, comma - p);
            // Blank items are skipped, so the comma at the end of a saved line adds no value.
            // Items are read as hexadecimal: 10 gives 16, and text with no hex digits gives 0.
            if (item.find_first_not_of(" \t\r") != std::string::npos)
                out.push_back(std::strtol(item.c_str(), nullptr, 16));
            p = comma + 1;
        }
        break;
    }
    return out;
}

bool readFile(const std::string &path, std::string *out)
{
    FILE *f = Utf8FOpen(path.c_str(), "rb");
    if (!f)
        return false;
    out->clear();
    char buffer[4096];
    size_t n;
    // Stops growing at 1 MiB, so a longer file comes back cut and still counts as read.
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && out->size() < (1u << 20))
        out->append(buffer, n);
    std::fclose(f);
    return true;
}

// Written to a sibling and renamed into place, so that a failed save leaves the old file whole.
bool saveFile(const std::string &path, const void *data, size_t size)
{
    const std::string temp = path + ".tmp";
    FILE *f = Utf8FOpen(temp.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(data, 1, size, f) == size;
    const bool closed = std::fclose(f) == 0;
    // Buffered bytes may be written only at fclose, so its result counts as well. The rename is
    // tried last, after a complete write and close, so a partial file does not take the place of
    // the old one.
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace

constexpr uint8_t SecureMailboxDecoder::kNoncePrefix[4];

// One raw AES-256 block, the base both of the counter stream in DecryptCtr and of the nonce made
// by NGEN. out must have room for 16 bytes; the result is false when a cipher step fails.
bool SecureMailboxDecoder::EncryptBlock(const uint8_t key[32], const uint8_t in[16], uint8_t out[16])
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    if (!ctx)
        return false;
    int n = 0;
    // Exactly one whole block goes in, so with padding off EncryptUpdate gives all 16 bytes and no
    // final call is needed.
    const bool ok = EVP_EncryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, key, nullptr) == 1 &&
                    EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 && EVP_EncryptUpdate(ctx, out, &n, in, 16) == 1 && n == 16;
    EVP_CIPHER_CTX_free(ctx);
    return ok;
}

// Counter mode XORs the data with an encrypted counter, so the block cipher is only run forwards.
// Block 0 is the MAC, and blocks 1 and 2 are the two halves of 32 data bytes. On failure out is
// left as it was.
bool SecureMailboxDecoder::DecryptCtr(int key, uint16_t block, const uint8_t *in, uint8_t *out)
{
    uint8_t counter[16], stream[16];
    counter[0] = kCounterLead;
    std::memcpy(counter + 1, m_nonce, 12);
    // Only the low byte of the count enters the counter block: 0x101 gives the same byte as 1.
    counter[13] = uint8_t(m_macCount);
    counter[14] = uint8_t(block >> 8);
    counter[15] = uint8_t(block);
    if (!EncryptBlock(m_keys[key & 3], counter, stream))
        return false;
    for (int i = 0; i < 16; ++i)
        out[i] = in[i] ^ stream[i];
    return true;
}

// For the MAC of an input packet. Data blocks in the same packet use the raised count, so this has
// to run before them. The MAC of an output goes through DecryptCtr directly and leaves the count
// unchanged.
bool SecureMailboxDecoder::decryptMac(int key, const uint8_t *in)
{
    ++m_macCount; // every MAC decryption counts first
    return DecryptCtr(key, 0, in, m_mac);
}

void SecureMailboxDecoder::defaults()
{
    std::memset(m_image, 0xFF, sizeof m_image);
    for (int z = 0; z < 16; ++z) {
        const uint32_t v = 0xFFE0033F;
        // Stored low byte first, so the first byte is 0x3F; ENCRD takes bits 4 and 5 of it as its
        // key selector, which gives 3.
        std::memcpy(m_image + 0x80 + 4 * z, &v, 4); // little-endian host
    }
    for (int k = 0; k < 4; ++k) {
        const uint32_t v = 0xFF2033F8;
        // The first byte becomes 0xF8, whose bit 3 is set, so with the default image KGEN expects
        // a MAC in its input.
        std::memcpy(m_image + 0xC0 + 4 * k, &v, 4);
        m_image[0x100 + 2 * k] = 0x0F;
        m_image[0x100 + 2 * k + 1] = 0x33;
    }
    std::memset(m_image + 0x120, 0, 0x40); // Spare and ExtraZone
}

// The folder must be set before the loaders run, as they read from it, and defaults has to come
// before LoadMemoryImage, since it would wipe a loaded image if it ran later. An empty folder
// leaves the default values in place.
void SecureMailboxDecoder::Reset(const std::string &folder)
{
    m_folder = folder;
    m_changed = false;
    m_outputPending = false;
    m_lastCommand = 0;
    m_keySelector = 0;
    m_readOffset = 0;
    m_readLength = 0;
    m_extraLength = 0;
    m_variant = 0;
    m_writeState = 0;
    m_byteCount = -1;
    m_data.clear();
    m_lines.clear();
    std::memset(m_nonce, 0xFF, sizeof m_nonce);
    std::memset(m_mac, 0xFF, sizeof m_mac);
    std::memset(m_plain, 0xFF, sizeof m_plain);
    m_macCount = 0;
    defaults();
    LoadMemoryImage();
    LoadOptions();
    // Decrypted text is shown only when the configuration has a key section; without one the keys
    // are all 0xFF.
    m_textOn = LoadKeys();
    LoadRandom();
    LoadNonce();
    LoadMacCount();
}

// m_byteCount is -1 while no frame is collected and 0 once its bytes are wanted. m_writeState is 0
// with writes off, 1 after the write enable opcode 0x06, and 2 while a plain write may change the
// image.
void SecureMailboxDecoder::OnCommand(uint8_t opcode)
{
    m_byteCount = -1;
    m_data.clear();
    m_command = opcode;
    if (!m_active && !m_familyB)
        return;
    switch (opcode) {
    case 0x02:
        // From state 0 this opcode does not reach state 2. Its bytes are collected all the same,
        // because packets are read without regard to the write state.
        if (m_writeState == 1)
            m_writeState = 2;
        m_byteCount = 0;
        break;
    case 0x03:
    // Here 0x2A is the opcode of the flash frame; the SSEND command with the same value stands
    // inside a packet.
    case 0x2A:
    case 0xD2:
        m_writeState = 0;
        m_byteCount = 0;
        break;
    case 0x2E:
    case 0xD3:
        m_writeState = 2;
        m_byteCount = 0;
        break;
    case 0x06: m_writeState = 1; break;
    default: break;
    }
}

void SecureMailboxDecoder::line(const std::string &text)
{
    if (LineCount() < kMaxLines)
        m_lines.push_back(text.substr(0, kLineLength));
}

// Up to 8 bytes share the heading's line. More than that put the heading on a line of its own and
// follow in rows of 8, so 12 bytes give three lines: heading, 8 and 4. A count of 0 prints
// nothing.
void SecureMailboxDecoder::bytesLines(const char *heading, const uint8_t *bytes, int count, bool hexSuffix)
{
    std::string text = heading;
    if (count > 8) {
        line(text);
        text.clear();
    }
    for (int i = 0; i < count; ++i) {
        text += format(hexSuffix ? "%02Xh " : "%02X ", bytes[i]);
        if ((i + 1) % 8 == 0 || i + 1 == count) {
            line(text);
            text.clear();
        }
    }
}

// Closes the frame opened by OnCommand and returns true only when it produced report lines; a
// plain write gives false. m_address must already hold the address of the frame's first data byte.
bool SecureMailboxDecoder::OnFrameEnd()
{
    m_lines.clear();
    // Worked out before m_byteCount is reset; the reset makes a second call for the same frame
    // return false.
    const bool collecting = m_byteCount >= 0 && (m_active || m_familyB);
    m_byteCount = -1;
    if (!collecting || m_data.empty())
        return false;
    // Family B packets are taken as plain frames of the window here.
    const bool familyOpcode = m_familyB ? (m_command == 0x2A || m_command == 0x2E || m_command == 0xD2 || m_command == 0xD3)
                                        : (m_command == 0x02 || m_command == 0x03);
    if (!familyOpcode || m_address < kWindow || m_address > kWindowEnd)
        return false;
    // Bytes past the end of the window are left out here, so a packet whose count includes them
    // fails the count test below.
    const int length = int(std::min<uint32_t>(uint32_t(m_data.size()), kWindowEnd - m_address + 1));
    const uint32_t offset = m_address - kWindow;
    const uint8_t *p = m_data.data();
    if (m_familyB) {
        // A packet's count (bytes 0-1, most significant first) is the frame's length; an input
        // names a command of the family, an output follows a remembered input.
        const bool input = m_command == 0x2E;
        // For example, an input frame of 14 bytes that starts with 00 0E 0C is a PGRD packet: the
        // count is 14 and 0x0C has a name.
        const bool packet = length >= 3 && (p[0] << 8 | p[1]) == length &&
                            (input ? commandNameB(p[2]) != nullptr : commandNameB(m_lastCommand) != nullptr);
        if (!packet)
            plainWrite(p, length, offset);
        else
            familyB(p, length, input);
        return !m_lines.empty();
    }
    // A frame of 10 bytes that starts with 0A 04 is a KGEN input. While an output is awaited the
    // count alone decides, because byte 1 is then a result code and not a command.
    const bool packet = p[0] == length && (m_outputPending || (length > 1 && commandName(p[1])));
    if (!packet)
        plainWrite(p, length, offset);
    else
        familyA(p, length, offset);
    return !m_lines.empty();
}

// Read frames end up here too, but OnCommand has set their state to 0, so they change nothing.
void SecureMailboxDecoder::plainWrite(const uint8_t *p, int length, uint32_t offset)
{
    if (m_writeState != 2)
        return;
    // Cuts the write at the end of the image; an offset at or beyond that end gives zero or less
    // and nothing is copied.
    const int n = std::min<int>(length, kImageBytes - int(offset));
    if (n <= 0)
        return;
    std::memcpy(m_image + offset, p, size_t(n));
    // A whole key written into the key memory replaces that key.
    if (length == 32 && offset >= 0x600 && offset < 0x680 && (offset - 0x600) % 32 == 0)
        std::memcpy(m_keys[(offset - 0x600) / 32], p, 32);
    m_changed = true;
    SaveMemoryImage();
}

// Needs m_variant to be set first, as rows of other variants are passed over. A field that the
// packet is too short for is left out whole.
void SecureMailboxDecoder::fields(uint8_t command, bool input, const uint8_t *p, int length)
{
    for (const FieldRow &r : kRows) {
        if (r.command != command || bool(r.input) != input || !(r.variants >> m_variant & 1))
            continue;
        if (r.first <= 0 || r.last >= length)
            continue;
        if (r.last > r.first) {
            bytesLines(format("[%d:%d]%s= ", r.first, r.last, r.name).c_str(), p + r.first, r.last - r.first + 1);
            continue;
        }
        // Bits 2 to 4 give a mask of 7 shifted by 2, which is 0x1C; a byte of 0x0C then yields 3.
        const int mask = ((1 << (r.high - r.low + 1)) - 1) << r.low;
        const int v = (p[r.first] & mask) >> r.low;
        if (v < r.min || v > r.max)
            continue;
        const bool whole = r.low == 0 && r.high == 7;
        const char *valueName = nullptr;
        for (int k = 0; k < r.names.count; ++k)
            if (r.names.names[k].value == v || (r.names.names == kN8 && v >= 8 && r.names.names[k].value == 8))
                valueName = r.names.names[k].name;
        if (r.names.count && valueName)
            line(whole ? format("[%d]%s= %s(%02X) ", r.first, r.name, valueName, v)
                       : format("[%d][%d:%d]%s= %s(%02X) ", r.first, r.high, r.low, r.name, valueName, v));
        else
            line(whole ? format("[%d]%s= %02X ", r.first, r.name, v)
                       : format("[%d][%d:%d]%s= %02X ", r.first, r.high, r.low, r.name, v));
    }
}

// An input fixes m_variant and m_extraLength, and they stay as they are for the output, whose rows
// depend on them as well. OnFrameEnd has already checked that the command has a name, so the name
// can be printed without a null test.
void SecureMailboxDecoder::familyB(const uint8_t *p, int length, bool input)
{
    const int count = p[0] << 8 | p[1];
    line(format("[1-0]Count= %d(%02Xh)", count, count));
    uint8_t command;
    if (input) {
        command = p[2];
        line(format("[2][Input]Command= %s(%02Xh) ", commandNameB(command), command));
        // What the rows of this input and of its output depend on.
        m_variant = 0;
        m_extraLength = 0;
        auto at = [&](int i) -> int { return i < length ? p[i] : 0; };
        switch (command) {
        case 0x0C:
        case 0x18:
        // Less one because the stretched row already covers a byte. Bytes 00 10 give 15, and max
        // keeps a count of 0 from giving -1.
        case 0x29: m_extraLength = std::max(0, (at(8) << 8 | at(9)) - 1); break;
        case 0x0D: m_variant = at(7) != 0 ? 2 : 0; break;
        case 0x13:
        case 0x20:
        case 0x22: m_variant = at(3) & 1; break;
        // A low nibble of 6 selects the [DZ] row and 7 the [KID] row; with other values neither is
        // printed.
        case 0x14: m_variant = (at(3) & 0xF) == 6 ? 1 : (at(3) & 0xF) == 7 ? 2 : 0; break;
        default: break;
        }
    } else {
        command = m_lastCommand;
        line(format("[Output]Command= %s(%02Xh) ", commandNameB(command), command));
    }
    for (const FieldRowB &r : kRowsB) {
        if (r.command != command || bool(r.input) != input || !(r.variants >> m_variant & 1))
            continue;
        const int first = r.first + (r.shifted ? m_extraLength : 0);
        const int last = r.last + (r.shifted || r.stretch ? m_extraLength : 0);
        // last is tested against the frame length as well as the count, so a large data length
        // taken from the packet cannot lead past the end of p.
        if (first <= 0 || first >= length || last >= count || last >= length)
            continue;
        const bool wholeBytes = r.low == 0 && r.high == 7;
        if (wholeBytes && last > first) {
            bytesLines(format("[%d-%d]%s= ", last, first, r.name).c_str(), p + first, last - first + 1, true);
            continue;
        }
        // For SPF[9:4], bytes 10 and 11 of 02 35 form 0x0235; shifted by 4 and masked with 0x3F
        // this gives 0x23. For a row of one byte, first and last are the same, and bits 0 to 7
        // come from that byte.
        const int v = ((p[first] << 8 | p[last]) >> r.low) & ((1 << (r.high - r.low + 1)) - 1);
        if (v < r.min || v > r.max)
            continue;
        const char *valueName = r.names.other;
        for (int k = 0; k < r.names.count; ++k)
            if (r.names.names[k].value == v)
                valueName = r.names.names[k].name;
        if (r.nameOnly) {
            line(format("%s= %s(%02Xh) ", r.name, valueName ? valueName : "", v));
            continue;
        }
        const bool oneBit = r.low == r.high, acrossBytes = last > first;
        std::string head = wholeBytes  ? format("[%d]%s= ", first, r.name)
                           : acrossBytes ? format("[%d_%d:%d_%d]%s= ", first, r.low, last, r.high, r.name)
                           : oneBit    ? format("[%d][%d]%s= ", first, r.low, r.name)
                                       : format("[%d][%d:%d]%s= ", first, r.high, r.low, r.name);
        if (valueName)
            line(head + format(oneBit ? "%s(%01Xh) " : "%s(%02Xh) ", valueName, v));
        else
            line(head + format(oneBit ? "%01Xh " : "%02Xh ", v));
    }
    // An input links the one output packet after it.
    m_lastCommand = input ? command : 0;
}

// Input and output packets alternate, and m_outputPending tells which is due. The switch picks the
// variant and decrypts, then the table fields are printed, since their rows depend on that
// variant, and the decrypted values come last.
void SecureMailboxDecoder::familyA(const uint8_t *p, int length, uint32_t)
{
    auto at = [&](int i) -> uint8_t { return i < length ? p[i] : 0; };
    auto has = [&](int last) { return last < length; };
    line(format("[0]Count= %02X %s", p[0], ""));
    const bool input = !m_outputPending;
    uint8_t command;
    if (m_outputPending) {
        command = m_lastCommand;
        line(format("[Output] %s(%02X) ", commandName(command), command));
        m_outputPending = false;
    } else {
        command = p[1];
        line(format("[1][Input] %s(%02X) ", commandName(command), command));
        m_outputPending = true;
    }
    bool macLine = false, dataLine = false, nonceLine = false;
    if (input) {
        m_variant = 0;
        int s = m_keySelector;
        switch (command) {
        case 0x04: // KGEN
            s = at(4) & 3;
            if (m_image[0xC0 + 4 * s] & 0x08) {
                m_variant = 1;
                if (has(23))
                    macLine = decryptMac(keyOfKeyConfig(s), p + 8);
            }
            break;
        case 0x05: // KWR
            s = at(4) & 3;
            if (has(55)) {
                DecryptCtr(keyOfKeyConfig(s), 1, p + 24, m_plain);
                DecryptCtr(keyOfKeyConfig(s), 2, p + 40, m_plain + 16);
            }
            break;
        case 0x0A: { // ENCRD
            const uint32_t a = uint32_t(at(3)) << 15 | uint32_t(at(4)) << 7 | at(5);
            const int zone = std::min(int(a / 4194303.0), 15);
            s = (m_image[0x80 + 4 * zone] >> 4) & 3;
            break;
        }
        case 0x0C: { // PGRD
            const uint32_t address = uint32_t(at(3)) << 16 | uint32_t(at(4)) << 8 | at(5);
            // Kept for the output, which carries the data but not the place it was read from.
            m_readOffset = address >= kWindow ? address - kWindow : 0;
            m_readLength = at(7);
            break;
        }
        case 0x0E: { // ENCWR
            const uint32_t a = uint32_t(at(3)) << 15 | uint32_t(at(4)) << 7 | at(5);
            const int zone = std::min(int(uint64_t(a) * 8 / 1048576), 15);
            const int key = keyOfDataConfig(zone);
            // The MAC comes first because decryptMac raises the count that the data blocks then
            // use. A packet of 24 to 55 bytes gets only its MAC decrypted.
            if (has(23))
                macLine = decryptMac(key, p + 8);
            if (has(55)) {
                DecryptCtr(key, 1, p + 24, m_plain);
                DecryptCtr(key, 2, p + 40, m_plain + 16);
                dataLine = true;
            }
            break;
        }
        case 0x10: { // NGEN
            m_variant = at(2) & 1;
            // The plaintext half of the nonce calculation, kept until the output brings the key
            // half: the command, the mode byte, two zeros and the 12 bytes at 8 to 19.
            const uint8_t block[16] = {0x10, at(2), 0, 0, at(8), at(9), at(10), at(11), at(12), at(13), at(14), at(15),
                                       at(16), at(17), at(18), at(19)};
            std::memcpy(m_nonceInput, block, 16);
            break;
        }
        case 0x13: // MC
            // A byte 2 of 02 gives variant 1 and 03 gives variant 2; with bit 1 clear the variant
            // stays 0.
            if (at(2) & 2) {
                m_variant = (at(2) & 1) ? 2 : 1;
                // Decryption stands before the variant test, so the count rises for both variants,
                // while the MAC text is left to variant 1.
                if (has(23))
                    macLine = decryptMac(keyOfCntConfig(at(4) & 3), p + 8) && m_variant == 1;
            }
            break;
        case 0x14: { // LKD
            const int low = at(2) & 0xF;
            // Modes 6 and up carry a MAC. Mode 6 takes its key through the data configuration, the
            // others through the key configuration. The call still raises the count, although no
            // text line is asked for.
            if (low >= 6) {
                m_variant = 1;
                const int key = low == 6 ? keyOfDataConfig(at(4)) : keyOfKeyConfig(at(4));
                if (has(23))
                    decryptMac(key, p + 8);
            }
            break;
        }
        default: break;
        }
        // Kept for the output, which does not say which key was used.
        m_keySelector = s;
    } else {
        const int key = keyOfKeyConfig(m_keySelector);
        switch (command) {
        case 0x04:
        case 0x0A:
            if (has(17))
                macLine = DecryptCtr(key, 0, p + 2, m_mac);
            if (has(49)) {
                DecryptCtr(key, 1, p + 18, m_plain);
                DecryptCtr(key, 2, p + 34, m_plain + 16);
                dataLine = true;
            }
            break;
        case 0x0C:
            if (m_readToReplace && m_readLength > 0) {
                // The least of three limits: what was asked for, what the packet holds after its
                // count and result bytes, and what is left of the image from the offset. Zero or
                // less skips the copy.
                const int n = std::min<int>({m_readLength, length - 2, kImageBytes - int(m_readOffset)});
                if (n > 0) {
                    std::memcpy(m_image + m_readOffset, p + 2, size_t(n));
                    m_changed = true;
                    SaveMemoryImage();
                }
            }
            break;
        case 0x0D:
            if (length > 7)
                m_variant = 1;
            break;
        case 0x10:
            // Needs the 28 bytes at 2 to 29, which make the 32-byte key together with the 4-byte
            // prefix. The four-byte output of variant 0 is too short and leaves the nonce as it
            // was.
            if (has(29)) {
                uint8_t key32[32];
                std::memcpy(key32, kNoncePrefix, 4);
                std::memcpy(key32 + 4, p + 2, 28);
                // EncryptBlock writes 16 bytes, so m_nonce needs that much room, though 12 of them
                // go into the counter block.
                nonceLine = EncryptBlock(key32, m_nonceInput, m_nonce);
                // Counting starts afresh with a new nonce, as both are parts of the counter block.
                m_macCount = 0;
                m_changed = true;
            }
            break;
        default: break;
        }
    }
    fields(command, input, p, length);
    // The data length varies, so no fixed row of the table can hold it. A count of 20 gives 16
    // data bytes at 2 to 17 and the CRC at 18 and 19; 5 is the least that leaves a data byte.
    // Result codes other than 0 get no such lines.
    if (!input && command == 0x0C && at(1) == 0 && length >= p[0] && p[0] >= 5) {
        const int count = p[0];
        bytesLines(format("[%d:%d]%s= ", 2, count - 3, "ODATA").c_str(), p + 2, count - 4);
        bytesLines(format("[%d:%d]%s= ", count - 2, count - 1, "OCRC").c_str(), p + count - 2, 2);
    }
    // Only the text depends on a key section having been loaded; the count, nonce and image above
    // are kept up either way.
    if (m_textOn) {
        if (macLine)
            bytesLines("MAC by AES_CTR_encrypt:", m_mac, 16);
        if (dataLine)
            bytesLines("DATA by AES_CTR_encrypt:", m_plain, 32);
        if (nonceLine)
            bytesLines("Nonce Register by AES_ECB_encrypt:", m_nonce, 12);
    }
    // An output closes the pair, so no later packet can pick up its command or key.
    if (input)
        m_lastCommand = command;
    else
        m_lastCommand = 0, m_keySelector = 0;
}

void SecureMailboxDecoder::Save()
{
    if (!m_changed)
        return;
    SaveConfiguration();
    SaveMemoryImage();
    m_changed = false;
}

void SecureMailboxDecoder::LoadMemoryImage()
{
    if (m_folder.empty())
        return;
    std::string bytes;
    // A file shorter than the image is ignored whole, and a longer one is used up to kImageBytes.
    // When nothing is loaded the defaults stay.
    if (readFile(path("SFMemory.bin"), &bytes) && bytes.size() >= size_t(kImageBytes))
        std::memcpy(m_image, bytes.data(), kImageBytes);
}

void SecureMailboxDecoder::LoadOptions()
{
    // Both are on unless the file gives 0; a section without values keeps this.
    m_overwrite = m_readToReplace = true;
    std::string text;
    if (m_folder.empty() || !readFile(path("SFConfig.txt"), &text))
        return;
    bool found = false;
    std::vector<long> v = sectionValues(text, "[OverWrite]", &found);
    if (!v.empty())
        m_overwrite = v[0] != 0;
    v = sectionValues(text, "[Read to Replace Memory]", &found);
    if (!v.empty())
        m_readToReplace = v[0] != 0;
}

// Returns true when at least one key section exists, even one without values. Bytes that a section
// leaves out stay 0xFF, and values beyond 32 are ignored.
bool SecureMailboxDecoder::LoadKeys()
{
    std::memset(m_keys, 0xFF, sizeof m_keys);
    std::string text;
    if (m_folder.empty() || !readFile(path("SFConfig.txt"), &text))
        return false;
    bool any = false;
    for (int k = 0; k < 4; ++k) {
        bool found = false;
        const std::string header = format("[Key%d]", k);
        const std::vector<long> v = sectionValues(text, header.c_str(), &found);
        any = any || found;
        for (size_t i = 0; i < v.size() && i < 32; ++i)
            m_keys[k][i] = uint8_t(v[i]);
    }
    return any;
}

void SecureMailboxDecoder::LoadRandom()
{
    std::memset(m_random, 0, sizeof m_random);
    std::string text;
    if (m_folder.empty() || !readFile(path("SFConfig.txt"), &text))
        return;
    bool found = false;
    const std::vector<long> v = sectionValues(text, "[Random]", &found);
    for (size_t i = 0; i < v.size() && i < 32; ++i)
        m_random[i] = uint8_t(v[i]);
}

void SecureMailboxDecoder::LoadNonce()
{
    std::memset(m_nonce, 0xFF, sizeof m_nonce);
    std::string text;
    if (m_folder.empty() || !readFile(path("SFConfig.txt"), &text))
        return;
    bool found = false;
    const std::vector<long> v = sectionValues(text, "[Nonce]", &found);
    // Takes at most 12 values, the part of the nonce that enters the counter block; missing ones
    // stay 0xFF.
    for (size_t i = 0; i < v.size() && i < 12; ++i)
        m_nonce[i] = uint8_t(v[i]);
}

void SecureMailboxDecoder::LoadMacCount()
{
    m_macCount = 0;
    std::string text;
    if (m_folder.empty() || !readFile(path("SFConfig.txt"), &text))
        return;
    bool found = false;
    const std::vector<long> v = sectionValues(text, "[MACount]", &found);
    if (!v.empty())
        m_macCount = uint32_t(v[0]);
}

bool SecureMailboxDecoder::SaveMemoryImage()
{
    if (m_folder.empty())
        return false;
    // With overwriting off the result goes to a second file and the loaded one stays as it was, so
    // the next Reset starts from the old image.
    return saveFile(path(m_overwrite ? "SFMemory.bin" : "SFMemoryOut.bin"), m_image, kImageBytes);
}

// Writes sections in the form that sectionValues reads: a header line, then one line of values
// with commas. The two switches are 0 or 1, which look the same in decimal and hexadecimal, so %d
// does for them.
bool SecureMailboxDecoder::SaveConfiguration()
{
    if (m_folder.empty())
        return false;
    std::string text = format("[OverWrite]\n%d,\n\n", m_overwrite ? 1 : 0);
    text += format("[Read to Replace Memory]\n%d,\n\n", m_readToReplace ? 1 : 0);
    for (int k = 0; k < 4; ++k) {
        text += format("[Key%d]\n", k);
        for (int i = 0; i < 32; ++i)
            text += format("%02X,", m_keys[k][i]);
        text += "\n\n";
    }
    text += "[Nonce]\n";
    for (int i = 0; i < 12; ++i)
        text += format("%02X,", m_nonce[i]);
    text += "\n\n";
    // Read back as hexadecimal, as every value of the file is, so written so.
    text += format("[MACount]\n%X,\n\n", unsigned(m_macCount));
    return saveFile(path(m_overwrite ? "SFConfig.txt" : "SFConfigOut.txt"), text.data(), text.size());
}

} // namespace sflash
