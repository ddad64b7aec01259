// The host's channel-group table, sent as the host sends it (SetMsgInfo type 8), as group records.
#include "plugins/framework/export/HostGroupList.h"

#include "common/plugin/PluginExports.h"
#include "plugins/framework/export/MsgStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Row {
    uint8_t channel;
    const char *name;
    int32_t kind;
    bool hidden;
};

std::vector<HostChannelEntry> table(const std::vector<Row> &rows)
{
    std::vector<HostChannelEntry> t(kHostChannelEntries);
    std::memset(t.data(), 0, t.size() * sizeof t[0]);
    for (size_t i = 0; i < rows.size(); ++i) {
        t[i].channel = rows[i].channel;
        std::memcpy(t[i].name, rows[i].name, std::min(std::strlen(rows[i].name), sizeof t[i].name));
        t[i].kind = rows[i].kind;
        t[i].flags = rows[i].hidden ? kHostChannelHidden : 0x1;
    }
    return t;
}

// "name:c,c,c" for each group.
std::vector<std::string> groups(const std::vector<HostChannelEntry> &t, bool hidden, int max = 256)
{
    uint64_t address = uint64_t(uintptr_t(t.data()));
    StoreMsgInfo(kMsgChannelTable, &address);
    std::vector<ChannelGroupRecord> out(256);
    const int n = HostGroupList(out.data(), max, hidden);
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(out[i].complete, kChannelGroupComplete);
        std::string s = std::string(out[i].name) + (out[i].type ? "*" : "") + ":";
        for (int c = 0; c < 88 && out[i].channels[c] != 0xFF; ++c)
            s += std::to_string(out[i].channels[c]) + ",";
        texts.push_back(s);
    }
    return texts;
}

} // namespace

TEST(HostGroupList, GroupsHiddenEntriesAndAnOpenGroupAtTheEnd)
{
    const auto t = table({{0, "SDA", 1, false},
                          {4, "Bus", 2, false},
                          {5, "Bus5", 7, false},
                          {6, "Bus6", 9999, false},
                          {7, "Spare", 1, true},
                          {9, "Data", 2, true},
                          {10, "Data10", 9999, true},
                          {12, "Open", 2, false},
                          {13, "Open13", 3, false}});
    EXPECT_EQ(groups(t, false), (std::vector<std::string>{"SDA:0,", "Bus*:4,5,6,"}));
    EXPECT_EQ(groups(t, true), (std::vector<std::string>{"SDA:0,", "Bus*:4,5,6,", "Spare:7,", "Data*:9,10,"}));
    EXPECT_EQ(groups(t, true, 1), (std::vector<std::string>{"SDA:0,"}));
    ResetMsgStore();
    ChannelGroupRecord out[4];
    EXPECT_EQ(HostGroupList(out, 4, true), 0);
}

// A table whose entries all carry a kind stops after 256 entries; a group longer than the
// record's room keeps what fits and its end mark; a 32-character name is cut to 31.
TEST(HostGroupList, BoundedByTheTableAndTheRecord)
{
    std::vector<Row> rows;
    const std::string longName(32, 'N');
    rows.push_back({1, longName.c_str(), 2, false});
    for (int i = 0; i < 120; ++i)
        rows.push_back({uint8_t(i), "m", 5, false});
    rows.push_back({99, "m", 9999, false});
    for (int i = int(rows.size()); i < kHostChannelEntries; ++i)
        rows.push_back({uint8_t(i), "s", 1, false});
    const auto t = table(rows);
    const auto g = groups(t, false);
    ASSERT_EQ(g.size(), size_t(1 + kHostChannelEntries - 122));
    EXPECT_EQ(g[0].substr(0, 33), std::string(31, 'N') + "*:");
    EXPECT_EQ(std::count(g[0].begin(), g[0].end(), ','), 87);
}
