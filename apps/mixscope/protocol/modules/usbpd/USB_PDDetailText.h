#pragma once
// What the USB PD detail texts share: printf-style formatting in the C locale's way into a
// Latin-1 text, and the bit fields of a 32-bit object.

#include <QString>

#include <cstdint>

QString USB_PDText(const char *format, ...) __attribute__((format(printf, 1, 2)));

namespace usbpd_bits {
inline unsigned Bits(uint32_t v, int hi, int lo) { return (v >> lo) & uint32_t((uint64_t(1) << (hi - lo + 1)) - 1u); }
inline int Bit(uint32_t v, int n) { return int((v >> n) & 1u); }
} // namespace usbpd_bits

// The texts of a Vendor_Defined message's objects. The VDM header; with `names` the user's
// definitions are looked up for SVIDs other than the two standard ones.
struct USB_PDVdmNames
{
    bool option = false;        // the VDM option of the settings
    QString path;               // the definition file
    const uint32_t *svids = nullptr; // the SVID list the definitions apply to
    int svidCount = 0;
};
QString USB_PDVdmHeaderText(uint32_t v, const USB_PDVdmNames &names);
// A Discover Identity VDO: `index` 0 the ID Header; `productType` bits 29..27 and `dfpType`
// bits 25..23 of the ID Header; `rev3` the 3.x layout (message revision 3.0).
QString USB_PDIdentityText(uint32_t v, int index, int productType, int dfpType, bool cable, bool rev3);
QString USB_PDSvidText(uint32_t v);
QString USB_PDModeText(uint32_t v, int index, unsigned svid);
// A VDO of any other command: number `k` (1 = the first after the header).
QString USB_PDOtherVdoText(uint32_t v, int k, int command, unsigned svid, const USB_PDVdmNames &names);

// The detail of an extended message's payload by message code (no text for a payload shorter
// than its decoder needs); `flags` is the descriptor's flags byte.
QString USB_PDDescribeExtended(int code, uint8_t flags, const QByteArray &payload);
