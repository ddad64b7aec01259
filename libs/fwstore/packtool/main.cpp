// fwpacktool: writes a firmware pack from a manifest.
//   fwpacktool MANIFEST OUTPUT [COPY ...]
// The pack is written beside OUTPUT and renamed into place; each COPY receives the same bytes.

#include "PackManifest.h"
#include "PackWriter.h"

#include "libs/fwstore/FwSettings.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool saveAtomically(const std::string &path, const std::vector<uint8_t> &bytes)
{
    const std::string sibling = path + ".part";
    {
        std::ofstream out(sibling, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::remove(sibling.c_str());
            return false;
        }
    }
    if (std::rename(sibling.c_str(), path.c_str()) != 0) {
        std::remove(sibling.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s MANIFEST OUTPUT [COPY ...]\n", argv[0]);
        return 2;
    }
    PackPlan spec;
    std::string error;
    if (!readPackManifest(argv[1], spec, error)) {
        std::fprintf(stderr, "fwpacktool: %s\n", error.c_str());
        return 1;
    }
    std::vector<uint8_t> pack;
    if (!buildPack(spec, fwSettings(), pack, error)) {
        std::fprintf(stderr, "fwpacktool: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        if (!saveAtomically(argv[i], pack)) {
            std::fprintf(stderr, "fwpacktool: cannot write %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
