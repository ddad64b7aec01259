/*
 * Turns the text of the block-size file into eight numbers, and typed texts back into file bytes.
 * ReadBlockSizeFile asks for the path, reads a bounded chunk and hands it to ParseBlockSizes,
 * which splits it into lines and lets BlockSizeOfLine judge each one. A failed folder lookup or
 * open goes through the same parser with no data, so callers get defaults instead of an error.
 */
#include "plugins/dec_sdio/SdioBlockSizeFile.h"

#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/report/Utf8FileStream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace sdio {

int BlockSizeOfLine(const std::string &line)
{
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    long value = 0;
    size_t digits = 0;
    // Six digits at most keep the value far inside a long. A seventh stays unread, so the
    // end-of-line test below rejects the line: "64" gives 64, but "0000064" gives 512.
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && digits < 6; ++i, ++digits)
        value = value * 10 + (line[i] - '0');
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    if (digits == 0 || i != line.size() || value < 1 || value > 2047)
        return kDefaultBlockSize;
    return int(value);
}

BlockSizes ParseBlockSizes(const uint8_t *data, size_t size)
{
    BlockSizes b;
    for (int &s : b.size)
        s = kDefaultBlockSize;
    if (!data)
        size = 0;
    size = std::min(size, kBlockSizeFileLimit);
    size_t i = 0;
    while (i < size && b.lines < kFunctions) {
        std::string line;
        while (i < size && data[i] != '\n' && data[i] != '\r')
            line += char(data[i++]);
        const bool ended = i < size;
        if (i < size && data[i] == '\r')
            ++i;
        if (i < size && data[i] == '\n')
            ++i;
        if (line.empty() && !ended)
            break;
        // A blank or bad line still takes its slot, so the sizes after it stay with their own
        // functions.
        b.size[b.lines++] = BlockSizeOfLine(line);
    }
    return b;
}

std::string BlockSizeFilePath()
{
    char folder[512] = "";
    if (!GetMsgInfo(0, folder) || !folder[0])
        return std::string();
    return std::string(folder) + kBlockSizeFileName;
}

BlockSizes ReadBlockSizeFile()
{
    const std::string path = BlockSizeFilePath();
    FILE *f = path.empty() ? nullptr : Utf8FOpen(path.c_str(), "rb");
    if (!f)
        return ParseBlockSizes(nullptr, 0);
    uint8_t bytes[kBlockSizeFileLimit];
    const size_t n = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    return ParseBlockSizes(bytes, n);
}

std::string BlockSizeFileBytes(const std::string texts[kFunctions])
{
    std::string out;
    for (int k = 0; k < kFunctions; ++k)
        out += texts[k] + "\r\n";
    return out;
}

} // namespace sdio
