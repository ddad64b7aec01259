#include "libs/usbport/eeprom/DeviceStore.h"

#include "common/controller/IdentityCodec.h"
#include "common/controller/StoreSignatures.h"
#include "libs/usbport/device/DeviceChannel.h"
#include "platform/usb/UsbClock.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace usbport {

namespace {
constexpr uint8_t kPassThroughOut = 0xCF;
constexpr uint8_t kPassThroughIn = 0xCE;
constexpr size_t kMaxSpiWrite = 4100;
constexpr size_t kFlashPage = 4096;

bool stateMode(UsbportDevice &dev, int32_t mode)
{
    dev.eepromMode = mode;
    if (mode < 0 || mode > 2)
        return true;
    uint8_t block[8] = {0x38, static_cast<uint8_t>(mode == 0 ? 0 : 1), 0, 0, 0, 0, 0, 0};
    return dev.vendorRequest(0xC2, false, 0, 0, block, sizeof block);
}

bool passThroughControl(UsbportDevice &dev, uint8_t argument)
{
    uint8_t packet[2] = {2, argument};
    return dev.vendorRequest(kPassThroughOut, false, 0, 0, packet, sizeof packet);
}

// One operation-1 transfer; `answer` receives the last readLength bytes of the reply.
bool spiTransfer(UsbportDevice &dev, const uint8_t *out, size_t writeLength, uint8_t *answer, size_t readLength,
                 bool pageProgram = false)
{
    if (writeLength == 0 || writeLength > kMaxSpiWrite)
        return false;
    std::vector<uint8_t> packet(5 + writeLength);
    packet[0] = 1;
    packet[1] = static_cast<uint8_t>(writeLength);
    packet[2] = static_cast<uint8_t>(writeLength >> 8);
    packet[3] = static_cast<uint8_t>(pageProgram ? writeLength : writeLength + readLength);
    packet[4] = static_cast<uint8_t>(pageProgram ? 0 : readLength >> 8);
    std::memcpy(packet.data() + 5, out, writeLength);
    if (!dev.vendorRequest(kPassThroughOut, false, 0, 0, packet.data(), packet.size()))
        return false;
    jxusb::sleepMs(passThroughPause(writeLength, readLength, pageProgram));
    if (readLength == 0)
        return true;
    std::vector<uint8_t> reply(writeLength + readLength);
    if (!dev.vendorRequest(kPassThroughIn, true, 0, 0, reply.data(), reply.size()))
        return false;
    std::memcpy(answer, reply.data() + writeLength, readLength);
    return true;
}

void putAddress(uint8_t *p, uint32_t address)
{
    p[0] = static_cast<uint8_t>(address >> 16);
    p[1] = static_cast<uint8_t>(address >> 8);
    p[2] = static_cast<uint8_t>(address);
}

bool flashCommand(UsbportDevice &dev, uint8_t command)
{
    return spiTransfer(dev, &command, 1, nullptr, 0);
}

bool programPage(UsbportDevice &dev, uint32_t address, const uint8_t *data, size_t length)
{
    std::vector<uint8_t> out(4 + length);
    out[0] = 0x02;
    putAddress(&out[1], address);
    std::memcpy(out.data() + 4, data, length);
    return spiTransfer(dev, out.data(), out.size(), nullptr, 0, true);
}

// The 16 bytes the library writes after a header signature.
constexpr uint8_t kHeaderTail[16] = {'u', 's', 'b', 'p', 'o', 'r', 't', ' ', 'h', 'e', 'a', 'd', 'e', 'r', 0, 1};
} // namespace

uint32_t passThroughPause(size_t writeLength, size_t readLength, bool pageProgram)
{
    size_t l = writeLength + 5;
    if (pageProgram) {
        if (writeLength >= 4 + 2)
            l *= 2;
        readLength = 0;
    } else if (l > 10) {
        l *= 2;
    }
    return static_cast<uint32_t>((l + 114 + readLength) / 1000 + 100);
}

bool FlashRead(UsbportDevice &dev, uint32_t address, uint8_t *buffer, size_t length)
{
    for (size_t done = 0; done < length;) {
        const size_t piece = std::min(kFlashPage, length - done);
        uint8_t command[4] = {0x03};
        putAddress(command + 1, address + static_cast<uint32_t>(done));
        if (!spiTransfer(dev, command, 4, buffer + done, piece))
            return false;
        done += piece;
    }
    return true;
}

bool FlashErase(UsbportDevice &dev, uint32_t unitAddress, uint32_t unitSize)
{
    if (unitAddress % unitSize != 0 || unitAddress >= kFlashSize)
        return false;
    const uint8_t code = unitSize == 0x1000 ? 0x20 : unitSize == 0x8000 ? 0x52 : 0xD8;
    const int polls = unitSize == 0x1000 ? 10000 : unitSize == 0x8000 ? 20000 : 40000;
    passThroughControl(dev, 0);
    if (!flashCommand(dev, 0x06))
        return false;
    jxusb::sleepMs(100);
    uint8_t erase[4] = {code};
    putAddress(erase + 1, unitAddress);
    if (!spiTransfer(dev, erase, 4, nullptr, 0))
        return false;
    jxusb::sleepMs(100);
    for (int i = 0; i < polls; ++i) {
        const uint8_t status = 0x05;
        uint8_t answer = 0xFF;
        if (spiTransfer(dev, &status, 1, &answer, 1) && (answer & 1) == 0)
            return true;
    }
    return false;
}

bool FlashWrite(UsbportDevice &dev, uint32_t address, const uint8_t *buffer, size_t length)
{
    if (!buffer || length == 0 || (address & 0xFF) != 0 || address > kFlashSize - 1 || length > kFlashSize - address)
        return false;
    passThroughControl(dev, 0);
    uint32_t at = address;
    size_t remaining = length;
    const uint8_t *src = buffer;
    std::vector<uint8_t> unit;
    while (remaining > 0) {
        uint32_t size;
        if (remaining > 32767 && at % 0x10000 == 0)
            size = 0x10000;
        else if (remaining < 16384 || at % 0x8000 != 0)
            size = 0x1000;
        else
            size = 0x8000;
        const uint32_t base = at / size * size;
        const size_t take = std::min<size_t>(remaining, base + size - at);
        unit.assign(size, 0xFF);
        if (!FlashRead(dev, base, unit.data(), size))
            return false;
        std::memcpy(unit.data() + (at - base), src, take);
        if (!FlashErase(dev, base, size))
            return false;
        for (uint32_t page = 0; page < size; page += kFlashPage)
            if (!programPage(dev, base + page, unit.data() + page, kFlashPage))
                return false;
        at += static_cast<uint32_t>(take);
        src += take;
        remaining -= take;
    }
    std::vector<uint8_t> back(length);
    const bool same = FlashRead(dev, address, back.data(), length) && std::memcmp(back.data(), buffer, length) == 0;
    return passThroughControl(dev, 1) && same;
}

int EepromAccess(UsbportDevice &dev, uint8_t *buffer, uint32_t length, bool write, uint32_t address)
{
    if (dev.eepromMode == 3 && dev.flashFlag == 1) {
        const uint32_t flashAt = static_cast<uint32_t>((static_cast<int32_t>(address) >> 16) + kFlashStoreBase) & ~0xFFu;
        for (int attempt = 0; attempt < 2; ++attempt)
            if (write ? FlashWrite(dev, flashAt, buffer, length) : FlashRead(dev, flashAt, buffer, length))
                return 0;
        return 1;
    }
    stateMode(dev, dev.eepromMode);
    const uint32_t at = address + (dev.eepromMode == 2 ? 2 : 0);
    const uint16_t value = static_cast<uint16_t>(at);
    const uint16_t index = static_cast<uint16_t>(at >> 16);
    if (!write)
        return dev.vendorRequest(0xB3, true, value, index, buffer, length) ? 0 : 1;
    if (!dev.vendorRequest(0xB4, false, value, index, buffer, length))
        return 1;
    std::vector<uint8_t> back(length);
    if (!dev.vendorRequest(0xB3, true, value, index, back.data(), length))
        return 1;
    return std::memcmp(back.data(), buffer, length) == 0 ? 0 : 1;
}

bool FlashFlag(UsbportDevice &dev)
{
    if (dev.flashFlag == -1) {
        const uint8_t command = 0x9F;
        uint8_t id[3] = {};
        const bool answered = spiTransfer(dev, &command, 1, id, 3);
        dev.flashFlag = answered && id[0] == 0xC2 && id[1] == 0x28 && id[2] == 0x12 ? 1 : 0;
    }
    return dev.flashFlag == 1;
}

bool ProbeEepNg(UsbportDevice &dev, DeviceChannel *channel, bool startSequence)
{
    if (dev.flashFlag != -1)
        return dev.flashFlag == 1;
    uint8_t head[8] = {};
    static const uint8_t kEepNg[8] = {'E', 'E', 'P', ' ', 'N', 'G', 0, 0};
    bool result = false;
    if (EepromAccess(dev, head, sizeof head, false, 0) == 0 && std::memcmp(head, kEepNg, 8) == 0)
        result = FlashFlag(dev);
    uint8_t block[8] = {0x13, static_cast<uint8_t>(result ? 1 : 0), 0, 0, 0, 0, 0, 0};
    if (dev.vendorRequest(0xC2, false, 0, 0, block, sizeof block))
        dev.flashFlag = result ? 1 : 0;
    if (startSequence && channel)
        channel->BoardStartSequence();
    return result;
}

bool DeviceIdentity::DetectEepromMode()
{
    if (!device)
        return false;
    UsbportDevice &dev = *device;
    std::vector<uint8_t> head(256);
    if (FlashFlag(dev)) {
        dev.eepromMode = 3;
        mode = 3;
        if (EepromAccess(dev, head.data(), 256, false, 0) == 0)
            return true;
        mode = -1;
        return false;
    }
    stateMode(dev, 1);
    EepromAccess(dev, head.data(), 256, false, 0);
    std::fill(head.begin(), head.end(), 0);
    if (EepromAccess(dev, head.data(), 256, false, 0) != 0) {
        mode = -1;
        return false;
    }
    mode = jxctl::scopeStoreMode(head.data());
    stateMode(dev, mode);
    return true;
}

bool DeviceIdentity::ReadIdentity()
{
    read = false;
    if (!device || (mode == -1 && !DetectEepromMode()))
        return false;
    uint8_t raw[256] = {};
    if (EepromAccess(*device, raw, sizeof raw, false, address()) != 0
        && EepromAccess(*device, raw, sizeof raw, false, address()) != 0)
        return false;
    if (!jxctl::decodeIdentity(raw, record))
        return false;
    jxctl::applyCopies(record);
    read = true;
    return true;
}

bool DeviceIdentity::WriteIdentity()
{
    if (!device || (mode == -1 && !DetectEepromMode()))
        return false;
    uint8_t raw[256] = {};
    jxctl::encodeIdentity(record, raw, false);
    return EepromAccess(*device, raw, sizeof raw, true, address()) == 0
           || EepromAccess(*device, raw, sizeof raw, true, address()) == 0;
}

void DeviceIdentity::SetBlock16(const uint8_t *block16)
{
    std::memcpy(&record.calA, block16, 16);
    for (auto &c : record.copy) {
        c.calA = record.calA;
        c.calB = record.calB;
    }
}

void DeviceIdentity::SetModelId(uint32_t id)
{
    record.modelId = id;
    for (auto &c : record.copy)
        c.modelId = id;
}

void DeviceIdentity::SetSerial(const char *serial32)
{
    std::memcpy(record.identity, serial32, sizeof record.identity);
    record.identity[sizeof record.identity - 1] = 0;
    for (auto &c : record.copy)
        std::memcpy(c.identity, record.identity, sizeof c.identity);
}

bool DeviceIdentity::WriteHeaderSignature(uint32_t k)
{
    uint8_t bytes[32];
    if (!device || !jxctl::headerSignature(k, bytes))
        return false;
    std::memcpy(bytes + 16, kHeaderTail, 16);
    stateMode(*device, 1);
    if (EepromAccess(*device, bytes, sizeof bytes, true, 0) != 0 && EepromAccess(*device, bytes, sizeof bytes, true, 0) != 0)
        return false;
    return DetectEepromMode();
}

} // namespace usbport
