#pragma once
// The texts of a USB PD message header for the report's header columns: the nine header fields
// by the ordered set the message came on, the control, data and extended message names, and the
// signalling check of messages on cable ordered sets.

#include <cstdint>
#include <string>

struct HeaderFieldDescriptor {
    uint16_t mask;
    int shift;
    int kinds[5];      // ordered-set kinds it applies to; 7 = empty place
    int column;        // report column (0 = SOP_Sequence)
    int nameCount;     // 0: the value in decimal
    const char *const *names;
};

struct PdHeaderText {
    std::string columns[9];   // report columns 0..8; column 0 stays empty
    bool highlight[9] = {};   // cells shown in the highlight pair
    bool extended = false;    // the message is read as an extended message
    bool cablePlug = false;
    int objects = 0;          // Number of Data Objects
    int type = 0;             // Message Type
    bool badSignaling = false;
};

// The header columns of header `h` received on ordered set `kind` (0 SOP .. 4 SOP''_Debug).
PdHeaderText DescribeHeader(uint16_t h, int kind);
// "Reserved(1_1001)" and the other reserved names: the type in binary as x_xxxx.
std::string ReservedTypeName(int type);
