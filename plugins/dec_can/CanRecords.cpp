/*
 * Holds the constant tables that give record kinds and error messages their texts, value sizes and
 * colour slots. CanDataConv indexes both directly, so their order is tied to the enums.
 */
#include "plugins/dec_can/CanRecords.h"

namespace CanRec {

// A missing row would shift the later kinds and leave a null label at the end. Kind 19, for
// example, must stay CRC17, which shares colour slot 4 with the other CRCs.
const KindRow kKinds[kKindCount] = {
    {"", "Unknown", 1, -1},
    {"", "Idle", 0, -1},
    {"BS", "BS", 0, -1},
    {"SOF", "SOF", 0, 0},
    {"BaseID", "BaseID", 4, 1},
    {"ExtID", "ExtendedID", 4, 1},
    {"SRR", "SRR", 1, 8},
    {"IDE", "IDE", 1, 9},
    {"RTR", "RTR", 1, 7},
    {"R0", "R0", 1, 10},
    {"R1", "R1", 1, 10},
    {"DLC", "DLC", 1, 2},
    {"DAT", "DATA", 4, 3},
    {"DAT", "DATA", 4, 3},
    {"CRC", "CRC", 4, 4},
    {"E_R0", "EDLR0", 1, 10},
    {"BRS", "BRS", 1, 10},
    {"ESI", "ESI", 1, 10},
    {"SC", "STUFF_CNT", 1, 10},
    {"CRC17", "CRC17", 4, 4},
    {"CRC21", "CRC21", 4, 4},
    {"Del", "CRCDEL", 1, 11},
    {"ACK", "ACK", 1, 5},
    {"Del", "ACKDEL", 1, 11},
    {"EOF", "EOF", 1, 6},
    {"EOF_F", "EOF_FINISH", 1, -1},
    {"BS Err", "BITSTUFFING", 0, 13},
    {"Active Err", "ERRFRM_ACTIVE", 0, 12},
    {"Passive Err", "ERRFRM_PASSIVE", 0, 12},
    {"Err Del", "ERRFRM_DEL", 1, 12},
    {"Overload", "OVERLOAD", 0, 12},
    {"Overload Del", "OVERLOAD_DEL", 1, 12},
};

// Same order as Info: kInfoBreakUnknown is 9 and picks "Break by Unknown".
const char *const kInfoTexts[kInfoCount] = {
    "CRC Error",  "ACK Error", "Form Error", "Stuff Error", "Bit Error", "Break by Error Frame",
    "Active Error Frame", "Passive Error Frame", "Overload Frame", "Break by Unknown", "Error Delimiter",
};

} // namespace CanRec
