#include "common/controller/StoreSignatures.h"

#include <cstring>

namespace jxctl {

const uint8_t kBootImageSignature[16] = {0x43, 0x59, 0x1C, 0xB0, 0xE0, 0x08, 0x00, 0x00,
                                         0x00, 0x01, 0x00, 0x00, 0x10, 0x40, 0x2D, 0xE9};

const uint16_t kHeaderSignatureProducts[kHeaderSignatureCount] = {0x0180, 0x0300, 0x0380, 0x0381, 0x0500, 0x0600};

bool headerSignature(size_t k, uint8_t out[16])
{
    if (k >= kHeaderSignatureCount)
        return false;
    std::memset(out, 0, 16);
    out[0] = 'C';
    out[1] = 'Y';
    out[2] = 0x19;
    out[3] = 0xB2;
    out[4] = static_cast<uint8_t>(kHeaderSignatureProducts[k]);
    out[5] = static_cast<uint8_t>(kHeaderSignatureProducts[k] >> 8);
    out[6] = static_cast<uint8_t>(kScopeVendorId);
    out[7] = static_cast<uint8_t>(kScopeVendorId >> 8);
    return true;
}

int32_t scopeStoreMode(const uint8_t head[16])
{
    if (std::memcmp(head, kBootImageSignature, 16) == 0)
        return 2;
    uint8_t form[16];
    for (size_t k = 0; k < kHeaderSignatureCount; ++k)
        if (headerSignature(k, form) && std::memcmp(head, form, 16) == 0)
            return 1;
    return 0;
}

int32_t analyserStoreKind(const uint8_t head[32])
{
    static const uint8_t kind1a[12] = {0x80, 0x01, 0x7C, 0x2A, 0, 0, 0, 0, 0, 0, 0, 0};
    static const uint8_t kind1b[12] = {0x00, 0x05, 0x7C, 0x2A, 0, 0, 0, 0, 0, 0, 0, 0};
    static const uint8_t kind1c[16] = {0xC9, 0x13, 0x74, 0x07, 0xDA, 0xAC, 0x88, 0x6B,
                                       0x09, 0x4A, 0x6A, 0xCF, 0xFE, 0x47, 0x1C, 0xFD};
    if (std::memcmp(head, kBootImageSignature, 16) == 0)
        return 2;
    if (std::memcmp(head + 4, kind1a, 12) == 0 || std::memcmp(head + 4, kind1b, 12) == 0)
        return 1;
    if (std::memcmp(head + 16, kind1c, 16) == 0)
        return 1;
    return 0;
}

} // namespace jxctl
