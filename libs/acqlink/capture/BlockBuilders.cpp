/*
 * Fills the command blocks that instruments receive, with one builder per parameter layout.
 * buildBlock picks the destination, checks that it is large enough and dispatches on the family;
 * the builder then patches fields and stamps the tag and command byte through header. Fields are
 * written in place, so bytes the builder does not name keep what the destination already held.
 * Without a target the destination is the parameter object's own block, so bits set by one command
 * are still there when the next one is built.
 */
#include "libs/acqlink/capture/BlockBuilders.h"

#include "libs/acqlink/device/ModelTable.h"
#include "libs/acqlink/device/PA_VModle.h"
#include "libs/acqlink/param/BlockBits.h"
#include "libs/acqlink/param/cRQTParam.h"

#include <algorithm>
#include <cstring>

namespace acqlink {

namespace {

// Touches bytes 16 to 20 only, so a word that a builder has put at byte 21 survives this call.
void header(uint8_t *b, int32_t command, uint32_t tag = kBlockTag)
{
    putU32(b, 16, tag);
    b[20] = static_cast<uint8_t>(command);
}

// Command 1 calls this after copyBlock, since the copy would otherwise put the block's old bytes
// back over 24 to 39.
void calibrationWords(PA_VModle &dev, uint8_t *b)
{
    putU32(b, 24, dev.param->GetCalWordAB(0));
    putU32(b, 28, dev.param->GetCalWordAB(1));
    putU32(b, 32, dev.param->GetCalWordCD(0));
    putU32(b, 36, dev.param->GetCalWordCD(1));
}

// Copies the parameter block into the target (nothing when the target is the block itself).
void copyBlock(PA_VModle &dev, uint8_t *b)
{
    // memcpy must not be given overlapping regions, so an in-place build has to skip the copy.
    if (b != dev.param->Block())
        std::memcpy(b, dev.param->Block(), static_cast<size_t>(dev.param->BlockSize()));
}

// Family 0 (cWZKParam).
void buildWzk(PA_VModle &dev, int32_t command, uint8_t *b)
{
    switch (command) {
    case 0:
        putBit8(b, 47, 0, true);
        // ORs in bits 0, 1 and 4; the other bits of byte 46 stay as they were.
        b[46] |= 0x13;
        putU32(b, 40, 0xFFFFFFFFu);
        putU16(b, 44, 0xFFFF);
        putU16(b, 48, 0xFFFF);
        putU32(b, 56, 0xFFFFFFFFu);
        putU16(b, 72, 0x8C9E);
        putBit8(b, 47, 5, false);
        break;
    case 1:
        copyBlock(dev, b);
        calibrationWords(dev, b);
        break;
    case 14:
        // Command 14 has its own tag and returns here, because the shared header call at the end
        // would replace it with kBlockTag.
        header(b, command, kFamily0Command14Tag);
        return;
    default:
        break;
    }
    header(b, command);
}

// Families 1, 2, 6 (cRQTParam).
void buildRqt(PA_VModle &dev, int32_t command, uint8_t *b, bool targetGiven)
{
    const uint32_t id = dev.modelId;
    const bool w = (id >= 225 && id <= 227) || (id >= 275 && id <= 278);
    const bool n = !(id == 200 || id == 201 || id == 203);
    // With a protocol option the probe bits move down one place, so 0x16 becomes 0xB. The result
    // goes into the four-bit field at bit 12 of the word at 266.
    const uint32_t probe = dev.protocolOption ? dev.param->probeBits >> 1 : dev.param->probeBits & 0xFFFFu;
    switch (command) {
    case 0:
        putBits32(b, 260, 24, 1, w);
        putBits32(b, 260, 0, 24, 0xFFFFFF);
        putBit8(b, 329, 4, n);
        b[46] |= 0x13;
        putBit8(b, 47, 0, true);
        putU16(b, 44, 0xFFFF);
        putU32(b, 40, 0xFFFFFFFFu);
        // The low twelve bits become exactly 0xA93 whatever they were, and the top four are kept:
        // 0x5FFF turns into 0x5A93. The next line then fills those top four with the probe bits.
        putU16(b, 266, static_cast<uint16_t>((getU16(b, 266) & 0xFA93) | 0x0A93));
        putBits16(b, 266, 12, 4, probe);
        putBit8(b, 47, 5, false);
        putBit8(b, 47, 4, dev.autoRef != 0);
        break;
    case 1:
        // The copy has to come first: it rewrites the target from the parameter block, and the
        // lines below adjust the result.
        copyBlock(dev, b);
        calibrationWords(dev, b);
        putBits32(b, 260, 24, 1, w);
        // An in-place build leaves the probe field of the parameter block alone; an outside target
        // gets the current probe bits.
        if (targetGiven)
            putBits16(b, 266, 12, 4, probe);
        putBit8(b, 329, 4, n);
        putU32(b, 320, 1);
        putBit8(b, 47, 5, false);
        putBit8(b, 47, 4, dev.autoRef != 0);
        break;
    case 3:
        putU16(b, 21, dev.modeWord);
        break;
    case 6:
        // The family number does not prove the object's class, so an object of another type skips
        // the copy and still gets its mode word and header. The copy starts at byte 0 and must
        // therefore precede both of them.
        if (auto *rqt = dynamic_cast<cRQTParam *>(dev.param.get())) {
            rqt->preparePortRecords();
            std::memcpy(b, rqt->TriggerBlock(), cRQTParam::kTriggerSize);
        }
        putU16(b, 21, 252);
        break;
    default:
        break;
    }
    header(b, command);
}

// Families 3, 7, 8 (cKX7QParam).
void buildKx7q(PA_VModle &dev, int32_t command, uint8_t *b)
{
    switch (command) {
    case 0:
        // 0x56C and 0xA93 together cover twelve bits without overlap, so the low twelve become
        // 0xA93 and the upper twenty are kept. The next line then overwrites bits 12 to 15.
        putU32(b, 120, (getU32(b, 120) & ~0x56Cu) | 0xA93u);
        putBits32(b, 120, 12, 4, static_cast<uint32_t>(dev.setInfoValue));
        b[46] |= 0x13;
        putBit8(b, 47, 0, true);
        putBits32(b, 112, 0, 24, 0xFFFFFF);
        putU16(b, 44, 0xFFFF);
        putU32(b, 40, 0xFFFFFFFFu);
        putBit8(b, 47, 5, false);
        putBit8(b, 47, 4, dev.autoRef != 0);
        break;
    case 1: {
        copyBlock(dev, b);
        putBits32(b, 120, 12, 4, static_cast<uint32_t>(dev.setInfoValue));
        calibrationWords(dev, b);
        // A model without a table row counts as depth 0, for which depthShift gives 0, so both
        // shift fields below become zero. A depth of 256 gives 2.
        const ModelRow *row = findModel(dev.family, dev.modelId);
        const uint32_t shift = depthShift(row ? row->memory : 0);
        putBits8(b, 136, 0, 5, shift);
        // The word at 152 is put together in three steps: the shift in bits 24 to 28, zeros in
        // bits 1 to 23 and a one in bit 0. Bits 29 to 31 are left alone.
        putBits32(b, 152, 24, 5, shift);
        putBits32(b, 152, 1, 23, 0);
        putBits32(b, 152, 0, 1, 1);
        putBit8(b, 47, 5, false);
        putBit8(b, 47, 4, dev.autoRef != 0);
        break;
    }
    case 3:
        putU16(b, 21, dev.modeWord);
        putBits32(b, 120, 12, 4, static_cast<uint32_t>(dev.setInfoValue));
        break;
    default:
        break;
    }
    header(b, command);
}

// Families 4, 9 (cZUVParam).
void buildZuv(PA_VModle &dev, int32_t command, uint8_t *b)
{
    switch (command) {
    case 0:
        putU32(b, 120, (getU32(b, 120) & ~0x56Cu) | 0xA93u);
        putBits32(b, 120, 12, 4, static_cast<uint32_t>(dev.setInfoValue));
        b[46] |= 0x13;
        putBits32(b, 112, 0, 24, 0xFFFFFF);
        putU16(b, 44, 0xFFFF);
        putU32(b, 40, 0xFFFFFFFFu);
        // Here command 0 clears bit 0 of byte 47, whereas the other builders set it.
        putBit8(b, 47, 0, false);
        putBit8(b, 47, 5, false);
        putBit8(b, 47, 4, dev.autoRef != 0);
        break;
    case 1:
        copyBlock(dev, b);
        putBits32(b, 120, 12, 4, static_cast<uint32_t>(dev.setInfoValue));
        calibrationWords(dev, b);
        putBits32(b, 152, 1, 23, 0);
        putBits32(b, 152, 0, 1, 1);
        putBit8(b, 47, 5, false);
        putBit8(b, 47, 4, dev.autoRef != 0);
        // The masks test for any overlap: bit 0 of the mode word sets both this flag and the next,
        // 0x100 sets this one alone and 0x200 the next one alone.
        if (dev.modeWord & 0x101)
            putBits32(b, 108, 30, 1, 1);
        if (dev.modeWord & 0x201)
            putBits32(b, 112, 31, 1, 1);
        break;
    case 3:
        putU16(b, 21, dev.modeWord);
        break;
    case 6:
        putU16(b, 21, 20);
        break;
    case 9:
        putU16(b, 21, 0x8080);
        break;
    default:
        break;
    }
    header(b, command);
}

} // namespace

// buildBlock uses these sizes as the room that commands 0 and 1 need, so an entry must cover the
// highest field its builder writes. kFamilyUntabled has a size but no case in buildBlock's switch,
// which returns false for it.
int32_t familyBlockSize(int32_t family)
{
    switch (family) {
    case kFamilyPetrasol: case kFamilyQuorin: case kFamilyGeneratorPetrasol: return 340;
    case kFamilyLumarik: case kFamilyZuv: case kFamilyGeneratorLumarik: case kFamilyStacked: return 172;
    case kFamilyRavolen: case kFamilyUntabled: case kFamilyGenerator: return 108;
    default: return 0;
    }
}

// Zero is tested on its own because doubling it would never end the loop. A depth of 300 goes to
// 600 and 1200 and gives 2; 1024 or more gives 0.
uint32_t depthShift(uint32_t depth)
{
    uint32_t shift = 0;
    for (uint64_t d = depth; d != 0 && d < 1024; d <<= 1)
        ++shift;
    return shift;
}

bool buildBlock(PA_VModle &dev, int32_t command, uint8_t *target, size_t length)
{
    if (!dev.param)
        return false;
    // Bytes the family's builder writes for the command: a block (or target) shorter than that is
    // refused rather than overrun (family 8 and the self test carry other families' objects).
    const size_t extent = static_cast<size_t>(familyBlockSize(dev.family == kFamilyGenerator ? 3 : dev.family));
    size_t need = 24;
    if (command == 0 || command == 1)
        need = extent;
    else if (command == 6 && extent == 340)
        need = 88;
    const bool targetGiven = target != nullptr;
    // need is 0 when a family without a size asks for command 0 or 1, and that is refused here.
    // The length counts only when a target was passed.
    if (need == 0 || (targetGiven && length < need))
        return false;
    if (!targetGiven && static_cast<size_t>(dev.param->BlockSize()) < need) {
        // An object smaller than the family's block (family 8): build in full, keep what it holds.
        uint8_t full[1024] = {};
        std::memcpy(full, dev.param->Block(), static_cast<size_t>(dev.param->BlockSize()));
        // This call passes a target, so it cannot enter this branch again and the recursion stops
        // after one level. If it fails, the parameter block has not been changed.
        if (!buildBlock(dev, command, full, sizeof full))
            return false;
        std::memcpy(dev.param->Block(), full, static_cast<size_t>(dev.param->BlockSize()));
        return true;
    }
    uint8_t *b = targetGiven ? target : dev.param->Block();
    switch (dev.family) {
    case kFamilyRavolen: buildWzk(dev, command, b); return true;
    case kFamilyPetrasol: case kFamilyQuorin: case kFamilyGeneratorPetrasol:
        buildRqt(dev, command, b, targetGiven);
        return true;
    case kFamilyLumarik: case kFamilyGeneratorLumarik: case kFamilyGenerator: buildKx7q(dev, command, b); return true;
    case kFamilyZuv: case kFamilyStacked: buildZuv(dev, command, b); return true;
    default: return false;
    }
}

} // namespace acqlink
