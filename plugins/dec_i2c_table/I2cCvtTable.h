#pragma once
// The user's conversion table of the I2C decoder: the table list "JxI2C_CvtTab.txt" in the data
// folder (one table path a line), the table file's reader, and the report lines a table gives a
// transfer (its packet name, byte count, text, and one line per field or matching value text).
//
// Table file lines, by tag ("##" anywhere makes the line a comment):
//   #MSB: / #LSB:       multi-byte fields big- / little-endian by default (little)
//   #MSB_B: / #LSB_B:   data bytes' bits as sent / mirrored (as sent)
//   #DAT:cmdh,name,dir,count   a packet: its first byte, name, "W"/"R"/"RW", bytes after the
//                              count byte (negative: a text of -count characters)
//   #BIT_V:start,length,high:low,name[,L|B]   a field of the latest packet
//   #BIT_S: pattern b,text     a text for the field's values matching the pattern (x: any bit)
// Every count, index and bit number is checked against the table before it is stored: packets
// past 256 and fields past 65,536, fields reaching past the 128 table bytes, wider than 4 bytes
// or with a bit number of 32 or more are left out (with their value texts), and the rest loads.

#include <cstdint>
#include <string>
#include <vector>

class ReportWriter;

struct CvtPacket {
    int32_t command = -1;   // the packet's first byte; -1 free
    int32_t kind = 0;       // 0 #DAT:, 1 #DAT_C:, 2 #DAT_V: (read alike)
    char name[32] = {};     // blanks removed, at most 31 characters
    int32_t direction = 0;  // 0 write, 1 read, 2 both
    int32_t count = 0;      // data bytes after the count byte; negative: text length
};

struct CvtField {
    int32_t owner = -1;     // command of its packet; -1 free, -2 before any packet
    int32_t kind = 0;       // 0 #BIT_V:, 1 #BIT_T:, 2 value text
    char name[32] = {};
    int32_t start = 0;      // byte number (0 = the byte after the command)
    int32_t length = 0;     // bytes, 0..4
    int32_t high = 0;       // bit numbers, 0..31
    int32_t low = 0;
    uint32_t mask = 0;      // value texts: the bits compared, and their expected levels
    uint32_t expected = 0;
    int32_t order = 0;      // -1 little-endian, 1 big-endian, 0 the file's default
    char text[256] = {};    // value texts: the text shown, at most 255 characters
};

class I2cCvtTable
{
public:
    static constexpr int kMaxPackets = 256;
    static constexpr int kMaxFields = 65536;
    static constexpr int kTableBytes = 128;
    static constexpr const char *kListName = "JxI2C_CvtTab.txt";

    // The list file in a data folder (joined with one "/"); empty for an empty folder.
    static std::string ListPath(const std::string &folder);
    // The list file in the data folder the host sent (message type 0); empty when none was sent.
    static std::string ListPathInDataFolder();
    // The list's lines (a trailing CR dropped); false when the file cannot be opened.
    static bool ReadList(const std::string &listPath, std::vector<std::string> *lines);

    // Clears the table, then reads table `index` of the list in the data folder; false (the
    // table empty) when the folder, the list, its line or the table file cannot be had.
    bool LoadSelected(int index);
    // Clears the table and reads one table file; false when it cannot be opened.
    bool LoadFile(const std::string &path);
    void Clear();
    // One line of a table file.
    void ReadLine(const std::string &line);

    bool HasPackets() const { return m_hasPackets; }
    bool BigEndian() const { return m_bigEndian; }
    bool ReversedBits() const { return m_reversedBits; }
    int PacketCount() const { return m_packetCounter + 1; }
    int FieldCount() const { return m_fieldCounter + 1; }
    const CvtPacket &Packet(int i) const { return m_packets[size_t(i)]; }
    // Entry i (a free entry past the ones stored).
    const CvtField &Field(int i) const;

    // The report's table state: cleared at the start of each report.
    void StartReport();
    // The table lines of one transfer of 1..127 data bytes (bytes[0..n-1]) into the report's
    // Data (2) and Description (3) columns.
    void WriteLines(ReportWriter *w, const uint8_t *bytes, int n, bool repeated, bool read, uint32_t displayFlags);

private:
    void readPacket(const std::string &line, size_t colon);
    void readField(const std::string &line, size_t colon);
    void readValueText(const std::string &line, size_t colon);
    CvtField &entry(int i);

    bool m_hasPackets = false;
    bool m_bigEndian = false;
    bool m_reversedBits = false;
    std::vector<CvtPacket> m_packets = std::vector<CvtPacket>(kMaxPackets);
    std::vector<CvtField> m_fields; // entries up to the highest one written
    int m_packetCounter = -1;
    int m_fieldCounter = -1;
    bool m_lastWasValueText = false;
    bool m_skippingField = false;   // the latest field line was left out: so are its value texts

    // Report state.
    int32_t m_prevFirst = 0;        // first data byte of the previous transfer
    int32_t m_prevCount = 0;        // its byte count
    int32_t m_lastCommand = -1;     // command of the last transfer that matched a packet
};
