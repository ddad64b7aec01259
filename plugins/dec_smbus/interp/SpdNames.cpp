#include "plugins/dec_smbus/interp/SpdNames.h"

#include <array>
#include <cstdio>

namespace SMBus::Spd {

namespace {

// A run of bytes sharing one stem; each byte gets its own number after it.
struct Stem {
    int from, to;
    const char *stem;
};

// The right single quotation mark of the module vendors' code page (0xA1 0xA6).
#define JX_RSQ "\xA1\xA6"

const Stem kSdram[] = {
    {0x00, 0x00, "Number of SPD Bytes written"},
    {0x01, 0x01, "Total number of Bytes in SPD device"},
    {0x02, 0x02, "Fundamental Memory Type"},
    {0x03, 0x03, "Number of Row Addresses on this assembly"},
    {0x04, 0x04, "Number of Column Addresses on this assembly"},
    {0x05, 0x05, "Number of DIMM Ranks"},
    {0x06, 0x06, "Data Width of this assembly"},
    {0x07, 0x07, "Data width continuation"},
    {0x08, 0x08, "Voltage Interface Level of this assembly"},
    {0x09, 0x09, "SDRAM Cycle time at Maximum Supported CAS Latency"},
    {0x0A, 0x0A, "SDRAM Access from Clock"},
    {0x0B, 0x0B, "DIMM configuration type"},
    {0x0C, 0x0C, "Refresh Rate/Type"},
    {0x0D, 0x0D, "Primary SDRAM Width"},
    {0x0E, 0x0E, "Error Checking SDRAM Width"},
    {0x0F, 0x0F, "Minimum Clock Delay"},
    {0x10, 0x10, "SDRAM Device Attributes: Burst Lengths Supported"},
    {0x11, 0x11, "SDRAM Device Attributes: Number of Banks on SDRAM Device"},
    {0x12, 0x12, "SDRAM Device Attributes: CAS Latency"},
    {0x13, 0x13, "CS# Latency"},
    {0x14, 0x14, "Write Latency"},
    {0x15, 0x15, "SDRAM Module Attributes"},
    {0x16, 0x16, "SDRAM Device Attributes"},
    {0x17, 0x17, "Minimum Clock Cycle at CLX-1"},
    {0x18, 0x18, "Maximum Data Access Time(tAC)from Clock at CLX-1"},
    {0x19, 0x19, "Minimum Clock Cycle at CLX-2"},
    {0x1A, 0x1A, "Maximum Data Access Time(tAC)from Clock at CLX-2"},
    {0x1B, 0x1B, "Minimum Row Precharge Time (tRP)"},
    {0x1C, 0x1C, "Minimum Row Active to Row Active delay(tRRD)"},
    {0x1D, 0x1D, "Minimum RAS to CAS delay(tRCD)"},
    {0x1E, 0x1E, "Minimum Active to Precharge Time(tRAS)"},
    {0x1F, 0x1F, "Module Rank Density"},
    {0x20, 0x20, "Address and Command Input Setup Time Before Clock(tIS)"},
    {0x21, 0x21, "Address and Command Input Hold Time After Clock(tIH)"},
    {0x22, 0x22, "Data Input Setup Time Before Strobe(tDS)"},
    {0x23, 0x23, "Data Input Hold Time After Strobe(tDH)"},
    {0x24, 0x3D, "Superset Information"},
    {0x3E, 0x3E, "SPD Revision"},
    {0x3F, 0x3F, "Checksum for Bytes 0-62"},
    {0x40, 0x47, "Manufacturer" JX_RSQ "s JEDEC ID Code"},
    {0x48, 0x48, "Module Manufacturing Location"},
    {0x49, 0x5A, "Module Part Number"},
    {0x5B, 0x5C, "Module Revision Code"},
    {0x5D, 0x5E, "Module Manufacturing Date"},
    {0x5F, 0x62, "Module Serial Number"},
    {0x63, 0x7F, "Manufacturer's Specific Data"},
    {0x80, 0xFF, "Open for customer use"},
};

// DDR: SPD SDRAM's names with these in their place.
const Stem kDdr[] = {
    {0x29, 0x29, "SDRAM Device Minimum Active to Active/Refresh Time(tRC)"},
    {0x2A, 0x2A, "SDRAM Device Minimum Refresh to Active/Refresh Command Period(tRFC)"},
    {0x2B, 0x2B, "SDRAM Device Maximum device cycle time(tCKmax)"},
    {0x2C, 0x2C, "SDRAM Device maximum skew between DQS and DQ signals(tDQSQ)"},
    {0x2D, 0x2D, "SDRAM Device Maximum Read Data Hold Skew Factor(tQHS)"},
    {0x2E, 0x3D, "Reserved"},
};

// DDR2: DDR's names with these in their place.
const Stem kDdr2[] = {
    {0x07, 0x07, "Reserved"},
    {0x0F, 0x0F, "Reserved"},
    {0x13, 0x13, "DIMM Mechanical Characteristics"},
    {0x14, 0x14, "DIMM Type Information"},
    {0x24, 0x24, "Write recovery time(tWR)"},
    {0x25, 0x25, "Internal write to read command delay(tWTR)"},
    {0x26, 0x26, "Internal read to precharge command delay(tRTP)"},
    {0x27, 0x27, "Memory Analysis Probe Characteristics"},
    {0x28, 0x28, "Extension of Byte 41 tRC and Byte 42 tRFC"},
    {0x2E, 0x2E, "PLL Relock Time"},
    {0x2F, 0x2F, "Tcasemax"},
    {0x30, 0x30, "Thermal Resistance of DRAM Package from Top to Ambient"},
    {0x31, 0x31, "DRAM Case Temperature Rise from Ambient due to Activate-Precharge/Mode Bits(DT0/Mode Bits)"},
    {0x32, 0x32, "DRAM Case Temperature Rise from Ambient due to Precharge/Quiet Standby(DT2N/DT2Q)"},
    {0x33, 0x33, "DRAM Case Temperature Rise from Ambient due to Precharge Power-Down(DT2P)"},
    {0x34, 0x34, "DRAM Case Temperature Rise from Ambient due to Active Standby(DT3N)"},
    {0x35, 0x35, "DRAM Case temperature Rise from Ambient due to Active Power-Down with Fast PDN Exit(DT3Pfast)"},
    {0x36, 0x36, "DRAM Case temperature Rise from Ambient due to Active Power-Down with Slow PDN Exit(DT3Pslow)"},
    {0x37, 0x37,
     "DRAM Case Temperature Rise from Ambient due to Page Open Burst Read/DT4R4W Mode Bit(DT4R/DT4R4W Mode Bit)"},
    {0x38, 0x38, "DRAM Case Temperature Rise from Ambient due to Burst Refresh(DT5B)"},
    {0x39, 0x39, "DRAM Case Temperature Rise from Ambient due to Bank Interleave Reads with Auto-Precharge(DT7)"},
    {0x3A, 0x3A, "Thermal Resistance of PLL Package from Top to Ambient"},
    {0x3B, 0x3B, "Thermal Resistance of Register Package from Top to Ambient"},
    {0x3C, 0x3C, "PLL Case Temperature Rise from Ambient due to PLL Active(DT PLL Active)"},
    {0x3D, 0x3D, "Register Case Temperature Rise from Ambient due to Register Active/Mode Bit(DT Register Active/Mode Bit)"},
};

const Stem kDdr3[] = {
    {0x00, 0x00, "Number of Bytes Used/SPD Device Size/CRC Coverage"},
    {0x01, 0x01, "SPD Revision"},
    {0x02, 0x02, "Key Byte/DRAM Device Type"},
    {0x03, 0x03, "Key Byte/Module Type"},
    {0x04, 0x04, "SDRAM Density and Banks"},
    {0x05, 0x05, "SDRAM Addressing"},
    {0x06, 0x06, "Module Nominal Voltage(VDD)"},
    {0x07, 0x07, "Module Organization"},
    {0x08, 0x08, "Module Memory Bus Width"},
    {0x09, 0x09, "Fine Timebase(FTB)Dividend/Divisor"},
    {0x0A, 0x0A, "Medium Timebase(MTB)Dividend"},
    {0x0B, 0x0B, "Medium Timebase(MTB)Divisor"},
    {0x0C, 0x0C, "SDRAM Minimum Cycle Time(tCKmin)"},
    {0x0D, 0x0D, "Reserved"},
    {0x0E, 0x0E, "CAS Latencies Supported(LSB)"},
    {0x0F, 0x0F, "CAS Latencies Supported(MSB)"},
    {0x10, 0x10, "Minimum CAS Latency Time(tAAmin)"},
    {0x11, 0x11, "Minimum Write Recovery Time(tWRmin)"},
    {0x12, 0x12, "Minimum RAS# to CAS# Delay Time(tRCDmin)"},
    {0x13, 0x13, "Minimum Row Active to Row Active Delay Time(tRRDmin)"},
    {0x14, 0x14, "Minimum Row Precharge Delay Time(tRPmin)"},
    {0x15, 0x15, "Upper Nibbles for tRAS and tRC"},
    {0x16, 0x16, "Minimum Active to Precharge Delay Time(tRASmin LSB)"},
    {0x17, 0x17, "Minimum Active to Active/Refresh Delay Time(tRCmin LSB)"},
    {0x18, 0x18, "Minimum Refresh Recovery Delay Time(tRFCmin LSB)"},
    {0x19, 0x19, "Minimum Refresh Recovery Delay Time(tRFCmin MSB)"},
    {0x1A, 0x1A, "Minimum Internal Write to Read Command Delay Time(tWTRmin)"},
    {0x1B, 0x1B, "Minimum Internal Read to Precharge Command Delay Time(tRTPmin)"},
    {0x1C, 0x1C, "Upper Nibble for tFAW"},
    {0x1D, 0x1D, "Minimum Four Activate Window Delay Time(tFAWmin)"},
    {0x1E, 0x1E, "SDRAM Optional Features"},
    {0x1F, 0x1F, "SDRAM Thermal and Refresh Options"},
    {0x20, 0x20, "Module Thermal Sensor"},
    {0x21, 0x21, "SDRAM Device Type"},
    {0x22, 0x22, "Fine Offset for SDRAM Minimum Cycle Time(tCKmin)"},
    {0x23, 0x23, "Fine Offset for Minimum CAS Latency Time(tAAmin)"},
    {0x24, 0x24, "Fine Offset for Minimum RAS# to CAS# Delay Time(tRCDmin)"},
    {0x25, 0x25, "Fine Offset for Minimum Row Precharge Delay Time(tRPmin)"},
    {0x26, 0x26, "Fine Offset for Minimum Active to Active/Refresh Delay Time(tRCmin)"},
    {0x27, 0x3B, "Reserved"},
    {0x3C, 0x74, "Module Type Specific Section"},
    {0x75, 0x75, "Module Manufacturer ID Code(LSB)"},
    {0x76, 0x76, "Module Manufacturer ID Code(MSB)"},
    {0x77, 0x77, "Module Manufacturing Location"},
    {0x78, 0x79, "Module Manufacturing Date"},
    {0x7A, 0x7D, "Module Serial Number"},
    {0x7E, 0x7F, "SPD Cyclical Redundancy Code"},
    {0x80, 0x91, "Module Part Number"},
    {0x92, 0x93, "Module Revision Code"},
    {0x94, 0x94, "DRAM Manufacturer ID Code(LSB)"},
    {0x95, 0x95, "DRAM Manufacturer ID Code(MSB)"},
    {0x96, 0xAF, "Manufacturer" JX_RSQ "s Specific Data"},
    {0xB0, 0xFF, "Open for Customer Use"},
};

const Stem kDdr4[] = {
    {0x00, 0x00, "Number of Serial PD Bytes Written/SPD Device Size"},
    {0x01, 0x01, "SPD Revision"},
    {0x02, 0x02, "Key Byte/DRAM Device Type"},
    {0x03, 0x03, "Key Byte/Module Type"},
    {0x04, 0x04, "SDRAM Density and Banks"},
    {0x05, 0x05, "SDRAM Addressing"},
    {0x06, 0x06, "Primary SDRAM Package Type"},
    {0x07, 0x07, "SDRAM Optional Features"},
    {0x08, 0x08, "SDRAM Thermal and Refresh Options"},
    {0x09, 0x09, "Other SDRAM Optional Features"},
    {0x0A, 0x0A, "Secondary SDRAM Package Type"},
    {0x0B, 0x0B, "Module Nominal Votage, VDD"},
    {0x0C, 0x0C, "Module Organization"},
    {0x0D, 0x0D, "Module Memory Bus Width"},
    {0x0E, 0x0E, "Module Thermal Sensor"},
    {0x0F, 0x0F, "Extended module type"},
    {0x10, 0x10, "Reserved"},
    {0x11, 0x11, "Timebases"},
    {0x12, 0x12, "SDRAM Minimum Cycle Time(tCKAVGmin)"},
    {0x13, 0x13, "SDRAM Maximum Cycle Time(tCKAVGmax)"},
    {0x14, 0x14, "CAS Latencies Supported, First Byte"},
    {0x15, 0x15, "CAS Latencies Supported, Second Byte"},
    {0x16, 0x16, "CAS Latencies Supported, Third Byte"},
    {0x17, 0x17, "CAS Latencies Supported, Fourth Byte"},
    {0x18, 0x18, "Minimum CAS Latency Time(tAAmin)"},
    {0x19, 0x19, "Minimum RAS to CAS Delay Time(tRCDmin)"},
    {0x1A, 0x1A, "Minimum Row Precharge Delay Time(tRPmin)"},
    {0x1B, 0x1B, "Upper Nibbles for tRASmin and tRCmin"},
    {0x1C, 0x1C, "Minimum Active to Precharge Delay Time(tRASmin), LSB"},
    {0x1D, 0x1D, "Minimum Active to Active/Refresh Delay Time(tRCmin), LSB"},
    {0x1E, 0x1E, "Minimum Refresh Recovery Delay Time(tRFC1min), LSB"},
    {0x1F, 0x1F, "Minimum Refresh Recovery Delay Time(tRFC1min), MSB"},
    {0x20, 0x20, "Minimum Refresh Recovery Delay Time(tRFC2min), LSB"},
    {0x21, 0x21, "Minimum Refresh Recovery Delay Time(tRFC2min), MSB"},
    {0x22, 0x22, "Minimum Refresh Recovery Delay Time(tRFC4min), LSB"},
    {0x23, 0x23, "Minimum Refresh Recovery Delay Time(tRFC4min), MSB"},
    {0x24, 0x24, "Minimum Four Activate Window Time(tFAWmin), Most Significant Nibble"},
    {0x25, 0x25, "Minimum Four Activate Window Time(tFAWmin), LSB"},
    {0x26, 0x26, "Minimum Activate to Activate Delay Time(tRRD_Smin), different bank group"},
    {0x27, 0x27, "Minimum Activate to Activate Delay Time(tRRD_Lmin), same bank group"},
    {0x28, 0x28, "Minimum CAS to CAS Delay Time(tCCD_Lmin), same bank group"},
    {0x29, 0x29, "Upper Nibble for tWRmin"},
    {0x2A, 0x2A, "Minimum Write Recovery Time(tWRmin)"},
    {0x2B, 0x2B, "Upper nibbles for tWTRmin"},
    {0x2C, 0x2C, "Minimum Write to Read Time(tWTR_Smin), different bank group"},
    {0x2D, 0x2D, "Minimum Write to Read Time(tWTR_Lmin), same bank group"},
    {0x2E, 0x30, "Reserved"},
    {0x31, 0x31, nullptr}, // "Reserved(31", written whole below
    {0x32, 0x3B, "Reserved"},
    {0x3C, 0x4D, "Connector to SDRAM Bit Mapping"},
    {0x4E, 0x74, "Reserved"},
    {0x75, 0x75, "Fine Offset for Minimum CAS to CAS Delay Time(tCCD_Lmin), same bank group"},
    {0x76, 0x76, "Fine Offset for Minimum Activate to Activate Delay Time(tRRD_Lmin), different bank group"},
    {0x77, 0x77, "Fine Offset for Minimum Activate to Activate Delay Time(tRRD_Smin), different  bank group"},
    {0x78, 0x78, "Fine Offset for Minimum Activate to Activate/Refresh Delay Time(tRCmin)"},
    {0x79, 0x79, "Fine Offset for Minimum Row Precharge Delay Time(tRPmin)"},
    {0x7A, 0x7A, "Fine Offset for Minimum RAS to CAS Delay Time(tRCDmin)"},
    {0x7B, 0x7B, "Fine Offset for Minimum CAS Latency Tim (tAAmin)"},
    {0x7C, 0x7C, "Fine Offset for SDRAM Maximum Cycle Time(tCKAVGmax)"},
    {0x7D, 0x7D, "Fine Offset for SDRAM Minimum Cycle Time(tCKAVGmin)"},
    {0x7E, 0x7E, "CRC for Base Configuration Section, LSB"},
    {0x7F, 0x7F, "CRC for Base Configuration Section MSB"},
    {0x80, 0x80, "Raw Card Extension, Module Nominal Height"},
    {0x81, 0x81, "Module Maximum Thickness"},
    {0x82, 0x82, "Reference Raw Card Used"},
    {0x83, 0x83, "Address Mapping from Edge Connector to DRAM/DIMM Attributes"},
    {0x84, 0x84, "Reserved/RDIMM/LRDIMM Thermal Heat Spreader Solution"},
    {0x85, 0x85, "Reserved/Register Manufacturer ID code, LSB"},
    {0x86, 0x86, "Reserved/Register Manufacturer ID code, MSB"},
    {0x87, 0x87, "Reserved/Register Revision Number"},
    {0x88, 0x88, "Reserved/Address Mapping from Register to DRAM"},
    {0x89, 0x89, "Reserved/Register Output Drive Strength for Control and Command & Address"},
    {0x8A, 0x8A, "Reserved/Register Output Drive Strength for Clock and Data Buffer"},
    {0x8B, 0x8B, "Reserved/Data Buffer Revision Number"},
    {0x8C, 0x8C, "Reserved/DRAM VrefDQ for Package Rank 0"},
    {0x8D, 0x8D, "Reserved/DRAM VrefDQ for Package Rank 1"},
    {0x8E, 0x8E, "Reserved/DRAM VrefDQ for Package Rank 2"},
    {0x8F, 0x8F, "Reserved/DRAM VrefDQ for Package Rank 3"},
    {0x90, 0x90, "Reserved/Data Buffer VrefDQ for DRAM I/F"},
    {0x91, 0x91, "Reserved/Data Buffer MDQ Drive Strength and RTT for data rate <= 1866"},
    {0x92, 0x92, "Reserved/Data Buffer MDQ Drive Strength and RTT for 1866 < data rate <= 2400"},
    {0x93, 0x93, "Reserved/Data Buffer MDQ Drive Strength and RTT for 2400 < data rate <= 3200"},
    {0x94, 0x94, "Reserved/DRAM Drive Strength"},
    {0x95, 0x95, "Reserved/DRAM ODT for data rate <= 1866"},
    {0x96, 0x96, "Reserved/DRAM ODT for 1866 < data rate <= 2400"},
    {0x97, 0x97, "Reserved/DRAM ODT for 2400 < data rate <= 3200"},
    {0x98, 0x98, "Reserved/DRAM ODT (RTT_PARK) for data rate <= 1866"},
    {0x99, 0x99, "Reserved/DRAM ODT (RTT_PARK) for 1866 < data rate <= 2400"},
    {0x9A, 0x9A, "Reserved/DRAM ODT (RTT_PARK) for 2400 < data rate <= 3200"},
    {0x9B, 0x9B, "Reserved/Data Buffer VrefDQ for DRAM I/F Range"},
    {0x9C, 0x9C, "Reserved/Data Buffer DQ Decision Feedback Equalization"},
    {0x9D, 0xBF, "Reserved"},
    {0xC0, 0xC0, "Reserved/Module Product Identifier, LSB"},
    {0xC1, 0xC1, "Reserved/Module Product Identifier, MSB"},
    {0xC2, 0xC2, "Reserved/Non-Volatile Memory Subsystem Controller Manufacturer's ID Code, LSB"},
    {0xC3, 0xC3, "Reserved/Non-Volatile Memory Subsystem Controller Manufacturer's ID Code, MSB"},
    {0xC4, 0xC4, "Reserved/Non-Volatile Memory Subsystem Controller Product Identifier, LSB"},
    {0xC5, 0xC5, "Reserved/Non-Volatile Memory Subsystem Controller Product Identifier, MSB"},
    {0xC6, 0xC6, "Reserved/Non-Volatile Memory Subsystem Controller Revision Code"},
    {0xC7, 0xC7, "Reserved/Reference Raw Card Used"},
    {0xC8, 0xC8, "Reserved/Module Characteristics"},
    {0xC9, 0xCA, "Reserved/Hybrid Module Media Types"},
    {0xCB, 0xCB, "Reserved/Maximum Non-Volatile Memory Initialization Time"},
    {0xCC, 0xCD, "Reserved/Function 0 Format Interface Descriptor"},
    {0xCE, 0xCF, "Reserved/Function 1 Format Interface Descriptor"},
    {0xD0, 0xD1, "Reserved/Function 2 Format Interface Descriptor"},
    {0xD2, 0xD3, "Reserved/Function 3 Format Interface Descriptor"},
    {0xD4, 0xD5, "Reserved/Function 4 Format Interface Descriptor"},
    {0xD6, 0xD7, "Reserved/Function 5 Format Interface Descriptor"},
    {0xD8, 0xD9, "Reserved/Function 6 Format Interface Descriptor"},
    {0xDA, 0xDB, "Reserved/Function 7 Format Interface Descriptor"},
    {0xDC, 0xFD, "Reserved"},
    {0xFE, 0xFE, "Reserved/CRC for SPD Block 1, LSB"},
    {0xFF, 0xFF, "Reserved/CRC for SPD Block 1, MSB"},
};

#undef JX_RSQ

template <size_t N>
void apply(std::array<const char *, 256> &stems, const Stem (&list)[N])
{
    for (const Stem &s : list)
        for (int b = s.from; b <= s.to; ++b)
            stems[size_t(b)] = s.stem;
}

struct Names {
    std::string name[kMemoryTypes][256];

    Names()
    {
        std::array<const char *, 256> stems[kMemoryTypes] = {};
        apply(stems[0], kDdr4);
        apply(stems[1], kDdr3);
        apply(stems[4], kSdram);
        stems[3] = stems[4];
        apply(stems[3], kDdr);
        stems[2] = stems[3];
        apply(stems[2], kDdr2);
        for (int t = 0; t < kMemoryTypes; ++t)
            for (int b = 0; b < 256; ++b) {
                char text[160];
                if (stems[t][size_t(b)])
                    std::snprintf(text, sizeof text, "%s(%02X)", stems[t][size_t(b)], unsigned(b));
                else
                    std::snprintf(text, sizeof text, "Reserved(%02X", unsigned(b));
                name[t][b] = text;
            }
    }
};

} // namespace

const std::string &ByteName(int type, int byte)
{
    static const Names names;
    return names.name[type][byte & 0xFF];
}

} // namespace SMBus::Spd
