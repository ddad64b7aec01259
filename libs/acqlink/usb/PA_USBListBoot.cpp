// The start-up image into a device in its boot loader: sections written and read back.
#include "libs/acqlink/usb/PA_USBList.h"

#include "libs/acqlink/usb/PA_USBListDetail.h"

#include "common/controller/ControllerLoads.h"

namespace acqlink {

using namespace usblist;

int32_t PA_USBList::bootDownload(jxusb::Device &dev, const std::vector<uint8_t> &image)
{
    return jxctl::downloadFirmware(dev, image.data(), image.size(), 0xA0, kControlTimeoutMs);
}

} // namespace acqlink
