#include "FwZlib.h"

#include <zlib.h>

bool fwInflate(const uint8_t *in, size_t inLength, size_t expectedSize, std::vector<uint8_t> &out)
{
    out.assign(expectedSize, 0);
    uLongf produced = static_cast<uLongf>(expectedSize);
    // uncompress wants a non-null destination even for an empty image.
    Bytef scratch = 0;
    const int result = uncompress(expectedSize ? out.data() : &scratch, &produced, in, static_cast<uLong>(inLength));
    if (result != Z_OK) {
        out.clear();
        return false;
    }
    out.resize(produced);
    return true;
}

bool fwDeflate(const uint8_t *in, size_t inLength, std::vector<uint8_t> &out)
{
    uLongf length = compressBound(static_cast<uLong>(inLength));
    out.resize(length);
    if (compress2(out.data(), &length, in, static_cast<uLong>(inLength), Z_BEST_COMPRESSION) != Z_OK) {
        out.clear();
        return false;
    }
    out.resize(length);
    return true;
}
