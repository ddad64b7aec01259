/*
 * Holds the camera link's data types in one constant table and answers two questions from it: the
 * name to show for a type, and the whole row for the shared D-PHY decoder. Both go through the
 * same search, so a row added to the table reaches both. They differ in how they treat the type's
 * upper bits and a type that is not in the table.
 */
#include "plugins/dec_csi_lp/CsiLpDecoder.h"

namespace {

using Dphy::DataTypeRow;

constexpr bool kShort = false, kLong = true;

// The search does not rely on the order of the rows, but it returns the first match, so a type
// should appear once. Gaps such as 0x04 to 0x07 are types without a row.
const DataTypeRow kCsiTypes[] = {
    {0x00, kShort, false, "Frame Start Code"},
    {0x01, kShort, false, "Frame End Code"},
    {0x02, kShort, false, "Line Start Code"},
    {0x03, kShort, false, "Line End Code"},
    {0x08, kShort, false, "Generic Short Packet Code 1"},
    {0x09, kShort, false, "Generic Short Packet Code 2"},
    {0x0A, kShort, false, "Generic Short Packet Code 3"},
    {0x0B, kShort, false, "Generic Short Packet Code 4"},
    {0x0C, kShort, false, "Generic Short Packet Code 5"},
    {0x0D, kShort, false, "Generic Short Packet Code 6"},
    {0x0E, kShort, false, "Generic Short Packet Code 7"},
    {0x0F, kShort, false, "Generic Short Packet Code 8"},
    {0x10, kLong, false, "Null"},
    {0x11, kLong, false, "Blanking Data"},
    {0x12, kLong, false, "Embedded 8-bit non Image Data"},
    {0x18, kLong, false, "YUV420 8-bit"},
    {0x19, kLong, false, "YUV420 10-bit"},
    {0x1A, kLong, false, "Legacy YUV420 8-bit"},
    {0x1C, kLong, false, "YUV420 8-bit (Chroma Shifted Pixel Sampling) "},
    {0x1D, kLong, false, "YUV420 10-bit (Chroma Shifted Pixel Sampling)"},
    {0x1E, kLong, false, "YUV422 8-bit"},
    {0x1F, kLong, false, "YUV422 10-bit"},
    {0x20, kLong, false, "RGB444"},
    {0x21, kLong, false, "RGB555"},
    {0x22, kLong, false, "RGB565"},
    {0x23, kLong, false, "RGB666"},
    {0x24, kLong, false, "RGB888"},
    {0x28, kLong, false, "RAW6"},
    {0x29, kLong, false, "RAW7"},
    {0x2A, kLong, false, "RAW8"},
    {0x2B, kLong, false, "RAW10"},
    {0x2C, kLong, false, "RAW12"},
    {0x2D, kLong, false, "RAW14"},
    {0x2E, kLong, false, "RAW16"},
    {0x2F, kLong, false, "RAW20"},
    {0x30, kLong, false, "User Defined 8-bit Data Type 1"},
    {0x31, kLong, false, "User Defined 8-bit Data Type 2"},
    {0x32, kLong, false, "User Defined 8-bit Data Type 3"},
    {0x33, kLong, false, "User Defined 8-bit Data Type 4"},
    {0x34, kLong, false, "User Defined 8-bit Data Type 5"},
    {0x35, kLong, false, "User Defined 8-bit Data Type 6"},
    {0x36, kLong, false, "User Defined 8-bit Data Type 7"},
    {0x37, kLong, false, "User Defined 8-bit Data Type 8"},
};

// Compares the full value without masking, so 0x6A does not find the row for 0x2A. The result
// points into the constant table and stays valid; it is null when no row matches.
const DataTypeRow *find(uint32_t type)
{
    for (const DataTypeRow &row : kCsiTypes)
        if (row.type == type)
            return &row;
    return nullptr;
}

} // namespace

const char *CsiDataTypeName(uint32_t type)
{
    // The mask drops the two virtual channel bits above the type: 0x6A becomes 0x2A, "RAW8". A
    // caller may therefore pass the whole identifier byte, and never gets null back.
    const DataTypeRow *row = find(type & 0x3F);
    return row ? row->name : "Reserved";
}

// The direction is ignored because one table serves both. The type is not masked here, so it must
// already be cut to six bits, and the caller has to handle null.
const Dphy::DataTypeRow *CsiLpDecoder::FindDataType(uint32_t type, bool) const
{
    return find(type);
}
