#include "plugins/dec_spi_nand/NandDatabase.h"

#include <cstring>

namespace {

const NandWrapRow kWrap4352[] = {{0, 12, 4352}, {4, 12, 4096}, {8, 12, 64}, {12, 12, 16}, {0, 0, 0}};
const NandWrapRow kWrap2176[] = {{0, 12, 2176}, {4, 12, 2048}, {8, 12, 64}, {12, 12, 16}, {0, 0, 0}};
const NandWrapRow kWrap2112[] = {{0, 12, 2112}, {4, 12, 2048}, {8, 12, 64}, {12, 12, 16}, {0, 0, 0}};

} // namespace

int NandCommandCount(const NandCommand *set)
{
    int n = 0;
    while (set && set[n].name)
        ++n;
    return n;
}

int NandPartCount(const NandVendor &vendor)
{
    int n = 0;
    while (vendor.parts && vendor.parts[n].name)
        ++n;
    return n;
}

const NandWrapRow *NandWrapTable(int32_t pageSize)
{
    return pageSize == 4352 ? kWrap4352 : pageSize == 2176 ? kWrap2176 : kWrap2112;
}

bool NandPartSelection::Select(uint32_t vendor, uint32_t part)
{
    m_part = nullptr;
    m_count = 0;
    if (vendor >= uint32_t(kNandVendorCount) || part >= uint32_t(NandPartCount(kNandVendors[vendor])))
        return false;
    m_part = &kNandVendors[vendor].parts[part];
    return true;
}

void NandPartSelection::BuildLookup(uint32_t mode)
{
    m_mode = mode & 1;
    const NandCommand *set = Set();
    m_count = NandCommandCount(set);
    std::memset(m_lookup, uint8_t(m_count + 1), sizeof m_lookup);
    for (int j = 0; j < m_count; ++j)
        m_lookup[uint8_t(set[j].opcode)] = uint8_t(j);
}

const NandCommand &NandPartSelection::Command(int index) const
{
    const NandCommand *set = Set();
    if (!set || index < 0 || index >= m_count)
        return set ? set[m_count + 1] : kNandCommandSets[0][NandCommandCount(kNandCommandSets[0]) + 1];
    return set[index];
}

int32_t NandPartSelection::PageSize(bool withoutSpare) const
{
    if (!m_part)
        return 0;
    return withoutSpare ? (m_part->pageSize & ~0x3FF) : m_part->pageSize;
}

const NandFeatureRegister *NandPartSelection::FeatureRegister(int32_t address) const
{
    if (!m_part || !m_part->features || address < 0)
        return nullptr;
    for (const NandFeatureRegister *r = m_part->features; r->mask; ++r)
        if ((r->value & r->mask) == uint32_t(address))
            return r;
    return nullptr;
}

bool NandPartSelection::UpdateFeatureBits(int32_t address, uint8_t value)
{
    const NandFeatureRegister *r = FeatureRegister(address);
    if (!r || !r->fields)
        return false;
    const uint32_t before = m_mode;
    for (const NandBitField *f = r->fields; f->mask; ++f)
        if (f->target == NandTarget::kReadMode)
            m_mode = (uint32_t(value) >> f->shift) & f->mask & 1;
    return m_mode != before;
}
