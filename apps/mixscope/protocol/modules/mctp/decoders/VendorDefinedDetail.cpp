/*
 * Shows a vendor-defined MCTP body as identifier bytes followed by a payload count. The message
 * type selects a four-byte IANA number or a two-byte PCI id, both most significant byte first, and
 * the two name tables supply a vendor name when the id is listed. A DetailCursor writes the rows,
 * and its position must be set past the identifier before the payload is added.
 */
#include "apps/mixscope/protocol/modules/mctp/decoders/VendorDefinedDetail.h"

#include "apps/mixscope/protocol/modules/mctp/decoders/DetailCursor.h"

namespace {

struct VendorName
{
    uint32_t id;
    const char *name;
};

constexpr VendorName kPciVendors[] = {
    {0x1000, "Broadcom-LSI"}, {0x1002, "AMD/ATI"}, {0x1014, "IBM"},     {0x1022, "AMD"},
    {0x104C, "TI"},           {0x10DE, "NVIDIA"},  {0x144D, "Samsung"}, {0x14E4, "Broadcom"},
    {0x15B3, "Mellanox"},     {0x1B96, "Western Digital"}, {0x1F47, "Marvell"}, {0x8086, "Intel"},
};

constexpr VendorName kIanaEnterprises[] = {
    {311, "Microsoft"}, {343, "Intel"},   {674, "Dell"},      {6876, "VMware"},           {8072, "Net-SNMP"},
    {11129, "Google"},  {19046, "Lenovo"}, {25502, "Marvell"}, {27490, "Mellanox/NVIDIA"}, {40310, "Cavium"},
};

// Searches in order and returns an empty string, not null, for an unlisted id, so callers can test
// *name directly. N is deduced from the table, so a new entry needs no other change.
template <size_t N>
const char *Find(const VendorName (&table)[N], uint32_t id)
{
    for (const VendorName &entry : table)
        if (entry.id == id)
            return entry.name;
    return "";
}

} // namespace

const char *PciVendorName(unsigned id) { return Find(kPciVendors, id); }

const char *IanaEnterpriseName(uint32_t number) { return Find(kIanaEnterprises, number); }

void AddVendorDefinedDetail(MctpDetailLayout &layout, const uint8_t *body, int n, int O, unsigned type)
{
    DetailCursor c(layout, body, n, O, QStringLiteral("#FCF3CF"));
    n = c.size();
    if (n == 0)
        return;
    int d = 0;
    // An identifier cut short is not decoded; d stays 0 and those bytes count as payload.
    if (type == 0x7F && n >= 4) {
        // The casts come before the shifts so that a first byte of 80h or more does not shift into
        // the sign bit of int. Bytes 00 00 01 57 give 343, which is listed as Intel.
        const uint32_t id = (uint32_t(c.at(0)) << 24) | (uint32_t(c.at(1)) << 16) | (uint32_t(c.at(2)) << 8) | c.at(3);
        QString full = DetailHex2(c.at(0)) + DetailHex2(c.at(1)) + DetailHex2(c.at(2)) + DetailHex2(c.at(3))
                       + QLatin1String("h (BE)(") + QString::number(id);
        const char *name = IanaEnterpriseName(id);
        if (*name)
            full += QLatin1String(", ") + QLatin1String(name);
        full += QLatin1Char(')');
        c.HexAt(0, QStringLiteral("IANA Enterprise[31:24] (0x7F)"), QLatin1String(" (") + full + QLatin1Char(')'));
        c.HexAt(1, QStringLiteral("IANA Enterprise[23:16]"));
        c.HexAt(2, QStringLiteral("IANA Enterprise[15:8]"));
        c.HexAt(3, QStringLiteral("IANA Enterprise[7:0]"));
        d = 4;
    } else if (type == 0x7E && n >= 2) {
        const unsigned id = c.at(0) * 256u + c.at(1);
        QString full = DetailHex2(c.at(0)) + DetailHex2(c.at(1)) + QLatin1Char('h');
        const char *name = PciVendorName(id);
        if (*name)
            full += QLatin1Char('(') + QLatin1String(name) + QLatin1Char(')');
        c.HexAt(0, QStringLiteral("PCI Vendor ID[15:8] (0x7E)"), QLatin1String(" (") + full + QLatin1Char(')'));
        c.HexAt(1, QStringLiteral("PCI Vendor ID[7:0]"));
        d = 2;
    }
    c.setColour(QStringLiteral("#FFFFFF"));
    // The payload starts at 4 after an IANA number, at 2 after a PCI id and at 0 when neither was
    // decoded.
    c.pos = d;
    c.Payload();
}
