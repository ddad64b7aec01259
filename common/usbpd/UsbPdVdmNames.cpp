/*
 * Defines the name tables that decoders of USB PD vendor-defined messages index with a raw field
 * value. Reserved values have entries too, so a position must not be removed or reordered. The
 * include is needed for linking: const arrays at namespace scope are internal to their file unless
 * an extern declaration comes first.
 */
#include "common/usbpd/UsbPdVdmNames.h"

namespace usbpdnames {

const char *const kCommandTypes[4] = {"REQ", "ACK", "NAK", "BUSY"};
const char *const kUfpProductTypesOld[8] = {"Undefined", "PDUSB Hub", "PDUSB Peripheral", "Reserved", "Reserved",
                                            "Alternate Mode Adapter(AMA)", "Reserved", "Reserved"};
const char *const kDfpProductTypes[8] = {"Undefined", "PDUSB Hub", "PDUSB Host", "Power Brick",
                                         "Alternate Mode Controller(AMC)", "Reserved", "Reserved", "Reserved"};
const char *const kConnectorTypes[4] = {"Resrv", "Resrv", "USB Type-C Receptacle", "USB Type-C Plug"};
const char *const kPlugTypesOld[4] = {"USB Type A", "USB to Type B", "USB Type C", "Captive"};
// The field is four bits wide but the table has eight entries, so the caller has to check for
// values from 8 up.
const char *const kCableLatencies[8] = {"Reserved",           "<10ns (~1m)",        "10ns to 20ns (~2m)",
                                        "20ns to 30ns (~3m)", "30ns to 40ns (~4m)", "40ns to 50ns (~5m)",
                                        "50ns to 60ns (~6m)", "60ns to 70ns (~7m)"};
const char *const kPassiveTerminations[4] = {"VCONN not required", "VCONN required", "Reserved", "Reserved"};
// The same two bits read differently by cable kind: 1 is "VCONN required" for a passive cable and
// "Reserved" here.
const char *const kActiveTerminations[4] = {"Reserved", "Reserved", "One end Active,one end passive,VCONN required",
                                            "Both ends Active,VCONN required"};
const char *const kVbusCurrents3[4] = {"USB Type-C Default Current", "3A", "5A", "Reserved"};
const char *const kMaxVbusVoltages[4] = {"20V", "30V", "40V", "50V"};
const char *const kDirectionality[2] = {"Fixed", "Configurable"};
const char *const kU3CLdPower[8] = {">10mW", "5-10mW", "1-5mW", "0.5-1mW", "0.2-0.5mW", "20-200uW", "<50uW", "Reserved"};
const char *const kUfpVconnPower[8] = {"1W", "1.5W", "2W", "3W", "4W", "5W", "6W", "Resrv"};
const char *const kUsbCapabilities[4] = {"USB2.0 ", "USB2.0(Billboard) ", "USB3.2 ", "USB4 "};

} // namespace usbpdnames
