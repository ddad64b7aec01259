// The USB PD VDM description file on any bytes: the table stays within its limits, and both
// look-ups on random headers and VDOs keep their names and descriptions inside their buffers.
#include "fuzz/FuzzSupport.h"
#include "plugins/dec_usb_pd/VdmTable.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::QuietQt();
    const std::string path = fuzz::ScratchPath("USBPD_VDM.txt");
    fuzz::WriteFile(path, data, size);
    VdmTable table;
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
    // Headers and VDOs taken from the input's first words.
    uint32_t words[4] = {0x80870010, 0xFF008001, 0x101, 0xFFFFFFFF};
    std::memcpy(words, data, std::min(size, sizeof words));
    for (uint32_t header : words) {
        char svid[VdmTable::kNameSize] = {}, command[VdmTable::kNameSize] = {};
        VdmLookup lookup;
        table.MatchHeader(header, svid, command, lookup);
        if (!std::memchr(svid, 0, sizeof svid) || !std::memchr(command, 0, sizeof command))
            std::abort();
        for (int index = 0; index < 3; ++index) {
            char text[VdmTable::kDescriptionSize] = {};
            table.DescribeVdo(header & 0x1F, index, words[(index + 2) & 3], lookup, text);
            if (!std::memchr(text, 0, sizeof text))
                std::abort();
        }
    }
    return 0;
}
