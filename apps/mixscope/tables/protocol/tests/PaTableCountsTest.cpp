// Every protocol-analyser table holds the number of entries its description gives (the counts
// are written here, not read from the data files).

#include "apps/mixscope/tables/protocol/PaTables.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace jx::pa;

namespace {

struct Count
{
    const char *table;
    std::size_t actual;
    std::size_t expected;
};

#define JX_COUNT(name, n) Count{#name, std::size(name), n}

const Count kCounts[] = {
    JX_COUNT(UsbPdErrorNames, 5),
    JX_COUNT(UsbPdValueNames, 112),
    JX_COUNT(UsbPdSopNames, 8),
    JX_COUNT(UsbPdFilterMessageNames, 37),
    JX_COUNT(UsbPdPdoKinds, 4),
    JX_COUNT(UsbPdRdoFormats, 3),
    JX_COUNT(UsbPdMessageNode, 1),
    JX_COUNT(UsbPdMessageChildren, 2),
    JX_COUNT(Usb11ErrorNames, 6),
    JX_COUNT(Usb11Pids, 11),
    JX_COUNT(Usb11PidNames, 12),
    JX_COUNT(Usb11PidNode, 1),
    JX_COUNT(Usb11PidChildren, 7),
    JX_COUNT(Usb11DataRates, 3),
    JX_COUNT(SbsCommands, 65),
    JX_COUNT(SpdBytes, 51),
    JX_COUNT(SpdByteRanges, 6),
    JX_COUNT(ProfibusBaudRates, 12),
    JX_COUNT(SpiRecordTypeNames, 2),
    JX_COUNT(SpiStatNodes, 4),
    JX_COUNT(SpiIdleUnits, 2),
    JX_COUNT(UartRecordTypeNames, 3),
    JX_COUNT(UartCharTexts, 512),
    JX_COUNT(UartStatNodes, 5),
    JX_COUNT(LtpiRecordTypeNames, 2),
    JX_COUNT(TrigObjKindNames, 4),
    JX_COUNT(TrigObjPageNames, 4),
    JX_COUNT(RecordListWidgetNames, 7),
    JX_COUNT(RecordIconNames, 3),
    JX_COUNT(RecordListToolIcons, 5),
    JX_COUNT(DurationUnits, 5),
};

class PaTableCount : public ::testing::TestWithParam<Count>
{
};

TEST_P(PaTableCount, HoldsTheEntriesItsDescriptionGives)
{
    EXPECT_EQ(GetParam().actual, GetParam().expected) << GetParam().table;
}

INSTANTIATE_TEST_SUITE_P(Tables, PaTableCount, ::testing::ValuesIn(kCounts),
                         [](const ::testing::TestParamInfo<Count> &info) { return std::string(info.param.table); });

} // namespace
