// ZD5T_HW: the 16-channel logic probe of the mixed-signal models. It sits behind the
// instrument's bridge (channel 16): a status read tells whether it answers, its identity text
// and threshold calibration block are read from bridge addresses 0x50 and 0x51, and a threshold
// is a three-byte write to address 32.
#include "libs/scopehw/core/ZD5T_HW.h"

#include "libs/scopehw/core/cUSB3.h"

#include <cmath>
#include <cstring>

namespace scopehw {

namespace {

constexpr uint8_t kBridge = 16;
constexpr uint8_t kThresholdAddress = 32;
constexpr uint8_t kIdentityAddress = 0x50;
constexpr uint8_t kCalibrationAddress = 0x51;

// The probe families by the start of their identity text.
struct ProbeFamily
{
    const char *prefix;
    int type;
};
constexpr ProbeFamily kFamilies[] = {{"ZLP16-4G", 35}, {"ZLP16-2G", 34}, {"ZLP16-1G", 33}, {"ZLP16-1H", 33}, {"ZLP16-E", 32}};
// Once a type is set, these later revisions read as the second family.
constexpr ProbeFamily kRevisions[] = {{"ZLP16-2R", 34}, {"ZLP16-2S", 34}};

} // namespace

bool ZD5T_HW::IdentifyLogicProbe()
{
    if (!usb_)
        return false;
    uint8_t answer[4] = {};
    if (!usb_->ControlTransfer(device_, answer, -3, kBridge, kThresholdAddress, false) || answer[0] == 0)
        return false;
    uint8_t text[32] = {};
    if (!usb_->ControlTransfer(device_, text, sizeof text, kBridge, kIdentityAddress, false))
        return false;
    uint8_t calibration[64] = {};
    if (usb_->ControlTransfer(device_, calibration, sizeof calibration, kBridge, kCalibrationAddress, false))
        std::memcpy(probeCalibration_, calibration, sizeof calibration);
    const QString name = QString::fromLatin1(reinterpret_cast<const char *>(text), int(strnlen(reinterpret_cast<const char *>(text), sizeof text)));
    if (probeType_ == -1) {
        for (const ProbeFamily &f : kFamilies)
            if (name.startsWith(QLatin1String(f.prefix))) {
                probeType_ = f.type;
                break;
            }
    } else {
        for (const ProbeFamily &f : kRevisions)
            if (name.startsWith(QLatin1String(f.prefix)))
                probeType_ = f.type;
    }
    probeName_ = name;
    return true;
}

bool ZD5T_HW::SetLogicThreshold(int group, int64_t millivolts)
{
    if (!usb_ || group < 0 || group > 1)
        return false;
    float offset = 27453.0f, slope = 0.7876f;
    if (probeCalibration_[32] == 0xAA) {
        std::memcpy(&offset, probeCalibration_ + 4 * group, 4);
        std::memcpy(&slope, probeCalibration_ + 16 + 4 * group, 4);
    }
    // A raw code (bit 31 set, bit 30 clear) passes as it is.
    const bool raw = ((millivolts >> 31) & 1) && !((millivolts >> 30) & 1);
    const uint32_t code = raw ? uint32_t(millivolts & 0xFFFF)
                              : uint32_t(int64_t(std::trunc(double(millivolts) / 1000.0 * double(slope) + double(offset))));
    // The bridge header takes four bytes from the buffer, whatever the length.
    uint8_t request[4] = {uint8_t(group == 0 ? 0x31 : 0x30), uint8_t(code >> 8), uint8_t(code), 0};
    return usb_->ControlTransfer(device_, request, 3, kBridge, kThresholdAddress, true);
}

} // namespace scopehw
