// What the EV settings page bases give every bus's pages: the source-channel entries (one
// invalid entry at most), the channel mark, the probe hint, the packet trigger's channel rule,
// the bit-pattern texts and the limit groups' icons.
#include "apps/scopeapp/ev/EVSettingsPages.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QStandardItemModel>

namespace {

// Checks the settings page bases without any bus: Page gives the general base's overrides empty
// bodies so that it can be built for a chosen channel count, while the trigger helpers and the
// icons are called without an object. The source-entry case runs its whole table on one combo box,
// so its rows depend on their order.
class Page : public VirtualGeneralSettings_EV
{
public:
    explicit Page(int channels) : VirtualGeneralSettings_EV(nullptr, channels, 0, nullptr) {}
    void StoreToStruct(VirtualEVStruct *) override {}
    void LoadFromStruct(VirtualEVStruct *) override {}
    void SetDefaults() override {}
    void on_DefaultClicked() override {}
};

} // namespace

TEST(EvPageBases, SourceEntriesKeepOneInvalidEntry)
{
    Page page(4);
    QComboBox combo;
    page.fillChannelItems(&combo);
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(0), "DSO Channel 1");
    struct Case
    {
        int channel;
        bool present;
        const char *last;
    };
    // The rows run in order on one box: -1 and 3 add nothing, the first 4 appends a fifth entry,
    // the second 4 must not append a sixth, and 6 relabels the fifth.
    const Case cases[] = {{-1, true, "DSO Channel 4"},
                          {3, true, "DSO Channel 4"},
                          {4, false, "(Invalid) DSO Channel 5"},
                          {4, false, "(Invalid) DSO Channel 5"},
                          {6, false, "(Invalid) DSO Channel 7"}};
    for (const Case &c : cases) {
        EXPECT_EQ(page.setChannelItems(c.channel, &combo), c.present) << c.channel;
        EXPECT_EQ(combo.itemText(combo.count() - 1), c.last) << c.channel;
        EXPECT_LE(combo.count(), 5);
    }
    auto *model = qobject_cast<QStandardItemModel *>(combo.model());
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->item(4)->isEnabled());
    EXPECT_EQ(model->item(4)->foreground().color(), QColor(255, 0, 0));
    // Disabling an item only stops the user; code can still select it, so an invalid entry can be
    // the current one.
    combo.setCurrentIndex(4);
    EXPECT_TRUE(page.isInvalidChoice(&combo));
    combo.setCurrentIndex(3);
    EXPECT_FALSE(page.isInvalidChoice(&combo));
    combo.setCurrentIndex(-1);
    EXPECT_FALSE(page.isInvalidChoice(&combo));
}

TEST(EvPageBases, ChannelMarkAndProbeHint)
{
    // The samples run down the diagonal: clear at 0, black at 2, filled at 7, black at 13 and
    // clear again at 14.
    const QImage mark = VirtualGeneralSettings_EV::channelIcon(true, 0, QColor(10, 200, 30)).toImage();
    EXPECT_EQ(mark.size(), QSize(16, 16));
    EXPECT_EQ(mark.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(mark.pixelColor(7, 7), QColor(10, 200, 30));
    EXPECT_EQ(mark.pixelColor(2, 2), QColor(0, 0, 0));
    EXPECT_EQ(mark.pixelColor(13, 13), QColor(0, 0, 0));
    EXPECT_EQ(mark.pixelColor(14, 14).alpha(), 0);

    QLabel label;
    VirtualGeneralSettings_EV::showProbeHint(&label, 1);
    EXPECT_EQ(label.text(), "Caution: 50ohm resistance is required");
    VirtualGeneralSettings_EV::showProbeHint(&label, 2);
    EXPECT_EQ(label.text(), "Caution: 50ohm resistance is required");
    // The label still holds the caution, so 0 must clear the old text as well as set a picture.
    VirtualGeneralSettings_EV::showProbeHint(&label, 0);
    EXPECT_TRUE(label.text().isEmpty());
    EXPECT_EQ(label.pixmap(Qt::ReturnByValue).height(), 30);
}

TEST(EvPageBases, PacketTriggerChannelsAndPatternTexts)
{
    EV_SETTINGS_LINE lines[3];
    lines[0].sSource = 0;
    lines[1].sSource = 3;
    lines[2].sSource = -1;
    EXPECT_TRUE(VirtualTriggerSettings_EV::validCodes(lines, 3));
    lines[1].sSource = 4;
    EXPECT_FALSE(VirtualTriggerSettings_EV::validCodes(lines, 3));
    // Only the first line is counted here, so the 4 in the second no longer matters.
    EXPECT_TRUE(VirtualTriggerSettings_EV::validCodes(lines, 1));

    struct Case
    {
        const char *text;
        int width;
        uint32_t value, mask;
        const char *shown;
    };
    // A hex digit stands for four bits and a binary digit for one, and X clears them in the mask:
    // 5Xh gives 0x50 under 0x70, and 1X0b gives 4 under 5.
    const Case cases[] = {{"50h", 7, 0x50, 0x7F, "50h"},  {"5Xh", 7, 0x50, 0x70, "5Xh"},
                          {"XXh", 7, 0, 0, "XXh"},        {"3FFh", 10, 0x3FF, 0x3FF, "3FFh"},
                          {"1X0b", 3, 0x4, 0x5, "1X0b"}, {"", 8, 0, 0, "XXh"}};
    for (const Case &c : cases) {
        // Both start at 1 so that an output left unwritten fails the rows that expect 0.
        uint32_t v = 1, m = 1;
        VirtualTriggerSettings_EV::patternBits(QLatin1String(c.text), c.width, v, m);
        EXPECT_EQ(v, c.value) << c.text;
        EXPECT_EQ(m, c.mask) << c.text;
        EXPECT_EQ(VirtualTriggerSettings_EV::patternText(c.value, c.mask, c.width), c.shown) << c.text;
    }
}

TEST(EvPageBases, GroupIconsAreLoadedOnce)
{
    const QIcon a = ToolboxShowIcon(), b = ToolboxShowIcon();
    EXPECT_FALSE(a.isNull());
    // Copies of one QIcon share a cache key, while an icon loaded again would have a new one.
    EXPECT_EQ(a.cacheKey(), b.cacheKey());
    EXPECT_NE(ToolboxHideIcon().cacheKey(), a.cacheKey());
    EXPECT_FALSE(ToolboxHideIcon().pixmap(16, 16).isNull());
}
