/*
 * Supplies the DSI vocabulary that the shared D-PHY low-power decoder asks for through its virtual
 * methods. FindDataType picks a table by direction and searches it for a packet's data type, and
 * the row found says whether the packet is long and whether it carries a DCS command. DcsName
 * turns such a command byte into text. The tables are constant and no state is kept, so lookups
 * can come in any order.
 */
#include "plugins/dec_dsi_lp/DsiLpDecoder.h"

namespace {

using Dphy::DataTypeRow;

// Names for the second field of a row, so that the tables read as short or long. A long row means
// a word count, data and a checksum follow the header.
constexpr bool kShort = false, kLong = true;

// Packets sent by the host. The third field marks rows whose first payload byte is a DCS command:
// 0x15 has it, while the generic write 0x23 does not, so its two bytes stay plain data. Type 0x3F
// has no row, and the bytes after it are reported raw.
const DataTypeRow kHostToPeripheral[] = {
    {0x01, kShort, false, "Sync Event, V Sync Start"},
    {0x11, kShort, false, "Sync Event, V Sync End"},
    {0x21, kShort, false, "Sync Event, H Sync Start"},
    {0x31, kShort, false, "Sync Event, H Sync End"},
    {0x07, kShort, false, "Compression Mode Command"},
    {0x08, kShort, false, "End of Transmission packet (EoTp)"},
    {0x02, kShort, false, "Color Mode (CM) Off Command"},
    {0x12, kShort, false, "Color Mode (CM) On Command"},
    {0x22, kShort, false, "Shut Down Peripheral Command"},
    {0x32, kShort, false, "Turn On Peripheral Command"},
    {0x03, kShort, false, "Generic Short WRITE, no parameters"},
    {0x13, kShort, false, "Generic Short WRITE, 1 parameter"},
    {0x23, kShort, false, "Generic Short WRITE, 2 parameters"},
    {0x04, kShort, false, "Generic READ, no parameters"},
    {0x14, kShort, false, "Generic READ, 1 parameter"},
    {0x24, kShort, false, "Generic READ, 2 parameters"},
    {0x05, kShort, true, "DCS Short WRITE, no parameters"},
    {0x15, kShort, true, "DCS Short WRITE, 1 parameter"},
    {0x06, kShort, true, "DCS READ, no parameters"},
    {0x16, kShort, false, "Execute Queue"},
    {0x37, kShort, false, "Set Maximum Return Packet Size"},
    {0x09, kLong, false, "Null Packet, no data"},
    {0x19, kLong, false, "Blanking Packet, no data"},
    {0x29, kLong, false, "Generic Long Write"},
    {0x39, kLong, true, "DCS Long Write/write_LUT Command Packet"},
    {0x0A, kLong, false, "Picture Parameter Set"},
    {0x0B, kLong, false, "Compressed Pixel Stream"},
    {0x0C, kLong, false, "Loosely Packed Pixel Stream, 20-bit YCbCr, 4:2:2 Format"},
    {0x1C, kLong, false, "Packed Pixel Stream, 24-bit YCbCr, 4:2:2 Format"},
    {0x2C, kLong, false, "Packed Pixel Stream, 16-bit YCbCr, 4:2:2 Format"},
    {0x0D, kLong, false, "Packed Pixel Stream, 30-bit RGB, 10-10-10 Format"},
    {0x1D, kLong, false, "Packed Pixel Stream, 36-bit RGB, 12-12-12 Format"},
    {0x3D, kLong, false, "Packed Pixel Stream, 12-bit YCbCr, 4:2:0 Format"},
    {0x0E, kLong, false, "Packed Pixel Stream, 16-bit RGB, 5-6-5 Format"},
    {0x1E, kLong, false, "Packed Pixel Stream, 18-bit RGB, 6-6-6 Format"},
    {0x2E, kLong, false, "Loosely Packed Pixel Stream, 18-bit RGB, 6-6-6 Format"},
    {0x3E, kLong, false, "Packed Pixel Stream, 24-bit RGB, 8-8-8 Format"},
};

// Packets sent by the peripheral. Types such as 0x02 and 0x1C also stand in the host table with
// other meanings, so the two tables can't be merged. No row sets the DCS field, because a read
// response returns data without repeating the command.
const DataTypeRow kPeripheralToHost[] = {
    {0x02, kShort, false, "Acknowledge and Error Report"},
    {0x08, kShort, false, "End of Transmission packet (EoTp)"},
    {0x11, kShort, false, "Generic Short READ Response, 1 byte returned"},
    {0x12, kShort, false, "Generic Short READ Response, 2 bytes returned"},
    {0x1A, kLong, false, "Generic Long READ Response"},
    {0x1C, kLong, false, "DCS Long READ Response"},
    {0x21, kShort, false, "DCS Short READ Response, 1 byte returned"},
    {0x22, kShort, false, "DCS Short READ Response, 2 bytes returned"},
};

struct DcsRow {
    uint32_t code;
    const char *name;
};

// Ordered by code for reading only, as the lookup is a linear search and doesn't rely on it.
const DcsRow kDcs[] = {
    {0x00, "nop"}, {0x01, "soft_reset"}, {0x03, "get_compression_mode"}, {0x05, "get_error_count_on_DSI"},
    {0x06, "get_red_channel"}, {0x07, "get_green_channel"}, {0x08, "get_blue_channel"},
    {0x0A, "get_power_mode"}, {0x0B, "get_address_mode"}, {0x0C, "get_pixel_format"},
    {0x0D, "get_display_mode"}, {0x0E, "get_signal_mode"}, {0x0F, "get_diagnostic_result"},
    {0x10, "enter_sleep_mode"}, {0x11, "exit_sleep_mode"}, {0x12, "enter_partial_mode"},
    {0x13, "enter_normal_mode"}, {0x14, "get_image_checksum_rgb"}, {0x15, "get_image_checksum_ct"},
    {0x20, "exit_invert_mode"}, {0x21, "enter_invert_mode"}, {0x26, "set_gamma_curve"},
    {0x28, "set_display_off"}, {0x29, "set_display_on"}, {0x2A, "set_column_address"},
    {0x2B, "set_page_address"}, {0x2C, "write_memory_start"}, {0x2D, "write_LUT"},
    {0x2E, "read_memory_start"}, {0x30, "set_partial_rows"}, {0x31, "set_partial_columns"},
    {0x33, "set_scroll_area"}, {0x34, "set_tear_off"}, {0x35, "set_tear_on"}, {0x36, "set_address_mode"},
    {0x37, "set_scroll_start"}, {0x38, "exit_idle_mode"}, {0x39, "enter_idle_mode"},
    {0x3A, "set_pixel_format"}, {0x3C, "write_memory_continue"}, {0x3D, "set_3D_control"},
    {0x3E, "read_memory_continue"}, {0x3F, "get_3D_control"}, {0x40, "set_vsync_timing"},
    {0x44, "set_tear_scanline"}, {0x45, "get_scanline"}, {0x51, "set_display_brightness"},
    {0x52, "get_display_brightness"}, {0x53, "write_control_display"}, {0x54, "get_control_display"},
    {0x55, "write_power_save"}, {0x56, "get_power_save"}, {0x5E, "set_CABC_min_brightness"},
    {0x5F, "get_CABC_min_brightness"}, {0xA1, "read_DDB_start"}, {0xA2, "read_PPS_start"},
    {0xA8, "read_DDB_continue"}, {0xA9, "read_PPS_continue"},
};
// Stops the build when a row is added or lost without this count being changed with it.
static_assert(sizeof kDcs / sizeof kDcs[0] == 58, "the DCS command table");

// The table's length is part of the parameter type, so both tables share this search without a
// passed size. The first matching row wins, so a repeated type would hide the later row.
template <size_t N>
const DataTypeRow *find(const DataTypeRow (&table)[N], uint32_t type)
{
    for (const DataTypeRow &row : table)
        if (row.type == type)
            return &row;
    // Null tells the caller that the direction has no such type.
    return nullptr;
}

} // namespace

const char *DsiDcsCommandName(uint32_t command)
{
    for (const DcsRow &row : kDcs)
        if (row.code == command)
            return row.name;
    return nullptr;
}

// The direction must be known before the lookup: 0x02 gives "Color Mode (CM) Off Command" from the
// host but "Acknowledge and Error Report" from the peripheral.
const Dphy::DataTypeRow *DsiLpDecoder::FindDataType(uint32_t type, bool peripheralToHost) const
{
    return peripheralToHost ? find(kPeripheralToHost, type) : find(kHostToPeripheral, type);
}

// Unlike DsiDcsCommandName this never returns null, so its result can go into text directly: 0x29
// gives "set_display_on", 0x02 gives "Reserved".
const char *DsiLpDecoder::DcsName(uint32_t command) const
{
    const char *name = DsiDcsCommandName(command);
    return name ? name : "Reserved";
}
