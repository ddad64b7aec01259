// The constant statistics lists: a list that its description closes with an end node ends with
// id 0xFFFF and holds no other; a heading's child count equals the nodes that follow it as its
// children; template lists hold their template row; a module's copy keeps every given field.

#include "apps/mixscope/protocol/bases/PaStatNodeCopy.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

using namespace jx::pa;

namespace {

struct StatList
{
    const char *name;
    const PaStatNode *nodes;
    std::size_t size;
    bool endNode;                 // closed by an end node
    std::vector<int> arrangement; // rows in the order the module's reset lays them out; empty: as written
};

#define JX_LIST(list, end) StatList{#list, list, std::size(list), end, {}}

const StatList kLists[] = {
    JX_LIST(UsbPdMessageNode, false), JX_LIST(UsbPdMessageChildren, true),
    JX_LIST(Usb11PidNode, false),     JX_LIST(Usb11PidChildren, true),
    JX_LIST(SpiStatNodes, true),      JX_LIST(UartStatNodes, true),
    JX_LIST(MiiErrorNodes, false),    JX_LIST(MiiDestinationAddressNodes, true),
    JX_LIST(MiiSourceAddressNodes, true), JX_LIST(MiiDirectionNodes, true),
    JX_LIST(RffeCommandNode, false),  JX_LIST(SpmiOwnerNode, false),
    JX_LIST(SpmiOwnerNodes, false),   JX_LIST(SvidCommandNodes, false),
    JX_LIST(SvidAckNodes, true),      JX_LIST(Duz3StatNodes, false),
    JX_LIST(Duz3VidNodes, false),     JX_LIST(Duz3AddressNodes, false),
    JX_LIST(Duz3RegisterOffsetNodes, false), JX_LIST(Duz3AckTypeNodes, false),
    JX_LIST(Duz3PowerStateNodes, false), JX_LIST(Duz3TelemetryIndexNodes, false),
    JX_LIST(XBaseT1SErrorNodes, false), JX_LIST(XBaseT1SDestinationAddressNodes, true),
    JX_LIST(XBaseT1SSourceAddressNodes, true), JX_LIST(XBaseT1SDataLengthNodes, true),
    JX_LIST(BissCLengthNodes, true),  JX_LIST(DaliStatNodes, true),
    JX_LIST(DpAuxRequestNodes, true), JX_LIST(AddressReadWriteNodes, false),
    JX_LIST(I2cAckLengthNodes, true), JX_LIST(I2sStatNodes, true),
    JX_LIST(I3cErrorTypeNodes, true), JX_LIST(LinPidNodes, true),
    JX_LIST(LinDataCountNodes, true), JX_LIST(MdioPhyNodes, false),
    JX_LIST(MdioDataAddressNodes, true), JX_LIST(ProfibusFrameNode, false),
    JX_LIST(ProfibusFieldNodes, true),
    // Both headings come first in the table; the reset puts each one's four children after it.
    StatList{"ModbusStatNodes", ModbusStatNodes, std::size(ModbusStatNodes), true, {0, 2, 3, 4, 5, 1, 2, 3, 4, 5}},
};

// Walks the subtree of the heading at `at` (its children follow it, each with its own subtree)
// and returns the position after it, or -1 when a child would run past `end`.
long WalkSubtree(const PaStatNode *nodes, long at, long end)
{
    long next = at + 1;
    for (int child = 0; child < nodes[at].childCount; ++child) {
        if (next >= end || nodes[next].id == kPaStatEndId)
            return -1;
        next = WalkSubtree(nodes, next, end);
        if (next < 0)
            return -1;
    }
    return next;
}

class PaStatList : public ::testing::TestWithParam<StatList>
{
};

TEST_P(PaStatList, EndsAsDescribedAndEveryHeadingCountsItsChildren)
{
    const StatList &list = GetParam();
    const long body = static_cast<long>(list.size) - (list.endNode ? 1 : 0);
    ASSERT_GT(body, 0);
    if (list.endNode) {
        EXPECT_EQ(list.nodes[list.size - 1].id, kPaStatEndId);
    }
    for (long i = 0; i < body; ++i)
        EXPECT_NE(list.nodes[i].id, kPaStatEndId) << "node " << i;
    std::vector<PaStatNode> laid;
    if (list.arrangement.empty()) {
        laid.assign(list.nodes, list.nodes + body);
    } else {
        for (int row : list.arrangement)
            laid.push_back(list.nodes[row]);
    }
    const long end = static_cast<long>(laid.size());
    long at = 0;
    while (at >= 0 && at < end)
        at = WalkSubtree(laid.data(), at, end);
    EXPECT_EQ(at, end) << "a child count runs past the list";
}

INSTANTIATE_TEST_SUITE_P(Lists, PaStatList, ::testing::ValuesIn(kLists),
                         [](const ::testing::TestParamInfo<StatList> &info) { return std::string(info.param.name); });

TEST(PaStatTemplates, HoldTheirTemplateRows)
{
    EXPECT_EQ(UsbPdMessageNode[0].id, 2);
    EXPECT_STREQ(UsbPdMessageNode[0].name, "");
    EXPECT_EQ(UsbPdMessageNode[0].total, -1);
    EXPECT_STREQ(UsbPdMessageChildren[0].name, "Data");
    EXPECT_STREQ(Usb11PidNode[0].name, "PID");
    EXPECT_STREQ(Usb11PidChildren[0].name, "FrameNumber");
    EXPECT_STREQ(Usb11PidChildren[5].name, "CRC16");
    // UART: the data heading has neither count nor total.
    EXPECT_EQ(UartStatNodes[2].count, -1);
    EXPECT_EQ(UartStatNodes[2].total, -1);
}

TEST(PaStatNodeCopy, KeepsEveryGivenFieldAndNothingElse)
{
    const PaStatNode node = {7, 3, "UART Rx", 0x41, 5, -1};
    const PAStatItem item = PaStatItemFromNode(node);
    EXPECT_EQ(item.id, 7);
    EXPECT_EQ(item.parentId, 3); // the child count, in the item's second field
    EXPECT_STREQ(item.szName, "UART Rx");
    EXPECT_EQ(item.key, 0x41u);
    EXPECT_EQ(item.value1, 5);
    EXPECT_EQ(item.value2, -1);
    EXPECT_EQ(item.children, nullptr);
    EXPECT_TRUE(item.records.isEmpty());
    // The end node's id 0xFFFF reads back as the item's -1.
    EXPECT_EQ(PaStatItemFromNode(UartStatNodes[4]).id, -1);
}

} // namespace
