#pragma once
// The name tables of the USB 1.1 record detail: the standard request, descriptor and interface
// texts as the detail view shows them (the request and bmRequestType names shared with the USB
// decoder plug-in).

#include <cstdint>

namespace USB11Names {

const char *Direction(int bit);              // "Host-to-device", "Device-to-host"
const char *RequestType(int type);           // bits 6..5 of bmRequestType
const char *Recipient(int recipient);        // bits 4..0
const char *Request(int bRequest);           // 0-12; "" from 13 on
const char *DescriptorType(int type);        // 1-9 and 0x21-0x23; null otherwise
const char *EndpointDirection(int bit);      // "OUT", "IN"
const char *TransferType(int attributes);    // 0-3; "Resreved" above
const char *InterfaceProtocol(int protocol); // 0-2; "Reserved" above
const char *InterfaceClass(int code);        // "---" for a code not in the list

} // namespace USB11Names
