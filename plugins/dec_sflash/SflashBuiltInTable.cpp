#include "plugins/dec_sflash/SflashBuiltInTable.h"

namespace sflash {

namespace {

// The JESD216 basic command set and the usual status, identification, protection and
// program/erase commands.
const BuiltInRow kBuiltIn[] = {
    {0x03, 3, 0, 0, 0, 0x1, "READ", "Read"},
    {0x0B, 3, 0, 1, 0, 0x1, "FAST_READ", "Fast Read"},
    {0xBB, 3, 1, 0, 0, 0x41, "FRDIO", "Dual I/O Fast Read"},
    {0x3B, 3, 0, 1, 0, 0x11, "FRDO", "Dual Output Fast Read"},
    {0xEB, 3, 1, 2, 0, 0x81, "FRQIO", "Quad I/O Fast Read"},
    {0x6B, 3, 0, 1, 0, 0x21, "FRQO", "Quad Output Fast Read"},
    {0x20, 3, 0, 0, 0, 0x0, "SE", "Sector Erase"},
    {0x52, 3, 0, 0, 0, 0x0, "BE32K", "Block Erase(32K)"},
    {0xD8, 3, 0, 0, 0, 0x0, "BE64K", "Block Erase(64K)"},
    {0x60, 0, 0, 0, 0, 0x0, "CE", "Chip Erase"},
    {0xC7, 0, 0, 0, 0, 0x0, "CE", "Chip Erase"},
    {0x02, 3, 0, 0, 0, 0x2, "PP", "Page Program"},
    {0x06, 0, 0, 0, 0, 0x0, "WREN", "Write Enable"},
    {0x04, 0, 0, 0, 0, 0x0, "WRDI", "Write Disable"},
    {0x05, 0, 0, 0, 1, 0x1, "RDSR", "Read Status Register"},
    {0x01, 0, 0, 0, 1, 0x2, "WRSR", "Write Status Register"},
    {0x9F, 0, 0, 0, 4, 0x1, "RDID", "Read Manufacturer and Device ID"},
    {0xB9, 0, 0, 0, 0, 0x0, "DP", "Deep Power-Down"},
    {0xAB, 0, 0, 3, 1, 0x1, "RDP", "Resume from Deep Power-Down"},
    {0x90, 3, 0, 0, 2, 0x1, "REMS", "Read Manufacturer/Device ID"},
    {0x00, 0, 0, 0, 0, 0x0, "NOP", "No Operation"},
    {0x0A, 3, 0, 0, 0, 0x2, "FPP", "Fast Page Program"},
    {0x0C, 3, 0, 2, 1, 0x1, "RDBST", "nB Burst with Wrap"},
    {0x12, 3, 0, 0, 0, 0x81, "QIEFP", "Quad Input Extended Fast Program"},
    {0x2B, 0, 0, 0, 1, 0x1, "RDSCUR", "Read Security Register"},
    {0x2F, 0, 0, 0, 1, 0x2, "WRSCUR", "Write Security Register"},
    {0x35, 0, 0, 0, 1, 0x1, "RDSR2", "Read Status2 Register"},
    {0x3A, 0, 0, 0, 0, 0x0, "ENOTP", "Enter OTP mode"},
    {0x44, 3, 0, 0, 0, 0x0, "ERSCUR", "Erase Security Register"},
    {0x48, 3, 0, 1, 0, 0x1, "RDSCUR", "Read Security Register"},
    {0x4B, 0, 0, 4, 8, 0x1, "RUID", "Read Unique ID"},
    {0x5A, 3, 0, 1, 0, 0x1, "RDSFDP", "Read SFDP Register"},
    {0x61, 0, 0, 0, 0, 0x2, "WRVECR", "Write Volatile Enhanced Configuration Register"},
    {0x65, 0, 0, 0, 0, 0x1, "RDVECR", "Read Volatile Enhanced Configuration Register"},
    {0x68, 0, 0, 0, 0, 0x0, "WPS", "Write Protection selection"},
    {0x72, 0, 0, 0, 0, 0x1, "RBPR", "Read Block Protection Register"},
    {0x7E, 0, 0, 0, 0, 0x0, "GBL", "Gang block lock"},
    {0x80, 0, 0, 0, 0, 0x0, "DSRY", "Disable SO to Output RY/BY#"},
    {0x81, 0, 0, 0, 1, 0x2, "WRVCR", "Write Volatile Configuration Register"},
    {0x88, 1, 0, 2, 0, 0x1, "RSID", "Read Security ID"},
    {0x8D, 0, 0, 0, 0, 0x0, "LBPR", "Lock Down Block Protection Register"},
    {0x92, 3, 1, 0, 0, 0x41, "REMSD", "Device ID by Dual I/O"},
    {0x94, 3, 1, 2, 0, 0x81, "REMSQ", "Device ID by Quad I/O"},
    {0x98, 0, 0, 0, 0, 0x0, "GBUL", "Gang block unlock"},
    {0x9B, 3, 0, 0, 0, 0x2, "POSR", "Program OTP Security Register"},
    {0x9E, 0, 0, 0, 0, 0x1, "RDID", "Read Identification"},
    {0xA2, 3, 0, 0, 0, 0x41, "DIFP", "Dual Input Fast Program"},
    {0xA3, 0, 0, 0, 0, 0x4, "HPM", "High Performance enable mode"},
    {0xA5, 1, 0, 0, 0, 0x2, "PSID", "Program User Security ID area"},
    {0xAD, 3, 0, 0, 2, 0x402, "CP", "Continuously Program Mode"},
    {0xAF, 0, 0, 0, 0, 0x1, "QIOJID", "Quad I/O J-ID Read"},
    {0xB0, 0, 0, 0, 0, 0x0, "SPE", "Suspends Program/Erase"},
    {0xB5, 0, 0, 0, 2, 0x1, "RDNVCR", "Read NV Configuration Register"},
    {0xC0, 0, 0, 0, 1, 0x2, "SBL", "Set Burst Length"},
    {0xC1, 0, 0, 0, 0, 0x0, "ESOPT", "Exit Secured OTP"},
    {0xD2, 3, 0, 0, 0, 0x42, "DIEFP", "Dual Input Extended Fast Program"},
    {0xDB, 3, 0, 0, 0, 0x0, "PE", "Page Erase"},
    {0xDF, 3, 0, 64, 0, 0x81, "REMS4", "Read ID for 4 x I/O mode"},
    {0xE3, 3, 1, 0, 0, 0x1, "OWRQIO", "Octal Word Read Quad I/O"},
    {0xE5, 3, 0, 0, 1, 0x2, "WRLR", "Write to Lock Register"},
    {0xE7, 3, 1, 1, 0, 0x1, "WRQIO", "Word Read Quad I/O"},
    {0xE8, 3, 0, 0, 0, 0x1, "RDLR", "Read Lock Register"},
    {0xEF, 3, 0, 64, 0, 0x41, "REMS2", "Read ID for 2 x I/O mode"},
    {0xFF, 0, 0, 0, 0, 0x8, "RESET", "Reset Quad I/O"},
    {0x32, 3, 0, 0, 0, 0x22, "QPP", "Qual Page Program"},
    {0x36, 3, 0, 0, 0, 0x0, "PS", "Protect Sector"},
    {0x39, 3, 0, 0, 0, 0x0, "UPS", "Unprotect Sector"},
    {0x3C, 3, 0, 0, 0, 0x1, "RSPR", "Read Sector Protection Registers"},
    {0x42, 3, 0, 0, 0, 0x2, "WRSCUR", "Write Security Register"},
    {0x66, 0, 0, 0, 0, 0x0, "RSTEN", "Reset Enable"},
    {0x75, 0, 0, 0, 0, 0x0, "ES", "Erase Suspend"},
    {0x7A, 0, 0, 0, 0, 0x0, "ER", "Erase Resume"},
    {0x99, 0, 0, 0, 0, 0x0, "RST", "Reset Memory"},
};

} // namespace

const BuiltInRow *BuiltInRows(int *count)
{
    *count = int(sizeof kBuiltIn / sizeof kBuiltIn[0]);
    return kBuiltIn;
}

} // namespace sflash
