#pragma once
// The replay-protected monotonic counter's two commands read for the report: 0x9B (command type,
// counter address and the operation's data) and 0x96 (status and returned data), as text lines.
// No cryptographic check is made.

#include <cstdint>
#include <string>
#include <vector>

namespace sflash {

class RpmcInterpreter
{
public:
    static constexpr int kMaxBytes = 1024, kMaxLines = 64, kLineLength = 63;

    void OnCommand(uint8_t opcode) { m_opcode = (opcode == 0x9B || opcode == 0x96) ? opcode : 0; }
    void OnData(uint8_t byte)
    {
        if (m_opcode && m_bytes.size() < size_t(kMaxBytes))
            m_bytes.push_back(byte);
    }
    // The lines of the collected frame; false when nothing is collected.
    bool Interpret();
    int LineCount() const { return int(m_lines.size()); }
    const char *Line(int i) const { return i >= 0 && i < LineCount() ? m_lines[size_t(i)].c_str() : nullptr; }
    void Clear()
    {
        m_opcode = 0;
        m_bytes.clear();
        m_lines.clear();
    }

private:
    void line(const std::string &text);
    void block(const char *label, int from, int count);
    std::string bytes(int from, int count) const;

    uint8_t m_opcode = 0;
    std::vector<uint8_t> m_bytes;
    std::vector<std::string> m_lines;
};

} // namespace sflash
