// The MIPI SPMI plug-in's report-column file "JxMipiSpmiColumns.ini" on any bytes, read for all
// four report layouts: a layout keeps one title of at most 63 characters and one positive width
// per column, and every logical column once.
#include "fuzz/FuzzSupport.h"
#include "plugins/dec_spmi/SpmiLabels.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::QuietQt();
    const std::string text(reinterpret_cast<const char *>(data), size);
    for (int mode = 0; mode < 4; ++mode) {
        const spmi::ColumnLayout l = spmi::LayoutFromText(mode & 1, mode & 2, text);
        const size_t columns = spmi::DefaultLayout(mode & 1, mode & 2).columns.size();
        if (l.columns.size() != columns || l.titles.size() != columns || l.widths.size() != columns)
            std::abort();
        for (size_t i = 0; i < columns; ++i)
            if (l.titles[i].size() > 63 || l.widths[i] < 1 || l.PositionOf(l.columns[i]) != int(i))
                std::abort();
    }
    return 0;
}
