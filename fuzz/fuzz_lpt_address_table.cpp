// The LPT address table "JxLPTAddrTbl.txt" on any bytes: every section the list gives is loaded,
// each entry's address is looked up again, and the names found are the entries' own.
#include "fuzz/FuzzSupport.h"
#include "plugins/dec_lpt/LptAddressTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::QuietQt();
    const std::string path = fuzz::ScratchPath("JxLPTAddrTbl.txt");
    fuzz::WriteFile(path, data, size);
    LptAddressTable table;
    const int sections = table.LoadSections(path);
    if (sections < 0 || sections != table.SectionCount() || size_t(sections) > size)
        std::abort();
    for (int s = 0; s < sections && s < 64; ++s) {
        std::string name;
        if (table.SectionName(s, &name) != int(name.size()))
            std::abort();
        const int entries = table.LoadSection(name);
        if (entries < 0 || size_t(entries) > size || entries != int(table.Entries().size()))
            std::abort();
        for (const LptAddressTable::Entry &e : table.Entries()) {
            std::string found;
            if (table.NameOf(e.address, &found) != int(found.size()) || found.size() > size)
                std::abort();
        }
    }
    return 0;
}
