/*
 * Looks up USB request, type and recipient names in static tables indexed by the field's value;
 * the strings live as long as the program.
 */
#include "common/usb/UsbStandardNames.h"

namespace UsbStandardNames {

const char *RequestName(int bRequest)
{
    // The null entries at 2 and 4 hold the later names at their request numbers, and callers have
    // to handle null.
    static const char *const names[13] = {"GET_STATUS",        "CLEAR_FEATURE",     nullptr,
                                          "SET_FEATURE",       nullptr,             "SET_ADDRESS",
                                          "GET_DESCRIPTOR",    "SET_DESCRIPTOR",    "GET_CONFIGURATION",
                                          "SET_CONFIGURATION", "GET_INTERFACE",     "SET_INTERFACE",
                                          "SYNCH_FRAME"};
    return bRequest >= 0 && bRequest < 13 ? names[bRequest] : nullptr;
}

const char *RequestTypeName(int type)
{
    static const char *const names[4] = {"Standard", "Class", "Vendor", "Reserved"};
    // The mask keeps the index within the table for any int: 5 gives "Class".
    return names[type & 3];
}

const char *RecipientName(int recipient)
{
    static const char *const names[4] = {"Device", "Interface", "Endpoint", "Other"};
    return recipient >= 0 && recipient < 4 ? names[recipient] : "Reserved";
}

} // namespace UsbStandardNames
