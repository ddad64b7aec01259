/*
 * Collects the bytes of a 0x9B or 0x96 frame and lays them out as text lines. OnCommand picks the
 * layout, OnData appends bytes, and Interpret builds the lines from both, so it comes last.
 * OnCommand leaves earlier bytes in place, so Clear has to run between frames.
 */
#include "plugins/dec_sflash/RpmcInterpreter.h"

#include <algorithm>
#include <cstdio>

namespace sflash {

void RpmcInterpreter::line(const std::string &text)
{
    // Past 64 lines further text is dropped, and a line is cut to 63 characters.
    if (LineCount() < kMaxLines)
        m_lines.push_back(text.substr(0, kLineLength));
}

std::string RpmcInterpreter::bytes(int from, int count) const
{
    std::string out;
    char hex[4];
    // Stops at the end of the collected data, so a range that runs past it yields fewer bytes or
    // an empty string.
    for (int i = from; i < from + count && i < int(m_bytes.size()); ++i) {
        std::snprintf(hex, sizeof hex, "%02X ", m_bytes[size_t(i)]);
        out += hex;
    }
    return out;
}

void RpmcInterpreter::block(const char *label, int from, int count)
{
    line(label);
    // A count of 0 leaves the label alone; 28 gives rows of 8, 8, 8 and 4.
    for (int k = 0; k < count; k += 8)
        line("  " + bytes(from + k, std::min(8, count - k)));
}

bool RpmcInterpreter::Interpret()
{
    if (!m_opcode)
        return false;
    m_lines.clear();
    const int n = int(m_bytes.size());
    char text[80];
    // Missing bytes read as 0, so the header lines can be printed for a short frame too.
    auto at = [&](int i) { return i < n ? m_bytes[size_t(i)] : 0; };
    if (m_opcode == 0x9B) {
        static const char *const kTypes[4] = {"Write Root Key Register (00)", "Update HMAC Key Register (01)",
                                              "Increase Monotonic Counter (02)", "Request Monotonic Counter (03)"};
        const int type = at(0);
        line(n > 0 && type < 4 ? kTypes[type] : "Reserved/Unknown Command");
        std::snprintf(text, sizeof text, "Addr Counter[7:0]: %02X", at(1));
        line(text);
        std::snprintf(text, sizeof text, "Reserved: %02X", at(2));
        line(text);
        // A short frame leaves a block with its label and no bytes.
        if (type == 0) {
            block("RootKey[255:0]:", 3, std::max(std::min(n - 3, 32), 0));
            block("TruncatedSign[223:0]:", 35, std::max(std::min(n - 35, 28), 0));
        } else if (type == 1 || type == 2) {
            line("CounterData[31:0]:");
            line(bytes(3, std::max(std::min(n - 3, 4), 0)));
            // The signature follows 3 header bytes and 4 counter bytes: a frame of 39 bytes leaves
            // 32 for it.
            const int remaining = n - 7;
            if (remaining > 0)
                block("Signature[255:0]:", 7, std::min(remaining, 32));
        } else if (type == 3) {
            block("Tag[95:0]:", 3, std::max(std::min(n - 3, 12), 0));
            const int remaining = n - 15;
            if (remaining > 0)
                block("Signature[255:0]:", 15, std::min(remaining, 32));
        }
        return true;
    }
    // 0x96
    if (n >= 1) {
        static const char *const kStatus[8] = {
            "BUSY",
            "Root Keys Overwrite or Root Keys length mismatch or TruncatedSig Mismatch",
            "Signature Mismatch or Counter Address out of range or Write_Mode out of range",
            "HMAC Key Reg Uninitialized",
            "Counter_AddressMismatch",
            "Fatal Error (Pgm/Erase Fail or no valid counter found)",
            "Not Defined",
            "Successful Completion"};
        std::snprintf(text, sizeof text, "RPMC Status: %02X", at(0));
        line(text);
        // Bits are listed from 7 down: 0x14 prints the text of bit 4 and then that of bit 2.
        for (int b = 7; b >= 0; --b)
            if (at(0) >> b & 1)
                line(std::string("  - ") + kStatus[b]);
    }
    // Status and tag together take 13 bytes. A shorter frame is reported as incomplete, except
    // that a single byte ends after its status.
    if (n < 13) {
        if (n >= 2) {
            std::snprintf(text, sizeof text, "Incomplete data: only %d bytes available", n);
            line(text);
        }
        return true;
    }
    block("Tag[95:0]:", 1, 12);
    line("CounterData[31:0]:");
    line("  " + bytes(13, std::min(4, n - 13)));
    block("Signature[255:0]:", 17, std::max(std::min(32, n - 17), 0));
    return true;
}

} // namespace sflash
