#include "FwInfoCollect.h"

#include "FwOldPack.h"
#include "FwPack2000.h"
#include "FwPackFile.h"
#include "FwPackFormat.h"
#include "FwSettings.h"
#include "FwTriggerNames.h"

#include "platform/os/ModulePath.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace fwpack;

namespace {

constexpr size_t kMaxPath = 259;
constexpr const char *kDefaultPack = "LAFwPack.bin";

// The folder that holds this library's own file, ending with "/"; empty (and said why on the
// error output) when it cannot be determined.
std::string libraryFolder()
{
    const std::string folder = jxos::ModuleFolderOfAddress(reinterpret_cast<const void *>(&libraryFolder));
    if (folder.empty()) {
        std::fprintf(stderr, "GetModuleHandle returned %d\n", errno);
        return folder;
    }
    return folder.back() == '/' ? folder : folder + "/";
}

} // namespace

cFwInfoCollect::cFwInfoCollect() = default;

cFwInfoCollect::~cFwInfoCollect()
{
    Close();
    m_patchTable.clear();
}

bool cFwInfoCollect::Open(const char *name)
{
    if (m_open)
        return false;
    const std::string wanted = name ? name : kDefaultPack;
    if (wanted.size() > kMaxPath)
        return false;

    auto file = std::make_unique<FwPackFile>();
    std::string path = wanted;
    if (!file->open(path)) {
        const std::string folder = m_moduleFolder.empty() ? libraryFolder() : m_moduleFolder;
        if (folder.empty())
            return false;
        path = folder + wanted;
        if (path.size() > kMaxPath || !file->open(path))
            return false;
    }
    m_packPath = path;

    int32_t version = 0;
    if (!file->readAt(kVersionOffset, &version, sizeof version))
        return false;
    const FwSettings settings = fwSettings();
    if (version >= kOldVersionFirst && version <= kOldVersionLast)
        m_pack = FwOldPack::open(std::move(file), settings.nameConstant);
    else if (version == kVersion2000) {
        file.reset();
        m_pack = FwPack2000::open(path, settings);
    }
    m_open = m_pack != nullptr;
    return m_open;
}

void cFwInfoCollect::Close()
{
    m_pack.reset();
    m_reportedCodeSize.clear();
    m_open = false;
}

int32_t cFwInfoCollect::ModeCount() const
{
    return m_open ? m_pack->modeCount() : 0;
}

bool cFwInfoCollect::ValidIndex(int32_t index) const
{
    return m_open && index >= 0 && index < m_pack->modeCount();
}

uint32_t cFwInfoCollect::UniqueId(int32_t index)
{
    return ValidIndex(index) ? m_pack->uniqueId(index) : 0;
}

int32_t cFwInfoCollect::IndexOf(uint32_t uid)
{
    return m_open ? m_pack->indexOf(uid) : 0;
}

int32_t cFwInfoCollect::Type(int32_t index)
{
    return ValidIndex(index) ? m_pack->type(index) : 0;
}

int32_t cFwInfoCollect::Name(int32_t index, char *destination16)
{
    char name[kNameSize];
    if (!destination16 || !ValidIndex(index) || !m_pack->name(index, name))
        return 0;
    std::memcpy(destination16, name, kNameSize);
    const void *nul = std::memchr(name, 0, kNameSize);
    return nul ? static_cast<int32_t>(static_cast<const char *>(nul) - name) : kNameSize;
}

int32_t cFwInfoCollect::codeSizeNow(int32_t index, bool log)
{
    const int64_t external = externalSize(static_cast<int32_t>(m_pack->uniqueId(index)), log);
    return external >= 0 ? static_cast<int32_t>(external) : m_pack->codeSize(index);
}

int32_t cFwInfoCollect::CodeSize(int32_t index)
{
    if (!ValidIndex(index))
        return 0;
    const int32_t size = codeSizeNow(index, true);
    m_reportedCodeSize[index] = size;
    return size;
}

int32_t cFwInfoCollect::Code(int32_t index, uint8_t *destination)
{
    if (!ValidIndex(index))
        return 0;
    if (!destination)
        return codeSizeNow(index, false);
    // The caller sized its buffer by the last CodeSize; the patch list or the pack may have
    // changed since, and nothing beyond that size may be written.
    const auto reported = m_reportedCodeSize.find(index);
    const int32_t capacity = reported != m_reportedCodeSize.end() ? reported->second : codeSizeNow(index, false);

    int32_t size = 0;
    if (GetExternalFw(static_cast<int32_t>(m_pack->uniqueId(index)), destination, capacity, size))
        return size;
    if (size < 0)
        return 0; // listed and readable, but larger than the caller's buffer
    std::vector<uint8_t> image;
    if (!m_pack->code(index, image) || image.size() > static_cast<size_t>(capacity))
        return 0;
    std::memcpy(destination, image.data(), image.size());
    return static_cast<int32_t>(image.size());
}

int32_t cFwInfoCollect::DemoSize(int32_t index)
{
    return ValidIndex(index) ? m_pack->demoSize(index) : 0;
}

int32_t cFwInfoCollect::Demo(int32_t index, uint8_t *destination)
{
    if (!ValidIndex(index))
        return 0;
    const int32_t size = m_pack->demoSize(index);
    if (!destination)
        return size;
    std::vector<uint8_t> data;
    if (!m_pack->demo(index, data) || data.size() > static_cast<size_t>(size))
        return 0;
    std::memcpy(destination, data.data(), data.size());
    return static_cast<int32_t>(data.size());
}

int32_t cFwInfoCollect::Frequencies(int32_t index, bool trMode, uint32_t *destination)
{
    uint32_t list[kListWords];
    if (!ValidIndex(index) || !m_pack->hasLists() || !m_pack->frequencies(index, trMode, list))
        return 0;
    int32_t count = 0;
    while (count < kListWords && list[count] != 0)
        ++count;
    if (destination)
        std::memcpy(destination, list, static_cast<size_t>(count) * sizeof(uint32_t));
    return count;
}

int32_t cFwInfoCollect::ChannelModes(int32_t index, bool trMode, char *destination)
{
    char text[kListWords];
    if (!ValidIndex(index) || !m_pack->hasLists() || !m_pack->channelModes(index, trMode, text))
        return 0;
    int32_t count = 0;
    while (count < kListWords && text[count] != '\0')
        ++count;
    if (destination)
        std::memcpy(destination, text, static_cast<size_t>(count));
    return count;
}

bool cFwInfoCollect::TriggerMaskOf(int32_t index, uint32_t mask[8])
{
    return ValidIndex(index) && m_pack->hasLists() && m_pack->triggerMask(index, mask);
}

int32_t cFwInfoCollect::TriggerList(int32_t index, const char **destination)
{
    uint32_t mask[kMaskWords];
    if (!TriggerMaskOf(index, mask))
        return 0;
    int32_t count = 0;
    for (uint32_t word : mask) {
        for (int bit = 0; bit < 32; ++bit) {
            if (!(word & (1u << bit)))
                continue;
            if (destination)
                destination[count] = fwTriggerName(bit);
            ++count;
        }
    }
    return count;
}
