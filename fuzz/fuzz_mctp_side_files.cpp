// The two MCTP side files on any bytes: "mctp_address.txt" and "mctp_oem.txt" read from a
// temporary file. The address index holds only addresses below 0x80 and the list written again
// reads back with the same types; every OEM definition is clamped into its ranges and its overlay
// never reads past the body it is given.
#include "common/mctp/MctpAddressList.h"
#include "common/mctp/MctpOemFields.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using namespace mctp;

namespace {

std::string tempPath(const char *name)
{
    const char *dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/" + std::to_string(getpid()) + "_" + name;
}

bool writeFile(const std::string &path, const uint8_t *data, size_t size)
{
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1 << 16))
        return 0;
    const std::string addressPath = tempPath(kAddressFileName), oemPath = tempPath(kOemFileName);
    if (!writeFile(addressPath, data, size) || !writeFile(oemPath, data, size))
        return 0;

    MctpAddressList list;
    if (!list.ReadAddressFile(addressPath))
        std::abort();
    std::string error;
    list.Validate(&error);
    uint32_t words[32] = {};
    list.PackToWords(words, 7);
    std::vector<MctpAddressEntry> unpacked;
    if (UnpackAddressWords(words, 7, &unpacked)) {
        for (const MctpAddressEntry &e : unpacked) {
            const MctpAddressEntry *found = list.Find(e.address);
            const int expected = found ? found->type : kReservedType;
            // Types 0..14 survive the nibble; others wrap.
            if (expected >= 0 && expected <= 14 && e.type != expected)
                std::abort();
        }
    }
    if (WriteAddressFile(list, addressPath)) {
        MctpAddressList again;
        if (!again.ReadAddressFile(addressPath) || again.entries.size() != 128)
            std::abort();
        for (int a = 0; a < 128; ++a) {
            const MctpAddressEntry *x = list.Find(a);
            const int t = x && x->type >= 0 && x->type <= 7 ? x->type : kReservedType;
            if (again.Find(a)->type != t)
                std::abort();
        }
    }

    OemFieldMap map;
    map.Load(oemPath);
    for (const auto &key : map.Keys())
        for (const OemFieldDef &d : key.second)
            if (d.bit < 0 || d.bit > 7 || d.width < 1 || d.width > 32 || d.startByte < 0 || d.name.empty())
                std::abort();
    // Bodies of every length up to 12 bytes: the overlay reads only what it is given.
    for (int n = 0; n <= 12; ++n) {
        std::vector<uint32_t> body(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k)
            body[size_t(k)] = k < int(size) ? data[k] : uint32_t(k);
        map.OverlayText(0x7E, n ? body.data() : nullptr, n);
        map.OverlayText(0x7F, n ? body.data() : nullptr, n);
    }
    std::remove(addressPath.c_str());
    std::remove(oemPath.c_str());
    return 0;
}
