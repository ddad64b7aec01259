// The waveform panel of a real protocol-analyser window: which decode labels the toolbar's
// include-waveform choice builds from the module's hardware configuration, where the choice is
// kept, the port mapping, what a conversion to a logic-analyser window hands over, and the
// conversion data read from the module.
#include "apps/mixscope/protocol/window/tests/PaWindowFixture.h"

#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolEntry.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include <QDockWidget>
#include <QSignalSpy>

#include <cstring>
#include <vector>

namespace waveform_panel_test {

using namespace pawindow_test;
namespace B = PAParamBlock;

// What the scripted module reports: its label counts, its summary's flag bytes and the channel
// list of its hardware configuration (terminated by 0xFFFF unless it fills all 128).
struct ScriptedHw
{
    // HwConfig packs these two into its return value and writes one entry per label, primaries
    // first: 2 and 3 give entries 0 to 4, of which 2 to 4 are secondary.
    int primary = 2, secondary = 3;
    // Summary hands these out as bytes 0 and 1. The switch starts at 1, so a 0 in the window's
    // copy must come from the window itself, as the primary-only mode expects.
    uint8_t flags = 0, secondarySwitch = 1;
    std::vector<uint16_t> channels{3, 5};
    int calls = 0;
};
// The hooks below are plain functions whose arguments carry no test state, so they read their
// script from here. SetUp puts the defaults back before each test.
ScriptedHw g_hw;

void Summary(PAProtocolSession *, char *buffer, int size)
{
    if (size >= 2) {
        buffer[0] = char(g_hw.flags);
        buffer[1] = char(g_hw.secondarySwitch);
    }
}

// Entry i carries 100 + i in its first settings word and the name "N<i>"; every name is written
// in full width, as a module filling its field would.
int HwConfig(PAProtocolSession *, uint8_t *buffer, int size, char *tag, int)
{
    ++g_hw.calls;
    const int n = g_hw.primary + g_hw.secondary;
    // An entry that does not fit whole is left out together with its name: 16 * 390 = 6240 bytes
    // stop 20 labels after index 15. The return value still says 20, so the caller has to limit
    // the count itself.
    for (int i = 0; i < n && (i + 1) * 390 <= size; ++i) {
        uint8_t *e = buffer + i * 390;
        std::memset(e, 0, 390);
        // Entry layout used here: the settings word at 1, 128 two-byte channels from 132 to 387,
        // their count at 388, which ends the entry at 390. SettingsWord has to read the same
        // offset as this write.
        B::Put<int32_t>(e, 1, 100 + i);
        // Starting all 128 slots at 0xFFFF terminates any shorter list by itself; {3, 5} leaves
        // the mark in slot 2. A list of 128 overwrites every mark, so a reader has to stop at the
        // slot limit.
        std::memset(e + 132, 0xFF, 256);
        for (size_t k = 0; k < g_hw.channels.size() && k < 128; ++k)
            B::Put<uint16_t>(e, int(132 + 2 * k), g_hw.channels[k]);
        B::Put<int16_t>(e, 388, int16_t(g_hw.channels.size()));
        // The fill keeps the field's last byte non-zero: snprintf ends "N0" at byte 2 and leaves
        // the x after it. A zero in byte 31 of the window's copy was therefore written by the
        // window.
        std::memset(tag + 32 * i, 'x', 32);
        std::snprintf(tag + 32 * i, 32, "N%d", i);
    }
    // Primary count in the low half, secondary count in the high half: 2 and 3 give 0x00030002.
    return (g_hw.primary & 0xFFFF) | (g_hw.secondary << 16);
}

int32_t SettingsWord(const uint8_t *labelData, int index)
{
    return B::Get<int32_t>(labelData + index * 390, 1);
}

QString DecodeName(const uint8_t *labelData, int index)
{
    return QString::fromLatin1(reinterpret_cast<const char *>(labelData + PASubWindow::kDecodeNamesAt + 32 * index));
}

// Fixture around protocol 2240 with two module functions scripted. Its tests compare two copies of
// the parameter block, the one in the settings set and the live one in the session.
class WaveformPanel : public PaWindowFixture
{
protected:
    void SetUp() override
    {
        PaWindowFixture::SetUp();
        g_hw = ScriptedHw{};
        // Starts from the functions already registered, so that just the two queries are scripted.
        // The registration comes before Open, so the window meets them from its first query.
        PAProtocolOps ops = PAProtocolTableEntry(PAFindProtocolEntry(2240)).ops;
        ops.GetParamSummary = &Summary;
        ops.GetHwConfig = &HwConfig;
        ASSERT_TRUE(PARegisterProtocolModule(2240, ops));
        Open(2240);
        // The set has to know 2240 before the current block can be stored in it. StoredByte uses
        // its pointer without a check, so the assertion below stops the test if no block is there.
        window->BuildSettingsSet({{2240, QStringLiteral("I2C")}});
        window->StoreCurrentParamBlock();
        ASSERT_TRUE(window->SettingsSet()->HasParamBlock(2240));
    }
    // The toolbar's choice as the user's menu sends it.
    void Choose(int mode) { window->ToolBar()->SetWaveformMode(mode, true, true); }
    uint8_t StoredByte(int offset) { return window->SettingsSet()->FindParamBlock(2240)[offset]; }
    uint8_t LiveByte(int offset)
    {
        std::vector<uint8_t> block(B::kMaxSize, 0);
        window->Session()->GetParamBlock(block.data(), int(block.size()));
        return block[size_t(offset)];
    }
};

TEST_F(WaveformPanel, TheChoiceBuildsTheLabelsOfTheWantedKind)
{
    struct Case
    {
        int mode, primary, secondary;
        int count;
        int firstWord;   // settings word of label 0
        QString firstName;
        uint8_t byte1;   // the secondary-decode switch handed on
    };
    // The settings word and name keep the module's numbering, so they tell which entry landed in
    // place 0: with 2 primaries, mode 3 must bring entry 2 there, with word 102 and name N2.
    const Case cases[] = {
        {1, 2, 3, 5, 100, "N0", 1},
        {2, 2, 3, 2, 100, "N0", 0}, // primary only: the secondary switch is cleared
        {3, 2, 3, 3, 102, "N2", 1}, // secondary only: the secondary entries move to the front
        {1, 12, 8, 16, 100, "N0", 1}, // 20 labels: the buffers hold 16
        {3, 20, 4, 0, 0, "", 1},      // 20 primaries fill the 16 places, no secondary is left
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.primary << " + " << c.secondary);
        g_hw.primary = c.primary;
        g_hw.secondary = c.secondary;
        window->ToolBar()->SetWaveformMode(0, false, false);
        QList<int> counts;
        const auto link = QObject::connect(window.get(), &PASubWindow::ChannelLabelChanged, window.get(),
                                           [&](quint8 *, int n, DecodeDataSetting *, const char **, const char **,
                                               bool) { counts << n; });
        Choose(c.mode);
        // The lambda holds a reference to counts, which dies with this pass, while the window
        // lives on.
        QObject::disconnect(link);
        ASSERT_FALSE(counts.isEmpty());
        EXPECT_EQ(counts.last(), c.count);
        EXPECT_EQ(window->LastLabelCount(), c.count);
        EXPECT_EQ(window->ChannelInfo()[1], c.byte1);
        if (c.count > 0) {
            EXPECT_EQ(SettingsWord(window->LabelData(), 0), c.firstWord);
            EXPECT_EQ(DecodeName(window->LabelData(), 0), c.firstName);
        }
        // The display names start with "Decode"; every name stays inside its 32 bytes.
        EXPECT_EQ(QString::fromLatin1(reinterpret_cast<const char *>(window->LabelData() + PASubWindow::kDisplayNamesAt)),
                  QStringLiteral("Decode"));
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(window->LabelData()[PASubWindow::kDecodeNamesAt + 32 * i + 31], 0) << i;
    }
}

TEST_F(WaveformPanel, TheChoiceIsKeptInBothBlocksAndShowsOrHidesThePanel)
{
    QDockWidget *dock = window->Ui()->waveWidget;
    // The order goes from shown to hidden, back to shown, from one shown mode straight to another,
    // and to hidden again. It ends on 0, which the check after the loop builds on.
    for (int mode : {2, 0, 3, 1, 0}) {
        SCOPED_TRACE(mode);
        Choose(mode);
        EXPECT_EQ(StoredByte(B::kLaSideCapture), mode);
        EXPECT_EQ(LiveByte(B::kLaSideCapture), mode);
        EXPECT_EQ(dock->isVisible(), mode != 0);
    }
    // Hiding builds no labels.
    const int rebuilds = window->LabelRebuilds();
    window->on_IncludeWavefrom(0, true, true);
    EXPECT_EQ(window->LabelRebuilds(), rebuilds);
}

TEST_F(WaveformPanel, ApplyingTheModeAgainWritesTheLiveBlockAndPicksTheDetailPane)
{
    window->ToolBar()->SetWaveformMode(2, false, false);
    // A stored block asking for the second detail pane.
    const int size = window->SettingsSet()->ParamBlockSize(2240);
    // The word written below takes bytes 400 to 403.
    ASSERT_GE(size, 404);
    std::vector<uint8_t> stored(window->SettingsSet()->FindParamBlock(2240),
                                window->SettingsSet()->FindParamBlock(2240) + size);
    B::Put<uint32_t>(stored.data(), 400, 1);
    window->SettingsSet()->StoreParamBlock(2240, stored.data(), size);
    QSignalSpy ui(window.get(), &PASubWindow::sig_FilterUpdate2UI);
    window->ApplyWaveformMode();
    EXPECT_EQ(LiveByte(B::kLaSideCapture), 2);
    EXPECT_EQ(StoredByte(B::kLaSideCapture), 2);
    EXPECT_EQ(StoredByte(14), LiveByte(14));
    EXPECT_TRUE(window->Ui()->detailWidget2->isVisible());
    EXPECT_FALSE(window->Ui()->detailWidget->isVisible());
    EXPECT_EQ(ui.count(), 1);
    // stored still holds the block as it was before ApplyWaveformMode, so this store puts those
    // older bytes back as well; only the pane is looked at from here on.
    B::Put<uint32_t>(stored.data(), 400, 0);
    window->SettingsSet()->StoreParamBlock(2240, stored.data(), size);
    window->ShowDetailPane();
    EXPECT_TRUE(window->Ui()->detailWidget->isVisible());
    EXPECT_FALSE(window->Ui()->detailWidget2->isVisible());
}

TEST_F(WaveformPanel, ConvertingBuildsTheLabelsOnlyWhenTheWaveformIsHidden)
{
    g_hw.primary = 2;
    g_hw.secondary = 3;
    struct Case
    {
        int mode;
        bool stack;
        bool rebuilt;
    };
    // Mode 2 has built its labels already, so converting must leave them alone. In mode 0
    // converting has to build them first, and of both kinds: 2 + 3 = 5.
    for (const Case c : {Case{2, false, false}, Case{0, true, true}}) {
        SCOPED_TRACE(c.mode);
        Choose(c.mode);
        const int before = window->LabelRebuilds();
        const int countBefore = window->LastLabelCount();
        int seenRebuilds = -1, seenCount = -1;
        // Starts as the opposite of the expected value, so a signal that does not come fails the
        // check.
        bool seenStack = !c.stack;
        PASubWindow *seenWindow = nullptr;
        WaveformArea *seenArea = nullptr;
        const auto link = QObject::connect(window.get(), &PASubWindow::sig_ConvertLaSave, window.get(),
                                           [&](PASubWindow *w, WaveformArea *a, bool stack) {
                                               seenWindow = w;
                                               seenArea = a;
                                               seenStack = stack;
                                               // Read inside the handler, because the labels have
                                               // to be ready when the receiver gets the signal, not
                                               // just after the command.
                                               seenRebuilds = window->LabelRebuilds();
                                               seenCount = window->LastLabelCount();
                                           });
        // The toolbar's convert command, as its buttons send it.
        emit window->ToolBar()->sig_bnCvtToLa_clicked(c.stack);
        QObject::disconnect(link);
        EXPECT_EQ(seenWindow, window.get());
        EXPECT_EQ(seenArea, window->Waveform());
        EXPECT_EQ(seenStack, c.stack);
        EXPECT_EQ(seenRebuilds, before + (c.rebuilt ? 1 : 0));
        EXPECT_EQ(seenCount, c.rebuilt ? 5 : countBefore);
    }
}

TEST_F(WaveformPanel, OnlyProtocolsOfThePortTableMapTheirPorts)
{
    struct Case
    {
        int id;
        bool flag;
        bool mapped;
        int code;
        QStringList ports;
    };
    const Case cases[] = {
        {100, true, true, 9, {"SCL", "SDA"}},  {125, true, true, 9, {"SCL", "SDA"}},
        {117, true, true, 4, {"Tx", "Rx"}},    {104, true, true, 11, {"CAN"}},
        {112, true, true, 12, {"Tx", "Rx"}},   {122, true, true, 13, {"Tx", "Rx"}},
        {126, true, true, 15, {"Aux"}},        {100, false, false, 0, {}},
        {2240, true, false, 0, {}},            {103, true, false, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        window->SetProtocolId(c.id);
        // Wrong values on purpose: an unmapped protocol must still overwrite both, with 0 and an
        // empty list.
        int code = -1;
        QStringList ports{QStringLiteral("stale")};
        EXPECT_EQ(window->PortMapping(c.flag, &code, &ports), c.mapped);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(ports, c.ports);
    }
    window->SetProtocolId(2240);
}

TEST_F(WaveformPanel, TheConversionDataComeFromTheLiveBlockAndTheChannelList)
{
    std::vector<uint8_t> block(B::kMaxSize, 0);
    const int size = window->Session()->GetParamBlock(block.data(), int(block.size()));
    ASSERT_GT(size, 32);
    // Byte 8 must come back as the flag, the word at 10 as the threshold, at 16 as the rate and at
    // 24 as the bit rate.
    block[8] = 1;
    B::Put<uint16_t>(block.data(), 10, 1234);
    B::Put<uint64_t>(block.data(), 16, 250000000ull);
    B::Put<uint32_t>(block.data(), 24, 400000u);
    ASSERT_TRUE(window->Session()->SetParamBlock(block.data()));

    struct Case
    {
        std::vector<uint16_t> channels;
        QList<int> expected;
    };
    std::vector<uint16_t> full(128);
    QList<int> fullList;
    for (int i = 0; i < 128; ++i) {
        full[size_t(i)] = uint16_t(i);
        fullList << i;
    }
    // {0xFFFF, 7} has a count of 2 but starts with the end mark, so the mark decides and 7 is not
    // reached. The full list has no mark and must end after 128 channels.
    const Case cases[] = {{{3, 5}, {3, 5}}, {{0xFFFF, 7}, {}}, {{}, {}}, {full, fullList}};
    for (const Case &c : cases) {
        g_hw.primary = 1;
        g_hw.secondary = 0;
        g_hw.channels = c.channels;
        uint32_t id = 0, bitRate = 0;
        uint64_t rate = 0;
        uint16_t threshold = 0;
        bool flag = false;
        QList<int> channels{99};
        EXPECT_TRUE(window->GetConversionInfo(&id, &rate, &bitRate, &channels, &flag, &threshold));
        EXPECT_EQ(id, 2240u);
        EXPECT_TRUE(flag);
        EXPECT_EQ(threshold, 1234);
        EXPECT_EQ(rate, 250000000ull);
        EXPECT_EQ(bitRate, 400000u);
        EXPECT_EQ(channels, c.expected);
    }
}

} // namespace waveform_panel_test
