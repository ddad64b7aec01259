/*
 * Converts the packet fields of a condition to a value and mask word and back. Each encoder starts
 * from the fixed bits that identify the packet type, then adds the given fields and widens the
 * mask over them. The decoders take the type from the caller and tell from the mask alone which
 * fields were given, so the bit positions and masks of both directions must change together.
 */
#include "core/triggers/protocol/duz3/DUZ3_Fields.h"

namespace jx::triggers::duz3 {

namespace {

// A field enters its word masked to its width; given = its mask is not 0.
template <typename T>
uint32_t Bits(T value, int width)
{
    // Cutting the value to its width keeps an oversized one out of the neighbouring fields. The
    // width must stay below 32, or the shift is undefined.
    return uint32_t(value) & ((1u << width) - 1u);
}

template <typename V, typename M>
void Take(V &value, M &mask, uint32_t word, uint32_t wordMask, int shift, int width, bool given)
{
    // A given field comes back with its full-width mask, whatever mask it was encoded with; one
    // not given is zeroed in both parts.
    if (given) {
        value = V(Bits(word >> shift, width));
        mask = M(Bits(0xFFFFFFFFu, width));
    } else {
        value = 0;
        mask = 0;
    }
}

// The register fields shared by the SVD register write and read and the SVT readback: Mfg at
// bit 18, the offset in byte 1, the data in byte 0 (each OR'd over the base words).
PacketWord RegisterWords(uint32_t base, uint32_t baseMask, uint32_t head, bool mfgGiven, uint32_t mfg,
                         bool ofsGiven, uint32_t ofs, bool withData, bool dataGiven, uint32_t data)
{
    PacketWord w{base, baseMask};
    // This step replaces value and mask, so it must precede the OR steps below. The base mask byte
    // FBh leaves out bit 18; FFh brings it into the comparison.
    if (mfgGiven) {
        w.value = head + (Bits(mfg, 1) << 18);
        w.mask = (baseMask & 0xFF000000u) | 0x00FF0000u;
    }
    if (ofsGiven) {
        w.value |= Bits(ofs, 8) << 8;
        w.mask |= 0xFF00u;
    }
    if (withData && dataGiven) {
        w.value |= Bits(data, 8);
        w.mask |= 0xFFu;
    }
    return w;
}

} // namespace

PacketWord EncodeSvd(const DUZ3_SVDFields &f)
{
    switch (f.u8PacketType) {
    case 1:
        // Without an address only the top two bits of byte 2 are compared. Address 5 gives the
        // byte 45h, compared whole.
        if (f.u8AddressMask)
            return {(0x40u + Bits(f.u8Address, 6)) << 16, 0x00FF0000u};
        return {0x00400000u, 0x00C00000u};
    case 2: {
        PacketWord w{0x00800000u, 0x00800000u};
        if (f.u16VIDMask)
            w = {(0x8000u + Bits(f.u16VID, 9)) << 8, 0x0081FF00u};
        // The address sits right above the nine VID bits. VID 100h with address 5 gives value
        // 008B0000h and mask 00FFFF00h.
        if (f.u8AddressMask) {
            w.value |= Bits(f.u8Address, 6) << 17;
            w.mask |= 0x007E0000u;
        }
        return w;
    }
    case 3:
        if (f.u8PSIMask)
            return {(0x08u + Bits(f.u8PSI, 3)) << 16, 0x00FF0000u};
        return {0x00080000u, 0x00F80000u};
    case 4:
        // Mfg 1, offset 21h and data 05h give value 00172105h and mask 00FFFFFFh.
        return RegisterWords(0x00130000u, 0x00FB0000u, 0x00130000u, f.u8MfgMask, f.u8Mfg, f.u16RegOfsMask,
                             f.u16RegOfs, true, f.u16DataMask, f.u16Data);
    case 5:
        return RegisterWords(0x001B0000u, 0x00FB0000u, 0x001B0000u, f.u8MfgMask, f.u8Mfg, f.u16RegOfsMask,
                             f.u16RegOfs, false, false, 0);
    case 6:
        if (f.u8RegTypeMask)
            return {(0x20u + Bits(f.u8RegType, 3)) << 16, 0x00FF0000u};
        return {0x00200000u, 0x00F80000u};
    case 7:
        if (f.u8GCmdMask)
            return {(0x38u + Bits(f.u8GCmd, 3)) << 16, 0x00FF0000u};
        return {0x00380000u, 0x00F80000u};
    // Type 0 lands here too: a zero mask compares no bits, so each packet matches.
    default:
        return {0, 0};
    }
}

PacketWord EncodeSvt(const DUZ3_SVTFields &f)
{
    switch (f.u8PacketType) {
    case 1:
        if (f.u8AddressMask)
            return {0xC0000000u + (Bits(f.u8Address, 6) << 24), 0xFF000000u};
        return {0xC0000000u, 0xC0000000u};
    case 2: {
        // Types 2 to 4 compare bits 31 and 30 but leave bits 24-29, where type 1 puts the address,
        // out of the mask.
        PacketWord w{0xC0800000u, 0xC0E00000u};
        if (f.u8RegIdxMask)
            w = {0xC0800000u + (Bits(f.u8RegIdx, 3) << 18), 0xC0FC0000u};
        // Index 3 with data 155h gives value C08D5500h and mask C0FFFF00h.
        if (f.u16TeleDataMask) {
            w.value |= Bits(f.u16TeleData, 10) << 8;
            w.mask |= 0x0003FF00u;
        }
        return w;
    }
    case 3: {
        PacketWord w{0xC0A00000u, 0xC0F80000u};
        if (f.u8RegIdxMask)
            w = {0xC0A00000u + (Bits(f.u8RegIdx, 3) << 16), 0xC0FF0000u};
        if (f.u16TeleDataMask) {
            w.value |= Bits(f.u16TeleData, 16);
            w.mask |= 0xFFFFu;
        }
        return w;
    }
    case 4:
        return RegisterWords(0xC0BB0000u, 0xC0FB0000u, 0xC0BB0000u, f.u8MfgMask, f.u8Mfg, f.u8RegOfsMask, f.u8RegOfs,
                             true, f.u8RegDataMask, f.u8RegData);
    case 5:
        // Bits 26 and 27 are compared as zero in both cases; response 2 gives value 02000000h.
        if (f.u8AckRespMask)
            return {Bits(f.u8AckResp, 2) << 24, 0x0F000000u};
        return {0, 0x0C000000u};
    default:
        return {0, 0};
    }
}

void DecodeSvd(int type, const PacketWord &w, DUZ3_SVDFields &f)
{
    const uint32_t v = w.value, m = w.mask;
    // Types 1, 3, 6 and 7 always have some byte 2 bits in their mask, so a nonzero mask proves
    // nothing there. Only the full byte shows that the field was given.
    const bool whole = m == 0x00FF0000u;
    switch (type) {
    case 0:
        // Type 0 resets the whole structure, voltage type included; the other types touch only
        // their own fields and keep the rest.
        f = DUZ3_SVDFields{};
        break;
    case 1:
        Take(f.u8Address, f.u8AddressMask, v, m, 16, 6, whole);
        break;
    case 2:
        Take(f.u16VID, f.u16VIDMask, v, m, 8, 9, (m & 0x0001FF00u) != 0);
        Take(f.u8Address, f.u8AddressMask, v, m, 17, 6, (m & 0x007E0000u) != 0);
        break;
    case 3:
        Take(f.u8PSI, f.u8PSIMask, v, m, 16, 3, whole);
        break;
    case 4:
    case 5:
        Take(f.u8Mfg, f.u8MfgMask, v, m, 18, 1, (m & (1u << 18)) != 0);
        Take(f.u16RegOfs, f.u16RegOfsMask, v, m, 8, 8, (m & 0xFF00u) != 0);
        // Type 5 carries no data, so u16Data and its mask keep their earlier contents.
        if (type == 4)
            Take(f.u16Data, f.u16DataMask, v, m, 0, 8, (m & 0xFFu) != 0);
        break;
    case 6:
        Take(f.u8RegType, f.u8RegTypeMask, v, m, 16, 3, whole);
        break;
    case 7:
        Take(f.u8GCmd, f.u8GCmdMask, v, m, 16, 3, whole);
        break;
    default:
        // Returning here skips the assignment below, so an unknown type also leaves the stored
        // packet type as it was.
        return;
    }
    f.u8PacketType = uint8_t(type);
}

void DecodeSvt(int type, const PacketWord &w, DUZ3_SVTFields &f)
{
    const uint32_t v = w.value, m = w.mask;
    switch (type) {
    case 0:
        f = DUZ3_SVTFields{};
        break;
    case 1:
        // The mask without an address is C0000000h, so only a full top byte marks the address as
        // given.
        Take(f.u8Address, f.u8AddressMask, v, m, 24, 6, m == 0xFF000000u);
        break;
    case 2:
        Take(f.u8RegIdx, f.u8RegIdxMask, v, m, 18, 3, (m & 0x001C0000u) != 0);
        Take(f.u16TeleData, f.u16TeleDataMask, v, m, 8, 10, (m & 0x0003FF00u) != 0);
        break;
    case 3:
        Take(f.u8RegIdx, f.u8RegIdxMask, v, m, 16, 3, (m & 0x00070000u) != 0);
        Take(f.u16TeleData, f.u16TeleDataMask, v, m, 0, 16, (m & 0xFFFFu) != 0);
        break;
    case 4:
        Take(f.u8Mfg, f.u8MfgMask, v, m, 18, 1, (m & (1u << 18)) != 0);
        Take(f.u8RegOfs, f.u8RegOfsMask, v, m, 8, 8, (m & 0xFF00u) != 0);
        Take(f.u8RegData, f.u8RegDataMask, v, m, 0, 8, (m & 0xFFu) != 0);
        break;
    case 5:
        // Without a response the mask is 0C000000h, hence the test for all four bits.
        Take(f.u8AckResp, f.u8AckRespMask, v, m, 24, 2, m == 0x0F000000u);
        break;
    default:
        return;
    }
    f.u8PacketType = uint8_t(type);
}

bool IsRegOffsetValid(bool voltType1, int offset)
{
    // Applies to both voltage types, so 254 is the highest offset accepted. The encoders do not
    // call this check and pack the low eight bits of whatever offset they get.
    if (offset >= 255)
        return false;
    return voltType1 || (offset != 0x21 && offset != 0x28 && offset != 0x2D);
}

} // namespace jx::triggers::duz3
