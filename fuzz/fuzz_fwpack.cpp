// The firmware store opening any pack, old layout or format 2000 (the word at offset 4 picks),
// and every per-mode query on it, into buffers of exactly the reported sizes. The input holds
// a format-2000 entry table in plain: the target enciphers it as the pack builder does, so the
// fuzzer works on the fields the reader trusts rather than on the keystream.
#include "fuzz/FuzzSupport.h"
#include "libs/fwstore/FwCipher.h"
#include "libs/fwstore/FwInfoCollect.h"
#include "libs/fwstore/FwPackFormat.h"
#include "libs/fwstore/FwSettings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kModesLooked = 64; // enough to reach every branch, bounded per input

void encipherTable(std::vector<uint8_t> &pack)
{
    int32_t version = 0;
    FwPackHeader header{};
    if (pack.size() < sizeof header)
        return;
    std::memcpy(&version, pack.data() + fwpack::kVersionOffset, sizeof version);
    std::memcpy(&header, pack.data(), sizeof header);
    if (version != fwpack::kVersion2000)
        return;
    const uint64_t table = std::min<uint64_t>(uint64_t(header.entryCount) * fwpack::kEntrySize,
                                              pack.size() - fwpack::kHeaderSize);
    const FwSettings settings = fwDefaultSettings();
    FwCtrKeystream keystream(settings.key, settings.initialCounter);
    if (!keystream.apply(pack.data() + fwpack::kHeaderSize, size_t(table)))
        std::abort();
}

void queryMode(cFwInfoCollect &store, int32_t i)
{
    char name[16];
    store.UniqueId(i);
    store.IndexOf(store.UniqueId(i));
    store.Type(i);
    store.Name(i, name);

    const int32_t codeSize = store.CodeSize(i);
    std::vector<uint8_t> code(size_t(std::max(codeSize, 0)));
    if (store.Code(i, code.data()) > codeSize)
        std::abort();
    const int32_t demoSize = store.DemoSize(i);
    std::vector<uint8_t> demo(size_t(std::max(demoSize, 0)));
    if (store.Demo(i, demo.data()) > demoSize)
        std::abort();

    uint32_t freq[fwpack::kListWords];
    char chMode[fwpack::kListWords];
    const char *triggers[256];
    for (bool tr : {false, true}) {
        store.Frequencies(i, tr, freq);
        store.ChannelModes(i, tr, chMode);
    }
    if (store.TriggerList(i, nullptr) > 256 || store.TriggerList(i, triggers) > 256)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string packPath = fuzz::ScratchPath("pack.bin");
    static const std::string patchFolder = [] {
        const std::string folder = fuzz::ScratchPath("patches");
        ::mkdir(folder.c_str(), 0700); // stays empty: every image comes from the pack
        return folder + "/";
    }();

    std::vector<uint8_t> pack(data, data + size);
    encipherTable(pack);
    fuzz::WriteFile(packPath, pack.data(), pack.size());

    cFwInfoCollect store;
    store.SetPatchFolder(patchFolder);
    store.SetModuleFolder(fuzz::ScratchFolder() + "/");
    if (!store.Open(packPath.c_str()))
        return 0;
    const int32_t modes = store.ModeCount();
    for (int32_t i = 0; i < std::min(modes, kModesLooked); ++i)
        queryMode(store, i);
    queryMode(store, modes - 1);
    queryMode(store, -1);
    queryMode(store, modes);
    return 0;
}
