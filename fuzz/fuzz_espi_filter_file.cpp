// The eSPI address filter file "eSPI_Filter%d.bin" on any bytes: at most ten 24-byte records,
// each read field for field as the file holds it, a short last record ignored; every record
// matched against transactions with and without an address; the dialog's hexadecimal entry on
// the same bytes as text.
#include "fuzz/FuzzSupport.h"
#include "plugins/dec_espi/EspiFilter.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::QuietQt();
    const std::string path = fuzz::ScratchPath("eSPI_Filter0.bin");
    fuzz::WriteFile(path, data, size);
    std::vector<Espi::EspiFilterItem> records;
    if (!Espi::LoadFilterFile(path, &records))
        std::abort();
    const size_t whole = std::min<size_t>(size / sizeof(Espi::EspiFilterItem), Espi::kMaxFilterRecords);
    if (records.size() != whole)
        std::abort();
    for (size_t i = 0; i < records.size(); ++i)
        if (std::memcmp(&records[i], data + i * sizeof(Espi::EspiFilterItem), sizeof(Espi::EspiFilterItem)) != 0)
            std::abort();
    Espi::FilterView views[3];
    views[0].op = Espi::FindOpcode(0x40);
    views[0].address = 0x80;
    views[0].addressBits = 16;
    views[1].cycle = Espi::FindCycleType(0x00, Espi::kGroupFlash);
    views[1].address = ~uint64_t(0);
    views[1].addressBits = 64;
    views[2].op = Espi::FindOpcode(0x05);
    for (const Espi::EspiFilterItem &r : records)
        for (const Espi::FilterView &v : views) {
            const bool match = Espi::RecordMatches(r, v);
            if (match && !Espi::ItemStandsFor(r.item, v))
                std::abort();
        }
    uint64_t value = 0;
    const std::string text(reinterpret_cast<const char *>(data), std::min<size_t>(size, 40));
    if (Espi::ParseHexEntry(text, &value) && (text.empty() || text.size() > 17))
        std::abort();
    return 0;
}
