/*
 * Turns report-descriptor bytes into item texts with the shared HID item table. Feed keeps its
 * place between calls: a prefix byte sets the item's length, data bytes build the value, and the
 * last of them formats the text.
 */
#include "apps/mixscope/protocol/modules/hidi2c/HIDReportItems.h"

#include "common/hid/HidItemTables.h"

HIDItemFound LookupHIDItem(uint8_t prefix)
{
    const hid::HidItemLookup l = hid::FindHidItem(prefix);
    HIDItemFound f;
    if (!l.found)
        return f;
    f.found = true;
    f.length = l.length;
    f.name = l.name;
    f.row = l.row;
    return f;
}

QString DecodeHIDItemValue(uint32_t value, int32_t row)
{
    // A prefix that was not found has row -1, which must not index the table.
    if (row < 0 || row >= hid::kHidItemRows)
        return QString();
    char text[96] = {};
    if (!hid::NameHidItemValue(hid::HidItemTable[row].namer, value, text, sizeof text))
        return QString();
    return QString::fromLatin1(text);
}

bool HIDReportItemWalk::Feed(uint8_t byte, int itemIndex)
{
    if (m_iSeen == 0) {
        m_u8Prefix = byte;
        m_item = LookupHIDItem(byte);
        m_fUnlisted = !m_item.found;
        if (m_fUnlisted)
            m_item.length = 2;
        m_uValue = 0;
        firstItem = itemIndex;
        if (m_item.length == 1) {
            oneByte = true;
            field = QString::asprintf("(%02X)  %s", byte, m_item.name);
            return true;
        }
        m_iSeen = 1;
        return false;
    }
    // The first data byte arrives with m_iSeen at 1 and gets shift 0, so 34 then 12 gives 1234
    // hex.
    m_uValue |= uint32_t(byte) << (8 * (m_iSeen - 1));
    ++m_iSeen;
    if (m_iSeen < m_item.length)
        return false;
    // Two digits per data byte keep leading zeros: length 3 gives 4 digits.
    const int digits = 2 * (m_item.length - 1);
    m_iSeen = 0;
    oneByte = false;
    if (m_fUnlisted) {
        field = QString::asprintf("(%02X %02X) ----", m_u8Prefix, m_uValue);
    } else {
        QString text = DecodeHIDItemValue(m_uValue, m_item.row);
        if (text.isEmpty())
            text = QString::asprintf("%0*X", digits, m_uValue);
        // The text is appended outside the format string, so a percent sign in it stays literal.
        field = QString::asprintf("(%02X %0*X)  %s(", m_u8Prefix, digits, m_uValue, m_item.name) + text +
                QLatin1Char(')');
    }
    return true;
}
