#pragma once
// Old-layout pack (format versions 1002-1999): nothing is cached but the working record; every
// operation reads the records it needs from the file, which stays open while the pack is open.

#include "FwPackFormat.h"
#include "FwPackLayout.h"

#include <memory>

class FwPackFile;

class FwOldPack : public FwPackLayout
{
public:
    // Opens the pack in `file` (its version word already says old layout). Null when record 1's
    // inner version is refused or the mode count does not fit the file.
    static std::unique_ptr<FwOldPack> open(std::unique_ptr<FwPackFile> file, uint8_t nameConstant);
    ~FwOldPack() override;

    int32_t formatVersion() const override { return m_formatVersion; }
    int32_t modeCount() const override { return m_modeCount; }
    uint32_t uniqueId(int32_t index) override;
    int32_t indexOf(uint32_t uid) override;
    int32_t type(int32_t index) override;
    bool name(int32_t index, char destination[16]) override;
    int32_t codeSize(int32_t index) override;
    int32_t demoSize(int32_t index) override;
    bool code(int32_t index, std::vector<uint8_t> &image) override;
    bool demo(int32_t index, std::vector<uint8_t> &data) override;
    bool hasLists() const override { return true; }
    bool frequencies(int32_t index, bool trMode, uint32_t destination[32]) override;
    bool channelModes(int32_t index, bool trMode, char destination[32]) override;
    bool triggerMask(int32_t index, uint32_t destination[8]) override;

private:
    // Where a mode's block lies: file offset, stored length and the size it inflates to.
    struct Block
    {
        uint64_t offset = 0;
        uint64_t stored = 0;
        int32_t size = 0;
    };

    FwOldPack(std::unique_ptr<FwPackFile> file, uint8_t nameConstant);
    bool readRecord(int32_t index);
    bool locateCode(int32_t index, Block &block);
    bool locateDemo(int32_t index, Block &block);
    bool readBlock(const Block &block, std::vector<uint8_t> &out);

    std::unique_ptr<FwPackFile> m_file;
    uint8_t m_nameConstant;
    int32_t m_formatVersion = 0; // taken from record 1
    int32_t m_modeCount = 0;     // N, taken from record 1
    FwModeRecord m_record{};     // working record
};
