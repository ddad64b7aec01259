#include "core/triggers/protocol/dpaux/DpAuxAddressList.h"

#include "common/displayport/DpcdCatalogue.h"

namespace jx::triggers::dpaux {

namespace {

constexpr uint32_t kLastCounter = 0xFFFFE;
// The extended DFPX capability bytes behind 00080h are not offered.
constexpr uint32_t kFirstSkipped = 0x81;
constexpr uint32_t kLastSkipped = 0x8F;
// The list has always ended at 00265h; the registers above it are not offered, although the
// catalogue describes them.
constexpr uint32_t kLastListed = 0x265;
// The protocol analyser's filter has 1024 address ticks: its list runs on to the 1024th register.
constexpr size_t kFilterItems = 1024;

// lastListed: the highest address taken; limit: the most items.
std::vector<DpAuxAddressItem> Walk(uint32_t lastListed, size_t limit)
{
    const jx::dpcd::DpcdCatalogueData &catalogue = jx::dpcd::analyser::Catalogue;
    std::vector<DpAuxAddressItem> list;
    // A counter runs up the address space and takes the cursor's entry when it meets its
    // address; an entry at or below one already passed is never met, and the walk ends there.
    uint32_t cursor = 0;
    uint32_t counter = 0;
    while (cursor < catalogue.entryCount && counter <= kLastCounter && list.size() < limit) {
        const jx::dpcd::DpcdAddressEntry &entry = catalogue.entries[cursor];
        if (entry.address < counter || entry.address > lastListed)
            break;
        counter = entry.address;
        if ((counter < kFirstSkipped || counter > kLastSkipped) && entry.entryCount > 0 && entry.entries)
            list.push_back({counter, QString::fromLatin1(entry.entries[0].name)});
        ++cursor;
        ++counter;
    }
    return list;
}

} // namespace

const std::vector<DpAuxAddressItem> &DpAuxAddressList()
{
    static const std::vector<DpAuxAddressItem> list = Walk(kLastListed, ~size_t(0));
    return list;
}

const std::vector<DpAuxAddressItem> &DpAuxFilterAddressList()
{
    static const std::vector<DpAuxAddressItem> list = Walk(kLastCounter, kFilterItems);
    return list;
}

QString DpAuxAddressText(const DpAuxAddressItem &item)
{
    const QString digits = QStringLiteral("%1").arg(item.address, 5, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("%1h %2").arg(digits, item.name);
}

int DpAuxAddressIndex(uint32_t address)
{
    const std::vector<DpAuxAddressItem> &list = DpAuxAddressList();
    for (size_t k = 0; k < list.size(); ++k)
        if (list[k].address == address)
            return int(k);
    return -1;
}

} // namespace jx::triggers::dpaux
