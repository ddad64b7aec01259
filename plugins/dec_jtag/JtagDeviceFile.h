#pragma once
// The scan chain's device list, "JtagInst.txt" in the plug-in's data folder: one section per
// device ("#ID:%02X"), with its name, instruction length, capture value, instructions (written
// out, or from the device's BSDL file) and TAP reset pin.

#include <QDateTime>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace jtag {

constexpr int kMaxInstructions = 128;
constexpr int kNameSlot = 33; // up to 32 characters and the terminating zero

struct InstructionTable {
    int32_t count = 0;
    std::array<uint32_t, kMaxInstructions> opcodes{};
    std::array<std::array<char, kNameSlot>, kMaxInstructions> names{};
    // Adds an opcode; one already present gets "\" and the name appended (cut to its slot).
    void Add(uint32_t opcode, const std::string &name);
};

class JtagDeviceFile
{
public:
    static constexpr const char *kFileName = "JtagInst.txt";

    // The file's path in the data folder (the folder as the host gives it, ending in a
    // separator); creates it empty when it cannot be read.
    static std::string EnsureFile(const std::string &folder);
    // The same in the data folder the host gave (message type 0; none: the bare name).
    static std::string EnsureInDataFolder();

    // True when the section of DeviceIndex() is in the file and, unless only checking, was read
    // without error. Each read starts from a cleared entry and ends at the next section.
    bool ReadDevice(const std::string &path, bool checkOnly);

    void SetDeviceIndex(int index) { m_index = index & 0xFF; }
    int DeviceIndex() const { return m_index; }

    const std::string &Name() const { return m_name; }
    int32_t Length() const { return m_length; }
    uint32_t CaptureValue() const { return m_capture; }
    bool HasReset() const { return m_reset; }
    const InstructionTable *Table() const { return m_table.get(); }

private:
    bool walk(size_t from);

    std::string m_path;
    std::string m_text;
    QDateTime m_lastWrite;
    int m_index = 0;
    std::string m_name;
    int32_t m_length = -1;
    uint32_t m_capture = 0;
    bool m_reset = false;
    std::unique_ptr<InstructionTable> m_table;
};

// One BSDL file's entity name, instruction length and opcodes, capture value and reset flag.
// Keywords are compared as the standard writes them in upper case ("ATTRIBUTE", "ENTITY IS"),
// the entity line's "entity" in lower case.
class BsdlReader
{
public:
    bool Read(const std::string &path);
    // The same over a file's text.
    void Parse(const std::string &text);

    std::string entity;
    int32_t length = 0;
    InstructionTable table;
    uint32_t capture = 0xFFFFFFFFu;
    bool reset = false;

private:
    bool opcodeLine(const std::string &line); // true when the list closes
    void captureLine(const std::string &line);

    bool m_opcodes = false;
    bool m_continued = false;
    bool m_capturePending = false;
    std::string m_name;
};

} // namespace jtag
