/*
 * Turns a data record of the USB 1.1 decoder into the HTML text of the detail view.
 * USB11GetCellText finds the payload and hands it to USB11DetailText with a packed info word,
 * which says what preceded the packet and which request it answers. From that the text starts with
 * the fields of a SETUP request, those of a descriptor slice, or nothing, and a hex dump follows.
 * The name tables supply the words for coded fields, and the text builders read bytes through a
 * bounds-checked view, so short packets need no special case.
 */
#include "apps/mixscope/protocol/modules/usb11/USB11Detail.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/usb11/cPAUSB11_FWData.h"
#include "common/usb/UsbStandardNames.h"
#include "core/data/jXListBase.h"

#include <QModelIndex>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace USB11Names {

const char *Direction(int bit) { return bit ? "Device-to-host" : "Host-to-device"; }
const char *RequestType(int type) { return UsbStandardNames::RequestTypeName(type); }
const char *Recipient(int recipient) { return UsbStandardNames::RecipientName(recipient); }

const char *Request(int bRequest)
{
    // The range test runs first, so codes past 12 give an empty text while a gap within 0 to 12
    // gives the reserved text. Neither path returns null, which the %s in requestText relies on.
    if (bRequest < 0 || bRequest > 12)
        return "";
    const char *name = UsbStandardNames::RequestName(bRequest);
    return name ? name : "Reserved for future use";
}

const char *DescriptorType(int type)
{
    static const char *const standard[9] = {"Device",
                                            "Configuration",
                                            "String",
                                            "Interface",
                                            "Endpoint",
                                            "Device Qualifier",
                                            "Other Speed Configuration",
                                            "Interface Power",
                                            "On-The-Go (OTG)"};
    static const char *const hid[3] = {"HID (Human interface device)", "Report", "Physical"};
    // The two ranges have separate tables: type 1 reads standard[0] and type 0x22 reads hid[1],
    // "Report". Other types return null, so a caller must test the result before formatting it.
    if (type >= 1 && type <= 9)
        return standard[type - 1];
    if (type >= 0x21 && type <= 0x23)
        return hid[type - 0x21];
    return nullptr;
}

const char *EndpointDirection(int bit) { return bit ? "IN" : "OUT"; }

const char *TransferType(int attributes)
{
    static const char *const names[4] = {"Control", "Isochronous", "Bulk", "Interrupt"};
    return attributes >= 0 && attributes < 4 ? names[attributes] : "Resreved";
}

const char *InterfaceProtocol(int protocol)
{
    static const char *const names[3] = {"NONE", "Mouse", "Keyboard"};
    return protocol >= 0 && protocol < 3 ? names[protocol] : "Reserved";
}

const char *InterfaceClass(int code)
{
    struct Entry
    {
        int code;
        const char *name;
    };
    // The codes have gaps, so the table is searched instead of indexed; a code without a row, such
    // as 0x04, shows the same dashes as class 0.
    static const Entry classes[] = {{0x00, "---"},
                                    {0x01, "Audio"},
                                    {0x02, "Communications and CDC Control"},
                                    {0x03, "HID (Human Interface Device)"},
                                    {0x05, "Physical"},
                                    {0x06, "Image"},
                                    {0x07, "Printer"},
                                    {0x08, "Mass Storage"},
                                    {0x0A, "CDC-Data"},
                                    {0x0B, "Smart Card"},
                                    {0x0D, "Content Security"},
                                    {0x0E, "Video"},
                                    {0x0F, "Personal Healthcare"},
                                    {0x10, "Audio/Video Devices"},
                                    {0x12, "USB Type-C Bridge Class"},
                                    {0xDC, "Diagnostic Device"},
                                    {0xE0, "Wireless Controller"},
                                    {0xEF, "Miscellaneous"},
                                    {0xFE, "Application Specific"},
                                    {0xFF, "Vendor Specific"}};
    for (const Entry &e : classes)
        if (e.code == code)
            return e.name;
    return "---";
}

} // namespace USB11Names

namespace {

using namespace USB11Names;

// The attribute lets the compiler check the arguments against the format, which matters as the
// field lists below are long.
QString fmt(const char *format, ...) __attribute__((format(printf, 1, 2)));
QString fmt(const char *format, ...)
{
    // Output beyond 511 characters is cut, still terminated; longer texts have to be joined from
    // several calls.
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return QString::fromLatin1(buffer);
}

// The payload's bytes; those a short slice lacks read as 0.
struct Payload
{
    // Only a reference is kept, so the byte array must outlive the view and must not be a
    // temporary.
    const QByteArray &bytes;
    // The cast to uint8_t keeps bytes from 0x80 up from turning negative where char is signed.
    unsigned operator[](int k) const { return k >= 0 && k < bytes.size() ? uint8_t(bytes[k]) : 0u; }
    // USB sends the low byte first: bytes 12 01 read as 0x0112. At the end of a short slice the
    // absent high byte counts as 0.
    unsigned word(int k) const { return (*this)[k] | (*this)[k + 1] << 8; }
};

// Lays out the eight SETUP bytes. For 80 06 00 01 00 00 12 00 the direction is device-to-host, the
// request is 6, wValue is 0100 with the type "Device", and wLength is 0012.
QString requestText(const Payload &b)
{
    QString t = fmt("\nbmRequestType(%02X):\n Direction(%s)\n Type(%s)\n Recipient(%s)\n", b[0], Direction(int(b[0] >> 7)),
                    RequestType(int(b[0] >> 5) & 3), Recipient(int(b[0] & 0x1F)));
    t += fmt("\nbRequest(%02X):\n %s\n", b[1], Request(int(b[1])));
    // Requests 6 and 7 get and set a descriptor; their wValue carries the descriptor type in its
    // high byte, which is b[3]. An unknown type prints the number alone.
    if (b[1] == 6 || b[1] == 7) {
        const char *type = DescriptorType(int(b[3]));
        t += type ? fmt("\nwValue(%04X):\n %s\n", b.word(2), type) : fmt("\nwValue(%04X):\n", b.word(2));
    } else {
        t += fmt("\nwValue(%04X)\n", b.word(2));
    }
    t += fmt("\nwIndex(%04X)\n", b.word(4));
    t += fmt("\nwLength(%04X)\n", b.word(6));
    return t;
}

// Prints the slice as 16-bit words from offset from up to length. Eight bytes from offset 2 give
// three words; with an odd count the last word has a high byte of 0.
QString langIds(const Payload &b, int from, int length)
{
    QString t = QStringLiteral(" wLANGID:");
    for (int k = from; k < length; k += 2)
        t += fmt("%02X ", b.word(k));
    return t + QLatin1Char('\n');
}

// The fields of the descriptor slice e (1 = the first eight bytes after the SETUP) of a type.
QString descriptorText(int type, int e, const Payload &b, int length)
{
    // Type and slice number share one key, the type in the upper digit: 0x12 is type 1, second
    // slice. Slices are taken as eight bytes each, so offsets restart at 0: idVendor, at byte 8 of
    // the device descriptor, is word 0 of slice 2.
    switch (type * 16 + e) {
    case 0x11:
        return fmt("Device Descriptor:\n bLength(%02X)\n bDescriptorType(%s)\n bcdUSB(%04X)\n bDeviceClass(%02X)\n "
                   "bDeviceSubClass(%02X)\n bDeviceProtocol(%02X)\n bMaxPacketSize0(%02X)\n",
                   b[0], "Device", b.word(2), b[4], b[5], b[6], b[7]);
    case 0x12:
        return fmt("Device Descriptor:\n idVendor(%04X)\n idProduct(%04X)\n bcdDevice(%04X)\n iManufacture(%02X)\n "
                   "iProduct(%02X)\n",
                   b.word(0), b.word(2), b.word(4), b[6], b[7]);
    case 0x13: return fmt("Device Descriptor:\n iSerialNumber(%02X)\n bNumConfigurations(%02X)\n", b[0], b[1]);
    // This is type 2, slice 1, and not the HID descriptor type 0x21 known to DescriptorType.
    case 0x21:
        // The attribute byte is split by a second call: A0 shows D7 as 1, D6 as 0, D5 as 1 and the
        // low five bits as 00.
        return fmt("Configuration Descriptor:\n bLength(%02X)\n bDescriptorType(%s)\n wTotalLength(%04X)\n "
                   "bNumInterfaces(%02X)\n bConfigurationValue(%02X)\n iConfiguration(%02X)\n bmAttributes(%02X)\n",
                   b[0], "Configuration", b.word(2), b[4], b[5], b[6], b[7])
               + fmt("  D7(%X):Reserved\n  D6(%X):Self-powered\n  D5:(%X):Remote Wakeup\n  D4..0:(%02X):Reserved\n",
                     (b[7] >> 7) & 1, (b[7] >> 6) & 1, (b[7] >> 5) & 1, b[7] & 0x1F);
    // The field counts in units of 2 mA, so 32 hex is 50 and shows as 100 mA.
    case 0x22: return fmt("Configuration Descriptor:\n MaxPower(%02X) = %d mA\n", b[0], int(b[0]) * 2);
    case 0x41:
        return fmt("Interface Descriptor:\n bLength(%02X)\n bDescriptorType(%s)\n bInterfaceNumber(%02X)\n "
                   "bAlternateSetting(%02X)\n bNumEndpoints(%02X)\n bInterfaceClass(%02X):%s\n "
                   "bInterfaceSubClass(%02X)\n bInterfaceProtocol(%02X):%s\n",
                   b[0], "Interface", b[2], b[3], b[4], b[5], InterfaceClass(int(b[5])), b[6], b[7],
                   InterfaceProtocol(int(b[7])));
    case 0x42: return fmt("Interface Descriptor:\n iInterface(%02X)\n", b[0]);
    case 0x51:
        return fmt("Endpoint Descriptor:\n bLength(%02X)\n bDescriptorType(%s)\n bEndpointAddress(%02X):%s\n "
                   "bmAttributes(%02X):%s\n wMaxPacketSize(%04X)\n bInterval(%02X)\n",
                   b[0], "Endpoint", b[2], EndpointDirection(int(b[2] >> 7)), b[3], TransferType(int(b[3])), b.word(4),
                   b[6]);
    default: break;
    }
    // Strings have no fixed length, so they are handled outside the switch for whatever slice
    // number comes. Only slice 1 starts with the two header bytes, which langIds then skips.
    if (type == 3)
        return e == 1 ? fmt("String Descriptor:\n bLength(%02X)\n bDescriptorType(%s)\n", b[0], "String") + langIds(b, 2, length)
                      : langIds(b, 0, length);
    return QString();
}

} // namespace

// Info packs the length in bits 0 to 11, the slice number in 12 to 15, the previous PID in 16 to
// 23 and the request tag above. 0x61691008 means tag 61, PID 69, slice 1 and 8 bytes, so the key
// is 0x11, the start of a device descriptor.
QString USB11DetailText(uint32_t info, const QByteArray &payload)
{
    // The smaller of the two lengths counts, so a stated length beyond the bytes at hand is
    // harmless, and surplus bytes are left out of the dump.
    const int length = std::min(int(info & 0xFFF), int(payload.size()));
    if (length <= 0)
        return QString();
    // A named copy, because the Payload below refers to it until the end of the function.
    const QByteArray bytes = payload.left(length);
    const Payload b{bytes};
    const unsigned tag = info >> 24, lastPid = (info >> 16) & 0xFF;
    const int e = int((info >> 12) & 0x0F);
    QString text;
    // 0x2D is the SETUP PID. A request has exactly eight bytes; for other lengths just the dump is
    // shown.
    if (lastPid == 0x2D) {
        if (length == 8)
            text += requestText(b);
    } else if ((tag >> 4) == 6 || (tag >> 4) == 7) {
        // The low digit of the tag is the descriptor type. A type stored as 0 matches no case,
        // which leaves the dump alone.
        text += descriptorText(int(tag & 0x0F), e, b, length);
    }
    text += PAHexDumpText(bytes, 8, 0, QStringLiteral("[Raw Data]"), true, 0);
    return PAWrapCourierHtml(text);
}

void USB11GetCellText(PAProtocolSession *, jXListBase<PAReportRecord> *store, uint32_t number, const QByteArray &data,
                      const QModelIndex &index, QString &out)
{
    // The payload comes from the record's own cell where the store holds it; the bytes handed
    // with the call are the same cell from its byte 6 on.
    QByteArray payload = data;
    // An invalid index has row -1, so the sign is tested before the cast to unsigned.
    const int64_t row = index.row();
    if (store && row >= 0 && uint64_t(row) < store->GetCount() && index.column() >= 1 && index.column() <= 20) {
        if (const PAReportRecord *r = store->GetAt(uint64_t(row))) {
            // View column 0 is the timestamp and has no cell, hence the shift by one. A cell with
            // no more than the six leading bytes leaves the handed-in data in use.
            const QByteArray cell = r->m_cells[index.column() - 1].toByteArray();
            if (cell.size() > 6)
                payload = cell.mid(6);
        }
    }
    // Appends, so text already in out stays in front.
    out += USB11DetailText(number, payload);
}
