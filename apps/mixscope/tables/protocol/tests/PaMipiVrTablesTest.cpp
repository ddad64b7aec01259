// The MII, RFFE, SPMI, SVID and DUZ3 tables as their modules will read them: the cases their
// descriptions name and the rules their keys and names follow.

#include "apps/mixscope/tables/protocol/PaTableAccess.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstring>
#include <iterator>
#include <set>

using namespace jx::pa;

namespace {

// The MII error cell of a data byte's status flags, as the module builds it.
QString MiiErrorCell(uint32_t flags)
{
    if (flags & 0x02)
        return TableText(MiiErrorTexts, 0);
    QString cell;
    const struct {
        uint32_t bit;
        int entry;
    } appended[] = {{0x08, 1}, {0x10, 2}, {0x20, 3}};
    for (const auto &a : appended)
        if (flags & a.bit)
            cell += TableText(MiiErrorTexts, a.entry);
    return cell;
}

TEST(MiiTables, ErrorCellsJoinTheirTexts)
{
    EXPECT_EQ(MiiErrorCell(0x08 | 0x20), "Preamble Error False Indication ");
    EXPECT_EQ(MiiErrorCell(0x02 | 0x08 | 0x20), "Frame Error ");
    EXPECT_EQ(MiiErrorCell(0), QString());
    // The statistics address rows 1-7 of the error branch as positions 2-8 of their list.
    EXPECT_STREQ(MiiErrorNodes[7].name, "CRC");
    EXPECT_EQ(MiiErrorNodes[0].childCount, 7);
    EXPECT_EQ(MiiDirectionNodes[0].childCount, 2);
}

TEST(RffeTables, ErrorsCommandsAndRegisterFormatters)
{
    EXPECT_EQ(TableText(RffeErrorTexts, 5 & 0x3), "Parity Error");
    EXPECT_EQ(TableText(RffeCommandNames, 14), "Masked Write");
    EXPECT_EQ(TableText(RffeCommandNames, 15), QString());
    EXPECT_EQ(FindRffeFormatter(0x2C), nullptr);
    ASSERT_NE(FindRffeFormatter(0x2B), nullptr);
    EXPECT_EQ(FindRffeFormatter(0x2B)->format, RffeOp::RffeFormatBusLoad);
    for (int32_t a = 0x2D; a <= 0x30; ++a)
        EXPECT_EQ(FindRffeFormatter(a)->format, RffeOp::RffeFormatBitList) << a;
    for (int32_t a = 0x31; a <= 0x3F; ++a)
        EXPECT_EQ(FindRffeFormatter(a)->format, RffeOp::RffeFormatTriggerCounter) << a;
    EXPECT_EQ(FindRffeFormatter(0x40), nullptr);
    EXPECT_EQ(RffeRegisterFormatters[std::size(RffeRegisterFormatters) - 1].format, RffeOp::None);
}

TEST(SpmiTables, OwnerSubtreeKeysFollowTheirRule)
{
    // Command nodes: 0x40000 + code << 8, in the table's own order; error nodes 0x80000 + kind << 4.
    const uint32_t codes[18] = {0x00, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x1A,
                                0x1B, 0x1C, 0x20, 0x30, 0x38, 0x40, 0x60, 0x80, 0x17};
    EXPECT_STREQ(SpmiOwnerNodes[0].name, "Command");
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(SpmiOwnerNodes[1 + i].key, 0x40000u + (codes[i] << 8)) << SpmiOwnerNodes[1 + i].name;
    EXPECT_STREQ(SpmiOwnerNodes[18].name, "Reserved"); // after "Register 0 Write", not in code order
    EXPECT_STREQ(SpmiOwnerNodes[19].name, "Error");
    for (int kind = 0; kind < 7; ++kind) {
        EXPECT_EQ(SpmiOwnerNodes[20 + kind].key, 0x80000u + (uint32_t(kind) << 4));
        EXPECT_STREQ(SpmiOwnerNodes[20 + kind].name, SpmiErrorNames[kind].longName);
    }
    EXPECT_STREQ(SpmiErrorNames[5].shortName, "BP Err.");
    // Every command node names a command of the record-type list.
    std::set<std::string> commands(std::begin(SpmiCommandNames), std::end(SpmiCommandNames));
    for (int i = 1; i <= 18; ++i)
        EXPECT_TRUE(commands.count(SpmiOwnerNodes[i].name)) << SpmiOwnerNodes[i].name;
    EXPECT_STREQ(SpmiOwnerNode[0].name, "Arbitration");
}

TEST(SvidTables, RecordTypesAndCommandNodes)
{
    EXPECT_EQ(TableText(SvidRecordTypeNames, 5), " ");
    EXPECT_EQ(TableText(SvidRecordTypeNames, 8 + 0x15), "15h");
    EXPECT_EQ(TableText(SvidRecordTypeNames, 8 + 0x0D), "GetReg_PktPecent(0Dh)");
    EXPECT_EQ(TableText(SvidRecordTypeNames, 40), QString());
    EXPECT_EQ(TableText(SvidErrorTexts, 2), "Parity error");
    // A command node's id is its code plus 2, and its name the command's record-type name.
    for (int row = 1; row < 7; ++row) {
        const int code = SvidCommandNodes[row].id - 2;
        EXPECT_EQ(TableText(SvidRecordTypeNames, 8 + code), QString::fromUtf8(SvidCommandNodes[row].name)) << row;
    }
}

TEST(Duz3Tables, RecordNamesDecodersAndRegisters)
{
    EXPECT_EQ(TableText(Duz3RecordTypeNames, 24 + 3), "SVD PSI Reserv");
    EXPECT_STREQ(Duz3StatNodes[24].name, "SVD PSI Reserved");
    // The error entries and the statistics' error nodes agree except for that one.
    for (int e = 1; e <= 17; ++e) {
        if (e != 3) {
            EXPECT_EQ(TableText(Duz3RecordTypeNames, 24 + e), QString::fromUtf8(Duz3StatNodes[21 + e].name)) << e;
        }
    }
    EXPECT_EQ(FindDuz3Decoder(12), nullptr);
    ASSERT_NE(FindDuz3Decoder(5), nullptr);
    EXPECT_EQ(FindDuz3Decoder(5)->decode, FindDuz3Decoder(0)->decode);
    EXPECT_EQ(FindDuz3Decoder(6)->decode, Duz3Op::Duz3DecodeSvdCommand);
    EXPECT_EQ(FindDuz3Decoder(13)->decode, Duz3Op::Duz3DecodeTelemetry);
    EXPECT_EQ(FindDuz3Decoder(15), nullptr);

    EXPECT_EQ(FindDuz3Register(0x0C), nullptr);
    EXPECT_EQ(FindDuz3Register(256), nullptr);
    EXPECT_EQ(FindDuz3Register(-1), nullptr); // the end record is never a register
    EXPECT_STREQ(FindDuz3Register(0x29)->name1, "OCP_FAULTY_DELAY(29h)");
    EXPECT_STREQ(FindDuz3Register(0x2A)->name0, "VRHOT_THRESH (2Ah)");
    EXPECT_STREQ(FindDuz3Register(0x2A)->name1, "VRHOT_THRESH(2Ah)");
    EXPECT_STREQ(FindDuz3Register(0x21)->name1, "21h");
    EXPECT_EQ(FindDuz3Register(0x25)->format, FindDuz3Register(0x04)->format);
    EXPECT_EQ(FindDuz3Register(0x26)->format, FindDuz3Register(0x05)->format);

    // Ascending, each name within its 128 bytes, each name set 0 ending in its address; every
    // register but the two sharing pairs has an operation of its own.
    std::set<Duz3Op> formats;
    int32_t previous = 0;
    for (std::size_t i = 0; i + 1 < std::size(Duz3RegisterTable); ++i) {
        const Duz3RegisterEntry &r = Duz3RegisterTable[i];
        EXPECT_GT(r.address, previous);
        previous = r.address;
        EXPECT_LT(std::strlen(r.name0), std::size_t(kDuz3RegisterNameBytes));
        EXPECT_LT(std::strlen(r.name1), std::size_t(kDuz3RegisterNameBytes));
        EXPECT_TRUE(QString::fromUtf8(r.name0).endsWith(QString::asprintf("(%02Xh)", r.address))) << r.name0;
        EXPECT_NE(r.format, Duz3Op::None);
        formats.insert(r.format);
    }
    EXPECT_EQ(formats.size(), 40u);
    EXPECT_EQ(Duz3RegisterTable[42].address, -1);
}

TEST(Duz3Tables, ScaleLists)
{
    const int codes[] = {0, 2, 3};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Duz3VoltageScales[i].code, codes[i]);
    EXPECT_STREQ(Duz3VoltageScales[2].second, "64V");
    EXPECT_STREQ(Duz3CurrentScalesHigh[0].second, "Csutom Scale");
    for (const Duz3ScaleEntry &e : Duz3PowerScales)
        EXPECT_STREQ(e.first, "");
    EXPECT_STREQ(Duz3PowerScales[7].second, "2048W");
}

} // namespace
