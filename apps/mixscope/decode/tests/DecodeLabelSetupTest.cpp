// A decode label's handler prepared from the waveform area's state, with the catalogue scanned
// over the plug-ins beside the program; a new view scanning that folder for its add menu.
#include "apps/mixscope/decode/DecodeLabelSetup.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "core/data/CaptureLists.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/decode/tests/DecodeHostFixture.h"

#include <QDir>
#include <QMenu>

#include <cstring>

namespace {

class DecodeLabelSetupTest : public DecodeHostTest
{
protected:
    void SetUp() override
    {
        DecodeHostTest::SetUp();
        EnvSettingsFile cache;
        ScanAllDecodeDLL(cache); // the folder beside the program's bin/: build/plugin/x64
    }
};

TEST_F(DecodeLabelSetupTest, PreparesTheLabelsHandler)
{
    ASSERT_GE(DecodeNames().indexOf("I2C"), 0);
    int32_t sda[] = {1};
    CHINFO labels[2];
    std::strcpy(labels[0].szName, "SDA");
    labels[0].iType = kLabelSignal;
    labels[0].SetChannels(sda, 1);
    std::strcpy(labels[1].szName, "I2C");
    labels[1].iType = kLabelDecode;
    labels[1].iDecodeIndex = DecodeNames().indexOf("I2C");
    labels[1].uiColor = 4;
    CaptureLists capture;
    capture.UseRamLists();
    CURSOR_INFO cursors;
    cursors.i64Position[0] = 3000000;
    DecodeLabelView view;
    view.labels = labels;
    view.labelCount = 2;
    view.capture = &capture;
    view.sampleRate = 1000000;
    view.cursors = &cursors;

    LaDecodeHandler h;
    EXPECT_FALSE(PrepareDecodeHandler(view, 0, &h)); // a channel label has no decoder
    ASSERT_TRUE(PrepareDecodeHandler(view, 1, &h));
    EXPECT_STREQ(labels[1].szDecodeName, "I2C");
    EXPECT_EQ(h.LibraryPath(), DllPaths()[labels[1].iDecodeIndex]);
    EXPECT_EQ(h.Settings().dwLabelColor, 4u);
    EXPECT_EQ(h.Settings().i64Marks[2], 3); // cursor A in samples
    view.sampleRate = 0;
    EXPECT_FALSE(PrepareDecodeHandler(view, 1, &h));
}

// A view made while the catalogue is empty fills it from the plug-in folder and offers every
// decoder found there in its add menu, in the catalogue's order.
TEST_F(DecodeHostTest, ANewViewOffersTheDecodersOfThePluginFolder)
{
    // An empty plug-in folder in the current directory wins over the one beside the program.
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir().mkpath(path("empty/plugin/x64")));
    ASSERT_TRUE(QDir::setCurrent(path("empty")));
    {
        EnvSettingsFile cache;
        ScanAllDecodeDLL(cache);
    }
    ASSERT_TRUE(QDir::setCurrent(here));
    ASSERT_TRUE(DisplayNames().isEmpty());

    WaveformArea view(false, 16, 1);
    ASSERT_GE(DecodeNames().indexOf("I2C"), 0);
    ASSERT_GE(DecodeNames().indexOf("SPI"), 0);
    QMenu *decoders = nullptr;
    for (QMenu *menu : view.findChildren<QMenu *>())
        if (menu->title() == QLatin1String("Add Protocol Decode"))
            decoders = menu;
    ASSERT_NE(decoders, nullptr);
    QStringList offered;
    for (QAction *a : decoders->actions())
        if (!a->data().toString().isEmpty())
            offered << a->data().toString();
    EXPECT_EQ(offered, DisplayNames());
}

} // namespace
