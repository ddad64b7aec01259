// The mixed-signal configuration of command 13: register form for the LA-mode family-4
// instruments, configuration-image form for the stacked models.
#include "libs/acqlink/capture/RegisterPackets.h"
#include "libs/acqlink/device/ModelTable.h"
#include "libs/acqlink/device/PA_VModle.h"
#include "libs/acqlink/param/BlockBits.h"
#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/PA_USBList.h"

#include <cstring>

namespace acqlink {

namespace {

constexpr uint64_t kRegisterBase = 200000000;
constexpr uint64_t kStackedBase = 250000000;

int32_t word(const uint8_t *b, size_t at) { return static_cast<int32_t>(getU32(b, at)); }

void setBit(uint8_t *c, size_t at, int bit, bool on) { putBits32(c, at, bit, 1, on ? 1 : 0); }

// Yields base / product - 2 in whole numbers; a product of 50000000 on the register base gives 4 -
// 2 = 2. A product equal to the base gets bit 31 instead, and so does zero, which must not reach
// the division.
uint32_t divider(uint64_t base, uint64_t product)
{
    return product == base || product == 0 ? 0x80000000u : static_cast<uint32_t>(base / product - 2);
}

bool registerForm(PA_VModle &d, const uint8_t *blk)
{
    uint8_t *sec = d.param->SecondaryBlock();
    if (d.isDemo() || !sec)
        return false;
    // The rate is 48 bits wide, with the low 32 at byte 24 and the high 16 at byte 28, so it is
    // joined in 64 bits.
    const uint64_t laRate = getU32(sec, 24) | static_cast<uint64_t>(getU16(sec, 28)) << 32;
    const uint64_t analogRate = getU32(sec, 30);
    const uint32_t mask = getU32(sec, 45);
    if (laRate == 0)
        return false;
    for (uint32_t k = 0; k < 2; ++k) {
        // The bit number sits in the upper half of the code and the register, here 0, in the lower
        // half. workMode bits 12 and 13 go to bits 16 and 17 as they are, while bits 8 and 9 go to
        // bits 18 and 19 inverted.
        if (d.workMode & (1 << (12 + k)))
            d.RegSetBit((16u + k) << 16);
        else
            d.RegClearBit((16u + k) << 16);
        if (d.workMode & (1 << (8 + k)))
            d.RegClearBit((18u + k) << 16);
        else
            d.RegSetBit((18u + k) << 16);
    }
    d.writeThresholdRegister();
    d.BridgeCommand(0x80, true);
    d.RegSetBit(30u << 16);
    int a = 0, b = 0;
    for (int c = 16; c < 24; ++c)
        a += (mask >> c) & 1;
    for (int c = 24; c < 32; ++c)
        b += (mask >> c) & 1;
    // Counts the enabled channels in mask bits 16 to 23 and 24 to 31 and rounds the larger count
    // up to 1, 2, 4 or 8. Five in one group and two in the other give 8.
    int groupSize = a > b ? a : b;
    if (groupSize == 3)
        groupSize = 4;
    else if (groupSize >= 5 && groupSize <= 8)
        groupSize = 8;
    const uint64_t e = groupSize == 0 ? 1 : static_cast<uint64_t>(groupSize);
    d.RegWrite(4, 0xFFFFFFFFu, divider(kRegisterBase, laRate));
    // The analog rate is multiplied by the group size before dividing: 12500000 with 8 channels
    // makes 100000000, hence 0. Without analog channels bit 31 is written directly.
    d.RegWrite(5, 0xFFFFFFFFu, groupSize == 0 ? 0x80000000u : divider(kRegisterBase, analogRate * e));
    d.RegWrite(0, 0x1F, 4);
    uint32_t map[2] = {0, 0};
    int enabled = 0;
    for (int c = 0; c < 16; ++c) {
        if (!((mask >> c) & 1))
            continue;
        // Packs the numbers of the enabled channels into nibbles, eight per word and lowest
        // channel first. A mask of 0x0105 enables channels 0, 2 and 8 and gives 0x820.
        map[enabled / 8] |= static_cast<uint32_t>(c) << (4 * (enabled % 8));
        ++enabled;
    }
    d.RegWrite(8, 0xFFFFFFFFu, map[0]);
    d.RegWrite(9, 0xFFFFFFFFu, map[1]);
    // Enabled channels in groups of four, rounded up, so 5 gives 2. The mask keeps the low five
    // bits written to register 0 above.
    d.RegWrite(0, 0x1F00, static_cast<uint32_t>((enabled + 3) / 4) << 8);
    const uint32_t g0 = getU32(sec, 67), g1 = getU32(sec, 71);
    // Registers 10 and 11 take the value less one; zero stays zero rather than wrapping round.
    d.RegWrite(10, 0xFFFFFFFFu, g0 ? g0 - 1 : 0);
    d.RegWrite(11, 0xFFFFFFFFu, g1 ? g1 - 1 : 0);
    // Register 2 is filled in two writes with separate masks. RegWrite merges them through its
    // shadow, so the later write of the upper half keeps this lower half.
    d.RegWrite(2, 0xFFFF, static_cast<uint32_t>(word(blk, 4) << 12) | (static_cast<uint32_t>(word(blk, 12)) & 0xFFF));
    d.RegWrite(1, 0xFF, static_cast<uint32_t>(word(blk, 0)));
    d.RegWrite(2, 0xFFFF0000u, static_cast<uint32_t>(word(blk, 16)) << 16);
    d.RegWrite(3, 0xFFFFFFFFu, mask);
    d.RegWrite(6, 0xF0, (static_cast<uint32_t>(word(blk, 8)) & 0xF) << 4);
    d.SendCommandPacket(PacketInit);
    if (d.param->GetDdrCapture()) {
        const ModelRow *row = findModel(d.family, d.modelId);
        const uint32_t depth = row ? row->memory : 0;
        d.RegWrite(7, 0xFFFFFFFFu, (depth * 32) << 16);
    } else {
        const uint64_t u = static_cast<uint64_t>(d.param->CountUnit());
        const uint64_t pre = d.param->GetPreCount(), post = d.param->GetPostCount();
        // Both counts are expressed in steps of 0x8000 and share register 7, post in the upper
        // half and pre in the lower. A unit of 1024 and a post count of 63 give 1024 * 64 / 32768
        // = 2.
        const uint32_t hi = static_cast<uint32_t>((u * (post + 1)) / 0x8000) << 16;
        const uint32_t lo = static_cast<uint32_t>((u * (pre + 1)) / 0x8000) & 0xFFFF;
        d.RegWrite(7, 0xFFFFFFFFu, hi | lo);
    }
    return false;
}

// Edits the device's stackedConfig in memory and does not send it; the image goes out with a later
// ConfigWrite, such as the one in packetRun. The threshold codes are the exception and are written
// to the bridge at once. A status read must succeed first, because its first word decides whether
// those codes are sent.
bool imageForm(PA_VModle &d, const uint8_t *blk)
{
    uint8_t *sec = d.param->SecondaryBlock();
    uint32_t status[40] = {};
    if (!sec || !d.ReadStatus(status))
        return false;
    const uint64_t laRate = getU32(sec, 24) | static_cast<uint64_t>(getU16(sec, 28)) << 32;
    const uint64_t analogRate = getU32(sec, 30);
    if (laRate == 0)
        return false;
    uint8_t *c = d.stackedConfig;
    d.copyCalibrationToConfig();
    const int32_t mode = word(blk, 0);
    setBit(c, 0, 10, mode != 0x10000);
    setBit(c, 64, 31, mode == 0x20000);
    setBit(c, 64, 0, mode == 0x20000);
    setBit(c, 32, 29, mode == 0);
    c[34] = mode == 2 ? 2 : 0;
    // Mode 0 sets bit 0 of the word at 64 again from the block's second word, so this must follow
    // the general assignment above.
    if (mode == 0) {
        putU16(c, 48, getU16(blk, 12));
        putBits32(c, 32, 0, 3, static_cast<uint32_t>(word(blk, 8)));
        setBit(c, 64, 0, word(blk, 4) == 0);
        setBit(c, 64, 1, word(blk, 4) == 1);
    } else if (mode == 0x20000) {
        // Together with the next line this leaves the value 4 in the low three bits.
        putBits32(c, 32, 0, 2, 0);
        setBit(c, 32, 2, true);
    }
    putBits32(c, 72, 0, 24, 0xFFFFFF);
    // Both status bits, 12 and 13, must be set. A code of 0x0123 then goes out for group 0 as
    // 0x31, 0x01, 0x23.
    if ((status[0] & 0x3000u) == 0x3000u && d.usbHandle && rt().usbList) {
        for (int g = 0; g < 2; ++g) {
            const uint32_t code = static_cast<uint32_t>(d.param->GetGroupThreshold(g));
            uint8_t bytes[3] = {static_cast<uint8_t>(g == 0 ? 0x31 : 0x30), static_cast<uint8_t>(code >> 8),
                                static_cast<uint8_t>(code)};
            d.usbHandle->registerAccess(*rt().usbList, bytes, 3, 16, 32, true);
        }
    }
    // The divider is stored less one: 25000000 gives 10 - 1 = 9. A rate equal to the base gives 0,
    // as does one above it, and a zero analog rate is kept away from the division.
    const uint32_t analogDiv = analogRate <= kStackedBase && analogRate ? static_cast<uint32_t>(kStackedBase / analogRate - 1) : 0;
    const uint32_t laDiv = laRate <= kStackedBase ? static_cast<uint32_t>(kStackedBase / laRate - 1) : 0;
    putU32(c, 4, analogDiv);
    putU32(c, 132, laDiv);
    if (analogRate <= kStackedBase)
        setBit(c, 0, 26, true);
    // Rates above the base are told apart by two bits: ratio 2 sets bit 11, ratio 4 sets bit 12
    // and ratio 8 sets both. 500000000 gives ratio 2.
    const uint64_t ratio = laRate / kStackedBase;
    setBit(c, 0, 11, ratio == 2 || ratio == 8);
    setBit(c, 0, 12, ratio == 4 || ratio == 8);
    const uint32_t m = getU32(sec, 45);
    putBits32(c, 0, 28, 4, (m >> 16) & 0xF);
    setBit(c, 0, 13, true);
    if (m & 0xFFFFu) {
        setBit(c, 32, 14, false);
        putBits32(c, 116, 0, 4, (m & 0xFF00u) ? 15 : 3);
    } else {
        setBit(c, 32, 14, true);
        // With none of the low sixteen channels enabled, the ratio bits are withdrawn and the
        // analog divider takes the place of the LA divider, so this has to come after both were
        // written.
        putBits32(c, 0, 11, 2, 0);
        putU32(c, 132, analogDiv);
    }
    if (m & 0xFFFF0000u) {
        setBit(c, 32, 15, false);
    } else {
        setBit(c, 32, 15, true);
        // Without analog channels the word at 4 takes the divider from 132. This follows the
        // branch above because that one may have changed 132.
        putU32(c, 4, getU32(c, 132));
    }
    setBit(c, 0, 4, word(blk, 32) != 0);
    putBits32(c, 0, 16, 5, static_cast<uint32_t>(word(blk, 24)));
    putU32(c, 28, static_cast<uint32_t>(word(blk, 28)));
    // Four bytes of one word, each sign-extended before they are combined.
    int64_t trig = 0;
    for (int n = 0; n < 4; ++n)
        trig |= static_cast<int64_t>(word(blk, 68 + 4 * static_cast<size_t>(n))) << (8 * n);
    std::memcpy(c + 16, &trig, 8);
    for (size_t g = 0; g < 4; ++g) {
        // Four fields of the group word are replaced and its other bits kept. Starting from 0,
        // block bytes of 0 at 48, 2 at 44, 1 at 36 and 3 at 40 give 0x10 + 0x40 + 0x4000 + 3 =
        // 0x4053.
        uint16_t v = getU16(c, 8 + 2 * g);
        v = static_cast<uint16_t>((v & ~0x10u) | (blk[48 + g] == 0 ? 0x10u : 0));
        v = static_cast<uint16_t>((v & ~0x60u) | ((blk[44 + g] & 3u) << 5));
        v = static_cast<uint16_t>((v & ~0xC000u) | ((blk[36 + g] & 3u) << 14));
        v = static_cast<uint16_t>((v & ~0xFu) | (blk[40 + g] & 0xFu));
        putU16(c, 8 + 2 * g, v);
        putU16(c, 56 + 2 * g, getU16(blk, 52 + 4 * g));
    }
    setBit(c, 32, 28, d.workMode & 1);
    // DDR capture overrides bits set further up, among them the five-bit field at bit 16 of word
    // 0, which becomes 1. This block must therefore stay last.
    if (d.ddrCapture) {
        setBit(c, 64, 0, true);
        putBits32(c, 0, 17, 4, 0);
        setBit(c, 0, 16, true);
        putBits32(c, 32, 12, 2, 0);
        putBits32(c, 32, 29, 3, 7);
    } else {
        setBit(c, 32, 12, false);
        setBit(c, 32, 30, false);
        setBit(c, 32, 31, false);
    }
    return false;
}

} // namespace

bool PA_VModle::mixedSignalConfig(const uint8_t *block, int32_t length)
{
    if (!block || length < 24 || !param)
        return false;
    // Fields past a short block read as zero.
    uint8_t full[84] = {};
    // 84 bytes is the furthest either form reads: the last word of the loop in imageForm starts at
    // 68 + 12 = 80.
    std::memcpy(full, block, static_cast<size_t>(length < 84 ? length : 84));
    return isStacked() ? imageForm(*this, full) : registerForm(*this, full);
}

} // namespace acqlink
