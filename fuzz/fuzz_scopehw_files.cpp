// The oscilloscope back end's readers of files: the FPGA image pack (first byte 0) and the
// calibration cache file's three slots (first byte 1). Pack inputs hold their directory names in
// plain: the target scrambles them as the pack writer does, keeping each record's check as valid
// (or not) as the input made it, so the fuzzer works on the fields the reader trusts.
#include "fuzz/FuzzSupport.h"
#include "libs/scopehw/core/CabImageStore.h"
#include "libs/scopehw/core/ZD5T_HW.h"

#include <QString>

#include <cstring>
#include <string>
#include <vector>

namespace {

void fuzzPack(const uint8_t *data, size_t size)
{
    std::vector<uint8_t> pack(data, data + size);
    std::vector<std::string> names;
    for (size_t at = 0; at + sizeof(scopehw::CabDirRecord) <= pack.size(); at += sizeof(scopehw::CabDirRecord)) {
        scopehw::CabDirRecord rec;
        std::memcpy(&rec, pack.data() + at, sizeof rec);
        const std::string plain(reinterpret_cast<const char *>(rec.name), strnlen(reinterpret_cast<const char *>(rec.name), 64));
        const int64_t before = scopehw::CabRecordCheck(rec);
        scopehw::ScrambleCabName(plain, rec.name);
        // The stored check moves by what the scrambled name adds (wrapping, as the sum does).
        rec.check = static_cast<decltype(rec.check)>(static_cast<uint64_t>(rec.check) +
                                                     static_cast<uint64_t>(scopehw::CabRecordCheck(rec)) -
                                                     static_cast<uint64_t>(before));
        std::memcpy(pack.data() + at, &rec, sizeof rec);
        names.push_back(plain);
    }
    const std::string path = fuzz::ScratchPath("ZD5TFwPack.bin");
    fuzz::WriteFile(path, pack.data(), pack.size());
    const scopehw::CabImageStore store(QString::fromStdString(path));
    for (const std::string &n : names)
        store.Lookup(QString::fromLatin1(n.data(), static_cast<int>(n.size())));
}

void fuzzCalibration(const uint8_t *data, size_t size)
{
    fuzz::WriteFile(fuzz::ScratchPath("CabFile.bin"), data, size);
    scopehw::ZD5T_HW hw(nullptr, 0, QString::fromStdString(fuzz::ScratchFolder() + "/"));
    for (int k = 0; k < 3; ++k)
        hw.ReadCalibrationRecord(0, nullptr, k);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = (fuzz::QuietQt(), true);
    (void)quiet;
    if (size < 1)
        return 0;
    if (data[0] == 0)
        fuzzPack(data + 1, size - 1);
    else if (data[0] == 1)
        fuzzCalibration(data + 1, size - 1);
    return 0;
}
