#pragma once
// The user's vendor fields of LTPI frames, one per line of "JxLTPI_Vendor.csv": where a field
// sits (a frame scope, a byte range, a bit range), its name and how its value is shown. The file
// is read from the program's folder when one is there, else it lives in the protocol analyser's
// settings folder, where it is created with a commented default text the first time it is
// needed. One table serves every LTPI session.

#include <QString>

#include <cstdint>

struct LTPIVendorField
{
    int32_t scope = 0;       // 0 any, 1 ADV_OEM, 2 CFG_OEM, 3 ACC_OEM, 4 DATA_OEM, 5 IO_OEM, 6 OP
    int32_t subtype = -1;    // OP subtype 0..255
    int32_t first = 0, last = 0;
    int32_t littleEndian = 0;
    int32_t msb = -1, lsb = -1;
    char name[48] = {};
    int32_t format = 0;      // 0 hex, 1 dec, 2 bin, 3 ascii, 4 enum, 5 sdec, 6 scale
    double factor = 1.0, offset = 0.0;
    char unit[16] = {};
    int32_t enumCount = 0;
    int32_t enumValues[32] = {};
    char enumNames[32][32] = {};
};

constexpr int kLTPIVendorMaxFields = 256;

// The default text the file is created with (42 lines, each ended by a line feed).
const char *LTPIVendorDefaultText();
// The file in use: the program folder's when it exists, else the settings folder's.
QString LTPIVendorFilePath();
// Writes the default text when the file is missing, then rereads the table.
void LTPILoadVendorFile();
bool LTPIVendorLoaded();
int LTPIVendorFieldCount();
LTPIVendorField LTPIVendorFieldAt(int i);

bool LTPIParseVendorLine(const char *line, LTPIVendorField &entry);
uint32_t LTPIVendorFieldValue(const LTPIVendorField &entry, const uint8_t frame[16]);
QString LTPIFormatVendorValue(const LTPIVendorField &entry, uint32_t value);
QString LTPIDecodeVendorValue(const LTPIVendorField &entry, uint32_t value);
QString LTPIVendorByteLabel(const LTPIVendorField &entry);
// A basic field: one byte, big-endian, neither signed nor scaled.
bool LTPIVendorFieldIsBasic(const LTPIVendorField &entry);
// The frame's vendor scope (0 none) and, for OP, its subtype.
int LTPIVendorScopeOf(const uint8_t frame[16], int &subtype);
// The HTML rows of the frame detail (the table loaded first when it is not).
QString LTPIVendorRows(const uint8_t frame[16], bool advanced);
