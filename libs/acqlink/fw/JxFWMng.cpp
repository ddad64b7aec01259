#include "libs/acqlink/fw/JxFWMng.h"

#include "libs/acqlink/fw/ModeIds.h"
#include "libs/acqlink/runtime/Runtime.h"

#include "platform/os/ModulePath.h"
#include "libs/acqlink/device/FamilyCodes.h"

#include <dlfcn.h>

#include <cstring>
#include <memory>

namespace acqlink {

JxFWMng::~JxFWMng()
{
    if (module_)
        dlclose(module_);
}

bool JxFWMng::loadStore()
{
    if (module_)
        return true;
    // The store sits beside this library.
    const std::string folder = jxos::ModuleFolderOfAddress(reinterpret_cast<const void *>(&fetchStartupImage));
    const std::string path = (folder.empty() ? std::string() : folder + "/") + FWSTORE_LIBRARY_FILE;
    void *m = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m)
        return false;
    bool all = true;
#define ACQLINK_FW_RESOLVE(name)                                                \
    name = reinterpret_cast<name##_t>(dlsym(m, #name));                          \
    all = all && name != nullptr;
    FWSTORE_FOR_EACH_EXPORT(ACQLINK_FW_RESOLVE)
#undef ACQLINK_FW_RESOLVE
    if (!all) {
#define ACQLINK_FW_CLEAR(name) name = nullptr;
        FWSTORE_FOR_EACH_EXPORT(ACQLINK_FW_CLEAR)
#undef ACQLINK_FW_CLEAR
        dlclose(m);
        return false;
    }
    module_ = m;
    return true;
}

bool JxFWMng::openPack(const char *name)
{
    if (!module_)
        return false;
    rt().currentPack = std::string(name).substr(0, 31);
    return FW_Init(name) != 0;
}

int32_t JxFWMng::indexOf(uint32_t uniqueId) const
{
    if (!module_ || FW_GetModeNum() <= 0)
        return -1;
    return FW_GetIndex(uniqueId);
}

std::vector<uint8_t> JxFWMng::code(int32_t index) const
{
    std::vector<uint8_t> out;
    if (!module_ || index < 0)
        return out;
    const int32_t size = FW_GetCodeSize(index);
    if (size <= 0)
        return out;
    out.resize(static_cast<size_t>(size));
    const int32_t got = FW_GetCode(index, out.data());
    out.resize(got > 0 && got <= size ? static_cast<size_t>(got) : 0);
    return out;
}

std::vector<uint8_t> JxFWMng::demo(int32_t index) const
{
    std::vector<uint8_t> out;
    if (!module_ || index < 0)
        return out;
    const int32_t size = FW_GetDemoSize(index);
    if (size <= 0)
        return out;
    out.resize(static_cast<size_t>(size));
    const int32_t got = FW_GetDemoData(index, out.data());
    out.resize(got > 0 && got <= size ? static_cast<size_t>(got) : 0);
    return out;
}

JxFWMng *familyClient(int32_t family)
{
    if (!IsFamilyCode(family))
        return nullptr;
    return rt().fwClients[static_cast<size_t>(family)].get();
}

void ensureFamilyClient(int32_t family, uint32_t modelId)
{
    if (!IsFamilyCode(family))
        return;
    std::unique_ptr<JxFWMng> &client = rt().fwClients[static_cast<size_t>(family)];
    if (client)
        return;
    auto fresh = std::make_unique<JxFWMng>();
    if (!fresh->loadStore()) {
        diagError("Internal Error (3098)\r\n");
        return;
    }
    fresh->openPack(packForFamily(family, modelId, rt().diagMode != 0));
    client = std::move(fresh);
}

std::vector<uint8_t> padImage(const std::vector<uint8_t> &image)
{
    std::vector<uint8_t> out((image.size() / 512 + 1) * 512, 0);
    std::memcpy(out.data(), image.data(), image.size());
    return out;
}

namespace {
const char *const kFallbackPacks[] = {"QVFWPack.bin", "KXFWPack.bin", "ZDFWPack.bin", "ZD5FWPack.bin"};

bool openFirstPack(JxFWMng &client, const char *first)
{
    if (client.openPack(first))
        return true;
    if (rt().diagMode)
        return client.openPack("DiagFwPack.bin");
    for (const char *name : kFallbackPacks)
        if (client.openPack(name))
            return true;
    return false;
}

bool packOpen(JxFWMng &client) { return client.FW_GetModeNum() > 0; }
} // namespace

std::vector<uint8_t> fetchStartupImage(int index)
{
    JxFWMng client;
    if (!client.loadStore())
        return {};
    // A pack another client keeps open serves as well.
    if (!packOpen(client) && !openFirstPack(client, FWSTORE_DEFAULT_PACK))
        return {};
    const int32_t i = client.indexOf(index == 1 ? 23u : 12u);
    if (i < 0)
        return {};
    const auto image = client.code(i);
    if (image.size() < 2 || image[0] != 'C' || image[1] != 'Y')
        return {};
    return padImage(image);
}

std::vector<uint8_t> fetchRecoveryImage()
{
    JxFWMng client;
    if (!client.loadStore())
        return {};
    if (!packOpen(client) && !client.openPack("QVFWPack.bin"))
        return {};
    const auto image = client.code(client.indexOf(18));
    return image.empty() ? image : padImage(image);
}

bool checkUniqueId(uint32_t uniqueId)
{
    JxFWMng client;
    if (!client.loadStore())
        return false;
    // While a family client holds the store with its pack open every open is refused; the open
    // pack is what the run time downloads from, so it answers.
    if (packOpen(client))
        return client.FW_GetIndex(uniqueId) >= 0;
    const std::string saved = rt().currentPack;
    bool found = false;
    bool opened = client.openPack(FWSTORE_DEFAULT_PACK);
    for (const char *name : kFallbackPacks)
        opened = opened || client.openPack(name);
    if (opened)
        found = client.FW_GetIndex(uniqueId) >= 0;
    // The pack opened here goes with the library when this client unloads it.
    rt().currentPack = saved;
    return found;
}

} // namespace acqlink
