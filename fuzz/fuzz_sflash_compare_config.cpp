// The serial-flash read-compare configuration "SFCmp.cfg" on any bytes, parsed from memory and
// opened from a scratch data folder (with a small reference image present) and run over a few
// reads: at most 128 opcodes, only plain names inside the folder, no file outside it touched.
#include "fuzz/FuzzSupport.h"
#include "plugins/dec_sflash/SflashCompare.h"

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::QuietQt();
    const std::string text(reinterpret_cast<const char *>(data), size);
    const sflash::CompareConfig c = sflash::ParseCompareConfig(text);
    if (c.opcodes.size() > 128)
        std::abort();
    const std::string path = fuzz::ScratchPath("SFCmp.cfg");
    const std::string folder = path.substr(0, path.size() - std::strlen("SFCmp.cfg"));
    fuzz::WriteFile(path, data, size);
    const uint8_t reference[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    fuzz::WriteFile(folder + "ref.bin", reference, sizeof reference);
    sflash::SflashCompare run;
    if (run.Open(folder)) {
        if (!sflash::PlainFileName(c.outFile))
            std::abort();
        for (uint8_t opcode : {uint8_t(0x03), uint8_t(0x0B), c.opcodes.empty() ? uint8_t(0) : c.opcodes[0]}) {
            run.Command(opcode);
            run.Address(opcode == 0x0B ? 0xFFFFFFF0u : 12u, opcode == 0x0B);
            for (int i = 0; i < 8; ++i)
                run.Data(uint8_t(i * 37));
        }
        run.Close();
    }
    return 0;
}
