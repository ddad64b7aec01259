/*
 * Serialises a PackPlan into the bytes of a pack. buildPack checks the limits that both layouts
 * rely on and picks the builder by version; each builder first compresses the content of the modes
 * that are not aliases, then lays out one fixed-size record per mode followed by the compressed
 * blocks in mode order. The old layout scrambles just the name in each record, while format 2000
 * enciphers its whole entry table and leaves the header and blocks as they are. Both expect
 * `aliasOf` to be the index of an earlier mode with its own content, as readPackManifest delivers
 * it.
 */
#include "PackWriter.h"

#include "libs/fwstore/FwCipher.h"
#include "libs/fwstore/FwPackFormat.h"
#include "libs/fwstore/FwSettings.h"
#include "libs/fwstore/FwZlib.h"

#include <cstring>

using namespace fwpack;

namespace {

struct Blocks
{
    // Compressed bytes; empty for an alias and for content the mode does not have.
    std::vector<uint8_t> code, demo;
};

// `blocks` runs parallel to plan.modes, so index i means the same mode in both. Empty content is
// not passed to zlib, which keeps its stored length at 0 instead of the size of an empty zlib
// stream.
bool compressModes(const PackPlan &plan, std::vector<Blocks> &blocks, std::string &error)
{
    blocks.resize(plan.modes.size());
    for (size_t i = 0; i < plan.modes.size(); ++i) {
        const PackModePlan &mode = plan.modes[i];
        if (mode.aliasOf >= 0)
            continue;
        if ((!mode.image.empty() && !fwDeflate(mode.image.data(), mode.image.size(), blocks[i].code))
            || (!mode.demo.empty() && !fwDeflate(mode.demo.data(), mode.demo.size(), blocks[i].demo))) {
            error = "zlib failed";
            return false;
        }
    }
    return true;
}

// Copies the object's memory as it is, so the struct's layout and the host's byte order are what
// the pack gets. Only trivially copyable records fit here.
template <typename T>
void append(std::vector<uint8_t> &out, const T &record)
{
    const auto *bytes = reinterpret_cast<const uint8_t *>(&record);
    out.insert(out.end(), bytes, bytes + sizeof record);
}

bool buildOld(const PackPlan &plan, const FwSettings &settings, std::vector<uint8_t> &pack, std::string &error)
{
    if (plan.modes.size() < 2) {
        error = "the old layout needs at least two modes (record 1 holds the pack's header)";
        return false;
    }
    if (plan.innerVersion < kInnerVersionFirst || plan.innerVersion > kInnerVersionLast) {
        error = "the inner version must be 1999-3999";
        return false;
    }
    std::vector<Blocks> blocks;
    if (!compressModes(plan, blocks, error))
        return false;
    const auto count = static_cast<uint32_t>(plan.modes.size());
    std::vector<uint8_t> data;
    pack.clear();
    for (uint32_t i = 0; i < count; ++i) {
        const PackModePlan &mode = plan.modes[i];
        // An alias reports the uncompressed sizes of its owner, although its own image and demo
        // are empty.
        const PackModePlan &owner = mode.aliasOf >= 0 ? plan.modes[static_cast<size_t>(mode.aliasOf)] : mode;
        // Zeroed first: an alias keeps stored lengths of 0, and short texts and lists leave zeros
        // behind them in their fields.
        FwModeRecord record{};
        record.innerVersion = plan.innerVersion;
        record.formatVersion = static_cast<uint32_t>(plan.version);
        record.modeCount = count;
        record.uniqueId = mode.uid;
        scrambleOldName(mode.name, plan.version, settings.nameConstant, record.name);
        record.codeStart = 0;
        // The casts to 32 bits hold because buildPack has refused anything above INT32_MAX.
        record.codeEnd = static_cast<int32_t>(owner.image.size());
        record.demoSize = static_cast<int32_t>(owner.demo.size());
        // An alias takes both the image and the demo data, so that the offsets of the blocks
        // behind it add up the same way for images and for demo data.
        if (mode.aliasOf >= 0) {
            record.codeAlias = record.demoAlias = mode.aliasOf;
            record.codeAliasFlag = record.demoAliasFlag = 1;
        } else {
            // A mode with its own content names its own index and leaves the alias flags at 0. The
            // record has no block offset set here, so the blocks must follow in record order, code
            // before demo.
            record.codeAlias = record.demoAlias = static_cast<int32_t>(i);
            record.storedCodeLength = static_cast<int32_t>(blocks[i].code.size());
            record.storedDemoLength = static_cast<int32_t>(blocks[i].demo.size());
            data.insert(data.end(), blocks[i].code.begin(), blocks[i].code.end());
            data.insert(data.end(), blocks[i].demo.begin(), blocks[i].demo.end());
        }
        record.type = mode.type;
        std::memcpy(record.trigMask, mode.triggerMask, sizeof record.trigMask);
        // A list the description leaves out is empty and has no storage to copy from.
        if (!mode.normalFreq.empty())
            std::memcpy(record.normalFreq, mode.normalFreq.data(), mode.normalFreq.size() * sizeof(uint32_t));
        if (!mode.trFreq.empty())
            std::memcpy(record.trFreq, mode.trFreq.data(), mode.trFreq.size() * sizeof(uint32_t));
        // A std::string has valid storage even when empty, so these copies need no check like the
        // lists above.
        std::memcpy(record.normalChMode, mode.normalChMode.data(), mode.normalChMode.size());
        std::memcpy(record.trChMode, mode.trChMode.data(), mode.trChMode.size());
        append(pack, record);
    }
    pack.insert(pack.end(), data.begin(), data.end());
    return true;
}

bool build2000(const PackPlan &plan, const FwSettings &settings, std::vector<uint8_t> &pack, std::string &error)
{
    std::vector<Blocks> blocks;
    if (!compressModes(plan, blocks, error))
        return false;
    const auto count = static_cast<uint32_t>(plan.modes.size());
    FwPackHeader header{};
    header.formatVersion = kVersion2000;
    header.modeCountWord = count;
    header.entryCount = count;

    std::vector<FwPackEntry> entries(count);
    std::vector<uint8_t> data;
    // Offsets count from the start of the pack, so the first block lies behind the header and the
    // full table. This holds only while kHeaderSize and kEntrySize equal the sizes append()
    // writes.
    uint64_t offset = kHeaderSize + static_cast<uint64_t>(count) * kEntrySize;
    for (uint32_t i = 0; i < count; ++i) {
        const PackModePlan &mode = plan.modes[i];
        FwPackEntry &entry = entries[i];
        entry.uniqueId = mode.uid;
        entry.type = mode.type;
        // Copied without a terminator, as a name may fill the field; a shorter one is followed by
        // the entry's zeros.
        std::memcpy(entry.name, mode.name.data(), mode.name.size());
        if (mode.aliasOf >= 0) {
            // An alias points at its owner's blocks.
            const FwPackEntry &owner = entries[static_cast<size_t>(mode.aliasOf)];
            entry.codeOffset = owner.codeOffset;
            entry.codeSize = owner.codeSize;
            entry.storedCodeLength = owner.storedCodeLength;
            entry.demoOffset = owner.demoOffset;
            entry.demoSize = owner.demoSize;
            entry.storedDemoLength = owner.storedDemoLength;
            continue;
        }
        // Testing the end of both blocks in 64 bits covers the two narrowing casts of `offset`
        // below. With 100 code bytes and 40 demo bytes at offset 1000, the demo starts at 1100 and
        // the next mode at 1140.
        if (offset + blocks[i].code.size() + blocks[i].demo.size() > UINT32_MAX) {
            error = "the pack would exceed 4 GiB";
            return false;
        }
        entry.codeOffset = static_cast<uint32_t>(offset);
        entry.codeSize = static_cast<uint32_t>(mode.image.size());
        entry.storedCodeLength = static_cast<uint32_t>(blocks[i].code.size());
        offset += blocks[i].code.size();
        entry.demoOffset = static_cast<uint32_t>(offset);
        entry.demoSize = static_cast<uint32_t>(mode.demo.size());
        entry.storedDemoLength = static_cast<uint32_t>(blocks[i].demo.size());
        offset += blocks[i].demo.size();
        data.insert(data.end(), blocks[i].code.begin(), blocks[i].code.end());
        data.insert(data.end(), blocks[i].demo.begin(), blocks[i].demo.end());
    }

    // The table is gathered apart from the header so that the keystream starts at its first byte
    // and covers nothing else.
    std::vector<uint8_t> table;
    for (const FwPackEntry &entry : entries)
        append(table, entry);
    FwCtrKeystream keystream(settings.key, settings.initialCounter);
    if (!keystream.apply(table.data(), table.size())) {
        error = "the cipher failed";
        return false;
    }
    // Cleared only after the last step that can fail, so an error leaves the caller's bytes as
    // they were.
    pack.clear();
    append(pack, header);
    pack.insert(pack.end(), table.begin(), table.end());
    pack.insert(pack.end(), data.begin(), data.end());
    return true;
}

} // namespace

void scrambleOldName(const std::string &name, int32_t version, uint8_t nameConstant, uint8_t stored[16])
{
    std::memset(stored, 0, kNameSize);
    // Cut to 15 characters, so both forms have a byte left behind the text.
    const size_t length = name.size() < kNameSize ? name.size() : kNameSize - 1;
    if (version >= kScrambledNameVersion) {
        // XORed characters, then the constant itself as terminator (and as filler).
        std::memset(stored, nameConstant, kNameSize);
        // With a constant of 0x20, "AB" is stored as 0x61 0x62 and then 0x20 to the end; XORing
        // again gives the text and zeros.
        for (size_t k = 0; k < length; ++k)
            stored[k] = static_cast<uint8_t>(name[k]) ^ nameConstant;
        return;
    }
    // Chained form: one more stored byte than characters; pick its last byte so that no stored
    // byte becomes 0 (which would end the stored text early).
    if (length == 0)
        return;
    // Each stored character is `last` XORed with all name characters up to it, so each position
    // rules out one value. At most 15 of the 255 candidates fail, and the loop always finds one.
    // For "@A", 1 gives 0x41 and then 0, so it is rejected; 2 gives 0x42 0x03 0x02.
    for (int last = 1; last < 256; ++last) {
        uint8_t s[16] = {};
        s[length] = static_cast<uint8_t>(last);
        s[0] = static_cast<uint8_t>(name[0]) ^ s[length];
        bool usable = s[0] != 0;
        for (size_t k = 1; usable && k < length; ++k) {
            s[k] = static_cast<uint8_t>(name[k]) ^ s[k - 1];
            usable = s[k] != 0;
        }
        if (usable) {
            std::memcpy(stored, s, kNameSize);
            return;
        }
    }
}

// The name and size checks sit here because the builders copy names and narrow sizes without
// testing them again.
bool buildPack(const PackPlan &plan, const FwSettings &settings, std::vector<uint8_t> &pack, std::string &error)
{
    // An old-layout name needs room for its terminator; a format-2000 name may fill all 16 bytes.
    const size_t longestName = plan.version == kVersion2000 ? kNameSize : kNameSize - 1;
    for (const PackModePlan &mode : plan.modes) {
        if (mode.name.size() > longestName) {
            error = "a mode name has at most " + std::to_string(longestName) + " characters";
            return false;
        }
        // The old records hold these sizes as signed 32-bit numbers; the same limit is applied to
        // format 2000.
        if (mode.image.size() > INT32_MAX || mode.demo.size() > INT32_MAX) {
            error = "an image or demo block exceeds 2 GiB";
            return false;
        }
    }
    if (plan.version == kVersion2000)
        return build2000(plan, settings, pack, error);
    if (plan.version >= kOldVersionFirst && plan.version <= kOldVersionLast)
        return buildOld(plan, settings, pack, error);
    error = "the version must be 2000 or 1002-1999";
    return false;
}
