#pragma once
// The names of vendor-defined message fields that the decoder plug-in and the protocol
// analyser's USB PD module show alike: command types, the Discover Identity tables they agree on
// (DFP product types, connector types, VBUS voltages, cable terminations and latencies, plug
// types of the older layout, ...) and the USB capabilities of a UFP. Tables where the two part
// stay with each.

namespace usbpdnames {

extern const char *const kCommandTypes[4];          // bits 7..6 of a structured VDM header
extern const char *const kUfpProductTypesOld[8];    // ID Header bits 29..27, before revision 3.0
extern const char *const kDfpProductTypes[8];       // ID Header bits 25..23
extern const char *const kConnectorTypes[4];        // ID Header bits 22..21
extern const char *const kPlugTypesOld[4];          // cable VDO bits 19..18, before revision 3.0
extern const char *const kCableLatencies[8];        // cable VDO bits 16..13, values 0..7
extern const char *const kPassiveTerminations[4];   // passive cable VDO bits 12..11
extern const char *const kActiveTerminations[4];    // active cable VDO bits 12..11
extern const char *const kVbusCurrents3[4];         // active cable VDO bits 6..5, revision 3.0
extern const char *const kMaxVbusVoltages[4];       // two bits of cable and VPD VDOs
extern const char *const kDirectionality[2];        // SuperSpeed lane directions
extern const char *const kU3CLdPower[8];            // active cable VDO2 bits 14..12
extern const char *const kUfpVconnPower[8];         // UFP VDO bits 10..8
extern const char *const kUsbCapabilities[4];       // UFP VDO bits 27..24, each followed by a blank

} // namespace usbpdnames
