#include "FwOldPack.h"

#include "FwPackFile.h"
#include "FwZlib.h"

#include <climits>
#include <cstring>

using namespace fwpack;

std::unique_ptr<FwOldPack> FwOldPack::open(std::unique_ptr<FwPackFile> file, uint8_t nameConstant)
{
    std::unique_ptr<FwOldPack> pack(new FwOldPack(std::move(file), nameConstant));
    if (!pack->readRecord(1))
        return nullptr;
    const FwModeRecord &header = pack->m_record;
    if (header.innerVersion < kInnerVersionFirst || header.innerVersion > kInnerVersionLast)
        return nullptr;
    // The records must all lie in the file before anything trusts the count.
    if (header.modeCount > static_cast<uint32_t>(INT32_MAX)
        || !pack->m_file->holds(0, static_cast<uint64_t>(header.modeCount) * kRecordSize))
        return nullptr;
    pack->m_formatVersion = static_cast<int32_t>(header.formatVersion);
    pack->m_modeCount = static_cast<int32_t>(header.modeCount);
    return pack;
}

FwOldPack::FwOldPack(std::unique_ptr<FwPackFile> file, uint8_t nameConstant)
    : m_file(std::move(file)), m_nameConstant(nameConstant)
{
}

FwOldPack::~FwOldPack() = default;

bool FwOldPack::readRecord(int32_t index)
{
    if (index < 0)
        return false;
    return m_file->readAt(static_cast<uint64_t>(index) * kRecordSize, &m_record, sizeof m_record);
}

uint32_t FwOldPack::uniqueId(int32_t index)
{
    return readRecord(index) ? m_record.uniqueId : 0;
}

int32_t FwOldPack::indexOf(uint32_t uid)
{
    for (int32_t i = 0; i < m_modeCount; ++i) {
        if (!readRecord(i))
            return -1;
        if (m_record.uniqueId == uid)
            return i;
    }
    return -1;
}

int32_t FwOldPack::type(int32_t index)
{
    return readRecord(index) ? m_record.type : 0;
}

bool FwOldPack::name(int32_t index, char destination[16])
{
    if (!readRecord(index))
        return false;
    const uint8_t *stored = m_record.name;
    std::memset(destination, 0, kNameSize);
    if (m_formatVersion >= kScrambledNameVersion) {
        // Each byte XORed with the constant; the stored constant itself is the terminator, and a
        // name without one is empty.
        const void *end = std::memchr(stored, m_nameConstant, kNameSize);
        if (!end)
            return true;
        for (int k = 0; k < kNameSize; ++k)
            destination[k] = static_cast<char>(stored[k] ^ m_nameConstant);
        return true;
    }
    // Older packs chain each character to the one before it, the first to the last stored byte.
    const auto *nul = static_cast<const uint8_t *>(std::memchr(stored, 0, kNameSize));
    const int length = nul ? static_cast<int>(nul - stored) : kNameSize;
    if (length < 2)
        return true;
    destination[0] = static_cast<char>(stored[0] ^ stored[length - 1]);
    for (int k = 1; k <= length - 2; ++k)
        destination[k] = static_cast<char>(stored[k] ^ stored[k - 1]);
    return true;
}

bool FwOldPack::locateCode(int32_t index, Block &block)
{
    if (!readRecord(index))
        return false;
    const int32_t target = m_record.codeAliasFlag ? m_record.codeAlias : index;
    if (target < 0 || target >= m_modeCount)
        return false;
    uint64_t sum = 0;
    for (int32_t k = 0; k <= target; ++k) {
        if (!readRecord(k))
            return false;
        if (m_record.codeAliasFlag)
            continue;
        if (m_record.storedCodeLength < 0 || m_record.storedDemoLength < 0)
            return false;
        if (k < target)
            sum += static_cast<uint64_t>(m_record.storedCodeLength) + static_cast<uint64_t>(m_record.storedDemoLength);
    }
    // m_record is now the target; an alias must name a record with its own block.
    const FwModeRecord &t = m_record;
    if (t.codeAliasFlag || t.codeStart < 0 || t.codeEnd < t.codeStart)
        return false;
    block.offset = static_cast<uint64_t>(m_modeCount) * kRecordSize + sum + static_cast<uint64_t>(t.codeStart);
    block.stored = static_cast<uint64_t>(t.storedCodeLength);
    block.size = t.codeEnd - t.codeStart;
    return m_file->holds(block.offset, block.stored) && fwPlausibleInflation(block.stored, static_cast<uint64_t>(block.size));
}

bool FwOldPack::locateDemo(int32_t index, Block &block)
{
    if (!readRecord(index))
        return false;
    const int32_t target = m_record.demoAliasFlag ? m_record.demoAlias : index;
    if (target < 0 || target >= m_modeCount)
        return false;
    uint64_t sum = 0;
    for (int32_t k = 0; k <= target; ++k) {
        if (!readRecord(k))
            return false;
        if (m_record.demoAliasFlag)
            continue;
        if (m_record.storedCodeLength < 0 || m_record.storedDemoLength < 0)
            return false;
        sum += static_cast<uint64_t>(m_record.storedCodeLength);
        if (k < target)
            sum += static_cast<uint64_t>(m_record.storedDemoLength);
    }
    const FwModeRecord &t = m_record;
    if (t.demoAliasFlag || t.demoSize < 0)
        return false;
    block.offset = static_cast<uint64_t>(m_modeCount) * kRecordSize + sum;
    block.stored = static_cast<uint64_t>(t.storedDemoLength);
    block.size = t.demoSize;
    return m_file->holds(block.offset, block.stored) && fwPlausibleInflation(block.stored, static_cast<uint64_t>(block.size));
}

bool FwOldPack::readBlock(const Block &block, std::vector<uint8_t> &out)
{
    std::vector<uint8_t> stored(block.stored);
    if (!m_file->readAt(block.offset, stored.data(), stored.size()))
        return false;
    if (!fwInflate(stored.data(), stored.size(), static_cast<size_t>(block.size), out))
        return false;
    // This layout always delivers the recorded size.
    out.resize(static_cast<size_t>(block.size), 0);
    return true;
}

int32_t FwOldPack::codeSize(int32_t index)
{
    if (!readRecord(index))
        return 0;
    const int64_t own = static_cast<int64_t>(m_record.codeEnd) - m_record.codeStart;
    Block block;
    if (own < 0 || own > INT32_MAX || !locateCode(index, block) || !fwPlausibleInflation(block.stored, static_cast<uint64_t>(own)))
        return 0;
    return static_cast<int32_t>(own);
}

int32_t FwOldPack::demoSize(int32_t index)
{
    if (!readRecord(index))
        return 0;
    const int32_t own = m_record.demoSize;
    Block block;
    if (own < 0 || !locateDemo(index, block) || !fwPlausibleInflation(block.stored, static_cast<uint64_t>(own)))
        return 0;
    return own;
}

bool FwOldPack::code(int32_t index, std::vector<uint8_t> &image)
{
    Block block;
    return locateCode(index, block) && readBlock(block, image);
}

bool FwOldPack::demo(int32_t index, std::vector<uint8_t> &data)
{
    Block block;
    return locateDemo(index, block) && readBlock(block, data);
}

bool FwOldPack::frequencies(int32_t index, bool trMode, uint32_t destination[32])
{
    if (!readRecord(index))
        return false;
    std::memcpy(destination, trMode ? m_record.trFreq : m_record.normalFreq, kListWords * sizeof(uint32_t));
    return true;
}

bool FwOldPack::channelModes(int32_t index, bool trMode, char destination[32])
{
    if (!readRecord(index))
        return false;
    std::memcpy(destination, trMode ? m_record.trChMode : m_record.normalChMode, kListWords);
    return true;
}

bool FwOldPack::triggerMask(int32_t index, uint32_t destination[8])
{
    if (!readRecord(index))
        return false;
    std::memcpy(destination, m_record.trigMask, kMaskWords * sizeof(uint32_t));
    return true;
}
