// The bus text table "CvtBusTab.txt" on any bytes: whatever loads stays within the table's
// bounds (at most 16 channels a group, each 0 to 127, values below 65,536 with texts of at most
// 255 characters, units 0 to 3, check words of the five defined bits), and every check word has
// its dialog text.
#include "fuzz/FuzzSupport.h"
#include "plugins/dec_text_table/CvtBusTable.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::QuietQt();
    const std::string path = fuzz::ScratchPath("CvtBusTab.txt");
    fuzz::WriteFile(path, data, size);
    static auto table = std::make_unique<CvtBusTable>();
    if (table->Load(path) != 1)
        std::abort();
    for (int g = 0; g < CvtBusTable::kGroups; ++g) {
        const BusGroup &group = table->Group(g);
        if (group.channelCount < 0 || group.channelCount > 16 || group.gapUnit < 0 || group.gapUnit > 3)
            std::abort();
        for (int i = 0; i < group.channelCount; ++i)
            if (group.channels[size_t(i)] < 0 || group.channels[size_t(i)] > 127)
                std::abort();
        for (const auto &v : group.values)
            if (v.first > 65535 || v.second.text.size() > 255)
                std::abort();
        for (int s = 0; s < 3; ++s)
            if ((group.checks[size_t(s)] & ~31u) != 0 ||
                !CvtBusTable::CheckText(CvtBusTable::Section(s), group.checks[size_t(s)]))
                std::abort();
        (void)table->GapSamples(g, 1000000);
        (void)table->GapSamples(g, ~uint64_t(0));
    }
    return 0;
}
