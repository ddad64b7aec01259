// What the first bytes of an instrument's EEPROM say about how the controller addresses it: a
// boot image (data requests offset by 2), a boot header (EEPROM kind 1), or plain data (kind 0).
#pragma once

#include <cstddef>
#include <cstdint>

namespace jxctl {

// The boot-image form of the store's first 16 bytes (kind 2).
extern const uint8_t kBootImageSignature[16];

// Product ids of the boot-header forms of the oscilloscopes' instruments, in the order their
// index is chosen by (the header writer takes a position in this list).
constexpr size_t kHeaderSignatureCount = 6;
extern const uint16_t kHeaderSignatureProducts[kHeaderSignatureCount];
constexpr uint16_t kScopeVendorId = 0x5E17;

// The 16-byte boot-header form for product `k` of the list: "C" "Y" 0x19 0xB2, u16 product id,
// u16 vendor id, eight zero bytes. False for k outside the list.
bool headerSignature(size_t k, uint8_t out[16]);

// The oscilloscopes' rule on the first 16 bytes: 2 boot image, 1 one of the header forms, else 0.
int32_t scopeStoreMode(const uint8_t head[16]);

// The analysers' rule on the first 32 bytes (their controllers' header forms).
int32_t analyserStoreKind(const uint8_t head[32]);

} // namespace jxctl
