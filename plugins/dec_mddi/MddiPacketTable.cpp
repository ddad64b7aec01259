/*
 * Holds the packet layouts of the link as data and answers lookups by row, type and name. The
 * Table constructor turns the result of definitions() once into rows in which each name is a
 * number, as a record's code word has only 16 bits for it. The decoder asks PacketRowOf for a row
 * and walks its field list up to the terminator; the labels turn the numbers back into text with
 * NameOf. Every lookup goes through table(), so the first one builds everything.
 */
#include "plugins/dec_mddi/MddiPacketTable.h"

#include <cstring>
#include <string>
#include <vector>

namespace Mddi {

namespace {

// One field as the packet definitions give it: name, length (0 or negative: the packet length
// plus it), flags.
struct FieldDef {
    const char *name;
    // The packet length counts the two type bytes but not the length bytes themselves. Filler
    // Bytes has -4 for the type and the CRC, so a packet length of 100 gives 100 - 4 = 96 bytes.
    int32_t length;
    uint32_t flags;
};

struct PacketDef {
    int32_t type;
    const char *name;
    // Flags for the whole packet: kPacketReversePart makes the decoder read the later part on the
    // strobe alone, and kPacketEndsLink sends it back to waiting for a wake-up.
    uint32_t flags;
    // In the order of their bytes, starting after the type. The decoder finds a field's place by
    // adding up the lengths before it, so a change to one entry moves those that follow.
    std::vector<FieldDef> fields;
};

// C makes the decoder check the bytes gathered since the last CRC, R marks fields of the client's
// part, B asks for one record per byte whatever the size, and H halves the computed length. The
// rows with N all have length 0 and take no bytes.
constexpr uint32_t C = kFieldCrc, R = kFieldReverse, N = 0x400, B = kFieldBytes, H = kFieldHalf;

const std::vector<FieldDef> kUserDefined = {{"bClient ID", 2, 0}, {"User Defined", -2, 0}, {"Stream Data CRC", 2, C}};

// Shared by types 65 and 84. The rows up to Parameter CRC add up to 8 bytes, which with the type
// make 10. Reverse Data Packets has -26 for those 10 and the two All Zero fields of 8, so a packet
// length of 50 gives 24 bytes. The turn-around rows take none, so whatever lies between the All
// Zero fields comes out as Reverse Data Packets.
const std::vector<FieldDef> kReverseEncapsulation = {
    {"bClient ID", 2, 0},          {"Reverse Link Flags", 1, 0},        {"Reverse Rate Divisor", 1, 0},
    {"Turn-Around 1 Length", 1, 0}, {"Turn-Around 2 Length", 1, 0},      {"Parameter CRC", 2, C},
    {"All Zero 1", 8, R},          {"Turn-Around 1", 0, R | N},         {"Reverse Data Packets", -26, R | B},
    {"Turn-Around 2", 0, R | N},   {"All Zero 2", 8, R}};

// The packet definitions of the forward link, in the order the table keeps them.
std::vector<PacketDef> definitions()
{
    // The order here sets the row numbers that PacketRowAt takes: these twelve packets are rows 0
    // to 11, the user-defined types 56 to 63 are rows 12 to 19, and the list in rest starts at row
    // 20. The first packet is tied to the decoder's search: its fields add up to 18 bytes and the
    // type to 2, which is the length of 20 that onPacketLength looks for.
    std::vector<PacketDef> d = {
        {0x3BFF, "Sub-frame Header Packet", 0,
         {{"Unique Word", 2, 0}, {"Reserved 1", 2, 0}, {"Sub-frame Length", 4, 0}, {"Protocol Version", 2, 0},
          {"Sub-frame Count", 2, 0}, {"Media-frame Count", 4, 0}, {"CRC", 2, C}}},
        {0, "Filler Packet", 0, {{"Filler Bytes", -4, 0}, {"CRC", 2, C}}},
        {65, "Reverse Link Encapsulation Packet", kPacketReversePart, kReverseEncapsulation},
        {69, "Link Shutdown Packet", kPacketEndsLink,
         {{"CRC", 2, C}, {"All Zeros", -8, 0}, {"Entering Hibernation", 4, 0}}},
        {75, "Display Power State Packet", 0, {{"bClient ID", 2, 0}, {"Power State", 2, 0}, {"CRC", 2, C}}},
        {78, "Forward Audio Channel Enable Packet", 0,
         {{"bClient ID", 2, 0}, {"Audio Channel Enable Mask", 2, 0}, {"CRC", 2, C}}},
        {77, "Perform Type Handoff Packet", 0,
         {{"Interface Type", 1, 0}, {"Reserved 1", 1, 0}, {"Delay Filler", -6, 0}, {"CRC", 2, C}}},
        {82, "Round-Trip Delay Measurement Packet", kPacketReversePart,
         {{"bClient ID", 2, 0}, {"Parameter CRC", 2, C}, {"Guard Time 1", 64, R}, {"Measurement Period", 64, R},
          {"All Zero", 2, R}, {"Guard Time 2", 64, R}}},
        {83, "Forward Link Skew Calibration Packet", 0,
         {{"bClient ID", 2, 0}, {"Parameter CRC", 2, C}, {"All Zero 1", 8, 0}, {"Calibration Data Sequence", -22, 0},
          {"All Zero 2", 8, 0}}},
        {84, "Enhanced Reverse Link Encapsulation Packet", kPacketReversePart, kReverseEncapsulation},
        {16, "Video Stream Packet", 0,
         {{"bClient ID", 2, 0}, {"Video Data Format Descriptor", 2, 0}, {"Pixel Data Attributes", 2, 0},
          {"X Left Edge", 2, 0}, {"Y Top Edge", 2, 0}, {"X Right Edge", 2, 0}, {"Y Bottom Edge", 2, 0},
          {"X Start", 2, 0}, {"Y Start", 2, 0}, {"Pixel Count", 2, 0}, {"Parameter CRC", 2, C},
          {"Pixel Data", -26, 0}, {"Pixel Data CRC", 2, C}}},
        {32, "Audio Stream Packet", 0,
         {{"bClient ID", 2, 0}, {"Audio Channel ID", 1, 0}, {"Reserved 1", 1, 0}, {"Audio Sample Count", 2, 0},
          {"Bits Per Sample and Packing", 1, 0}, {"Audio Sample Rate", 1, 0}, {"Parameter CRC", 2, C},
          {"Digital Audio Data", -14, 0}, {"Audio Data CRC", 2, C}}},
    };
    // The eight user-defined stream types share one name and one field list.
    for (int32_t type = 56; type <= 63; ++type)
        d.push_back({type, "User-Defined Stream Packets", 0, kUserDefined});
    // Two packets split their bytes in a special way. In type 81 two fields share what is left:
    // with a packet length of 20, each gets (20 - 12) / 2 = 4 bytes. In type 144 the manufacturer
    // and product strings have length 0, so the string bytes all come out under Serial Number
    // String, 30 - 14 = 16 of them for a length of 30.
    const std::vector<PacketDef> rest = {
        {64, "Color Map Packet", 0,
         {{"bClient ID", 2, 0}, {"Color Map Item Count", 2, 0}, {"Color Map Offset", 4, 0},
          {"Color Map Item Size", 1, 0}, {"Reserved 1", 1, 0}, {"Parameter CRC", 2, C}, {"Color Map Data", -16, 0},
          {"Color Map Data CRC", 2, C}}},
        {79, "Reverse Audio Sample Rate Packet", 0,
         {{"bClient ID", 2, 0}, {"Audio Sample Rate", 1, 0}, {"Reserved 1", 1, 0}, {"CRC", 2, C}}},
        {81, "Transparent Color and Mask Setup Packet", 0,
         {{"bClient ID", 2, 0}, {"Display Data Attributes", 2, 0}, {"Reserved 1", 2, 0},
          {"Video Data Format Descriptor", 2, 0}, {"Transparent Color Value", -12, H},
          {"Transparent Mask Value", -12, H}, {"CRC", 2, C}}},
        {22, "Windowless Video Stream Packet", 0,
         {{"bClient ID", 2, 0}, {"Video Data Format Descriptor", 2, 0}, {"Pixel Data Attributes", 2, 0},
          {"Pixel Count", 2, 0}, {"Parameter CRC", 2, C}, {"Pixel Data", -14, 0}, {"Pixel Data CRC", 2, C}}},
        {20, "Flexible Video Stream Packet", 0,
         {{"bClient ID", 2, 0}, {"Field Present Flags", 2, 0}, {"Video Data Format Descriptor", 2, 0},
          {"Pixel Data Attributes", 2, 0}, {"X Left Edge", 2, 0}, {"Y Top Edge", 2, 0}, {"X Right Edge", 2, 0},
          {"Y Bottom Edge", 2, 0}, {"X Start", 2, 0}, {"Y Start", 2, 0}, {"Pixel Count", 2, 0},
          {"Parameter CRC", 2, C}, {"Pixel Data", -28, 0}, {"Pixel Data CRC", 2, C}}},
        {66, "Client Capability Packet", 0,
         {{"bClient ID", 2, 0}, {"Protocol Version", 2, 0}, {"Minimum Protocol Version", 2, 0},
          {"Pre-Calibration Data Rate Capability", 2, 0}, {"Interface Type Capability", 1, 0},
          {"Number of Alt Displays", 1, 0}, {"Post-Calibration Data Rate Capability", 2, 0}, {"Bitmap Width", 2, 0},
          {"Bitmap Height", 2, 0}, {"Display Window Width", 2, 0}, {"Display Window Height", 2, 0},
          {"Color Map Size", 4, 0}, {"Color Map RGB Width", 2, 0}, {"RGB Capability", 2, 0},
          {"Monochrome Capability", 1, 0}, {"Reserved 1", 1, 0}, {"Y Cb Cr Capability", 2, 0},
          {"Bayer Capability", 2, 0}, {"Reserved 2", 2, 0}, {"Client Feature Capability Indicators", 4, 0},
          {"Maximum Video Frame Rate Capability", 1, 0}, {"Minimum Video Frame Rate Capability", 1, 0},
          {"Minimum Sub-frame Rate", 2, 0}, {"Audio Buffer Depth", 2, 0}, {"Audio Channel Capability", 2, 0},
          {"Audio Sample Rate Capability", 1, 0}, {"Audio Sample Resolution", 1, 0},
          {"Mic Audio Sample Resolution", 2, 0}, {"Mic Sample Rate Capability", 2, 0},
          {"Keyboard Data Format", 1, 0}, {"Pointing Device Data Format", 1, 0}, {"Content Protection Type", 2, 0},
          {"Mfr Name", 2, 0}, {"Product Code", 2, 0}, {"Reserved 3", 2, 0}, {"Serial Number", 4, 0},
          {"Week of Manufacture", 1, 0}, {"Year of Manufacture", 1, 0}, {"CRC", 2, C}}},
        {67, "Keyboard Data Packet", 0,
         {{"bClient ID", 2, 0}, {"Keyboard Data Format", 2, 0}, {"Keyboard Data", -8, 0}, {"CRC", 2, C}}},
        {68, "Pointing Device Data Packet", 0,
         {{"bClient ID", 2, 0}, {"Pointing Device Data Format", 2, 0}, {"Pointing Device Data", -8, 0},
          {"CRC", 2, C}}},
        {70, "Client Request and Status Packet", 0,
         {{"bClient ID", 2, 0}, {"Reverse Link Request", 2, 0}, {"CRC Error Count", 1, 0}, {"Client Status", 1, 0},
          {"Client Busy Flags", 2, 0}, {"CRC", 2, C}}},
        {80, "Digital Content Protection Overhead Packet", 0,
         {{"bClient ID", 2, 0}, {"Content Protection Type", 2, 0}, {"Content Protection Overhead Messages", -8, 0},
          {"CRC", 2, C}}},
        {128, "Request VCP Feature Packet", 0,
         {{"bClient ID", 2, 0}, {"Display Selector", 2, 0}, {"MCCS VCP Code", 2, 0}, {"CRC", 2, C}}},
        {129, "VCP Feature Reply Packet", 0,
         {{"bClient ID", 2, 0}, {"Display Selector", 2, 0}, {"MCCS Version", 2, 0}, {"Reply Sequence Number", 2, 0},
          {"Number of Features in List", 2, 0}, {"VCP Feature Reply List", -14, 0}, {"CRC", 2, C}}},
        {130, "Set VCP Feature Packet", 0,
         {{"bClient ID", 2, 0}, {"Display Selector", 2, 0}, {"MCCS VCP Code", 2, 0}, {"Number of Values in List", 2, 0},
          {"Control Value List", -12, 0}, {"CRC", 2, C}}},
        {131, "Request Valid Parameter Packet", 0,
         {{"bClient ID", 2, 0}, {"Display Selector", 2, 0}, {"MCCS VCP Code", 2, 0}, {"CRC", 2, C}}},
        {132, "Valid Parameter Reply Packet", 0,
         {{"bClient ID", 2, 0}, {"Display Selector", 2, 0}, {"MCCS VCP Code", 2, 0}, {"Response Code", 2, 0},
          {"Reply Sequence Number", 2, 0}, {"Number of Values in List", 2, 0}, {"VCP Parameter Reply List", -14, 0},
          {"CRC", 2, C}}},
        {138, "Request Specific Status Packet", 0, {{"bClient ID", 2, 0}, {"Status Packet ID", 2, 0}, {"CRC", 2, C}}},
        {139, "Valid Status Reply List Packet", 0,
         {{"bClient ID", 2, 0}, {"Number of Values in List", 2, 0}, {"Valid Parameter Reply List", -8, 0},
          {"CRC", 2, C}}},
        {141, "Personal Display Capability Packet", 0,
         {{"bClient ID", 2, 0}, {"Sub-Pixel Layout", 1, 0}, {"Pixel Shape", 1, 0},
          {"Horizontal Field of View (HFOV)", 1, 0}, {"Vertical Field of View (VFOV)", 1, 0},
          {"Visual Axis Crossing", 1, 0}, {"Left/Right Image Overlap", 1, 0}, {"See Through", 1, 0},
          {"Maximum Brightness", 1, 0}, {"Optical Capability Flags", 2, 0},
          {"Inter-Pupillary Distance (IPD) Minimum", 1, 0}, {"Inter-Pupillary Distance (IPD) Maximum", 1, 0},
          {"Points of Field Curvature List", 50, 0}, {"Valid Parameter Reply List", -8, 0}, {"CRC", 2, C}}},
        {142, "Client Error Report Packet", 0,
         {{"bClient ID", 2, 0}, {"Number of Values in List", 2, 0}, {"Error Code List", -8, 0}, {"CRC", 2, C}}},
        {143, "Scaled Video Stream Capability Packet", 0,
         {{"bClient ID", 2, 0}, {"Maximum Number of Streams", 2, 0}, {"Source Maximum X Size", 2, 0},
          {"Source Maximum Y Size", 2, 0}, {"RGB Capability", 2, 0}, {"Monochrome Capability", 1, 0},
          {"Reserved 1", 1, 0}, {"Y Cb Cr Capability", 2, 0}, {"Capability Bits", 1, 0}, {"Reserved 2", 1, 0},
          {"Error Code List", -8, 0}, {"CRC", 2, C}}},
        {144, "Client Identification Packet", 0,
         {{"bClient ID", 2, 0}, {"Week of Manufacture", 1, 0}, {"Year of Manufacture", 1, 0},
          {"Length of Mfr Name", 2, 0}, {"Length of Product Name", 2, 0}, {"Length of Serial Number", 2, 0},
          {"Manufacturer Name String", 0, N}, {"Product Name String", 0, N}, {"Serial Number String", -14, B},
          {"CRC", 2, C}}},
        {145, "Alternate Display Capability Packet", 0,
         {{"bClient ID", 2, 0}, {"Alt Display Number", 1, 0}, {"Reserved 1", 1, 0}, {"Bitmap Width", 2, 0},
          {"Bitmap Height", 2, 0}, {"Display Window Width", 2, 0}, {"Display Window Height", 2, 0},
          {"Color Map RGB Width", 2, 0}, {"RGB Capability", 2, 0}, {"Monochrome Capability", 1, 0},
          {"Reserved 2", 1, 0}, {"Y Cb Cr Capability", 2, 0}, {"Bayer Capability", 2, 0}, {"Reserved 3", 2, 0},
          {"Display Feature Capability Indicators", 2, 0}, {"CRC", 2, C}}},
        {146, "Register Access Packet", 0,
         {{"bClient ID", 2, 0}, {"Read/Write Info", 2, 0}, {"Register Address", 4, 0}, {"Parameter CRC", 2, C},
          {"Register Data List", -14, 0}, {"Register Data CRC", 2, C}}},
        {71, "Bitmap Block Transfer Packet", 0,
         {{"bClient ID", 2, 0}, {"Pixel Data Attributes", 2, 0}, {"Raster Operation", 2, 0},
          {"Upper Left X Value", 2, 0}, {"Upper Left Y Value", 2, 0}, {"Window Width", 2, 0},
          {"Window Height", 2, 0}, {"Window X Movement", 2, 0}, {"Window Y Movement", 2, 0}, {"CRC", 2, C}}},
        {72, "Bitmap Area Fill Packet", 0,
         {{"bClient ID", 2, 0}, {"Video Data Format Descriptor", 2, 0}, {"Pixel Data Attributes", 2, 0},
          {"Raster Operation", 2, 0}, {"Upper Left X Value", 2, 0}, {"Upper Left Y Value", 2, 0},
          {"Window Width", 2, 0}, {"Window Height", 2, 0}, {"Pixel Area Fill Value", -20, 0}, {"CRC", 2, C}}},
        {73, "Bitmap Pattern Fill Packet", 0,
         {{"bClient ID", 2, 0}, {"Video Data Format Descriptor", 2, 0}, {"Pixel Data Attributes", 2, 0},
          {"Raster Operation", 2, 0}, {"Upper Left X Value", 2, 0}, {"Upper Left Y Value", 2, 0},
          {"Window Width", 2, 0}, {"Window Height", 2, 0}, {"Pattern Width", 2, 0}, {"Pattern Height", 2, 0},
          {"Horizontal Pattern Offset", 2, 0}, {"Vertical Pattern Offset", 2, 0}, {"Parameter CRC", 2, C},
          {"Pattern Pixel Data", -22, 0}, {"Pixel Data CRC", 2, C}}},
        {74, "Read Frame Buffer Packet", 0,
         {{"bClient ID", 2, 0}, {"Display Data Attributes", 2, 0}, {"X Left Edge", 2, 0}, {"Y Top Edge", 2, 0},
          {"X Right Edge", 2, 0}, {"Y Bottom Edge", 2, 0}, {"CRC", 2, C}}},
        {136, "Scaled Video Stream Setup Packet", 0,
         {{"bClient ID", 2, 0}, {"Maximum Number of Streams", 2, 0}, {"Source Maximum X Size", 2, 0},
          {"Source Maximum Y Size", 2, 0}, {"RGB Capability", 2, 0}, {"Monochrome Capability", 1, 0},
          {"Y Cb Cr Capability", 2, 0}, {"Capability Bits", 1, 0}, {"Reserved 2", 1, 0}, {"CRC", 2, C}}},
        {137, "Scaled Video Stream Acknowledgement Packet", 0,
         {{"bClient ID", 2, 0}, {"Stream ID", 2, 0}, {"Ack Code", 2, 0}, {"CRC", 2, C}}},
        {18, "Scaled Video Stream Packet", 0,
         {{"bClient ID", 2, 0}, {"Stream ID", 2, 0}, {"Pixel Data Attributes", 2, 0}, {"Pixel Count", 2, 0},
          {"Parameter CRC", 2, C}, {"Pixel Data", -12, 0}, {"Pixel Data CRC", 2, C}}},
    };
    d.insert(d.end(), rest.begin(), rest.end());
    return d;
}

// The table built once from the definitions: names gathered into one list, fields into rows.
struct Table {
    // A name's position is its number. Slot 0 is the empty string, which leaves 0 free to mean no
    // name and to end a field list.
    std::vector<std::string> names;
    std::vector<std::vector<FieldRow>> fields;
    // Each row keeps a bare pointer into fields. The rows of a copied Table would still point into
    // the one it came from, so the single instance is handed out by reference.
    std::vector<PacketRow> rows;
    std::vector<FieldRow> defaultFields;
    // Returned for types and row numbers that the table does not hold, so a lookup has a valid
    // reference to give in every case.
    PacketRow defaultRow{};
    int packetLength = 0, wakeUp = 0, filler = 0;

    // Gives the number of a name and adds the name at the end if it is new. Texts are compared, so
    // CRC gets one number however many packets use it. The search starts at 1 and slot 0 is taken
    // beforehand, so the result is never 0, which would end a field list early.
    int index(const char *name)
    {
        for (size_t i = 1; i < names.size(); ++i)
            if (names[i] == name)
                return int(i);
        names.emplace_back(name);
        return int(names.size() - 1);
    }

    // Numbers the fixed names first, then the field names packet by packet, then the packet names.
    // Packet Length becomes 1, Wake-up 2, Reserved 3, Unfinished 4 and Unique Word 5. Numbers
    // after the fixed ones can shift when a definition changes, so code has to look them up by
    // text.
    Table()
    {
        names.emplace_back("");
        packetLength = index("Packet Length");
        wakeUp = index("Wake-up");
        const int reserved = index("Reserved");
        const int unfinished = index("Unfinished");
        const std::vector<PacketDef> defs = definitions();
        fields.reserve(defs.size());
        for (const PacketDef &p : defs) {
            std::vector<FieldRow> list;
            for (const FieldDef &f : p.fields)
                list.push_back({f.length, f.flags, index(f.name)});
            // The terminator. Readers stop at name 0 and have no count, so without it they would
            // run past the end of the list.
            list.push_back({0, 0, 0});
            fields.push_back(std::move(list));
        }
        // Runs as a second loop so that the field lists are all in place when their addresses are
        // taken; defs and fields match by index.
        for (size_t i = 0; i < defs.size(); ++i)
            rows.push_back({defs[i].type, index(defs[i].name), fields[i].data(), defs[i].flags});
        filler = index("Filler Packet");
        // With length 0 the decoder works out this field as the full n bytes, more than the n - 2
        // left after the type. An unknown type therefore gives just its type record, under the
        // name Reserved.
        defaultFields = {{0, 0, unfinished}, {0, 0, 0}};
        defaultRow = {-1, reserved, defaultFields.data(), 0};
    }
};

const Table &table()
{
    // Built on the first call and kept until the program ends; C++ guards this initialisation
    // against two threads arriving together. The table is const from here on, so references and
    // text pointers taken from it stay valid.
    static const Table t;
    return t;
}

} // namespace

// A number outside the table, negative ones included, gives the default row. Its type of -1, which
// no listed packet has, tells it apart from a real row.
const PacketRow &PacketRowAt(int row)
{
    const Table &t = table();
    return row >= 0 && size_t(row) < t.rows.size() ? t.rows[size_t(row)] : t.defaultRow;
}

// A linear search that takes the first match, so a second definition of the same type would never
// be reached. Type 0 is a real packet, the filler, and cannot stand for an unknown one.
const PacketRow &PacketRowOf(int type)
{
    const Table &t = table();
    for (const PacketRow &r : t.rows)
        if (r.type == type)
            return r;
    return t.defaultRow;
}

// The text belongs to the table, so callers must not free it. Number 0 gives an empty text, which
// is why the later bytes of a field, recorded with name 0, show their value without a name.
const char *NameOf(int index)
{
    const Table &t = table();
    return index > 0 && size_t(index) < t.names.size() ? t.names[size_t(index)].c_str() : "";
}

// Counts the empty slot 0 as well, so usable numbers run from 1 to the count minus 1.
int NameCount() { return int(table().names.size()); }

// The reverse of NameOf. Unlike Table::index it adds nothing: an unknown text gives 0, which
// NameOf turns into an empty string.
int NameIndex(const char *name)
{
    const Table &t = table();
    for (size_t i = 1; i < t.names.size(); ++i)
        if (t.names[i] == name)
            return int(i);
    return 0;
}

int PacketLengthName() { return table().packetLength; }
int WakeUpName() { return table().wakeUp; }
// This is the number of the name, as NameIndexOf takes it from a code word, and not the packet
// type, which is 0 for the filler.
int FillerPacketName() { return table().filler; }

} // namespace Mddi
