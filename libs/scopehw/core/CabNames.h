// The scope pack's entry-name scrambler and directory record: one definition for the store that
// reads the pack and the build tool that writes it.
#pragma once

#include <cstdint>
#include <string>

namespace scopehw {

#pragma pack(push, 1)
// One directory record of "ZD5TFwPack.bin" (88 bytes, little-endian).
struct CabDirRecord
{
    uint8_t name[64];   // scrambled entry name
    int64_t offset;     // payload offset from the start of the file
    int64_t length;     // payload length in bytes
    int64_t check;      // 82 + the twenty signed 32-bit words of bytes 0-79
};
#pragma pack(pop)
static_assert(sizeof(CabDirRecord) == 88, "pack directory record is 88 bytes");

constexpr size_t kCabNameField = 64;

// The 64-byte scrambled field of a name (at most 64 Latin-1 bytes are used). Each byte is the
// name byte XOR the next key byte XOR the previous output byte; past the name the chain runs on
// NUL bytes. The key, its start position and the first "previous" byte are ours: packs written
// with another scrambler do not read.
void ScrambleCabName(const std::string &latin1, uint8_t out[kCabNameField]);

int64_t CabRecordCheck(const CabDirRecord &record);

} // namespace scopehw
