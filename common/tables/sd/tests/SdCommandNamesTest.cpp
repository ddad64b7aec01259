// The SD/SDIO decoder's command names: both tables as the decoder prints them, each command name
// equal to the trigger editors' title of its command or listed as an override, and the list of
// overrides (where the decoder's text differs from a title, names no command, or no title exists).
#include "common/tables/sd/SdCommandNames.h"
#include "common/tables/sd/SdLayoutLists.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

const std::map<int, std::string> kDecoderNames = {
    {0, ":GO_IDLE_STATE"},         {2, ":ALL_SEND_CID"},          {3, ":SEND_RELATIVE_ADDR"},
    {4, ":SET_DSR"},               {5, ":IO_SEND_OP_COND"},       {6, ":SWITCH_FUNC"},
    {7, ":SELECT/DESELECT_CARD"},  {8, ":SEND_IF_COND"},          {9, ":SEND_CSD"},
    {10, ":SEND_CID"},             {11, ":VOLTAGE_SWITCH"},       {12, ":STOP_TRANSMISSION"},
    {13, ":SEND_STATUS"},          {15, ":GO_INACTIVE_STATE"},    {16, ":SET_BLOCKLEN"},
    {17, ":READ_SINGLE_BLOCK"},    {18, ":READ_MULTIPLE_BLOCK"},  {19, ":SET_TUNING_PATTERN"},
    {20, ":SPEED_CLASS_CONTROL"},  {23, ":SET_BLOCK_COUNT"},      {24, ":WRITE_BLOCK"},
    {25, ":WRITE_MULTIPLE_BLOCK"}, {26, ":Reserved for manufacturer"}, {27, ":PROGRAM_CSD"},
    {28, ":SET_WRITE_PROT"},       {29, ":CLR_WRITE_PROT"},       {30, ":SEND_WRITE_PROT"},
    {32, ":ERASE_WR_BLK_START"},   {33, ":ERASE_WR_BLK_END"},     {38, ":ERASE"},
    {42, ":LOCK_UNLOCK"},          {52, ":IO_RW_DIRECT"},         {53, ":IO_RW_EXTENDED"},
    {54, ":Reserved for I/O mode"}, {55, ":APP_CMD"},             {56, ":GEN_CMD"},
    {58, ":READ_OCR"},             {59, ":CRC_ON_OFF"},
};

const std::map<int, std::string> kDecoderAppNames = {
    {6, ":SET_BUS_WIDTH"},    {13, ":SD_STATUS"},           {22, ":SEND_NUM_WR_BLOCKS"}, {23, ":SET_WR_BLK_ERASE_COUNT"},
    {41, ":SD_SEND_OP_COND"}, {42, ":SET_CLR_CARD_DETECT"}, {51, ":SEND_SCR"},
};

std::string nameOf(const std::map<int, std::string> &m, int i)
{
    const auto it = m.find(i);
    return it == m.end() ? std::string() : it->second;
}

// The first title of each command index in the SD command list, as ":" + the text after " - ".
std::map<int, std::string> titles()
{
    std::map<int, std::string> t;
    for (const jx::sd::SdLayoutEntry *e = jx::sd::SdCommandList; e->title; ++e) {
        int index = -1;
        char rest[64] = "";
        if (std::sscanf(e->title, "CMD %d - %63[^\n]", &index, rest) == 2 && !t.count(index))
            t[index] = std::string(":") + rest;
    }
    return t;
}

} // namespace

TEST(SdCommandNames, TablesAreTheDecodersText)
{
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(jx::sd::SdCommandName(i), nameOf(kDecoderNames, i)) << i;
        EXPECT_EQ(jx::sd::SdAppCommandName(i), nameOf(kDecoderAppNames, i)) << i;
    }
    EXPECT_STREQ(jx::sd::SdCommandName(64), "");
    EXPECT_STREQ(jx::sd::SdCommandName(-1), "");
    EXPECT_STREQ(jx::sd::SdAppCommandName(64), "");
}

TEST(SdCommandNames, EveryNameIsATitleOrAListedOverride)
{
    const std::map<int, std::string> t = titles();
    std::set<int> overridden;
    for (const jx::sd::SdNameOverride *o = jx::sd::SdCommandNameOverrides; o->index >= 0; ++o)
        overridden.insert(o->index);
    for (int i = 0; i < 64; ++i) {
        const auto it = t.find(i);
        const bool titled = it != t.end() && it->second == jx::sd::SdCommandNameTable[i];
        const bool unnamed = it == t.end() && jx::sd::SdCommandNameTable[i][0] == 0;
        EXPECT_NE(titled || unnamed, overridden.count(i) != 0) << i;
    }
}

TEST(SdCommandNames, OverridesListTheDifferences)
{
    // The decoder's wording against the trigger editors' titles ("" where it names no command).
    const std::map<int, std::pair<std::string, std::string>> differing = {
        {19, {":SET_TUNING_PATTERN", ":SEND_TUNING_PATTERN"}}, {43, {"", ":Q_MANAGEMENT"}},
        {44, {"", ":Q_TASK_INFO_A"}},  {45, {"", ":Q_TASK_INFO_B"}},      {46, {"", ":Q_RD_TASK"}},
        {47, {"", ":Q_WR_TASK"}},      {48, {"", ":READ_EXTR_SINGLE"}},   {49, {"", ":WRITE_EXTR_SINGLE"}},
        {58, {":READ_OCR", ":READ_EXTR_MULTI"}}, {59, {":CRC_ON_OFF", ":WRITE_EXTR_MULTI"}},
    };
    // Names the list offers no trigger for.
    const std::set<int> untitled = {26, 54};
    size_t seen = 0;
    for (const jx::sd::SdNameOverride *o = jx::sd::SdCommandNameOverrides; o->index >= 0; ++o, ++seen) {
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
