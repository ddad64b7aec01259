#pragma once
// Report-descriptor items as the HID over I2C module shows them: the item search and value
// names over the shared item table (common/hid), and the walk that turns the report-descriptor
// bytes of a transaction into one Field text per item.

#include <QString>

#include <cstdint>

struct HIDItemFound
{
    bool found = false;
    int32_t length = 0;      // bytes with the prefix; 0 when not found
    const char *name = "";
    int32_t row = -1;
};

// The first row of the item table with this prefix.
HIDItemFound LookupHIDItem(uint8_t prefix);
// The row's handler text for the value (empty when the handler gives none).
QString DecodeHIDItemValue(uint32_t value, int32_t row);

// Items of one report descriptor, fed byte by byte. Items of two and four data bytes take all of
// them, little-endian; an unlisted prefix takes one data byte.
class HIDReportItemWalk
{
public:
    // Feeds one byte; true when it completed an item, whose Field text is then in field and
    // which began at the byte fed as item number firstItem.
    bool Feed(uint8_t byte, int itemIndex);
    void Reset() { *this = HIDReportItemWalk(); }

    QString field;
    int firstItem = 0;
    bool oneByte = false;    // the item was its prefix alone

private:
    int m_iSeen = 0;         // bytes of the current item so far
    uint8_t m_u8Prefix = 0;
    HIDItemFound m_item;
    bool m_fUnlisted = false;
    uint32_t m_uValue = 0;
};
