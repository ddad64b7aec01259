// The QSPI plug-in's side files on any bytes, read from the data folder as a decode reads them.
// Byte 0 picks the file: the command table "QSPI_Params.csv" (at most 64 rows, 16 named columns,
// colours inside the palette, no byte size without lines to carry it) or the image settings
// "JxQSPI.txt" (at most 16 image commands, an image buffer only for sides of 1 to 8192, and a
// frame bitmap of exactly its header and padded rows for a small picture).
#include "fuzz/FuzzSupport.h"
#include "plugins/dec_qspi/CommandTable.h"
#include "plugins/dec_qspi/ImageSettings.h"
#include "plugins/framework/export/MsgStore.h"

#include <cstdlib>
#include <memory>
#include <vector>

using namespace qspi;

namespace {

void checkTable(const CommandTable &t)
{
    if (t.rowCount < 0 || t.rowCount > kRows || t.columnCount < 0 || t.columnCount > kFields)
        std::abort();
    for (int k = 0; k < kFields; ++k)
        if (t.Colour(k) < 0 || t.Colour(k) > 15)
            std::abort();
    for (int r = 0; r < t.rowCount; ++r)
        for (const CommandField &f : t.rows[r])
            if (f.byteSize < 0 || (f.byteSize >= 1 && f.byteSize != kAbsent && (f.width < 1 || f.width > 8)) ||
                f.cycles < 0 || (f.sign != 1 && f.sign != -1))
                std::abort();
}

void checkImage(const ImageSettings &s)
{
    if (s.commands.size() > size_t(kMaxImageCommands) || s.order < 0 || s.order > 5)
        std::abort();
    const size_t bytes = s.BufferBytes();
    if (!s.SizeUsable()) {
        if (bytes != 0)
            std::abort();
        return;
    }
    if (bytes != size_t(s.width + s.width % 4) * size_t(s.height) * 3)
        std::abort();
    if (int64_t(s.width) * s.height > 4096)
        return;
    const std::vector<uint8_t> image(bytes, 0x5A);
    const std::vector<uint8_t> bmp = FrameBitmap(s, image.data());
    const size_t pad = size_t((4 - (3 * s.width) % 4) % 4);
    if (bmp.size() != 54 + (3 * size_t(s.width) + pad) * size_t(s.height))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::QuietQt();
    if (size < 1)
        return 0;
    static const std::string folder = fuzz::ScratchPath("");
    StoreMsgInfo(0, folder.c_str());
    if (data[0] % 2 == 0) {
        fuzz::WriteFile(UserFormatPath(), data + 1, size - 1);
        auto table = std::make_unique<CommandTable>();
        if (!LoadUserFormat(*table))
            std::abort();
        checkTable(*table);
    } else {
        fuzz::WriteFile(ImageSettingsPath(), data + 1, size - 1);
        ImageSettings s;
        if (!LoadImageSettings(&s))
            std::abort();
        checkImage(s);
    }
    return 0;
}
