// Every protocol-analyser table holds the number of entries its description gives (the counts
// are written here, not read from the data files).

#include "apps/mixscope/tables/protocol/PaTables.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace jx::pa;

namespace {

// Compares the element count of the protocol tables with a number typed in by hand, one row and
// one test per table. The macro builds a row from a table's identifier, taking the actual count
// from the array type, and the parameterized test compares the two numbers. A table that gains or
// loses an entry fails here until its number is changed as well. Closing entries are part of the
// count, so a number here can be one more than a list function reports.
struct Count
{
    // Goes into the failure message and into the test's own name, so it must be a plain identifier
    // and differ from row to row.
    const char *table;
    // Elements of the whole array: 37 for UsbPdFilterMessageNames, although TextListCount gives 36
    // for it.
    std::size_t actual;
    std::size_t expected;
};

// #name turns the identifier into text while std::size reads the extent from the array's type, so
// a row can't carry the name of one table and the size of another. A bare pointer, or an array
// declared without its extent, doesn't compile here.
#define JX_COUNT(name, n) Count{#name, std::size(name), n}

// The order of the rows has no effect on the outcome. A new table isn't covered until it gets a
// row, and a table listed twice would give two tests the same name, which GoogleTest rejects.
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
    JX_COUNT(MiiErrorTexts, 6),
    JX_COUNT(MiiErrorNodes, 8),
    JX_COUNT(MiiDestinationAddressNodes, 2),
    JX_COUNT(MiiSourceAddressNodes, 2),
    JX_COUNT(MiiDirectionNodes, 4),
    JX_COUNT(RffeErrorTexts, 4),
    JX_COUNT(RffeCommandNames, 15),
    JX_COUNT(RffeCommandNode, 1),
    JX_COUNT(RffeRegisterFormatters, 21),
    JX_COUNT(RffeSlaveNames, 16),
    JX_COUNT(RffeRegisters, 64),
    JX_COUNT(RffePowerModeNames, 4),
    JX_COUNT(RffePmTrigBits, 6),
    JX_COUNT(RffeBusLoadNames, 16),
    JX_COUNT(RffeExtTrigAMaskBits, 8),
    JX_COUNT(RffeExtTrigABits, 8),
    JX_COUNT(RffeExtTrigBMaskBits, 8),
    JX_COUNT(RffeExtTrigBBits, 8),
    JX_COUNT(RffePacketConditionNames, 15),
    JX_COUNT(SpmiErrorNames, 7),
    JX_COUNT(SpmiCommandNames, 19),
    JX_COUNT(SpmiOwnerNode, 1),
    JX_COUNT(SpmiOwnerNodes, 27),
    JX_COUNT(SpmiCommandTable, 23),
    JX_COUNT(SvidErrorTexts, 9),
    JX_COUNT(SvidRecordTypeNames, 40),
    JX_COUNT(SvidCommandNodes, 7),
    JX_COUNT(SvidAckNodes, 4),
    JX_COUNT(SvidPwmSpecs, 20),
    JX_COUNT(SvidRegisterNames, 106),
    JX_COUNT(SvidVendorNames, 28),
    JX_COUNT(SvidPowerStatesKind0, 5),
    JX_COUNT(SvidPowerStates, 5),
    JX_COUNT(SvidWorkingPoints, 8),
    JX_COUNT(SvidSlewPieces, 4),
    JX_COUNT(SvidAlertPieces, 2),
    JX_COUNT(SvidSlowDividerNames, 4),
    JX_COUNT(SvidCapabilityTexts, 8),
    JX_COUNT(SvidStatus1Texts, 8),
    JX_COUNT(SvidStatus2Texts, 3),
    JX_COUNT(Duz3RecordTypeNames, 57),
    JX_COUNT(Duz3PacketDecoders, 15),
    JX_COUNT(Duz3RegisterTable, 43),
    JX_COUNT(Duz3StatNodes, 39),
    JX_COUNT(Duz3VidNodes, 2),
    JX_COUNT(Duz3AddressNodes, 2),
    JX_COUNT(Duz3RegisterOffsetNodes, 2),
    JX_COUNT(Duz3AckTypeNodes, 2),
    JX_COUNT(Duz3PowerStateNodes, 18),
    JX_COUNT(Duz3TelemetryIndexNodes, 9),
    JX_COUNT(Duz3VrTypes, 2),
    JX_COUNT(Duz3CurrentScalesHigh, 8),
    JX_COUNT(Duz3CurrentScalesLow, 8),
    JX_COUNT(Duz3VoltageScales, 3),
    JX_COUNT(Duz3PowerScales, 8),
    JX_COUNT(XBaseT1SErrorTexts, 4),
    JX_COUNT(XBaseT1SErrorNodes, 5),
    JX_COUNT(XBaseT1SDestinationAddressNodes, 2),
    JX_COUNT(XBaseT1SSourceAddressNodes, 2),
    JX_COUNT(XBaseT1SDataLengthNodes, 7),
    JX_COUNT(BissCRecordTypeNames, 4),
    JX_COUNT(BissCErrorTexts, 5),
    JX_COUNT(BissCWordFields, 14),
    JX_COUNT(BissCLengthNodes, 7),
    JX_COUNT(CanErrorNames, 8),
    JX_COUNT(DaliErrorTexts, 4),
    JX_COUNT(DaliStatNodes, 17),
    JX_COUNT(DpAuxRequestNodes, 12),
    JX_COUNT(I2cRecordTypeNames, 7),
    JX_COUNT(AddressReadWriteNodes, 3),
    JX_COUNT(I2cAckLengthNodes, 13),
    JX_COUNT(I2cFamilyErrorTexts, 16),
    JX_COUNT(I2sRecordTypeNames, 2),
    JX_COUNT(I2sStatNodes, 5),
    JX_COUNT(I3cNames, 322),
    JX_COUNT(I3cErrorTypeNodes, 12),
    JX_COUNT(LinBaudRates, 10),
    JX_COUNT(SerialBaudRates, 15),
    JX_COUNT(LinPidNodes, 2),
    JX_COUNT(LinDataCountNodes, 2),
    JX_COUNT(MdioErrorTexts, 2),
    JX_COUNT(MdioPhyNodes, 5),
    JX_COUNT(MdioDataAddressNodes, 4),
    JX_COUNT(MdioDeviceNames, 17),
    JX_COUNT(MdioRegisterNames, 644),
    JX_COUNT(ModbusRecordTypeNames, 6),
    JX_COUNT(ModbusFieldNames, 8),
    JX_COUNT(ModbusStatNodes, 11),
    JX_COUNT(ProfibusErrorTexts, 7),
    JX_COUNT(ProfibusFrameNode, 1),
    JX_COUNT(ProfibusFieldNodes, 9),
};

// Empty because a test needs nothing beyond its parameter.
class PaTableCount : public ::testing::TestWithParam<Count>
{
};

TEST_P(PaTableCount, HoldsTheEntriesItsDescriptionGives)
{
    // The comparison runs in the test and not at compile time, so a wrong count fails one test and
    // the remaining tables are still checked.
    EXPECT_EQ(GetParam().actual, GetParam().expected) << GetParam().table;
}

// ValuesIn copies the rows, so kCounts has to be defined above. The lambda puts the table's name
// where GoogleTest would put a running number, so a filter can pick out the test of a single
// table.
INSTANTIATE_TEST_SUITE_P(Tables, PaTableCount, ::testing::ValuesIn(kCounts),
                         [](const ::testing::TestParamInfo<Count> &info) { return std::string(info.param.table); });

} // namespace
