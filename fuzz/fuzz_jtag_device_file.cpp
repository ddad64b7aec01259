// The JTAG instruction file "JtagInst.txt" on any bytes: every device index the dialog's list
// walks; a device read keeps its name to 31 characters and its table to 128 instructions whose
// names fit their slots.
#include "fuzz/FuzzSupport.h"
#include "plugins/dec_jtag/JtagDeviceFile.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::QuietQt();
    const std::string path = fuzz::ScratchPath("JtagInst.txt");
    fuzz::WriteFile(path, data, size);
    jtag::JtagDeviceFile file;
    for (int index = 0; index < 256; ++index) {
        file.SetDeviceIndex(index);
        if (!file.ReadDevice(path, false))
            break;
        if (file.Name().size() > 31)
            std::abort();
        const jtag::InstructionTable *table = file.Table();
        if (!table || table->count < 0 || table->count > jtag::kMaxInstructions)
            std::abort();
        for (int i = 0; i < table->count; ++i)
            if (::strnlen(table->names[size_t(i)].data(), jtag::kNameSlot) >= size_t(jtag::kNameSlot))
                std::abort();
    }
    return 0;
}
