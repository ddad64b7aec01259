#include "plugins/dec_sflash/SflashCompare.h"

#include "plugins/framework/report/Utf8FileStream.h"

#include <algorithm>
#include <cctype>

namespace sflash {

namespace {

std::string lower(std::string s)
{
    for (char &c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The name after `key` up to and including `suffix` (both matched without regard to case).
std::string nameAfter(const std::string &text, const std::string &low, const char *key, const char *suffix,
                      bool *found)
{
    const size_t k = low.find(key);
    *found = k != std::string::npos;
    if (!*found)
        return {};
    const size_t from = k + std::char_traits<char>::length(key);
    const size_t end = low.find(suffix, from);
    if (end == std::string::npos)
        return {};
    std::string name = text.substr(from, end + std::char_traits<char>::length(suffix) - from);
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t'))
        name.erase(name.begin());
    return name;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool fileExists(const std::string &path)
{
    FILE *f = Utf8FOpen(path.c_str(), "rb");
    if (f)
        std::fclose(f);
    return f != nullptr;
}

bool readWhole(const std::string &path, std::vector<uint8_t> *out)
{
    FILE *f = Utf8FOpen(path.c_str(), "rb");
    if (!f)
        return false;
    out->clear();
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        out->insert(out->end(), buffer, buffer + n);
    std::fclose(f);
    return true;
}

} // namespace

bool PlainFileName(const std::string &name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find(':') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

CompareConfig ParseCompareConfig(const std::string &text)
{
    CompareConfig c;
    const std::string low = lower(text);
    bool found = false;
    c.orgFile = nameAfter(text, low, "orgfile=", ".bin", &found);
    c.outFile = nameAfter(text, low, "outfile=", ".bin", &c.hasOut);
    c.listFile = nameAfter(text, low, "outlstfile=", ".lst", &found);
    const size_t k = low.find("checkcmd=");
    if (k != std::string::npos) {
        size_t i = k + 9;
        int high = -1;
        while (i < text.size() && c.opcodes.size() < 128) {
            const char ch = text[i++];
            const int d = hexDigit(ch);
            if (d >= 0) {
                if (high < 0) {
                    high = d;
                } else {
                    c.opcodes.push_back(uint8_t(high << 4 | d));
                    high = -1;
                }
            } else if ((ch == ' ' || ch == ',') && high < 0) {
                continue;
            } else {
                break; // the list ends at the first other character
            }
        }
    }
    return c;
}

bool SflashCompare::Open(const std::string &folder)
{
    Close();
    std::string text;
    {
        std::vector<uint8_t> bytes;
        if (!readWhole(folder + "SFCmp.cfg", &bytes) || bytes.size() > (1u << 20))
            return false;
        text.assign(bytes.begin(), bytes.end());
    }
    const CompareConfig c = ParseCompareConfig(text);
    if (!c.hasOut || !PlainFileName(c.outFile))
        return false;
    const std::string out = folder + c.outFile;
    const bool namedReference = !c.orgFile.empty();
    if (namedReference && !PlainFileName(c.orgFile))
        return false;
    const std::string org = folder + c.orgFile;
    if (fileExists(out)) {
        if (namedReference) {
            if (!readWhole(org, &m_reference))
                return false;
            m_out = Utf8FOpen(out.c_str(), "r+b");
            m_compare = true;
        } else {
            m_out = Utf8FOpen(out.c_str(), "w+b"); // write-only: recreated empty
        }
    } else if (namedReference && readWhole(org, &m_reference)) {
        // The reference copied under the output name, then updated in place.
        m_out = Utf8FOpen(out.c_str(), "w+b");
        if (m_out && !m_reference.empty())
            std::fwrite(m_reference.data(), 1, m_reference.size(), m_out);
        m_compare = true;
    } else {
        m_reference.clear();
        m_out = Utf8FOpen(out.c_str(), "w+b");
    }
    if (!m_out) {
        Close();
        return false;
    }
    if (!m_compare)
        return true;
    if (!PlainFileName(c.listFile)) {
        Close();
        return false;
    }
    const std::string list = folder + c.listFile;
    const bool fresh = !fileExists(list);
    m_list = Utf8FOpen(list.c_str(), "ab");
    if (!m_list) {
        Close();
        return false;
    }
    m_opcodes = c.opcodes;
    if (fresh) {
        std::string head = "OrgFile=" + c.orgFile + "\r\nOutFile=" + c.outFile + "\r\n\r\n";
        head += "Format(Hex): Read Cmd. address, Different address, Original data, Different data\r\n\r\n";
        line(head.c_str());
    }
    return true;
}

void SflashCompare::Command(uint8_t opcode)
{
    m_selected = m_compare && std::find(m_opcodes.begin(), m_opcodes.end(), opcode) != m_opcodes.end();
}

void SflashCompare::Address(uint32_t address, bool fourByte)
{
    if (!m_selected)
        return;
    m_start = m_current = address;
    m_fourByte = fourByte;
}

void SflashCompare::Data(uint8_t byte)
{
    if (!m_out)
        return;
    if (!m_compare) {
        std::fseek(m_out, 0, SEEK_END);
        std::fputc(byte, m_out);
        return;
    }
    if (!m_selected)
        return;
    char text[64];
    if (m_current < m_reference.size()) {
        const uint8_t want = m_reference[m_current];
        if (byte != want) {
            std::snprintf(text, sizeof text, m_fourByte ? "%08X %08X: %02X %02X\r\n" : "%06X %06X: %02X %02X\r\n",
                          unsigned(m_start), unsigned(m_current), want, byte);
            line(text);
        }
        // The output image holds what was read, at the address it was read from.
        std::fseek(m_out, long(m_current), SEEK_SET);
        std::fputc(byte, m_out);
        if (++m_current >= m_reference.size())
            m_current = 0;
    } else {
        std::snprintf(text, sizeof text, "%08X %08X: Out of range\r\n", unsigned(m_start), unsigned(m_current));
        line(text);
        ++m_current;
    }
}

void SflashCompare::line(const char *text)
{
    if (m_list)
        std::fputs(text, m_list);
}

void SflashCompare::Close()
{
    if (m_out)
        std::fclose(m_out);
    if (m_list)
        std::fclose(m_list);
    m_out = m_list = nullptr;
    m_reference.clear();
    m_reference.shrink_to_fit();
    m_opcodes.clear();
    m_compare = m_selected = false;
}

} // namespace sflash
