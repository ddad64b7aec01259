// The USB PD VDM definition file on any bytes, through both of its readers: the decoder plug-in's
// and the protocol analyser module's. Each table stays within its limits, every text inside its
// buffer, and the look-ups on random headers and VDOs keep their names and descriptions bounded.
#include "apps/mixscope/protocol/modules/usbpd/PDVdmDefinitions.h"
#include "fuzz/FuzzSupport.h"
#include "plugins/dec_usb_pd/VdmTable.h"

#include <QString>

#include <cstring>

namespace {

// Writes the input to a scratch file, has two independent parsers load it, and aborts as soon as a
// parsed table or a look-up result breaks a limit. The same bytes also supply four words that
// serve as both headers and VDOs, so one input drives parsing and matching together. The parsers
// are not compared with each other; each is held to its own bounds.
void pluginReader(const std::string &path, const uint32_t *words)
{
    VdmTable table;
    // Loading has to succeed whatever the file holds, even when it is empty, so a refusal counts
    // as a failure.
    if (!table.Load(path))
        std::abort();
    if (table.SectionCount() > VdmTable::kMaxSections)
        std::abort();
    for (int s = 0; s < table.SectionCount(); ++s) {
        const VdmSection &section = table.Section(s);
        if (section.entries.size() > size_t(VdmTable::kMaxEntries))
            std::abort();
        for (const VdmEntry &e : section.entries)
            if (e.width < 1 || e.width > 32 || e.lsb < 0 || e.lsb + e.width > 32 || !std::memchr(e.name, 0, sizeof e.name))
                std::abort();
    }
    for (int w = 0; w < 4; ++w) {
        const uint32_t header = words[w];
        char svid[VdmTable::kNameSize] = {}, command[VdmTable::kNameSize] = {};
        VdmLookup lookup;
        // Must run before DescribeVdo, which takes the lookup passed here.
        table.MatchHeader(header, svid, command, lookup);
        if (!std::memchr(svid, 0, sizeof svid) || !std::memchr(command, 0, sizeof command))
            std::abort();
        for (int index = 0; index < 3; ++index) {
            char text[VdmTable::kDescriptionSize] = {};
            // The low five bits are the command number of a structured VDM header; the VDO index
            // wraps through words 2, 3 and 0.
            table.DescribeVdo(header & 0x1F, index, words[(index + 2) & 3], lookup, text);
            if (!std::memchr(text, 0, sizeof text))
                std::abort();
        }
    }
}

void moduleReader(const std::string &path, const uint32_t *words)
{
    PDVdmDefinitions defs;
    if (!defs.Load(QString::fromStdString(path)))
        std::abort();
    if (defs.BlockCount() > PDVdmDefinitions::kMaxBlocks)
        std::abort();
    size_t descriptions = 0;
    for (int b = 0; b < defs.BlockCount(); ++b) {
        const PDVdmBlock &block = defs.Block(b);
        // An empty block must have last equal to -1.
        if (block.entries.size() > size_t(PDVdmDefinitions::kMaxEntries) || block.last != int(block.entries.size()) - 1)
            std::abort();
        for (const PDVdmFieldDef &e : block.entries) {
            // No separate upper limit on width is needed: with lsb at least 0, the sum caps it at
            // 32.
            if (e.width < 1 || e.lsb < 0 || e.lsb + e.width > 32 || !std::memchr(e.name, 0, sizeof e.name)
                || !std::memchr(e.description, 0, sizeof e.description))
                std::abort();
            // One extra byte per entry leaves room for a separator: descriptions of 3 and 5
            // characters allow 10. The terminator check above keeps strlen inside the buffer.
            descriptions += std::strlen(e.description) + 1;
        }
    }
    for (int w = 0; w < 4; ++w) {
        std::string svid, command, lines;
        defs.FindHeader(words[w], svid, command);
        if (svid.size() > 55 || command.size() > 55)
            std::abort();
        // Positions run 1, 2, 3, 1 here, while DescribeVdo is given 0 to 2.
        defs.FindVdo(int(words[w] & 0x1F), 1 + w % 3, words[(w + 2) & 3], lines);
        if (lines.size() > descriptions)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::QuietQt();
    const std::string path = fuzz::ScratchPath("USBPD_VDM.txt");
    fuzz::WriteFile(path, data, size);
    // Headers and VDOs taken from the input's first words.
    uint32_t words[4] = {0x80870010, 0xFF008001, 0x101, 0xFFFFFFFF};
    // A short input overwrites only its own length: 4 bytes replace the first word and leave the
    // other three defaults.
    std::memcpy(words, data, std::min(size, sizeof words));
    pluginReader(path, words);
    moduleReader(path, words);
    return 0;
}
