#pragma once
// The MII trigger dialog's interface types: which control lines each has, how the dialog labels
// them, which simple-trigger conditions apply and how many data lines it has per direction.
// Row = index of the dialog's type box: 0 "MII", 1 "RMII", 2 "RGMII" (offered at 1 GS/s and 12
// channels or more), 3 the 8-bit type, which the box never offers.

#include <QString>

#include <cstdint>

constexpr int kMIISignalCount = 7;     // TX clock, TX enable, TX error, collision, RX clock, RX data valid, RX error
constexpr int kMIIConditionCount = 10; // the dialog reads flags 4 and 6 to 9

struct MII_TYPE_INFO
{
    uint8_t bSignal[kMIISignalCount];       // 1: the type has the line; its selector is enabled
    QString strSignal[kMIISignalCount];     // the label beside each line's selector
    uint8_t bCondition[kMIIConditionCount]; // 4 "Rising Error Pin", 6 "Collision", 7 "Carrier
                                            // Extend Error", 8 "Carrier Extend", 9 "False indication"
    int32_t iDataWidth;                     // data lines per direction
};

constexpr int kMIITypeCount = 4;
const MII_TYPE_INFO *MIITypeTable();
// The row of a type box index; a negative index, or one past the table, reads row 0.
const MII_TYPE_INFO &MIITypeRow(int index);
