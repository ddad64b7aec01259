#include "plugins/dec_smbus/interp/Jep106.h"

namespace SMBus::Spd {

namespace {

// Names of the codes 1 to 126 of each bank (the low seven bits of the code byte), in order.
const char *const kBank1[126] = {
    "AMD", "AMI", "Fairchild", "Fujitsu", "GTE", "Harris", "Hitachi", "Inmos", "Intel", "I.T.T.", "Intersil",
    "Monolithic Memories", "Mostek", "Freescale (Motorola)", "National", "NEC", "RCA", "Raytheon", "Conexant (Rockwell)",
    "Seeq", "NXP (Philips)", "Synertek", "Texas Instruments", "Toshiba", "Xicor", "Zilog", "Eurotechnique",
    "Mitsubishi", "Lucent (AT&T)", "Exel", "Atmel", "STMicroelectronics", "Lattice Semi.", "NCR",
    "Wafer Scale Integration", "IBM", "Tristar", "Visic", "Intl. CMOS Technology", "SSSI", "MicrochipTechnology",
    "Ricoh Ltd.", "VLSI", "Micron Technology", "SK Hynix", "OKI Semiconductor", "ACTEL", "Sharp", "Catalyst",
    "Panasonic", "IDT", "Cypress", "DEC", "LSI Logic", "Zarlink (Plessey)", "UTMC", "Thinking Machine",
    "Thomson CSF", "Integrated CMOS (Vertex)", "Honeywell", "Tektronix", "Oracle Corporation",
    "Silicon Storage Technology", "ProMos/Mosel Vitelic", "Infineon (Siemens)", "Macronix", "Xerox", "Plus Logic",
    "Western Digital", "Elan Circuit Tech.", "European Silicon Str.", "Apple Computer", "Xilinx", "Compaq",
    "Protocol Engines", "SCI", "Seiko Instruments", "Samsung", "I3 Design System", "Klic", "Crosspoint Solutions",
    "Alliance Semiconductor", "Tandem", "Hewlett-Packard", "Integrated Silicon Solutions", "Brooktree", "New Media",
    "MHS Electronic", "Performance Semi.", "Winbond Electronic", "Kawasaki Steel", "Bright Micro", "TECMAR", "Exar",
    "PCMCIA", "LG Semi (Goldstar)", "Northern Telecom", "Sanyo", "Array Microsystems", "Crystal Semiconductor",
    "Analog Devices", "PMC-Sierra", "Asparix", "Convex Computer", "Quality Semiconductor", "Nimbus Technology",
    "Transwitch", "Micronas (ITT Intermetall)", "Cannon", "Altera", "NEXCOM", "Qualcomm", "Sony", "Cray Research",
    "AMS(Austria Micro)", "Vitesse", "Aster Electronics", "Bay Networks (Synoptic)", "Zentrum/ZMD", "TRW", "Thesys",
    "Solbourne Computer", "Allied-Signal", "Dialog Semiconductor", "Media Vision", "Numonyx Corporation"};

const char *const kBank2[126] = {
    "Cirrus Logic", "National Instruments", "ILC Data Device", "Alcatel Mietec", "Micro Linear", "Univ. of NC",
    "JTAG Technologies", "BAE Systems (Loral)", "Nchip", "Galileo Tech", "Bestlink Systems", "Graychip", "GENNUM",
    "VideoLogic", "Robert Bosch", "Chip Express", "DATARAM", "United Microelectronics Corp.", "TCSI", "Smart Modular",
    "Hughes Aircraft", "Lanstar Semiconductor", "Qlogic", "Kingston", "Music Semi", "Ericsson Components", "SpaSE",
    "Eon Silicon Devices", "Integrated Silicon Solution (ISSI)", "DoD", "Integ. Memories Tech.", "Corollary Inc.",
    "Dallas Semiconductor", "Omnivision", "EIV(Switzerland)", "Novatel Wireless", "Zarlink (Mitel)", "Clearpoint",
    "Cabletron", "STEC (Silicon Tech)", "Vanguard", "Hagiwara Sys-Com", "Vantis", "Celestica", "Century",
    "Hal Computers", "Rohm Company Ltd.", "Juniper Networks", "Libit Signal Processing", "Mushkin Enhanced Memory",
    "Tundra Semiconductor", "Adaptec Inc.", "LightSpeed Semi.", "ZSP Corp.", "AMIC Technology", "Adobe Systems",
    "Dynachip", "PNY Technologies", "Newport Digital", "MMC Networks", "T Square", "Seiko Epson", "Broadcom",
    "Viking Components", "V3 Semiconductor", "Flextronics (Orbit Semiconductor)", "Suwa Electronics", "Transmeta",
    "Micron CMS", "American Computer & Digital Components Inc", "Enhance 3000 Inc", "Tower Semiconductor", "CPU Design",
    "Price Point", "Maxim Integrated Product", "Tellabs", "Centaur Technology", "Unigen Corporation",
    "Transcend Information", "Memory Card Technology", "CKD Corporation Ltd.", "Capital Instruments, Inc.",
    "Aica Kogyo, Ltd.", "Linvex Technology", "MSC Vertriebs GmbH", "AKM Company, Ltd.", "Dynamem, Inc.", "NERA ASA",
    "GSI Technology", "Dane-Elec (C Memory)", "Acorn Computers", "Lara Technology", "Oak Technology, Inc.",
    "Itec Memory", "Tanisys Technology", "Truevision", "Wintec Industries", "Super PC Memory", "MGV Memory",
    "Galvantech", "Gadzoox Networks", "Multi Dimensional Cons.", "GateField", "Integrated Memory System", "Triscend",
    "XaQti", "Goldenram", "Clear Logic", "Cimaron Communications", "Nippon Steel Semi. Corp.", "Advantage Memory",
    "AMCC", "LeCroy", "Yamaha Corporation", "Digital Microwave", "NetLogic Microsystems", "MIMOS Semiconductor",
    "Advanced Fibre", "BF Goodrich Data.", "Epigram", "Acbel Polytech Inc.", "Apacer Technology", "Admor Memory",
    "FOXCONN", "Quadratics Superconductor", "3COM"};

const char *const kBank3[126] = {
    "Camintonn Corporation", "ISOA Incorporated", "Agate Semiconductor", "ADMtek Incorporated", "HYPERTEC",
    "Adhoc Technologies", "MOSAID Technologies", "Ardent Technologies", "Switchcore", "Cisco Systems, Inc.",
    "Allayer Technologies", "WorkX AG (Wichman)", "Oasis Semiconductor", "Novanet Semiconductor", "E-M Solutions",
    "Power General", "Advanced Hardware Arch.", "Inova Semiconductors GmbH", "Telocity", "Delkin Devices",
    "Symagery Microsystems", "C-Port Corporation", "SiberCore Technologies", "Southland Microsystems",
    "Malleable Technologies", "Kendin Communications", "Great Technology Microcomputer", "Sanmina Corporation",
    "HADCO Corporation", "Corsair", "Actrans System Inc.", "ALPHA Technologies", "Silicon Laboratories, Inc. (Cygnal)",
    "Artesyn Technologies", "Align Manufacturing", "Peregrine Semiconductor", "Chameleon Systems",
    "Aplus Flash Technology", "MIPS Technologies", "Chrysalis ITS", "ADTEC Corporation", "Kentron Technologies",
    "Win Technologies", "Tezzaron Semiconductor", "Extreme Packet Devices", "RF Micro Devices", "Siemens AG",
    "Sarnoff Corporation", "Itautec SA", "Radiata Inc.", "Benchmark Elect. (AVEX)", "Legend", "SpecTek Incorporated",
    "Hi/fn", "Enikia Incorporated", "SwitchOn Networks", "AANetcom Incorporated", "Micro Memory Bank",
    "ESS Technology", "Virata Corporation", "Excess Bandwidth", "West Bay Semiconductor", "DSP Group",
    "Newport Communications", "Chip2Chip Incorporated", "Phobos Corporation", "Intellitech Corporation",
    "Nordic VLSI ASA", "Ishoni Networks", "Silicon Spice", "Alchemy Semiconductor", "Agilent Technologies",
    "Centillium Communications", "W.L. Gore", "HanBit Electronics", "GlobeSpan", "Element 14", "Pycon",
    "Saifun Semiconductors", "Sibyte, Incorporated", "MetaLink Technologies", "Feiya Technology", "I & C Technology",
    "Shikatronics", "Elektrobit", "Megic", "Com-Tier", "Malaysia Micro Solutions", "Hyperchip",
    "Gemstone Communications", "Anadigm (Anadyne)", "3ParData", "Mellanox Technologies", "Tenx Technologies",
    "Helix AG", "Domosys", "Skyup Technology", "HiNT Corporation", "Chiaro", "MDT Technologies GmbH",
    "Exbit Technology A/S", "Integrated Technology Express", "AVED Memory", "Legerity", "Jasmine Networks",
    "Caspian Networks", "nCUBE", "Silicon Access Networks", "FDK Corporation", "High Bandwidth Access",
    "MultiLink Technology", "BRECIS", "World Wide Packets", "APW", "Chicory Systems", "Xstream Logic", "Fast-Chip",
    "Zucotto Wireless", "Realchip", "Galaxy Power", "eSilicon", "Morphics Technology", "Accelerant Networks",
    "Silicon Wave", "SandCraft", "Elpida"};

const char *const *const kBanks[kJep106Banks] = {kBank1, kBank2, kBank3};

bool oddParity(int code)
{
    int ones = 0;
    for (int b = 0; b < 8; ++b)
        ones += (code >> b) & 1;
    return (ones & 1) != 0;
}

} // namespace

const char *Jep106Name(int bank, int code)
{
    if (bank < 1 || bank > kJep106Banks || code < 0 || code > 0xFF || !oddParity(code))
        return nullptr;
    const int index = code & 0x7F;
    if (index < 1 || index > 126)
        return nullptr;
    return kBanks[bank - 1][index - 1];
}

} // namespace SMBus::Spd
