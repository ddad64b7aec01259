#pragma once
// Format-2000 pack: the enciphered entry table is read and deciphered once at open; the file is
// then closed and opened again for each image.

#include "FwPackFormat.h"
#include "FwPackLayout.h"

#include <map>
#include <memory>
#include <string>

struct FwSettings;

class FwPack2000 : public FwPackLayout
{
public:
    // Reads the entry table of the pack at `path`. Null when the header or the table does not fit
    // the file or the table cannot be deciphered.
    static std::unique_ptr<FwPack2000> open(const std::string &path, const FwSettings &settings);

    int32_t formatVersion() const override { return fwpack::kVersion2000; }
    int32_t modeCount() const override { return static_cast<int32_t>(m_entries.size()); }
    uint32_t uniqueId(int32_t index) override;
    int32_t indexOf(uint32_t uid) override;
    int32_t type(int32_t index) override;
    bool name(int32_t index, char destination[16]) override;
    int32_t codeSize(int32_t index) override;
    int32_t demoSize(int32_t index) override;
    bool code(int32_t index, std::vector<uint8_t> &image) override;
    bool demo(int32_t index, std::vector<uint8_t> &data) override;
    bool hasLists() const override { return false; }
    bool frequencies(int32_t, bool, uint32_t *) override { return false; }
    bool channelModes(int32_t, bool, char *) override { return false; }
    bool triggerMask(int32_t, uint32_t *) override { return false; }

    uint32_t modeCountWord() const { return m_modeCountWord; }

private:
    struct Entry
    {
        FwPackEntry record;
        bool codeInFile; // the image block lay inside the file at open
        bool demoInFile; // the demo block likewise
    };

    bool readBlock(uint32_t offset, uint32_t stored, uint32_t size, std::vector<uint8_t> &out) const;

    std::string m_path;
    uint32_t m_modeCountWord = 0;           // header word at offset 8, kept as read
    std::map<uint32_t, int32_t> m_uidIndex; // uid -> first index carrying it
    std::vector<Entry> m_entries;           // the deciphered table
};
