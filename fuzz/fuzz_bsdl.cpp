// The BSDL reader on any text: whatever instruction length the file declares, the table holds
// at most 128 entries and every name fits its slot.
#include "fuzz/FuzzSupport.h"
#include "plugins/dec_jtag/JtagDeviceFile.h"

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    jtag::BsdlReader reader;
    reader.Parse(std::string(reinterpret_cast<const char *>(data), size));
    if (reader.table.count < 0 || reader.table.count > jtag::kMaxInstructions)
        std::abort();
    for (int i = 0; i < reader.table.count; ++i)
        if (::strnlen(reader.table.names[size_t(i)].data(), jtag::kNameSlot) >= size_t(jtag::kNameSlot))
            std::abort();
    return 0;
}
