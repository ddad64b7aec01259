#include "FwPack2000.h"

#include "FwCipher.h"
#include "FwPackFile.h"
#include "FwSettings.h"
#include "FwZlib.h"

#include <climits>
#include <cstring>

using namespace fwpack;

std::unique_ptr<FwPack2000> FwPack2000::open(const std::string &path, const FwSettings &settings)
{
    FwPackFile file;
    FwPackHeader header{};
    if (!file.open(path) || !file.readAt(0, &header, sizeof header))
        return nullptr;
    // The whole table must lie in the file before anything is allocated for it.
    const uint64_t tableBytes = static_cast<uint64_t>(header.entryCount) * kEntrySize;
    if (header.entryCount > static_cast<uint32_t>(INT32_MAX) || !file.holds(kHeaderSize, tableBytes))
        return nullptr;
    std::vector<uint8_t> table(tableBytes);
    if (!file.readAt(kHeaderSize, table.data(), table.size()))
        return nullptr;
    FwCtrKeystream keystream(settings.key, settings.initialCounter);
    if (!keystream.apply(table.data(), table.size()))
        return nullptr;

    std::unique_ptr<FwPack2000> pack(new FwPack2000);
    pack->m_path = path;
    pack->m_modeCountWord = header.modeCountWord;
    pack->m_entries.resize(header.entryCount);
    for (uint32_t i = 0; i < header.entryCount; ++i) {
        Entry &entry = pack->m_entries[i];
        std::memcpy(&entry.record, table.data() + static_cast<size_t>(i) * kEntrySize, kEntrySize);
        entry.codeInFile = file.holds(entry.record.codeOffset, entry.record.storedCodeLength);
        entry.demoInFile = file.holds(entry.record.demoOffset, entry.record.storedDemoLength);
        // By value: emplace would bind a reference to the packed (misaligned) field.
        const uint32_t uid = entry.record.uniqueId;
        pack->m_uidIndex.emplace(uid, static_cast<int32_t>(i));
    }
    return pack;
}

uint32_t FwPack2000::uniqueId(int32_t index)
{
    return m_entries[static_cast<size_t>(index)].record.uniqueId;
}

int32_t FwPack2000::indexOf(uint32_t uid)
{
    const auto found = m_uidIndex.find(uid);
    return found == m_uidIndex.end() ? -1 : found->second;
}

int32_t FwPack2000::type(int32_t index)
{
    return m_entries[static_cast<size_t>(index)].record.type;
}

bool FwPack2000::name(int32_t index, char destination[16])
{
    std::memcpy(destination, m_entries[static_cast<size_t>(index)].record.name, kNameSize);
    return true;
}

int32_t FwPack2000::codeSize(int32_t index)
{
    const Entry &entry = m_entries[static_cast<size_t>(index)];
    const FwPackEntry &r = entry.record;
    return entry.codeInFile && fwPlausibleInflation(r.storedCodeLength, r.codeSize) ? static_cast<int32_t>(r.codeSize) : 0;
}

int32_t FwPack2000::demoSize(int32_t index)
{
    const Entry &entry = m_entries[static_cast<size_t>(index)];
    const FwPackEntry &r = entry.record;
    return entry.demoInFile && fwPlausibleInflation(r.storedDemoLength, r.demoSize) ? static_cast<int32_t>(r.demoSize) : 0;
}

bool FwPack2000::readBlock(uint32_t offset, uint32_t stored, uint32_t size, std::vector<uint8_t> &out) const
{
    if (!fwPlausibleInflation(stored, size))
        return false;
    FwPackFile file;
    // The block must lie inside the file (as it is now) before anything is allocated for it.
    if (!file.open(m_path) || !file.holds(offset, stored))
        return false;
    std::vector<uint8_t> block(stored);
    return file.readAt(offset, block.data(), block.size()) && fwInflate(block.data(), block.size(), size, out);
}

bool FwPack2000::code(int32_t index, std::vector<uint8_t> &image)
{
    const FwPackEntry &r = m_entries[static_cast<size_t>(index)].record;
    return readBlock(r.codeOffset, r.storedCodeLength, r.codeSize, image);
}

bool FwPack2000::demo(int32_t index, std::vector<uint8_t> &data)
{
    const FwPackEntry &r = m_entries[static_cast<size_t>(index)].record;
    return readBlock(r.demoOffset, r.storedDemoLength, r.demoSize, data);
}
