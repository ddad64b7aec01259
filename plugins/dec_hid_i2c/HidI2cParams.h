#pragma once
// The custom command layouts of HID over I2C: the name table of fields (ten built in, the rest
// named by the parameter file) and the table of command entries read from "HIDoverI2C_Params.txt",
// a user-edited text file read at every decode with Custom Format on. A malformed line is
// skipped; the tables grow as lines arrive, within their limits.

#include <cstdint>
#include <string>
#include <vector>

namespace hidi2c {

// Built-in names.
enum Name : int32_t {
    kNameCommandRegister = 0, kNameCommand = 1, kNameReportId = 2, kNameDataRegister = 3,
    kNameReportDescAddress = 4, kNameLengthField = 5, kNameReportField = 6, kNameSlaveAddress = 7,
    kNameDummy = 8, kNameData = 9, kBuiltInNames = 10,
};
constexpr int32_t kMaxNames = 256;
constexpr int32_t kMaxNameLength = 63;
constexpr int32_t kMaxElements = 32;
constexpr int32_t kMaxLines = 65536;

enum ElementFlag : uint32_t {
    kBigEndian = 1u << 0,
    kDummyByte = 1u << 4,
    kVariableLength = 1u << 5, // "else": every remaining byte
    kSlaveAddressElement = 1u << 6,
    kRepeatedStartMarker = 1u << 7, // "Sr"
};

struct FieldName {
    std::string name;
    bool bigEndian = false;
    bool variable = false;
};

struct CustomElement {
    int32_t name = 0;  // index into the name table
    int32_t size = 0;  // bytes (fixed elements)
    uint32_t flags = 0;
};

struct CustomEntry {
    uint16_t key = 0;       // the command word
    int32_t extension = -1; // the byte after the command for report ID 15, -1 for none
    std::vector<CustomElement> elements;
};

class CustomFormat
{
public:
    CustomFormat() { Reset(); }

    // Empties the entries and leaves the ten built-in names.
    void Reset();
    // One line of the parameter file; false when it was skipped (comment or malformed).
    bool ParseLine(const std::string &line);
    // Every line of a text, up to the line limit; the number of entries added.
    int32_t ParseText(const std::string &text);
    // Reads the file; a missing file is written with the default lines first. False when it
    // still cannot be read (the tables stay as they were).
    bool ReadFile(const std::string &path);

    // The first entry for the command word (with the extension byte when given, else any).
    const CustomEntry *Find(uint16_t key, int32_t extension) const;

    const std::vector<FieldName> &Names() const { return m_names; }
    const std::vector<CustomEntry> &Entries() const { return m_entries; }
    const char *NameText(int32_t index) const;

    static const char *DefaultContents();
    static const char *FileName() { return "HIDoverI2C_Params.txt"; }
    // The file in the host's data folder (SetMsgInfo type 0), or in the working folder without one.
    static std::string PathInDataFolder();
    // Writes the default lines to the path when no file is there; false when it cannot.
    static bool EnsureFile(const std::string &path);

private:
    int32_t nameIndex(const std::string &name);

    std::vector<FieldName> m_names;
    std::vector<CustomEntry> m_entries;
};

} // namespace hidi2c
