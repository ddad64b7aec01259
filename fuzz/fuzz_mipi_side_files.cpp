// The MIPI decoders' side files on any bytes. Byte 0 picks the reader: the RFFE user slave-ID
// table file "UserDefinedSlaveID_RFFE.bin" (read back from the file as the report reads it, then
// written and read again), the RFFE slave-ID import text, or the SPMI report-column file in all
// four layouts. A table read has at most 16 entries with IDs 0-15 and terminated descriptions; a
// column layout keeps one title of at most 63 characters and one positive width per column.
#include "fuzz/FuzzSupport.h"
#include "plugins/dec_rffe/UserSlaveIdTable.h"
#include "plugins/dec_spmi/SpmiLabels.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void checkTable(const rffe::UserSlaveIdTable &t)
{
    if (t.count > 16)
        std::abort();
    for (uint32_t i = 0; i < t.count; ++i)
        if (t.ids[i] > 15 || ::strnlen(t.descriptions[i], 64) >= 64)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::QuietQt();
    if (size < 1)
        return 0;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const size_t n = size - 1;
    switch (data[0] % 3) {
    case 0: {
        const std::string folder = fuzz::ScratchPath("");
        fuzz::WriteFile(folder + rffe::kSlaveTableFile, data + 1, n);
        rffe::UserSlaveIdTable t;
        if (t.ReadFile(folder)) {
            checkTable(t);
            rffe::UserSlaveIdTable again;
            const std::string written = t.ToBytes();
            if (written.size() != 1092 || !again.FromBytes(written.data(), written.size()) || again.ToBytes() != written)
                std::abort();
        } else if (t.count != 0) {
            std::abort();
        }
        break;
    }
    case 1: {
        rffe::UserSlaveIdTable t;
        if (t.ImportText(std::string(bytes, n)))
            checkTable(t);
        break;
    }
    default: {
        const std::string text(bytes, n);
        for (int mode = 0; mode < 4; ++mode) {
            const spmi::ColumnLayout l = spmi::LayoutFromText(mode & 1, mode & 2, text);
            const size_t columns = spmi::DefaultLayout(mode & 1, mode & 2).columns.size();
            if (l.columns.size() != columns || l.titles.size() != columns || l.widths.size() != columns)
                std::abort();
            for (size_t i = 0; i < columns; ++i)
                if (l.titles[i].size() > 63 || l.widths[i] < 1 || l.PositionOf(l.columns[i]) != int(i))
                    std::abort();
        }
        break;
    }
    }
    return 0;
}
