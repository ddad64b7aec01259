// Writes the oscilloscope's FPGA image pack, ZD5TFwPack.bin: the pack tool's synthetic images (no
// instrument logic; a header naming each) under every name the back end can ask for, plus the
// calibration and stack-check images.
#include "libs/fwstore/packtool/SyntheticImage.h"
#include "libs/scopehw/core/CabNames.h"
#include "libs/scopehw/core/FpgaImageNames.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Enough configuration bytes to look like an image; the simulated scope reads only the header.
constexpr size_t kImageBytes = 16 * 1024;

std::vector<uint8_t> qtCompressed(const std::vector<uint8_t> &in)
{
    uLongf length = compressBound(static_cast<uLong>(in.size()));
    std::vector<uint8_t> out(4 + length);
    const uint32_t n = static_cast<uint32_t>(in.size());
    out[0] = static_cast<uint8_t>(n >> 24);
    out[1] = static_cast<uint8_t>(n >> 16);
    out[2] = static_cast<uint8_t>(n >> 8);
    out[3] = static_cast<uint8_t>(n);
    if (compress(out.data() + 4, &length, in.data(), static_cast<uLong>(in.size())) != Z_OK)
        return {};
    out.resize(4 + length);
    return out;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    std::vector<std::string> names = scopehw::AllFpgaImageNames();
    names.push_back("NR7Z_Dummy.bin");
    names.push_back("ZD5T_ChkStack.bin");

    std::vector<std::vector<uint8_t>> payloads;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string label = names[i].substr(0, names[i].size() - 4);
        std::vector<uint8_t> image = syntheticFpgaImage(static_cast<uint32_t>(0x5D000 + i), label);
        image.resize(image.size() - 96 * 1024 + kImageBytes);
        payloads.push_back(qtCompressed(image));
        if (payloads.back().empty())
            return 1;
    }
    std::vector<scopehw::CabDirRecord> dir(names.size());
    int64_t at = static_cast<int64_t>(names.size() * sizeof(scopehw::CabDirRecord));
    for (size_t i = 0; i < names.size(); ++i) {
        std::memset(&dir[i], 0, sizeof dir[i]);
        scopehw::ScrambleCabName(names[i], dir[i].name);
        dir[i].offset = at;
        dir[i].length = static_cast<int64_t>(payloads[i].size());
        dir[i].check = scopehw::CabRecordCheck(dir[i]);
        at += dir[i].length;
    }
    FILE *f = std::fopen(argv[1], "wb");
    if (!f)
        return 1;
    bool ok = std::fwrite(dir.data(), sizeof dir[0], dir.size(), f) == dir.size();
    for (const auto &p : payloads)
        ok = ok && std::fwrite(p.data(), 1, p.size(), f) == p.size();
    return std::fclose(f) == 0 && ok ? 0 : 1;
}
