// The decoder combo box over the shipped plug-ins in build/plugin/x64 (the folder beside the
// test program's own), scanned by the decode host's catalogue.
#include "apps/mixscope/widgets/panels/LaChannelSetting.h"
#include "apps/mixscope/widgets/panels/tests/PanelFixture.h"
#include "apps/mixscope/widgets/panels/tests/PanelOwner.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Scans the plug-ins before any panel is opened, so that the combo box has decoders to list.
class DecoderChoiceTest : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ScanShippedDecoders();
        // A failed assertion here ends SetUp() and GoogleTest skips the test body, so missing
        // plug-ins give this message instead of misleading failures.
        ASSERT_GE(DisplayNames().size(), 7) << "the shipped plug-ins are missing from build/plugin/x64";
        owner.show();
    }

    // Searches the panel currently open in the owner, so owner.Open() must come first.
    template <typename T>
    T *Child(const char *name)
    {
        T *child = owner.m_pPanel->findChild<T *>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    PanelOwner owner;
};

QStringList Items(QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

TEST_F(DecoderChoiceTest, ComboListsTheDisplayNamesAndChoosingSetsTheDecoderName)
{
    CHINFO label;
    // Starting as a group makes the click on the decode button a real change of kind.
    label.iType = kLabelGroup;
    const int32_t channels[] = {0, 1};
    label.SetChannels(channels, 2);
    LaChannelSetting *panel = owner.Open(label, nullptr, 16);
    QComboBox *box = Child<QComboBox>("cbDecode");
    // The "---" entry comes first, so box entry i stands for display name i - 1.
    EXPECT_EQ(Items(box), QStringList({"---"}) + DisplayNames());
    EXPECT_TRUE(Child<QRadioButton>("raDecode")->isEnabled());

    Child<QRadioButton>("raDecode")->click();
    EXPECT_EQ(owner.reports.last().iType, kLabelDecode);
    // Until a decoder is picked the index is -1 and there is no protocol to set up.
    EXPECT_EQ(owner.reports.last().iDecodeIndex, -1);
    EXPECT_FALSE(Child<QToolButton>("bnProtocolSetting")->isEnabled());

    for (int i = 1; i < box->count(); ++i) {
        SCOPED_TRACE(box->itemText(i).toStdString());
        box->setCurrentIndex(i);
        const CHINFO &reported = owner.reports.last();
        // Looks the decoder up by name, since its place among the decode names need not equal its
        // place in the box.
        const int at = GetDecodeIndexFromDecodeName(box->itemText(i));
        ASSERT_GE(at, 0);
        EXPECT_EQ(QString::fromLatin1(reported.szDecodeName), DecodeNames()[at]);
        EXPECT_EQ(QString::fromLatin1(reported.szDisplayName), DisplayNames()[i - 1]);
        // The reported index counts display names: the first decoder, at box entry 1, reports 0.
        EXPECT_EQ(reported.iDecodeIndex, i - 1);
        EXPECT_TRUE(Child<QToolButton>("bnProtocolSetting")->isEnabled());
    }
    box->setCurrentIndex(0);
    // Choosing no decoder reports the entry's own text as the name, not an empty string.
    EXPECT_STREQ(owner.reports.last().szDecodeName, "---");
    EXPECT_EQ(owner.reports.last().iDecodeIndex, -1);
    Grab(*panel, "LaChannelSetting_decode");
}

TEST_F(DecoderChoiceTest, DecodeLabelOpensOnItsDecoder)
{
    // The last decoder, so a box left on its first entries can't pass. The same index is used in
    // both name lists and must mean one decoder in each.
    const int pick = DisplayNames().size() - 1;
    CHINFO label;
    label.iType = kLabelDecode;
    const int32_t channels[] = {0, 1};
    label.SetChannels(channels, 2);
    const QByteArray name = DecodeNames()[pick].toLatin1();
    // Copies at most one byte less than the field holds, leaving its last byte untouched.
    std::strncpy(label.szDecodeName, name.constData(), sizeof label.szDecodeName - 1);
    label.iDecodeIndex = pick;
    label.uiFlags = kChFlagSuspendDecode;
    LaChannelSetting *panel = owner.Open(label, nullptr, 16);
    EXPECT_TRUE(Child<QRadioButton>("raDecode")->isChecked());
    EXPECT_EQ(Child<QComboBox>("cbDecode")->currentText(), DisplayNames()[pick]);
    EXPECT_TRUE(Child<QComboBox>("cbDecode")->isEnabled());
    EXPECT_TRUE(Child<QToolButton>("bnProtocolSetting")->isEnabled());
    EXPECT_TRUE(Child<QCheckBox>("ckSuspendDecode")->isChecked());
    // Opening the panel must keep the stored index, not reset it while the box is being filled.
    EXPECT_EQ(panel->ChInfo().iDecodeIndex, pick);

    // Back to a signal the decoder name is emptied.
    Child<QRadioButton>("raSignal")->click();
    EXPECT_EQ(owner.reports.last().iType, kLabelSignal);
    EXPECT_STREQ(owner.reports.last().szDecodeName, "");
}
