#pragma once
// The two layouts of a firmware pack file, shared by the store and the pack builder.
// All integers are little-endian and the records are packed.
//
// Old layout (format versions 1002-1999): N mode records of 416 bytes from offset 0, then the
// data area (from N x 416) with each mode's zlib-compressed image and demo data; a block's offset
// is the sum of the stored block lengths in front of it. The header words of record 1 (inner
// version, format version, mode count) describe the pack.
//
// Format 2000: a 64-byte header, then C entries of 256 bytes enciphered as one AES-128-CTR
// stream, then the zlib blocks at the absolute offsets the entries give (not enciphered).

#include <cstddef>
#include <cstdint>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pack records are read in place");

namespace fwpack {
constexpr int32_t kVersionOffset = 4;      // format version word, both layouts
constexpr int32_t kOldVersionFirst = 1002; // old layout
constexpr int32_t kOldVersionLast = 1999;
constexpr int32_t kVersion2000 = 2000;
constexpr uint32_t kInnerVersionFirst = 1999; // record 1's inner version of an old pack
constexpr uint32_t kInnerVersionLast = 3999;
constexpr int32_t kScrambledNameVersion = 1004; // names XORed with the name constant from here
constexpr int32_t kRecordSize = 416;
constexpr int32_t kHeaderSize = 64;
constexpr int32_t kEntrySize = 256;
constexpr int32_t kNameSize = 16;
constexpr int32_t kListWords = 32;
constexpr int32_t kMaskWords = 8;
// deflate cannot compress better than about 1032:1; a size claimed beyond that is a lie.
constexpr uint64_t kMaxInflateRatio = 1032;
constexpr uint64_t kInflateSlack = 1024;
} // namespace fwpack

#pragma pack(push, 1)

// One mode of an old-layout pack.
struct FwModeRecord
{
    uint32_t innerVersion;               //   0 record 1's must be 1999-3999
    uint32_t formatVersion;              //   4 record 0's selects the layout, record 1's is kept
    uint8_t unused8;                     //   8
    uint32_t modeCount;                  //   9 N, taken from record 1
    uint32_t uniqueId;                   //  13
    uint8_t name[16];                    //  17 scrambled by format version
    int32_t codeStart;                   //  33 offset of the image block behind the blocks in front
    int32_t codeEnd;                     //  37 image size = code end - code start
    int32_t demoSize;                    //  41 uncompressed demo bytes
    int32_t storedCodeLength;            //  45 bytes of the compressed image block
    int32_t storedDemoLength;            //  49 bytes of the compressed demo block
    int32_t codeAlias;                   //  53 record whose image serves this mode (with the flag)
    int32_t demoAlias;                   //  57 record whose demo data serves this mode (with the flag)
    uint8_t codeAliasFlag;               //  61 non-zero: image of the code-alias record, no own block
    uint8_t demoAliasFlag;               //  62 non-zero: demo of the demo-alias record, no own block
    uint8_t type;                        //  63 1 LA image, 2 PA image, 3 auxiliary
    uint32_t trigMask[8];                //  64 trigger kinds offered, bit names by position
    uint32_t normalFreq[32];             //  96 normal-mode frequencies, ended by 0 unless full
    char normalChMode[32];               // 224 normal-mode channel-mode text, ended by NUL unless full
    uint32_t trFreq[32];                 // 256 Tr-mode frequencies
    char trChMode[32];                   // 384 Tr-mode channel-mode text
};
static_assert(sizeof(FwModeRecord) == 416, "old-layout mode record");
static_assert(offsetof(FwModeRecord, uniqueId) == 13 && offsetof(FwModeRecord, codeStart) == 33
                  && offsetof(FwModeRecord, codeAliasFlag) == 61 && offsetof(FwModeRecord, trigMask) == 64
                  && offsetof(FwModeRecord, normalChMode) == 224 && offsetof(FwModeRecord, trChMode) == 384,
              "old-layout field offsets");

// Header of a format-2000 pack.
struct FwPackHeader
{
    uint32_t unused0;       //  0
    uint32_t formatVersion; //  4 2000
    uint32_t modeCountWord; //  8 kept, not used
    uint32_t entryCount;    // 12 C
    uint8_t unused16[48];   // 16
};
static_assert(sizeof(FwPackHeader) == 64, "format-2000 header");

// One mode of a format-2000 pack, as deciphered.
struct FwPackEntry
{
    uint32_t unused0;          //   0
    uint32_t uniqueId;         //   4
    uint32_t codeOffset;       //   8 absolute file offset of the compressed image
    uint32_t demoOffset;       //  12 absolute file offset of the compressed demo data
    uint32_t codeSize;         //  16 uncompressed image bytes
    uint32_t unused20;         //  20
    uint32_t storedCodeLength; //  24
    uint32_t unused28;         //  28
    uint32_t demoSize;         //  32 uncompressed demo bytes
    uint32_t unused36;         //  36
    uint32_t storedDemoLength; //  40
    uint8_t unused44[68];      //  44
    uint8_t name[16];          // 112 plain, ended by NUL unless all 16 are used
    uint8_t unused128[48];     // 128
    uint8_t type;              // 176
    uint8_t unused177[79];     // 177
};
static_assert(sizeof(FwPackEntry) == 256, "format-2000 entry");
static_assert(offsetof(FwPackEntry, storedDemoLength) == 40 && offsetof(FwPackEntry, name) == 112
                  && offsetof(FwPackEntry, type) == 176,
              "format-2000 field offsets");

#pragma pack(pop)
