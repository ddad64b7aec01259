// The response lines of the SD/SDIO Command report's "Adv. Report", in the test process: for
// every response type (R1 and R1b under their commands' masks, R2 as CSD versions 1.0 and 2.0 and
// as CID, R3, R4, R5, SDIO R5, R6, R7) the whole list of lines of one response as a table, in the
// report's hexadecimal and binary detail radix, worked out field by field from the SD and SDIO
// register layouts; and the command bits of a LOCK_UNLOCK block.
#include "plugins/dec_sdio/SdioDescribe.h"

#include "testing/decodehost/FreshBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each row goes through sdio::DescribeResponse, and the strings its callback receives are
// compared, in order, with the row's list. The bytes stand most significant first: byte 0 of a
// four-byte response holds bits 31 to 24, byte 0 of a sixteen-byte register bits 127 to 120.
// Strings are compared whole, so the blanks that end "CSD v2.0 " and "2021 December " are part of
// the expected text.
TEST(SdioDescribe, ResponseLines)
{
    // The table initialises these fields by position, so a field added or moved here has to be
    // added or moved in each row as well.
    struct Row {
        const char *what;
        // 0x05 and 0x25 both describe an answer to CMD52, but 0x05 prints the flag byte first and
        // plain words, while 0x25 prints the stuff bits and adds the flag values in brackets. Flag
        // byte 0x9A is 1001 1010 in binary, so COM_CRC_ERROR, ERROR and FUNCTION_NUMBER report an
        // error, and bits 13:12, being 01, give CMD. In 0x25 (0010 0101) the same two bits are 10,
        // which gives TRN (2).
        uint32_t type;
        // With R2 the command picks the register: 9 reads the sixteen bytes as a CSD, 2 and 10
        // read them as a CID, and 3 yields no line although its bytes equal those of the first CID
        // row. With R1 and R1b it picks the mask of bits that get a line: bit 24 is set in the
        // CMD12 row, yet LOCK_UNLOCK_FAILED is not listed, and CMD0 lists nothing.
        int command;
        // Separates commands that share a number. The low bytes 0x09 0x20 set bits 11, 8 and 5:
        // CMD13 prints READ_FOR_DATA from bit 8 and no APP_CMD, ACMD6 prints APP_CMD from bit 5
        // and no READ_FOR_DATA. Both read CURRENT_STATE as 0x920 >> 9 = 4, tran.
        bool app;
        // Four bytes for a plain response, sixteen for a CSD or CID. Fields cross byte borders: in
        // the first CSD, C_SIZE (bits 73:62) takes the low two bits of 0x83, all of 0xCE and the
        // top two of 0x3F, and 11 11001110 00 is 0xF38, or 3896. Version 2.0 takes bits 69:48
        // instead, where 0x00, 0x76 and 0xB2 give 0x76B2, or 30386.
        std::vector<uint8_t> bytes;
        // The rows use 3 for binary: 0x5C prints as 5Ch with 0 and as 01011100b with 3. PSN does
        // not follow it and comes out as 32 binary digits in rows that ask for hexadecimal.
        uint32_t radix; // 0 hexadecimal, else binary
        // Many values are worked out rather than copied: TAAC 0x26 has unit 6 (1 ms) and value
        // code 4 (1.5), giving 1.5ms; NSAC 0x0F is 15 times 100, giving 1500; TRAN_SPEED 0x5A has
        // unit 2 (10 Mbit/s) and value code 11 (5.0), giving 50.0; C_SIZE_MULT 7 gives 2 to the
        // power 9, or 512. An empty list demands that the callback is not called at all.
        std::vector<std::string> lines;
    };
    // Near-identical rows pin down single branches. The rows starting with 0x80 and 0xC0 differ
    // from the first CSD in the top two bits only, and print nothing. The CID date 0x15C splits
    // into year 0x15 (2000 + 21) and month 12, while 0x0A0 gives 2010 and month 0, hence the blank
    // name. FILE_FORMAT bits 00 read as a hard disk in one CSD and as reserved in another, where
    // FILE_FORMAT_GRP is 1.
    const Row rows[] = {
        {"R1 to CMD13: its mask, CURRENT_STATE 4 and READ_FOR_DATA straight after", 0x01, 13, false, {0x00, 0x00, 0x09, 0x20}, 0,
         {
          "[31] OUT_OF_RANGE: no error",
          "[30] ADDRESS_ERROR: no error",
          "[27] ERASE_PARAM: no error",
          "[26] WP_VIOLATION: no protected",
          "[25] CARD_IS_LOCKED: card unlocked",
          "[24] LOCK_UNLOCK_FAILED: no error",
          "[23] COM_CRC_ERROR: no error",
          "[22] ILLEGAL_COMMAND: no error",
          "[21] CARD_ECC_FAILED: success",
          "[20] CC_ERROR: no error",
          "[19] ERROR: no error",
          "[16] CSD_OVERWRITE: no error",
          "[15] WP_ERASE_SKIP: no protected",
          "[14] CARD_ECC_DISABLED: enable",
          "[12:9] CURRENT_STATE: tran",
          "[8] READ_FOR_DATA: ready"
         }},
        {"R1b to CMD12, every bit set: CURRENT_STATE 15 reserved", 0x1B, 12, false, {0xFF, 0xFF, 0xFF, 0xFF}, 0,
         {
          "[31] OUT_OF_RANGE: error",
          "[30] ADDRESS_ERROR: error",
          "[26] WP_VIOLATION: protected",
          "[25] CARD_IS_LOCKED: card locked",
          "[23] COM_CRC_ERROR: error",
          "[22] ILLEGAL_COMMAND: error",
          "[21] CARD_ECC_FAILED: failure",
          "[20] CC_ERROR: error",
          "[19] ERROR: error",
          "[14] CARD_ECC_DISABLED: disable",
          "[12:9] CURRENT_STATE: reserved"
         }},
        {"R1 to ACMD6: the application mask with APP_CMD", 0x01, 6, true, {0x80, 0x00, 0x09, 0x20}, 0,
         {
          "[31] OUT_OF_RANGE: error",
          "[27] ERASE_PARAM: no error",
          "[26] WP_VIOLATION: no protected",
          "[25] CARD_IS_LOCKED: card unlocked",
          "[24] LOCK_UNLOCK_FAILED: no error",
          "[23] COM_CRC_ERROR: no error",
          "[22] ILLEGAL_COMMAND: no error",
          "[21] CARD_ECC_FAILED: success",
          "[20] CC_ERROR: no error",
          "[19] ERROR: no error",
          "[16] CSD_OVERWRITE: no error",
          "[15] WP_ERASE_SKIP: no protected",
          "[14] CARD_ECC_DISABLED: enable",
          "[13] ERASE_RESET: cleared",
          "[12:9] CURRENT_STATE: tran",
          "[5] APP_CMD: enable"
         }},
        {"R3: the OCR", 0x03, 41, true, {0xC1, 0xFF, 0x80, 0x80}, 0,
         {
          "[31] Card power up: OK",
          "[30] Card capacity: high capacity",
          "[24] Switch to 1.8V (S18A): 1",
          "[23] Voltage Range 3.5-3.6: support",
          "[22] Voltage Range 3.4-3.5: support",
          "[21] Voltage Range 3.3-3.4: support",
          "[20] Voltage Range 3.2-3.1: support",
          "[19] Voltage Range 3.1-3.0: support",
          "[18] Voltage Range 3.0-3.1: support",
          "[17] Voltage Range 2.9-3.0: support",
          "[16] Voltage Range 2.8-2.9: support",
          "[15] Voltage Range 2.7-2.8: support",
          "[7] Low Voltage range: 1"
         }},
        {"R4: ready, one function, I/O only", 0x04, 5, false, {0x90, 0xFF, 0x80, 0x00}, 0,
         {
          "[31] C: ready to operate after init.",
          "[30:28] Number of I/O functions: 1",
          "[27] Memory Present: I/O only",
          "[24] S18A: 0",
          "[23:0] I/O OCR: FF 80 00",
          "3.5 - 3.6V support",
          "3.4 - 3.5V support",
          "3.3 - 3.4V support",
          "3.2 - 3.3V support",
          "3.1 - 3.2V support",
          "3.0 - 3.1V support",
          "2.9 - 3.0V support",
          "2.8 - 2.9V support",
          "2.7 - 2.8V support",
          "2.6 - 2.7V not support",
          "2.5 - 2.6V not support",
          "2.4 - 2.5V not support",
          "2.3 - 2.4V not support",
          "2.2 - 2.3V not support",
          "2.1 - 2.2V not support",
          "2.0 - 2.1V not support"
         }},
        {"R5: the flags of byte 2 and the data", 0x05, 52, false, {0x00, 0x00, 0x9A, 0x5C}, 0,
         {
          "[15:8] Response Flags: 9A",
          "COM_CRC_ERROR: error",
          "ILLEGAL_COMMAND: no error",
          "IO_CURRENT_STATE: CMD",
          "ERROR: error",
          "RFU: no error",
          "FUNCTION_NUMBER: error",
          "OUT_OF_RANGE: no error",
          "[7:0] Read or Write Data: 5C"
         }},
        {"SDIO R5 in hexadecimal", 0x25, 52, false, {0x12, 0x34, 0x25, 0x5C}, 0,
         {
          "[31:16] Stuff: 1234h",
          "[15] COM_CRC_ERROR: no error (0)",
          "[14] ILLEGAL_COMMAND: no error (0)",
          "[13:12] IO_CURRENT_STATE: TRN (2)",
          "[11] ERROR: no error (0)",
          "[10] RFU: error (1)",
          "[9] FUNCTION_NUMBER: no error (0)",
          "[8] OUT_OF_RANGE: error (1)",
          "[7:0] Data: 5Ch"
         }},
        {"SDIO R5 in binary", 0x25, 52, false, {0x12, 0x34, 0x25, 0x5C}, 3,
         {
          "[31:16] Stuff: 0001001000110100b",
          "[15] COM_CRC_ERROR: no error (0)",
          "[14] ILLEGAL_COMMAND: no error (0)",
          "[13:12] IO_CURRENT_STATE: TRN (2)",
          "[11] ERROR: no error (0)",
          "[10] RFU: error (1)",
          "[9] FUNCTION_NUMBER: no error (0)",
          "[8] OUT_OF_RANGE: error (1)",
          "[7:0] Data: 01011100b"
         }},
        {"R6: the RCA", 0x06, 3, false, {0xB3, 0x68, 0x05, 0x00}, 0,
         {
          "RCA: B368h"
         }},
        {"R7: 2.7-3.6V and the echo", 0x07, 8, false, {0x00, 0x00, 0x01, 0xAA}, 0,
         {
          "[11:8] Volt. accepted: 2.7-3.6V",
          "[7:0] Echo-back of chk: AAh"
         }},
        {"R7: low voltage, the echo in binary", 0x07, 8, false, {0x00, 0x00, 0x02, 0x5A}, 3,
         {
          "[11:8] Volt. accepted: Reserved for low volt.",
          "[7:0] Echo-back of chk: 01011010b"
         }},
        {"CSD version 1.0", 0x02, 9, false, {0x00, 0x26, 0x0F, 0x5A, 0x5F, 0x59, 0x83, 0xCE, 0x3F, 0xB7, 0xFF, 0x80, 0x0A, 0x40, 0x40, 0xE3}, 0,
         {
          "[127:126] CSD v1.0",
          "[119:112] TAAC: 1.5ms",
          "[111:104] NSAC: 1500 clock cycles",
          "[103:96] TRAN_SPEED: 50.0Mbits/s",
          "[95:84] CCC:",
          "class0: basic",
          "class2: block read",
          "class4: block write",
          "class5: erase",
          "class6: write protection",
          "class7: lock card",
          "class8: application spec",
          "class10: switch",
          "[83:80] READ_BL_LEN: 512 Bytes",
          "[79:79] READ_BL_PARTIAL: 1",
          "[78:78] WRITE_BLK_MISALIGN: 0",
          "[77:77] READ_BLK_MISALIGN: 0",
          "[76:76] DSR_IMP: no DSR implemented",
          "[73:62] C_SIZE: 3896",
          "[61:59] VDD_R_CURR_MIN: 100mA",
          "[58:56] VDD_R_CURR_MAX: 200mA",
          "[55:53] VDD_W_CURR_MIN: 35mA",
          "[52:50] VDD_W_CURR_MAX: 45mA",
          "[49:47] C_SIZE_MULT: 512",
          "[46:46] ERASE_BLK_EN: 1",
          "[45:39] SECTOR_SIZE: 128",
          "[38:32] WP_GRP_SIZE: 1",
          "[31:31] WP_GRP_ENABLE: no group write protection possible",
          "[28:26] R2W_FACTOR: 2",
          "[25:22] WRITE_BL_LEN: 512 Bytes",
          "[21:21] WRITE_BL_PARTIAL: the unit of the block size is 512",
          "[15:15] FILE_FORMAT_GRP: 00h",
          "[14:14] COPY: the contents has been copied",
          "[13:13] PERM_WRITE_PROTECT: disable",
          "[12:12] TMP_WRITE_PROTECT: disable",
          "[11:10] FILE_FORMAT: Hard disk-like file system with partition table.",
          "[7:1] CRC: 71h",
          "[0:0] End: 1"
         }},
        {"CSD version 2.0: NSAC without the factor, C_SIZE of 22 bits, WP_GRP_SIZE in the radix", 0x02, 9, false, {0x40, 0x0E, 0x00, 0x32, 0x5B, 0x59, 0x00, 0x00, 0x76, 0xB2, 0x7F, 0x80, 0x0A, 0x40, 0x00, 0x8B}, 0,
         {
          "[127:126] CSD v2.0 ",
          "[119:112] TAAC: 1.0ms",
          "[111:104] NSAC: 0 clock cycles",
          "[103:96] TRAN_SPEED: 25.0Mbits/s",
          "[95:84] CCC:",
          "class0: basic",
          "class2: block read",
          "class4: block write",
          "class5: erase",
          "class7: lock card",
          "class8: application spec",
          "class10: switch",
          "[83:80] READ_BL_LEN: 512 Bytes",
          "[79:79] READ_BL_PARTIAL: 0",
          "[78:78] WRITE_BLK_MISALIGN: 0",
          "[77:77] READ_BLK_MISALIGN: 0",
          "[76:76] DSR_IMP: no DSR implemented",
          "[69:48] C_SIZE: 30386",
          "[46:46] ERASE_BLK_EN: 1",
          "[45:39] SECTOR_SIZE: 128",
          "[38:32] WP_GRP_SIZE: 00h",
          "[31:31] WP_GRP_ENABLE: no group write protection possible",
          "[28:26] R2W_FACTOR: 2",
          "[25:22] WRITE_BL_LEN: 512 Bytes",
          "[21:21] WRITE_BL_PARTIAL: the unit of the block size is 512",
          "[15:15] FILE_FORMAT_GRP: 00h",
          "[14:14] COPY: the contents is original",
          "[13:13] PERM_WRITE_PROTECT: disable",
          "[12:12] TMP_WRITE_PROTECT: disable",
          "[11:10] FILE_FORMAT: Hard disk-like file system with partition table.",
          "[7:1] CRC: 45h",
          "[0:0] End: 1"
         }},
        {"CID after CMD2", 0x02, 2, false, {0x03, 0x53, 0x44, 0x53, 0x55, 0x30, 0x38, 0x47, 0x80, 0x12, 0x34, 0x56, 0x78, 0x01, 0x5C, 0x4F}, 0,
         {
          "[127:120] MID: 03h",
          "[119:104] OID: SD",
          "[103:64] PNM: 53 55 30 38 47 [SU08G]",
          "[63:56] PRV: 8.0",
          "[55:24] PSN: 00010010001101000101011001111000",
          "[19:8] MDT: 2021 December "
         }},
        {"CSD version 1.0, the reserved and other forms", 0x02, 9, false,
         {0x00, 0x00, 0x01, 0x00, 0x00, 0x08, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x98, 0x20, 0x80, 0x00}, 0,
         {
          "[127:126] CSD v1.0",
          "[119:112] TAAC: reserved",
          "[111:104] NSAC: 100 clock cycles",
          "[103:96] TRAN_SPEED: reserved",
          "[95:84] CCC:",
          "[83:80] READ_BL_LEN: reserved",
          "[79:79] READ_BL_PARTIAL: 0",
          "[78:78] WRITE_BLK_MISALIGN: 0",
          "[77:77] READ_BLK_MISALIGN: 0",
          "[76:76] DSR_IMP: DSR implemented",
          "[73:62] C_SIZE: 0",
          "[61:59] VDD_R_CURR_MIN: 0.5mA",
          "[58:56] VDD_R_CURR_MAX: 1mA",
          "[55:53] VDD_W_CURR_MIN: 0.5mA",
          "[52:50] VDD_W_CURR_MAX: 1mA",
          "[49:47] C_SIZE_MULT: 4",
          "[46:46] ERASE_BLK_EN: 0",
          "[45:39] SECTOR_SIZE: 1",
          "[38:32] WP_GRP_SIZE: 1",
          "[31:31] WP_GRP_ENABLE: enable",
          "[28:26] R2W_FACTOR: reserved",
          "[25:22] WRITE_BL_LEN: reserved",
          "[21:21] WRITE_BL_PARTIAL: the min block size is one bytes",
          "[15:15] FILE_FORMAT_GRP: 01h",
          "[14:14] COPY: the contents is original",
          "[13:13] PERM_WRITE_PROTECT: disable",
          "[12:12] TMP_WRITE_PROTECT: disable",
          "[11:10] FILE_FORMAT: reserved",
          "[7:1] CRC: 00h",
          "[0:0] End: 0 (error)"
         }},
        {"CID with month 0: a blank for the month", 0x02, 10, false,
         {0x1B, 0x53, 0x4D, 0x30, 0x30, 0x30, 0x30, 0x30, 0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0xA0, 0x01}, 0,
         {
          "[127:120] MID: 1Bh",
          "[119:104] OID: SM",
          "[103:64] PNM: 30 30 30 30 30 [00000]",
          "[63:56] PRV: 1.0",
          "[55:24] PSN: 00000000000000000000000000000001",
          "[19:8] MDT: 2010   "
         }},
        {"R4: not ready, memory present, S18A", 0x04, 5, false, {0x09, 0x00, 0x00, 0x00}, 0,
         {
          "[31] C: Not ready to operate after init.",
          "[30:28] Number of I/O functions: 0",
          "[27] Memory Present: also contains SD memory",
          "[24] S18A: 1",
          "[23:0] I/O OCR: 00 00 00",
          "3.5 - 3.6V not support", "3.4 - 3.5V not support", "3.3 - 3.4V not support", "3.2 - 3.3V not support",
          "3.1 - 3.2V not support", "3.0 - 3.1V not support", "2.9 - 3.0V not support", "2.8 - 2.9V not support",
          "2.7 - 2.8V not support", "2.6 - 2.7V not support", "2.5 - 2.6V not support", "2.4 - 2.5V not support",
          "2.3 - 2.4V not support", "2.2 - 2.3V not support", "2.1 - 2.2V not support", "2.0 - 2.1V not support"
         }},
        {"R7: 4 reserved", 0x07, 8, false, {0x00, 0x00, 0x04, 0x00}, 0,
         {"[11:8] Volt. accepted: Reserved", "[7:0] Echo-back of chk: 00h"}},
        {"R7: 8 reserved", 0x07, 8, false, {0x00, 0x00, 0x08, 0x00}, 0,
         {"[11:8] Volt. accepted: Reserved", "[7:0] Echo-back of chk: 00h"}},
        {"R7: 3 not defined", 0x07, 8, false, {0x00, 0x00, 0x03, 0x00}, 0,
         {"[11:8] Volt. accepted: Not Defined", "[7:0] Echo-back of chk: 00h"}},
        {"R7: 0 not defined", 0x07, 8, false, {0x00, 0x00, 0x00, 0x00}, 0,
         {"[11:8] Volt. accepted: Not Defined", "[7:0] Echo-back of chk: 00h"}},
        {"R1 to CMD0: no mask, no line", 0x01, 0, false, {0xFF, 0xFF, 0xFF, 0xFF}, 0, {}},
        {"R1 to an application command without an entry (ACMD9)", 0x01, 9, true, {0xFF, 0xFF, 0xFF, 0xFF}, 0, {}},
        {"CSD_STRUCTURE 2 prints nothing", 0x02, 9, false,
         {0x80, 0x26, 0x0F, 0x5A, 0x5F, 0x59, 0x83, 0xCE, 0x3F, 0xB7, 0xFF, 0x80, 0x0A, 0x40, 0x40, 0xE3}, 0, {}},
        {"CSD_STRUCTURE 3 prints nothing", 0x02, 9, false,
         {0xC0, 0x26, 0x0F, 0x5A, 0x5F, 0x59, 0x83, 0xCE, 0x3F, 0xB7, 0xFF, 0x80, 0x0A, 0x40, 0x40, 0xE3}, 0, {}},
        {"R2 to CMD3: no register lines", 0x02, 3, false,
         {0x03, 0x53, 0x44, 0x53, 0x55, 0x30, 0x38, 0x47, 0x80, 0x12, 0x34, 0x56, 0x78, 0x01, 0x5C, 0x4F}, 0, {}},
        {"an R2 cut short prints nothing", 0x02, 9, false, {0x00, 0x26, 0x0F, 0x5A}, 0, {}},
    };
    auto cfg = FreshBlock();
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        // Has to come before the call, since the block is shared and still holds the previous
        // row's radix: the binary SDIO R5 row is followed by R6, which expects B368h.
        cfg->dwRadix = r.radix;
        // Declared inside the loop so that each row starts with no lines; otherwise those of
        // earlier rows would stand in front.
        std::vector<std::string> got;
        // The length goes along with the pointer because one row passes only four bytes of a CSD,
        // and the callee has no other way to tell that the register is incomplete.
        sdio::DescribeResponse(cfg.get(), r.bytes.data(), int(r.bytes.size()), r.type, r.command, r.app,
                               [&](const std::string &s) { got.push_back(s); });
        // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it. Comparing
        // whole vectors also catches a line that is extra, missing or out of order.
        EXPECT_EQ(got, r.lines);
    }
}

// The five printed values are the binary digits of 0x15, 1 0 1 0 1, taken from the highest down,
// while the labels count from bit 7 to bit 3. The alternating pattern makes a swap of two
// neighbouring bits or a shift by one show up.
TEST(SdioDescribe, LockUnlockBits)
{
    std::vector<std::string> got;
    sdio::DescribeLockUnlockBits(0x15, 10, [&](const std::string &s) { got.push_back(s); });
    // The outer brackets keep the commas of the initialiser list away from the macro, which would
    // otherwise take them as separate arguments.
    EXPECT_EQ(got, (std::vector<std::string>{"[7:7] COP: 1", "[6:6] ERASE: 0", "[5:5] LOCK_UNLOCK: 1",
                                             "[4:4] CLR_PWD: 0", "[3:3] SET_PWD: 1"}));
}
