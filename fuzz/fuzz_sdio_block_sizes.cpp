// The SDIO block-size file "JxSDIO.txt" on any bytes, read as the decoder and the block-size
// dialog read it (from the data folder) and from memory: at most eight lines, every size within
// 1 ... 2047, and the sizes written back as the dialog writes them read back alike.
#include "fuzz/FuzzSupport.h"
#include "plugins/dec_sdio/SdioBlockSizeFile.h"
#include "plugins/framework/export/MsgStore.h"

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::QuietQt();
    const std::string path = fuzz::ScratchPath(sdio::kBlockSizeFileName);
    const std::string folder = path.substr(0, path.size() - std::strlen(sdio::kBlockSizeFileName));
    StoreMsgInfo(0, folder.c_str());
    fuzz::WriteFile(path, data, size);
    const sdio::BlockSizes fromFile = sdio::ReadBlockSizeFile();
    const sdio::BlockSizes fromMemory = sdio::ParseBlockSizes(data, size);
    if (std::memcmp(fromFile.size, fromMemory.size, sizeof fromFile.size) != 0 || fromFile.lines != fromMemory.lines)
        std::abort();
    if (fromMemory.lines < 0 || fromMemory.lines > sdio::kFunctions)
        std::abort();
    std::string texts[sdio::kFunctions];
    for (int k = 0; k < sdio::kFunctions; ++k) {
        if (fromMemory.size[k] < 1 || fromMemory.size[k] > 2047)
            std::abort();
        texts[k] = std::to_string(fromMemory.size[k]);
    }
    const std::string bytes = sdio::BlockSizeFileBytes(texts);
    const sdio::BlockSizes back =
        sdio::ParseBlockSizes(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
    if (back.lines != sdio::kFunctions || std::memcmp(back.size, fromMemory.size, sizeof back.size) != 0)
        std::abort();
    return 0;
}
