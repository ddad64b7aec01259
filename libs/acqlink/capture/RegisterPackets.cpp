// Register packets, read requests, command packets and the stacked configuration write of the
// LA-mode family-4 instruments, with their run, stop and initialisation sequences.
#include "libs/acqlink/capture/RegisterPackets.h"

#include "libs/acqlink/capture/BlockBuilders.h"
#include "libs/acqlink/capture/CommandDelivery.h"
#include "libs/acqlink/device/ModelTable.h"
#include "libs/acqlink/device/PA_VModle.h"
#include "libs/acqlink/param/BlockBits.h"
#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/PA_USBList.h"

#include "platform/usb/UsbClock.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace acqlink {

namespace {
// Compared as a mask: the mark counts as present when all of these bits are set, whatever the
// other bits hold.
constexpr uint32_t kEndMarkMask = 0x123454u;
constexpr uint8_t kBridgePrefix[4] = {0x5A, 0x0F, 0x12, 0x06};
} // namespace

// Puts the configuration image into its starting state in memory; nothing is sent. The last
// command image is cleared with it, so packetRun sends a zero command until deliverCommand stores
// a new one.
void PA_VModle::resetStackedConfig()
{
    uint8_t *c = stackedConfig;
    std::memset(c, 0, sizeof stackedConfig);
    std::memset(lastCommandImage, 0, sizeof lastCommandImage);
    putU32(c, 0, 0xF00E0000u);
    for (size_t g = 0; g < 4; ++g)
        putU16(c, 8 + 2 * g, 0x4000);
    putU32(c, 32, 0x20000688u);
    putU32(c, 44, 0x03000000u);
    for (size_t g = 0; g < 4; ++g)
        putU32(c, 48 + 4 * g, 0x80008000u);
    putU32(c, 64, 1);
    putU32(c, 76, 10000000u);
    putU32(c, 108, 25000000u);
    putU32(c, 116, 15);
    uint64_t nibbles = 0;
    // Places the number n in nibble n, which gives 0xFEDCBA9876543210, each position mapped to
    // itself.
    for (uint64_t n = 0; n < 16; ++n)
        nibbles |= n << (4 * n);
    std::memcpy(c + 120, &nibbles, 8);
    putU32(c, 128, 0x65006500u);
}

// Changes the image only, so new calibration words reach the device with the next ConfigWrite.
void PA_VModle::copyCalibrationToConfig()
{
    putU32(stackedConfig, 136, param->GetCalWordAB(0));
    putU32(stackedConfig, 140, param->GetCalWordAB(1));
    putU32(stackedConfig, 144, param->GetCalWordCD(0));
    putU32(stackedConfig, 148, param->GetCalWordCD(1));
}

// One bulk-OUT transfer of exactly the packet; the transfer's own result (a missing endpoint
// is a failure, not a success).
bool PA_VModle::sendPacket(const uint8_t *packet, size_t length)
{
    if (isDemo())
        return true;
    bool sent = false;
    return onSelectedDevice([&](PA_USBList &list) { sent = list.sendExact(packet, length); }) && sent;
}

// Merges the masked bits into a shadow copy and sends the whole register, so callers can change
// one field without reading the device. With 0x304 in the shadow, mask 0x1F and value 8 send
// 0x308. The shadow is updated before the transfer and keeps the new value even if that fails.
bool PA_VModle::RegWrite(uint32_t reg, uint32_t mask, uint32_t value)
{
    if (reg > 31)
        return false;
    regShadow[reg] = (value & mask) | (regShadow[reg] & ~mask);
    uint8_t p[kPacketSize] = {};
    putU32(p, 0, kRegWriteTag);
    putU32(p, 4, 0x10000u + reg);
    putU32(p, 8, regShadow[reg]);
    return sendPacket(p, sizeof p);
}

bool PA_VModle::RegSetBit(uint32_t code)
{
    const uint32_t reg = code & 0xFFFFu, bit = code >> 16;
    // The range checks come first because shifting a 32-bit value by 32 or more is undefined. A
    // code of 7 << 16 means bit 7 of register 0.
    return reg <= 31 && bit <= 31 && RegWrite(reg, 1u << bit, 1u << bit);
}

bool PA_VModle::RegClearBit(uint32_t code)
{
    const uint32_t reg = code & 0xFFFFu, bit = code >> 16;
    return reg <= 31 && bit <= 31 && RegWrite(reg, 1u << bit, 0);
}

bool PA_VModle::sendReadRequest(uint32_t areaWord, uint32_t words)
{
    // A read request has its tag at byte 20, unlike register and command packets, which start with
    // theirs.
    uint8_t p[kPacketSize] = {};
    putU32(p, 20, kReadRequestTag);
    putU32(p, 24, areaWord);
    putU32(p, 28, words);
    return sendPacket(p, sizeof p);
}

// The answer fills the buffer in order across transfers, so a split answer arrives whole.
bool PA_VModle::ReadWords(uint32_t count, uint32_t *buffer, uint32_t area)
{
    if (isDemo() || !buffer)
        return false;
    if (!sendReadRequest(area << 16, count))
        return false;
    const uint64_t start = jxusb::nowMs();
    auto *bytes = reinterpret_cast<uint8_t *>(buffer);
    const size_t total = static_cast<size_t>(count) * 4;
    size_t got = 0;
    // Makes up to 30 attempts, with 100 ms between them. The time limit is looked at only after an
    // attempt that brought nothing, so an answer that is still arriving is not cut off at 3
    // seconds.
    for (int i = 0; i < 30 && got < total; ++i) {
        if (i)
            jxusb::sleepMs(100);
        const int32_t n = receiveDirect(bytes + got, static_cast<int32_t>(total - got));
        if (n > 0)
            got += static_cast<size_t>(n);
        else if (jxusb::nowMs() - start > 3000)
            break;
    }
    // A partial answer is a failure, though the words received so far are already in the buffer.
    return got == total;
}

bool PA_VModle::ReadStatus(uint32_t *record)
{
    if (isDemo()) {
        // The demo path clears 40 words while a device read fills 32, so callers must pass room
        // for 40.
        std::memset(record, 0, 40 * 4);
        record[0] = 0x26860000u;
        record[2] |= 1u << 30;
        return true;
    }
    return ReadWords(32, record, kAreaStatus);
}

// The table must hold two halves of 8192 words. Models with neither bit of 0x44 in their flags are
// refused before anything is sent.
bool PA_VModle::ReadCalibration(uint32_t *table)
{
    const ModelRow *row = findModel(family, modelId);
    if (!row || !(row->flags & 0x44))
        return false;
    if (isDemo()) {
        std::memset(table, 0, 2 * 8192 * 4);
        // Groups are 512 words apart, so 16 of them fill a half of 8192 words and 8 fill the first
        // part of it.
        const int groups = (row->flags & 0x40) ? 8 : 16;
        for (int half = 0; half < 2; ++half)
            for (int g = 0; g < groups; ++g) {
                uint32_t *blockWords = table + half * 8192 + g * 512;
                blockWords[254] = 1000;
                blockWords[g % 8 < 4 ? 221 : 204] = 1000; // each 8-channel pod alike
            }
        return true;
    }
    // Two equal requests are made in turn: the first answer goes into the upper half and the
    // second into the lower. If the first fails, the second is not sent.
    return ReadWords(8192, table + 8192, kAreaCalibration) && ReadWords(8192, table, kAreaCalibration);
}

// The packet has a fixed size: two leading words, the configuration image, then up to 1024 bytes
// of command data. Null or short data leaves zeros in the rest.
bool PA_VModle::ConfigWrite(const uint8_t *data, size_t length)
{
    std::vector<uint8_t> p(kConfigWriteSize, 0);
    putU32(p.data(), 0, kRegWriteTag);
    putU32(p.data(), 4, kConfigWriteWord);
    std::memcpy(p.data() + 8, stackedConfig, kConfigImageSize);
    if (data)
        std::memcpy(p.data() + 8 + kConfigImageSize, data, std::min<size_t>(length, 1024));
    return sendPacket(p.data(), p.size());
}

bool PA_VModle::SendCommandPacket(uint32_t command)
{
    uint8_t p[kPacketSize] = {};
    putU32(p, 0, kCommandPacketTag);
    putU32(p, 4, command);
    return sendPacket(p, sizeof p);
}

// The flag selects the request code of the write, while the answer is always read with 0xCC and
// then dropped. The result tells only that the device was selected and both requests were issued.
bool PA_VModle::BridgeCommand(uint8_t value, bool flag)
{
    if (isDemo())
        return true;
    uint8_t command[5] = {kBridgePrefix[0], kBridgePrefix[1], kBridgePrefix[2], kBridgePrefix[3], value};
    uint8_t answer[6] = {};
    return onSelectedDevice([&](PA_USBList &list) {
        list.vendorRequest(flag ? 0xCC : 0xCD, false, 0, 0, command, 5);
        list.vendorRequest(0xCC, true, 0, 0, answer, 6);
    });
}

bool PA_VModle::StreamStart(uint32_t words, bool arm, bool send)
{
    // Non-stacked devices ignore words: arming sets bit 7 of register 0, and sending asks for a
    // fixed 8192 words. The two can be used apart, as packetRun does when it arms without a
    // request.
    if (!isStacked()) {
        if (arm && !RegSetBit(7u << 16 | 0))
            return false;
        return !send || sendReadRequest(kAreaCalibration << 16, 8192);
    }
    if (!send)
        return false;
    uint32_t count = words;
    if (!ddrCapture) {
        // Without DDR capture the length comes from the image and not from the argument. The
        // starting image holds 14 in this field, so 2^32 >> 14 >> 5 gives 8192 words; the 64-bit
        // constant is needed to hold 2^32.
        const uint32_t shift = (getU32(stackedConfig, 0) >> 16) & 0x1F;
        count = static_cast<uint32_t>((uint64_t{1} << 32) >> shift >> 5);
    }
    return sendReadRequest(kStackedStreamArea, count);
}

bool PA_VModle::packetRun()
{
    // Configuration edits made since the last send, such as those of mixedSignalConfig, go out
    // here together with the last command. The run packet is sent only if that write succeeds.
    if (isStacked())
        return ConfigWrite(lastCommandImage, sizeof lastCommandImage) && SendCommandPacket(PacketTriggerOrRun);
    return StreamStart(0, true, false);
}

bool PA_VModle::packetStop()
{
    if (isStacked())
        return SendCommandPacket(PacketStop);
    const bool cleared = RegClearBit(7u << 16 | 0);
    // The bridge command is issued even when clearing the run bit failed; the result needs both.
    return BridgeCommand(0x88, true) && cleared;
}

// Stops a non-stacked device and empties its stream. The run bit is cleared after the draining,
// and the result reflects that register write alone, not the bridge commands around it.
bool PA_VModle::fullStop()
{
    if (isStacked())
        return SendCommandPacket(PacketStop);
    BridgeCommand(0x88, true);
    if (!isDemo()) {
        std::vector<uint8_t> buf(32768);
        for (;;) {
            const int32_t n = receiveDirect(buf.data(), static_cast<int32_t>(buf.size()));
            // A short, empty or failed read ends the draining.
            if (n != static_cast<int32_t>(buf.size()))
                break;
            // The buffer holds 8192 words, and the end mark is looked for in the last but one.
            if ((getU32(buf.data(), 8190 * 4) & kEndMarkMask) == kEndMarkMask)
                break;
        }
    }
    const bool cleared = RegClearBit(7u << 16 | 0);
    BridgeCommand(0x80, true);
    return cleared;
}

void PA_VModle::writeThresholdRegister()
{
    // Register 12 holds two 14-bit thresholds, at bits 0 and 16. The masks keep each write from
    // disturbing the other half.
    RegWrite(12, 0x3FFF, static_cast<uint32_t>(param->GetGroupThreshold(0)));
    RegWrite(12, 0x3FFF0000u, static_cast<uint32_t>(param->GetGroupThreshold(1)) << 16);
}

// Brings a device into its working state after a download. Stacked models get calibration,
// configuration and an init packet and are then polled until ready; the others have two option
// bits in register 0 set from their model.
bool PA_VModle::postDownloadInit()
{
    if (isStacked()) {
        copyCalibrationToConfig();
        ConfigWrite(lastCommandImage, sizeof lastCommandImage);
        SendCommandPacket(PacketInit);
        jxusb::sleepMs(1000);
        if (!isDemo()) {
            const uint64_t start = jxusb::nowMs();
            bool resent = false;
            for (;;) {
                uint32_t words[32] = {};
                // Ready means bit 14 of the first status word.
                if (ReadWords(32, words, kAreaStatus) && (words[0] & (1u << 14)))
                    break;
                const uint64_t waited = jxusb::nowMs() - start;
                if (waited >= 6000)
                    return false;
                // The init packet is repeated once after 3 seconds, and after 6 the wait is given
                // up. A failed ReadWords can itself take seconds, so these limits are checked
                // between reads and may be passed by some time.
                if (waited >= 3000 && !resent) {
                    SendCommandPacket(PacketInit);
                    resent = true;
                }
                jxusb::sleepMs(50);
            }
        }
        SendCommandPacket(PacketInitDone);
        return true;
    }
    if (isDemo())
        return true;
    const ModelRow *row = findModel(family, modelId);
    // Flag 0x40 of the model's row decides bit 29, and a model without a row has it cleared.
    if (row && (row->flags & 0x40))
        RegSetBit(29u << 16);
    else
        RegClearBit(29u << 16);
    if (modelId == 403 || modelId == 433 || modelId == 443)
        RegSetBit(28u << 16);
    return true;
}

// Starts a trial capture, looks for a good status word in the data read back, then stops the
// device and restores the mode word. The result also needs the first block to have been delivered.
bool PA_VModle::postDownloadCheck()
{
    // A 2024-byte data block after the 24-byte header of a command-1 block.
    std::vector<uint8_t> data(2024, 0);
    // Offsets are block positions less 24, because deliverCommand puts this data behind a 24-byte
    // head. 24 + 2024 makes 2048 bytes, so the block also gets a lead of 1024 zeros.
    putU32(data.data(), 40 - 24, 0xFFFFFFFFu);
    putU16(data.data(), 44 - 24, 0xFFFF);
    data[46 - 24] = 0x81;
    data[47 - 24] = 1;
    putU32(data.data(), 48 - 24, 0xFFFF);
    const bool ok = deliverCommand(*this, 1, data.data(), static_cast<int32_t>(data.size()), 24);
    jxusb::sleepMs(100);
    // Cleared before the loop because sendMode would otherwise add 0x08 to the mode. Neither this
    // nor the timeout is restored afterwards.
    ddrCapture = 0;
    longReadTimeout = 0;
    const uint16_t oldMode = modeWord;
    modeWord = 2;
    sendCommandBlock(3);
    bool success = false;
    int rounds = 0, retries = 0;
    // rounds counts reads in which the marker was found; retries counts short reads and those
    // before the first marker. Either one reaching 20 ends the check as failed.
    while (!success && rounds < 20 && retries < 20) {
        jxusb::sleepMs(100);
        sendMode(2);
        uint8_t buf[1024] = {};
        const int32_t n = readFromDevice(buf, sizeof buf);
        if (n != static_cast<int32_t>(sizeof buf)) {
            ++retries;
            continue;
        }
        for (size_t at = 0; at + 4 <= sizeof buf; at += 4) {
            // This is kBlockTag with its bytes in reverse order.
            if (getU32(buf, at) != 0x96946217u)
                continue;
            ++rounds;
            const size_t w = at + 22 * 4;
            // The status word lies 22 words behind the marker. A marker starting beyond byte 932
            // leaves no room for it, and the round passes without success.
            if (w + 4 <= sizeof buf) {
                const uint32_t v = getU32(buf, w);
                // Success needs bit 9 set and bit 10 clear.
                success = (v & (1u << 9)) && !(v & (1u << 10));
            }
            break;
        }
        if (!success && rounds == 0)
            ++retries;
    }
    // Runs after failure as well, so the device is stopped, its input emptied and the old mode
    // word back before returning.
    sendCommandBlock(5);
    drainInput();
    modeWord = oldMode;
    return success && ok;
}

} // namespace acqlink
