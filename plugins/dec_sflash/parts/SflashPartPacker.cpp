// Packs the part list (SflashParts.txt) into the part table the decoder carries: a directory of
// manufacturer groups, each group's 156-byte part records and the packed command lists, written
// as a binary file and as a C++ array for the plug-in.
//
//   sflash_part_packer <parts.txt> <table.bin> <table.cpp>
//
// A list the decoder could not hold is refused: more than 113 commands, a dummy length outside
// 0-127 (a dummy byte of 0xFF would read as the end of the list), more than 8 address bytes (0xFF
// ends a table), names longer than 255 characters, a part outside its group's manufacturer codes.
#include "plugins/dec_sflash/SflashBuiltInTable.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The message in read spells this limit out as text, so a change here has to be made there too.
constexpr size_t kMaxCommands = 113;
// Offsets inside a record: command list at 0, id at 4, name at 8, flags at 24, header at 28, so 28
// + 128 = 156. pack writes these offsets as plain numbers and must change together with this size.
constexpr size_t kRecordSize = 156;
// A directory entry is a 4-byte offset to the group's first record and a 16-byte name.
constexpr size_t kEntrySize = 20;

// Both places in read that build a Command fill it by position, so the order of the members
// matters. dummy stays an int so that the 0-127 check sees the value before pack narrows it to one
// byte.
struct Command {
    uint8_t opcode, address, mode;
    int dummy;
    uint8_t data;
    uint64_t flags;
    std::string shortName, longName;
};

struct Part {
    uint32_t id = 0, flags = 0;
    // The part line fills bytes 0-7 and header lines may set 8-127; a byte nobody names stays
    // zero.
    uint8_t header[128] = {};
    std::string name;
    std::vector<Command> commands;
};

struct Group {
    std::string name;
    std::vector<Part> parts;
};

[[noreturn]] void fail(int line, const std::string &why)
{
    std::fprintf(stderr, "SflashParts.txt:%d: %s\n", line, why.c_str());
    std::exit(1);
}

// The whole text must be a number. Base 0 lets the prefix decide, so 0x1F and 31 give the same
// value and 010 gives 8.
uint64_t number(const std::string &text, int base, int line)
{
    char *end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, base);
    // Empty text needs its own test: strtoull then stops on the terminating NUL, which looks like
    // a complete number.
    if (text.empty() || *end)
        fail(line, "not a number: " + text);
    return v;
}

// Takes what the earlier extractions left on the line, so names may contain spaces. Only leading
// blanks are dropped.
std::string rest(std::istringstream &in)
{
    std::string r;
    std::getline(in, r);
    const size_t b = r.find_first_not_of(" \t");
    return b == std::string::npos ? std::string() : r.substr(b);
}

// Least significant byte first: 0x01020304 is stored as 04 03 02 01. It overwrites existing bytes,
// so the caller must have grown the vector already.
void put32(std::vector<uint8_t> &out, size_t at, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        out[at + size_t(k)] = uint8_t(v >> (8 * k));
}

void putName(std::vector<uint8_t> &out, size_t at, const std::string &name)
{
    // Longer names are cut to 15 characters. The terminator is never written: it is the zero left
    // by the caller's zero-filled resize.
    for (size_t k = 0; k < 15 && k < name.size(); ++k) // a 16-byte field, NUL-terminated
        out[at + k] = uint8_t(name[k]);
}

std::vector<Group> read(const char *path)
{
    std::ifstream file(path);
    if (!file)
        fail(0, std::string("cannot read ") + path);
    std::vector<Group> groups;
    std::string text;
    // The count advances in the loop header, so skipped lines are counted too and error messages
    // match the file.
    for (int line = 1; std::getline(file, text); ++line) {
        std::istringstream in(text);
        std::string word;
        if (!(in >> word) || word[0] == '#')
            continue;
        if (word == "group") {
            groups.push_back(Group{rest(in), {}});
            continue;
        }
        if (groups.empty())
            fail(line, "a part outside a group");
        Group &g = groups.back();
        if (word == "part") {
            // A field missing from the line leaves its string empty, which number then refuses.
            std::string id, flags, tclqv, tshsl;
            in >> id >> flags >> tclqv >> tshsl;
            Part p;
            p.id = uint32_t(number(id, 16, line));
            p.flags = uint32_t(number(flags, 16, line));
            const uint32_t t0 = uint32_t(number(tclqv, 10, line)), t1 = uint32_t(number(tshsl, 10, line));
            // Both times go into the header least significant byte first; 300 (0x12C) becomes 2C
            // 01 00 00.
            for (int k = 0; k < 4; ++k) {
                p.header[k] = uint8_t(t0 >> (8 * k));
                p.header[4 + k] = uint8_t(t1 >> (8 * k));
            }
            p.name = rest(in);
            if (!g.parts.empty()) {
                // The decoder searches a group by the manufacturer code of its first part.
                const int first = int(g.parts.front().id >> 24), maker = int(p.id >> 24);
                // A group whose first part has code 0x01 also takes 0x06 and 0x07, and nothing
                // else.
                if (maker != first && maker != first + 5 && maker != first + 6)
                    fail(line, "the part's manufacturer code does not fit its group");
            }
            g.parts.push_back(p);
            continue;
        }
        if (g.parts.empty())
            fail(line, "a command outside a part");
        // Header, builtin and cmd lines all apply to the part read last.
        Part &p = g.parts.back();
        if (word == "header") {
            std::string pair;
            while (in >> pair) {
                const size_t eq = pair.find('=');
                if (eq == std::string::npos)
                    fail(line, "header bytes are <byte>=<value>");
                const uint64_t at = number(pair.substr(0, eq), 10, line), v = number(pair.substr(eq + 1), 0, line);
                // Bytes 0-7 are refused because they hold the two times from the part line.
                if (at < 8 || at >= 128 || v > 0xFF)
                    fail(line, "a header byte outside 8-127 or above 0xFF");
                p.header[at] = uint8_t(v);
            }
        } else if (word == "builtin") {
            // The built-in rows are appended, so cmd lines before or after this one add to the
            // same list and the order of lines is the order in the table.
            int count = 0;
            const sflash::BuiltInRow *rows = sflash::BuiltInRows(&count);
            for (int k = 0; k < count; ++k)
                p.commands.push_back(Command{rows[k].opcode, rows[k].address, rows[k].mode, rows[k].dummy,
                                             rows[k].data, rows[k].flags, rows[k].shortName, rows[k].longName});
        } else if (word == "cmd") {
            // Opcode and flags are hexadecimal; address, mode, dummy and data are decimal.
            std::string f[6];
            for (std::string &s : f)
                in >> s;
            const std::string names = rest(in);
            // The split is at the first bar, so a long name may contain another one but a short
            // name cannot.
            const size_t bar = names.find('|');
            if (bar == std::string::npos)
                fail(line, "a command's names are <short>|<long>");
            Command c{uint8_t(number(f[0], 16, line)), uint8_t(number(f[1], 10, line)), uint8_t(number(f[2], 10, line)),
                      int(number(f[3], 10, line)), uint8_t(number(f[4], 10, line)), number(f[5], 16, line),
                      names.substr(0, bar), names.substr(bar + 1)};
            p.commands.push_back(c);
        } else {
            fail(line, "unknown line: " + word);
        }
    }
    // The limits are checked once the file is read, so rows that came from builtin pass the same
    // test as cmd lines.
    for (const Group &g : groups)
        for (const Part &p : g.parts) {
            if (p.commands.size() > kMaxCommands)
                fail(0, p.name + ": more than 113 commands");
            for (const Command &c : p.commands)
                if (c.dummy < 0 || c.dummy > 127 || c.address > 8 || c.shortName.size() > 255 ||
                    c.longName.size() > 255)
                    fail(0, p.name + ": a dummy length outside 0-127, more than 8 address bytes or a name over "
                                     "255 characters");
        }
    return groups;
}

std::vector<uint8_t> pack(const std::vector<Group> &groups)
{
    // One entry more than there are groups, the last marked by an offset of 0xFFFFFFFF. With two
    // groups the directory is 60 bytes, the mark sits at 40 and the first record at 60.
    std::vector<uint8_t> out((groups.size() + 1) * kEntrySize, 0);
    put32(out, groups.size() * kEntrySize, 0xFFFFFFFFu);
    // The record is kept as an offset because out moves in memory as it grows. The part pointer
    // stays valid since groups is not changed here.
    struct Pending {
        size_t record;
        const Part *part;
    };
    std::vector<Pending> lists;
    for (size_t g = 0; g < groups.size(); ++g) {
        // The group's records are appended next, so the current end of the table is where they
        // start.
        put32(out, g * kEntrySize, uint32_t(out.size()));
        putName(out, g * kEntrySize + 4, groups[g].name);
        for (const Part &p : groups[g].parts) {
            const size_t r = out.size();
            out.resize(r + kRecordSize, 0);
            put32(out, r + 4, p.id);
            putName(out, r + 8, p.name);
            put32(out, r + 24, p.flags);
            for (int k = 0; k < 128; ++k)
                out[r + 28 + size_t(k)] = p.header[k];
            lists.push_back({r, &p});
        }
        // A group without parts still gets this record, so its offset leads to an end mark.
        out.resize(out.size() + kRecordSize, 0xFF); // the group's end
    }
    // The lists follow all the records, so a list's offset is known only in this second pass,
    // which fills the first four bytes of each record.
    for (const Pending &l : lists) {
        put32(out, l.record, uint32_t(out.size()));
        for (const Command &c : l.part->commands) {
            out.push_back(c.opcode);
            out.push_back(c.address);
            out.push_back(c.mode);
            out.push_back(uint8_t(int8_t(c.dummy)));
            out.push_back(c.data);
            // The flags take 16 bytes; a value ending in A5 ends in the bytes 0A 05. With the five
            // bytes before them and two name lengths, a command is 23 bytes plus its names.
            for (int n = 15; n >= 0; --n) // one nibble a byte, most significant first
                out.push_back(uint8_t((c.flags >> (4 * n)) & 0xF));
            out.push_back(uint8_t(c.shortName.size()));
            out.insert(out.end(), c.shortName.begin(), c.shortName.end());
            out.push_back(uint8_t(c.longName.size()));
            out.insert(out.end(), c.longName.begin(), c.longName.end());
        }
        out.insert(out.end(), 4, 0xFF); // the list's end
    }
    // The stored table is not scrambled: the decoder's descrambling step is the identity.
    return out;
}

void writeFiles(const std::vector<uint8_t> &table, const char *binPath, const char *cppPath)
{
    std::ofstream bin(binPath, std::ios::binary);
    bin.write(reinterpret_cast<const char *>(table.data()), std::streamsize(table.size()));
    std::ofstream cpp(cppPath);
    cpp << "// Written by sflash_part_packer from SflashParts.txt.\n"
           "#include \"plugins/dec_sflash/SflashPartTable.h\"\n\n"
           "namespace sflash {\n\nconst uint8_t kPackedPartTable[] = {";
    // The cast makes the stream print a number; a uint8_t would be written as a character.
    for (size_t k = 0; k < table.size(); ++k)
        cpp << (k % 20 ? " " : "\n    ") << unsigned(table[k]) << ',';
    cpp << "\n};\nconst size_t kPackedPartTableSize = " << table.size() << ";\n\n} // namespace sflash\n";
    // A stream that failed to open stays failed, so this one test also covers opening either file.
    if (!bin || !cpp)
        fail(0, "cannot write the table");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: sflash_part_packer <parts.txt> <table.bin> <table.cpp>\n");
        // Wrong usage returns 2, while fail exits with 1.
        return 2;
    }
    writeFiles(pack(read(argv[1])), argv[2], argv[3]);
    return 0;
}
