/*
 * Converts a match condition between the editor's address text, the I2CConditionFields and the
 * packed entry. StoreAddress yields address bytes in bus order, and StoreConditionEntry packs them
 * with the data right-aligned. Loading depends on order: LoadConditionEntry fills neither offset
 * nor addressMode, so the caller must set the offset before UnalignData and the mode before
 * LoadAddress.
 */
#include "core/triggers/protocol/i2c/I2CConditionFields.h"

#include "common/triggers/BitPattern.h"

#include <algorithm>
#include <cstring>

namespace jx::triggers {

// The highest byte in use decides, so gaps count: masks FF 00 FF 00 give 3. In the acknowledge
// nibble bit 3 belongs to byte 0.
int SignificantDataBytes(const I2CConditionFields &fields, bool acksCount)
{
    int c = 0;
    for (int k = 0; k < 4; ++k) {
        if (fields.dataMask[k] != 0)
            c = std::max(c, k + 1);
        if (acksCount && (fields.dataAckNibble >> (3 - k)) & 1)
            c = std::max(c, k + 1);
    }
    return c;
}

void StoreConditionEntry(const I2CConditionFields &f, I2CConditionEntry &e, bool hid)
{
    // Starts from the entry's old flags, keeping bit 4; for HID bits 2 and 3 also stay as they
    // were.
    uint8_t flags = uint8_t(e.flags & ~(i2centry::kClearedBits | i2centry::kByteCountMask | i2centry::kFixedOffset));
    flags |= uint8_t(f.addressBytes & i2centry::kByteCountMask);
    if (!hid) {
        flags = uint8_t(flags & ~(i2centry::kAddressDiffers | i2centry::kDataDiffers));
        if (!f.addressEqual)
            flags |= i2centry::kAddressDiffers;
        if (!f.dataEqual)
            flags |= i2centry::kDataDiffers;
    }
    // Bits 3 and 7 belong to neither field and keep their stored values.
    e.addressAck = uint8_t((e.addressAck & 0x88) | (f.addressAckCheck & 7) << 4 | (f.addressNack & 7));
    const uint8_t ackNibble = hid ? 0 : uint8_t(f.dataAckNibble & 0x0F);
    const uint8_t nackNibble = hid ? 0 : uint8_t(f.dataNackNibble & 0x0F);
    std::memcpy(e.addressMask, f.addressMask, 3);
    std::memcpy(e.addressValue, f.addressValue, 3);
    std::memcpy(e.dataMask, f.dataMask, 4);
    std::memcpy(e.dataValue, f.dataValue, 4);

    I2CConditionFields counted = f;
    counted.dataAckNibble = ackNibble;
    const int c = SignificantDataBytes(counted, !hid);
    uint8_t ack = ackNibble;
    uint8_t nack = nackNibble;
    // With c = 2 the bytes 1E 00 become 00 00 1E 00, and an acknowledge nibble 1100 becomes 0011.
    // Counts 0 and 4 need no shift, so the plain copies above stand.
    if (c >= 1 && c <= 3) {
        const int shift = 4 - c;
        std::memset(e.dataValue, 0, 4);
        std::memset(e.dataMask, 0, 4);
        std::memcpy(e.dataValue + shift, f.dataValue, size_t(c));
        std::memcpy(e.dataMask + shift, f.dataMask, size_t(c));
        ack = uint8_t(ack >> shift);
        nack = uint8_t(nack >> shift);
    }
    e.dataAck = uint8_t(ack << 4 | nack);
    if (f.fixedOffset)
        flags |= i2centry::kFixedOffset;
    e.flags = flags;
    // UnalignData gets the byte count back as offsetEnd minus offset.
    e.offsetEnd = uint8_t(f.offset + c);
}

void LoadConditionEntry(I2CConditionEntry &e, I2CConditionFields &f, bool hid)
{
    e.flags = uint8_t(e.flags & ~i2centry::kClearedBits);
    f.addressBytes = uint8_t(e.flags & i2centry::kByteCountMask);
    f.addressAckCheck = uint8_t((e.addressAck >> 4) & 7);
    f.addressNack = uint8_t(e.addressAck & 7);
    f.dataAckNibble = uint8_t(e.dataAck >> 4);
    f.dataNackNibble = uint8_t(e.dataAck & 0x0F);
    if (!hid) {
        f.addressEqual = (e.flags & i2centry::kAddressDiffers) ? 0 : 1;
        f.dataEqual = (e.flags & i2centry::kDataDiffers) ? 0 : 1;
    }
    std::memcpy(f.addressMask, e.addressMask, 3);
    std::memcpy(f.addressValue, e.addressValue, 3);
    std::memcpy(f.dataMask, e.dataMask, 4);
    std::memcpy(f.dataValue, e.dataValue, 4);
    f.fixedOffset = (e.flags & i2centry::kFixedOffset) ? 1 : 0;
}

void UnalignData(const I2CConditionEntry &e, I2CConditionFields &f)
{
    // No significant bytes, so there is nothing to move; four bytes, tested next, are in bus order
    // already.
    if (f.offset >= e.offsetEnd)
        return;
    const int c = e.offsetEnd - f.offset;
    if (c >= 4)
        return;
    uint8_t value[4] = {};
    uint8_t mask[4] = {};
    std::memcpy(value, e.dataValue + 4 - c, size_t(c));
    std::memcpy(mask, e.dataMask + 4 - c, size_t(c));
    std::memcpy(f.dataValue, value, 4);
    std::memcpy(f.dataMask, mask, 4);
}


void StoreAddress(I2CConditionFields &f, int mode, const QString &text, int rw, int ack)
{
    int width = 8;
    if (mode == kAddress7Bit) {
        f.addressBytes = 1;
        width = 7;
    } else if (mode == kAddress8Bit) {
        f.addressBytes = 1;
    } else if (mode == kAddress10Bit) {
        f.addressBytes = 2;
        width = 10;
    }
    uint32_t value = 0;
    uint32_t mask = 0;
    ReadPattern(text, width, value, mask);
    // "50h" with Read gives value A1h and mask FFh; with "---" bit 0 stays out of the mask.
    if (mode == kAddress7Bit) {
        mask = mask << 1 | (rw != 0 ? 1u : 0u);
        value = value << 1 | (rw == 1 ? 1u : 0u);
    }
    for (int i = 0; i < 3; ++i) {
        f.addressValue[i] = uint8_t(value >> (8 * i));
        f.addressMask[i] = uint8_t(mask >> (8 * i));
    }
    // Overwrites the first two bytes from the loop with the 10-bit form: 11110, the top two
    // address bits, R/W, then the low eight bits. 2A5h with Read becomes F5 A5, masks FF FF. The
    // 11110 prefix is compared even when the whole pattern is don't-care.
    if (mode == kAddress10Bit) {
        f.addressValue[0] = uint8_t(0xF0 | ((value >> 8) & 3) << 1);
        f.addressValue[1] = uint8_t(value);
        f.addressMask[0] = uint8_t((0xFC | mask >> 8) << 1);
        f.addressMask[1] = uint8_t(mask);
        if (rw != 0) {
            f.addressMask[0] |= 1;
            if (rw == 1)
                f.addressValue[0] |= 1;
        }
    }
    f.addressNack = ack == 2 ? 1 : 0;
    f.addressAckCheck = ack != 0 ? 1 : 0;
}

I2CAddressView LoadAddress(const I2CConditionFields &f)
{
    I2CAddressView view;
    uint32_t v = uint32_t(f.addressValue[0]) | uint32_t(f.addressValue[1]) << 8 | uint32_t(f.addressValue[2]) << 16;
    uint32_t m = uint32_t(f.addressMask[0]) | uint32_t(f.addressMask[1]) << 8 | uint32_t(f.addressMask[2]) << 16;
    int width = 7;
    // Undoes that layout: from F5 A5 bits 1-2 of the first byte give 2, so the address is 2A5h.
    // R/W has to be read before m and v are overwritten.
    if (f.addressMode == kAddress10Bit) {
        view.rw = (m & 1) ? ((v & 1) ? 1 : 2) : 0;
        m = ((m >> 1) & 3) << 8 | f.addressMask[1];
        v = ((v >> 1) & 3) << 8 | f.addressValue[1];
        width = 10;
        view.mode = kAddress10Bit;
    } else if (f.addressMode == kAddress8Bit) {
        // R/W is part of the pattern here, so view.rw stays 0.
        width = 8;
        view.mode = kAddress8Bit;
    } else {
        view.rw = (m & 1) ? ((v & 1) ? 1 : 2) : 0;
        v >>= 1;
        m >>= 1;
        view.mode = kAddress7Bit;
    }
    view.text = PatternText(v, m, width);
    view.ack = f.addressAckCheck ? (f.addressNack ? 2 : 1) : 0;
    return view;
}

} // namespace jx::triggers
