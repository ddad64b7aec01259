#pragma once
// The SDIO block-size file "JxSDIO.txt" in the host's data folder: eight lines, the block sizes
// of functions 0 ... 7 in bytes, each a decimal number and a line end ("\r\n" when written,
// either end read). Read by the Data decoder and shown by the block-size dialog.

#include <cstddef>
#include <cstdint>
#include <string>

namespace sdio {

constexpr const char *kBlockSizeFileName = "JxSDIO.txt";
constexpr int kFunctions = 8;
constexpr int kDefaultBlockSize = 512;
// Only so much of the file is looked at: eight short lines fit many times over.
constexpr size_t kBlockSizeFileLimit = 4096;

struct BlockSizes {
    int size[kFunctions];
    int lines = 0; // lines read, at most eight
};

// The value of one line: a decimal number of 1 ... 2047 as it is; anything else (out of range,
// not a number) as 512, the size the functions start with.
int BlockSizeOfLine(const std::string &line);

// The first eight lines of the file's bytes; functions without a line keep 512.
BlockSizes ParseBlockSizes(const uint8_t *data, size_t size);

// The file in the data folder the host named (GetMsgInfo type 0); a missing file gives 512 for
// every function and no lines.
BlockSizes ReadBlockSizeFile();
// Its path, empty when the host named no data folder.
std::string BlockSizeFilePath();

// The file's bytes for eight texts as typed: each followed by "\r\n".
std::string BlockSizeFileBytes(const std::string texts[kFunctions]);

} // namespace sdio
