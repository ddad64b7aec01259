// The MMC decoder's command names: the whole table as the decoder prints it, each name equal to
// the trigger editors' title of its command or listed as an override, and the list of overrides
// (where the decoder's text differs from a title, or no title exists).
#include "common/tables/sd/MmcCommandNames.h"
#include "common/tables/sd/SdLayoutLists.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

const char *const kDecoderNames[64] = {
    ":GO_IDLE_STATE", ":SEND_OP_COND", ":ALL_SEND_CID", ":SET_RELATIVE_ADDR", ":SET_DSR", ":SLEEP_AWAKE",
    ":SWITCH", ":SELECT/DESELECT_CARD", ":SEND_EXT_CSD", ":SEND_CSD", ":SEND_CID", ":Reserved",
    ":STOP_TRANSMISSION", ":SEND_STATUS", ":BUSTEST_R", ":GO_INACTIVE_STATE", ":SET_BLOCKLEN",
    ":READ_SINGLE_BLOCK", ":READ_MULTIPLE_BLOCK", ":BUSTEST_W", ":Reserved", ":SEND_TUNING_BLOCK", ":Reserved",
    ":SET_BLOCK_COUNT", ":WRITE_BLOCK", ":WRITE_MULTIPLE_BLOCK", ":PROGRAM_CID", ":PROGRAM_CSD",
    ":SET_WRITE_PROT", ":CLR_WRITE_PROT", ":SEND_WRITE_PROT", ":SEND_WRITE_PROT_TYPE", ":Reserved.",
    ":Reserved.", ":Reserved.", ":ERASE_GROUP_START", ":ERASE_GROUP_END", ":Reserved.", ":ERASE", ":FAST_IO",
    ":GO_IRQ_STATE", ":Reserved", ":LOCK_UNLOCK", ":Reserved", ":QUEUED_TASK_PARAMS", ":QUEUED_TASK_ADDRESS",
    ":EXECUTE_READ_TASK", ":EXECUTE_WRITE_TASK", ":CMDQ_TASK_MGMT", ":SET_TIME", ":Reserved", ":Reserved",
    ":Reserved", ":PROTOCOL_RD", ":PROTOCOL_WR", ":APP_CMD", ":GEN_CMD", ":Reserved", ":Reserved", ":Reserved",
    ":Reserved", ":Reserved", ":Reserved", ":Reserved",
};

// The first title of each command index in the eMMC command list, as ":" + the text after " - ".
std::map<int, std::string> titles()
{
    std::map<int, std::string> t;
    for (const jx::sd::SdLayoutEntry *e = jx::sd::MmcCommandList; e->title; ++e) {
        int index = -1;
        char rest[64] = "";
        if (std::sscanf(e->title, "CMD %d - %63[^\n]", &index, rest) == 2 && !t.count(index))
            t[index] = std::string(":") + rest;
    }
    return t;
}

} // namespace

TEST(MmcCommandNames, TableIsTheDecodersText)
{
    for (int i = 0; i < 64; ++i)
        EXPECT_STREQ(jx::sd::MmcCommandNameTable[i], kDecoderNames[i]) << i;
    EXPECT_STREQ(jx::sd::MmcCommandName(0, 1), ":GO_PRE_IDLE_STATE");
    EXPECT_STREQ(jx::sd::MmcCommandName(0, 2), ":BOOT_INITIATION");
    EXPECT_STREQ(jx::sd::MmcCommandName(17), ":READ_SINGLE_BLOCK");
    EXPECT_STREQ(jx::sd::MmcCommandName(64), "");
    EXPECT_STREQ(jx::sd::MmcCommandName(5, 3), "");
}

TEST(MmcCommandNames, EveryNameIsATitleOrAListedOverride)
{
    const std::map<int, std::string> t = titles();
    std::set<int> overridden;
    for (const jx::sd::MmcNameOverride *o = jx::sd::MmcCommandNameOverrides; o->index >= 0; ++o)
        overridden.insert(o->index);
    for (int i = 0; i < 64; ++i) {
        const auto it = t.find(i);
        const bool same = it != t.end() && it->second == jx::sd::MmcCommandNameTable[i];
        EXPECT_NE(same, overridden.count(i) != 0) << i;
    }
}

TEST(MmcCommandNames, OverridesListTheDifferences)
{
    // The decoder's wording against the trigger editors' titles.
    const std::map<int, std::pair<std::string, std::string>> differing = {
        {3, {":SET_RELATIVE_ADDR", ":SEND_RELATIVE_ADDR"}},
        {6, {":SWITCH", ":SWITCH_FUNC"}},
        {23, {":SET_BLOCK_COUNT", ":SET_BLOCK_COUNT(non-packed)"}},
        {31, {":SEND_WRITE_PROT_TYPE", ":SEND_WRITE_PRO T_TYPE"}},
    };
    // Indices the list offers no trigger for.
    const std::set<int> untitled = {11, 20, 22, 32, 33, 34, 37, 41, 43, 50, 51, 52, 57, 58, 59, 60, 61, 62, 63};
    size_t seen = 0;
    for (const jx::sd::MmcNameOverride *o = jx::sd::MmcCommandNameOverrides; o->index >= 0; ++o, ++seen) {
        const auto d = differing.find(o->index);
        if (d != differing.end()) {
            EXPECT_EQ(d->second.first, o->name);
            ASSERT_NE(o->title, nullptr);
            EXPECT_EQ(d->second.second, o->title);
        } else {
            EXPECT_TRUE(untitled.count(o->index)) << o->index;
            EXPECT_EQ(o->title, nullptr) << o->index;
        }
    }
    EXPECT_EQ(seen, differing.size() + untitled.size());
}
