// The MIPI RFFE plug-in's side files on any bytes. Byte 0 picks the reader: the user slave-ID
// table file "UserDefinedSlaveID_RFFE.bin" (read from the file as the report reads it, then
// written and read again) or the slave-ID import text. A table read has at most 16 entries with
// IDs 0-15 and terminated descriptions.
#include "fuzz/FuzzSupport.h"
#include "plugins/dec_rffe/UserSlaveIdTable.h"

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
    if (data[0] % 2 == 0) {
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
    } else {
        rffe::UserSlaveIdTable t;
        if (t.ImportText(std::string(bytes, n)))
            checkTable(t);
    }
    return 0;
}
