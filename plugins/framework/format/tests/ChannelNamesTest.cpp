// The channel-name routines of the ChannelName exports.
#include "plugins/framework/format/ChannelNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

TEST(ChannelNames, NamesAndIndexesOutsideTheTable)
{
    auto cfg = std::make_unique<_PLUGINCFG>();
    std::memset(cfg.get(), 0, sizeof(_PLUGINCFG));
    // The mapped numbers differ from the indexes, so a name built from the index itself would
    // fail.
    cfg->iChannelMap[0] = 4;
    cfg->iChannelMap[1] = 12;
    char text[32];
    EXPECT_TRUE(ClockDataChannelName(cfg.get(), 0, text, sizeof text));
    EXPECT_STREQ(text, "4 CLK");
    EXPECT_TRUE(ClockDataChannelName(cfg.get(), 1, text, sizeof text));
    EXPECT_STREQ(text, "12 DATA");
    // Only two names exist, so index 2 fails, and it must also clear the text left by the call
    // before.
    EXPECT_FALSE(ClockDataChannelName(cfg.get(), 2, text, sizeof text));
    EXPECT_STREQ(text, "");
    // Index 7 still shows the channel of map entry 0; entry 7 is zero here and would give 0 DATA.
    EXPECT_TRUE(DataChannelName(cfg.get(), 7, text, sizeof text));
    EXPECT_STREQ(text, "4 DATA");
    static const char *const names[1] = {"Data"};
    EXPECT_TRUE(FormatChannelName(cfg->iChannelMap, names, 1, 0, text, sizeof text));
    EXPECT_STREQ(text, "4 Data");
    EXPECT_FALSE(FormatChannelName(cfg->iChannelMap, names, 1, 1, text, sizeof text));
    EXPECT_FALSE(FormatChannelName(cfg->iChannelMap, names, 1, -1, text, sizeof text));
    EXPECT_STREQ(text, "");
    // Cut to the caller's size, always terminated.
    char small[4];
    EXPECT_TRUE(ClockDataChannelName(cfg.get(), 1, small, sizeof small));
    // Four bytes leave room for three characters and the NUL, so the cut falls after the space.
    EXPECT_STREQ(small, "12 ");
}
