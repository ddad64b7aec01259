/*
 * Turns the thresholds held by the parameter object into codes and writes them through the bridge.
 * One path asks which ports are present, converts up to four thresholds per port by probe type and
 * joins equal codes into one write; the other sends two ready codes to a stacked model. Both go
 * through bridgeWrite, and both carry on after a failed write and report it at the end. Demo
 * devices succeed without a write.
 */
#include "libs/acqlink/capture/ProbeThresholds.h"

#include "libs/acqlink/device/PA_VModle.h"
#include "libs/acqlink/param/cParamBase.h"
#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/PA_USBList.h"

#include <cmath>
#include <cstring>

namespace acqlink {

// The kind is the probe type itself, whichever sub-channel is asked for.
int32_t probeKind(int32_t probeType, int32_t) { return probeType; }

namespace {

bool bridgeWrite(PA_VModle &d, uint8_t *data, int32_t length, int32_t port, int32_t reg)
{
    PA_USBList *list = rt().usbList.get();
    return d.usbHandle && list && d.usbHandle->registerAccess(*list, data, length, port, reg, true);
}

// Probe types of the four ports from the probe record (first four u16 words).
uint16_t probeType(const PA_VModle &d, int port)
{
    uint16_t t;
    std::memcpy(&t, d.probeInfo + 2 * port, 2);
    return t;
}

} // namespace

bool writeProbeThresholds(PA_VModle &d)
{
    if (d.isDemo())
        return true;
    PA_USBList *list = rt().usbList.get();
    if (!list)
        return false;
    uint8_t mask[4] = {};
    // Reads one byte in which bit n stands for port n; ports with a clear bit are skipped. If the
    // read fails, nothing is written.
    if (!d.usbHandle->registerAccess(*list, mask, 1, 0, 24, false))
        return false;
    bool ok = true;
    for (int port = 0; port < 4; ++port) {
        if (!((mask[0] >> port) & 1))
            continue;
        uint8_t codes[4] = {};
        bool used[4] = {};
        int previous = 0;
        for (int k = 0; k < 4; ++k) {
            // Thresholds of one port lie four apart: port 1 uses groups 1, 5, 9 and 13.
            const int32_t m = d.param->GetGroupThreshold(port + 4 * k);
            const int32_t h = probeKind(probeType(d, port), k);
            int code;
            // Values from kRawThresholdBase up carry a finished code above that base and bypass
            // the conversion by probe type.
            if (m >= kRawThresholdBase) {
                code = m - kRawThresholdBase;
            } else {
                const double x = m / 1000.0;
                // The value is scaled by 1/1000 and put through a line that depends on the kind,
                // then cut toward zero. For 1400 this first line gives 167 and the second gives
                // 102.
                if ((h >= 0 && h <= 3) || (h >= 8 && h <= 11))
                    code = static_cast<int>(std::trunc((x - 5.0427083) / -0.0217917));
                else if (h >= 4 && h <= 7)
                    code = static_cast<int>(std::trunc((x + 0.847083) / 0.02184375));
                else if (h >= 12 && h <= 19)
                    continue;
                else
                    code = previous;
            }
            codes[k] = static_cast<uint8_t>(code);
            used[k] = true;
            previous = code;
        }
        // One write per distinct code, with the mask of the sub-channels that share it.
        bool done[4] = {};
        for (int k = 0; k < 4; ++k) {
            if (!used[k] || done[k])
                continue;
            uint8_t bits = 0;
            for (int j = k; j < 4; ++j)
                if (used[j] && codes[j] == codes[k]) {
                    bits |= static_cast<uint8_t>(1u << j);
                    done[j] = true;
                }
            // The code is split over two bytes: the high nibble goes below the 0x20 mark and the
            // low nibble to the top of the next byte. Code 167 (0xA7) shared by all four
            // sub-channels gives 0x0F, 0x2A, 0x70.
            uint8_t data[16] = {static_cast<uint8_t>(bits & 0x0F), static_cast<uint8_t>((codes[k] >> 4) | 0x20),
                                static_cast<uint8_t>((codes[k] << 4) & 0xFF)};
            // The write stands before ok in the expression, so an earlier failure does not skip
            // the remaining ones.
            ok = bridgeWrite(d, data, 16, port, 24) && ok;
        }
    }
    return ok;
}

bool writeStackedThresholds(PA_VModle &d)
{
    bool anyProbe = false;
    for (int port = 0; port < 4; ++port)
        anyProbe = anyProbe || probeType(d, port) != 0;
    // With all four probe types zero there is nothing to write, and that counts as success.
    if (!anyProbe || d.isDemo())
        return true;
    bool ok = true;
    for (int g = 0; g < 2; ++g) {
        const uint32_t code = static_cast<uint32_t>(d.param->GetGroupThreshold(g));
        uint8_t bytes[3] = {static_cast<uint8_t>(g == 0 ? 0x31 : 0x30), static_cast<uint8_t>(code >> 8),
                            static_cast<uint8_t>(code)};
        ok = bridgeWrite(d, bytes, 3, 16, 32) && ok;
    }
    return ok;
}

} // namespace acqlink
