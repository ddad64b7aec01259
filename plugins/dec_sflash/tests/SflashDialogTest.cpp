// The serial-flash settings dialog and the latency-code dialog in the test process, driven with
// QTest: the part's flags switching options, the strobe behind the last lane, the timing texts,
// the exclusive startup modes, wrap kept on reopening, OK writing exactly its words, Cancel only
// the result word; a grab of each dialog.
#include "plugins/dec_sflash/SflashCommands.h"
#include "plugins/dec_sflash/SflashDialogLanguage.h"
#include "plugins/dec_sflash/SflashSettings.h"
#include "plugins/dec_sflash/cJxDlgSFlash.h"
#include "plugins/dec_sflash/cJxDlgSpainsion.h"

#include "core/seams/ModalDialogs.h"
#include "plugins/framework/dialog/ChannelRows.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/decodehost/FreshBlock.h"
#include "testing/SectionPictureCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

using namespace sflash;

namespace {

// A block with the plug-in's defaults written in. Tests that need a block without settings call
// FreshBlock directly.
std::unique_ptr<_PLUGINCFG> defaults()
{
    auto cfg = FreshBlock();
    WriteDefaults(cfg.get());
    return cfg;
}

// Picks a part the way a user would, maker first and then device. A failed ASSERT leaves only this
// helper, and the calling test goes on.
void choosePart(cJxDlgSFlash &d, uint32_t id)
{
    const PartRecord *p = FindPart(id);
    ASSERT_NE(p, nullptr);
    d.Manufacturer()->setCurrentIndex(d.Manufacturer()->findText(QString::fromLatin1(p->manufacturer)));
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is
    // raised by hand. The device is looked up after it has been handled.
    QMetaObject::invokeMethod(d.Manufacturer(), "activated", Q_ARG(int, d.Manufacturer()->currentIndex()));
    d.Device()->setCurrentIndex(d.Device()->findData(QVariant(uint(id))));
    // Called directly for the same reason: setting the index does not count as a user's choice.
    d.OnDevice();
}

// Pictures go to a fixed folder under the system's temporary one, and a later run overwrites them.
// The folder is made first because save does not create it.
void saveGrab(QWidget &w, const char *name)
{
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    EXPECT_TRUE(w.grab().save(out.filePath(name)));
}

} // namespace

TEST(SflashDialog, DefaultsOpenOnTheDefaultPart)
{
    auto cfg = defaults();
    cJxDlgSFlash d(cfg.get());
    d.show();
    EXPECT_EQ(d.windowTitle(), "Serial Flash (25 Series) Settings");
    EXPECT_EQ(d.Device()->currentData().toUInt(), kDefaultPartId);
    EXPECT_TRUE(d.Box(cJxDlgSFlash::kQuadStart)->isEnabled()); // a quad part
    // Rows 0-3 are CS#, SCLK, SIO0 and SIO1. Rows 4 and 5 are the further quad lanes, 6-9 the
    // octal ones and 10 the strobe.
    EXPECT_TRUE(d.Channels()->Spin(4)->isEnabled());
    EXPECT_FALSE(d.Channels()->Spin(6)->isEnabled());           // no octal lanes
    saveGrab(d, "sflash_settings.png");
}

TEST(SflashDialog, ASingleLanePartLeavesOnlySingleLaneDecoding)
{
    auto cfg = defaults();
    cJxDlgSFlash d(cfg.get());
    choosePart(d, 0x1C201015);
    // The test rests on a part with neither of these two flag bits, so it stops here if the part
    // table says otherwise.
    ASSERT_EQ(d.PartFlags() & 0x202, 0u);
    for (int id : {cJxDlgSFlash::kQuadStart, cJxDlgSFlash::kDualStart, cJxDlgSFlash::kFourByteStart,
                   cJxDlgSFlash::kPemStart, cJxDlgSFlash::kAlwaysPem, cJxDlgSFlash::kSingleOnly,
                   cJxDlgSFlash::kQe, cJxDlgSFlash::kDummy, cJxDlgSFlash::kDqs, cJxDlgSFlash::kOctalStart})
        EXPECT_FALSE(d.Box(id)->isEnabled()) << id;
    for (int row = 4; row <= 9; ++row)
        EXPECT_FALSE(d.Channels()->Spin(row)->isEnabled()) << row;
    EXPECT_TRUE(d.Channels()->Spin(3)->isEnabled());
    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->dwInputCount, 4u); // CS#, SCLK, SIO0, SIO1
    // Word 2 carries the id of the chosen part.
    EXPECT_EQ(cfg->dwSettings[2], 0x1C201015u);
}

TEST(SflashDialog, LatencyCodesReplaceTheDummyList)
{
    auto cfg = defaults();
    cJxDlgSFlash d(cfg.get());
    // isVisible is false for a child of a window that was never shown, so the dialog must be shown
    // for the checks below to mean anything.
    d.show();
    choosePart(d, 0x01021900);
    EXPECT_TRUE(d.LatencySettings()->isVisible());
    EXPECT_FALSE(d.DummyList()->isVisible());
    ScriptedModalDialogs scripted;
    setModalDialogs(&scripted);
    // The action has to be queued before the click, because the latency dialog opens and closes
    // inside that click.
    scripted.actOnNextDialog([](QDialog &dialog) {
        // The cast relies on the next dialog to open being the latency dialog.
        auto &latency = static_cast<cJxDlgSpainsion &>(dialog);
        latency.LatencyCodes()->setCurrentIndex(2);
        latency.accept();
    });
    QTest::mouseClick(d.LatencySettings(), Qt::LeftButton);
    // The pointer refers to a local object, so it is withdrawn before that object goes out of
    // scope.
    setModalDialogs(nullptr);
    // Bits 1-2 hold the latency code and bit 0 the enhanced mode. Index 2 gives 2 << 1 = 4 with
    // bit 0 clear.
    EXPECT_EQ(d.LatencyWord() & 7, 4u);
    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    EXPECT_EQ((cfg->wDecoderFlags >> 8) & 3, 2);
    EXPECT_EQ(cfg->dwSettings[3] & 7, 4u);
    EXPECT_EQ(cfg->dwSettings[0] & ((1u << 28) | (1u << 30)), 0u);
}

TEST(SflashDialog, ACancelledLatencyDialogChangesNothing)
{
    auto cfg = defaults();
    // The start value has both fields set (enhanced, code 2). The script moves both controls to
    // the choices that stand for 0, so a word written despite reject would show.
    cfg->dwSettings[3] = 0x5;
    cJxDlgSFlash d(cfg.get());
    choosePart(d, 0x01021900);
    ScriptedModalDialogs scripted;
    setModalDialogs(&scripted);
    scripted.actOnNextDialog([](QDialog &dialog) {
        auto &latency = static_cast<cJxDlgSpainsion &>(dialog);
        latency.HighPerformance()->setChecked(true);
        latency.LatencyCodes()->setCurrentIndex(0);
        latency.reject();
    });
    QTest::mouseClick(d.LatencySettings(), Qt::LeftButton);
    setModalDialogs(nullptr);
    EXPECT_EQ(d.LatencyWord(), 0x5u);
}

TEST(SflashDialog, LatencyDialogShowsAndWritesWordThree)
{
    // 0x5 is binary 101: bit 0 selects enhanced, and the two bits above it give the code 10b shown
    // in the list.
    cJxDlgSpainsion d(0x5);
    d.show();
    EXPECT_TRUE(d.Enhanced()->isChecked());
    EXPECT_FALSE(d.HighPerformance()->isChecked());
    EXPECT_EQ(d.LatencyCodes()->currentText(), "LC=10b, SDR: Freq. <= 104MHz. DDR, Freq. <= 66MHz");
    saveGrab(d, "sflash_latency.png");
    // All the bits above the low three are set except bit 3. Only the low three may change, from
    // 101 to 000, so the word ends in F0.
    cJxDlgSpainsion ok(0xFFFFFFF5u);
    ok.show();
    ok.HighPerformance()->click();
    // Clicking one mode has to release the other; nothing here unchecks it directly.
    EXPECT_FALSE(ok.Enhanced()->isChecked());
    ok.LatencyCodes()->setCurrentIndex(0);
    ok.accept();
    EXPECT_EQ(ok.Word3(), 0xFFFFFFF0u);
}

TEST(SflashDialog, TheStrobeGoesBehindTheLastDataLane)
{
    auto cfg = defaults();
    // Sixteen channels give room for channel 13, which the strobe uses below.
    cfg->dwMaxCh = 16;
    cJxDlgSFlash d(cfg.get());
    d.show();
    choosePart(d, 0x20BA2000); // quad lanes and a strobe line
    ASSERT_TRUE(d.Box(cJxDlgSFlash::kDqs)->isEnabled());
    // The strobe's channel is set before its option is turned on, and the value must survive the
    // switch.
    d.Channels()->SetValue(10, 13);
    d.Channels()->SetValue(5, 9);
    d.Box(cJxDlgSFlash::kDqs)->click();
    EXPECT_TRUE(d.Channels()->Spin(10)->isEnabled());
    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    // CS#, SCLK, four data lanes and the strobe make seven inputs.
    EXPECT_EQ(cfg->dwInputCount, 7u);
    // The strobe is row 10 in the dialog but entry 6 in the map: the unused octal rows 6-9 are
    // left out, so it follows directly behind the last lane in use.
    EXPECT_EQ(cfg->iChannelMap[6], 13);
    EXPECT_NE(cfg->dwSettings[1] & (1u << 28), 0u);
    EXPECT_NE(cfg->dwSettings[1] & (1u << 2), 0u);

    // The same part without the strobe option: six inputs, and bit 28 of word 1 stays clear.
    auto plain = defaults();
    cJxDlgSFlash without(plain.get());
    choosePart(without, 0x20BA2000);
    without.Channels()->SetValue(5, 9);
    QTest::mouseClick(without.OkButton(), Qt::LeftButton);
    EXPECT_EQ(plain->dwInputCount, 6u);
    EXPECT_EQ(plain->iChannelMap[5], 9);
    EXPECT_EQ(plain->dwSettings[1] & (1u << 28), 0u);
}

TEST(SflashDialog, StartupLaneModesExcludeEachOther)
{
    auto cfg = defaults();
    cJxDlgSFlash d(cfg.get());
    d.show();
    QCheckBox *quad = d.Box(cJxDlgSFlash::kQuadStart), *dual = d.Box(cJxDlgSFlash::kDualStart);
    // A click on a disabled box does nothing, so both boxes must be enabled before the clicks can
    // prove anything.
    ASSERT_TRUE(quad->isEnabled());
    ASSERT_TRUE(dual->isEnabled());
    QTest::mouseClick(quad, Qt::LeftButton);
    QTest::mouseClick(dual, Qt::LeftButton);
    EXPECT_TRUE(dual->isChecked());
    // Only the dual box was clicked, so the quad box was released by the dialog. The second half
    // checks the other direction.
    EXPECT_FALSE(quad->isChecked());
    QTest::mouseClick(quad, Qt::LeftButton);
    EXPECT_TRUE(quad->isChecked());
    EXPECT_FALSE(dual->isChecked());
}

TEST(SflashDialog, TimingTexts)
{
    auto cfg = defaults();
    cJxDlgSFlash d(cfg.get());
    const struct {
        int position;
        // A null text means that this slider is not checked at that position.
        const char *clqv, *shsl;
    } rows[] = {{3, "tCLQV >= 5.00 ns", "tSHSL >= 20 ns"}, {14, "tCLQV >= 18.75 ns", nullptr},
                {0, "tCLQV >= 1.25 ns", "tSHSL >= 5 ns"}, {30, nullptr, "tSHSL >= 155 ns"}};
    // The sliders count from zero: tCLQV is (position + 1) * 1.25 ns, so 14 gives 18.75, and tSHSL
    // is (position + 1) * 5 ns, so 30 gives 155.
    for (const auto &r : rows) {
        d.Tclqv()->setValue(r.position);
        d.Tshsl()->setValue(r.position);
        if (r.clqv) {
            EXPECT_EQ(d.TclqvText()->text().toStdString(), r.clqv);
        }
        if (r.shsl) {
            EXPECT_EQ(d.TshslText()->text().toStdString(), r.shsl);
        }
    }
}

TEST(SflashDialog, WrapAndTimesKeptOnReopening)
{
    auto cfg = defaults();
    {
        // The first dialog is gone before the second is built, so whatever the second shows can
        // have come only from the block.
        cJxDlgSFlash d(cfg.get());
        ASSERT_TRUE(d.Box(cJxDlgSFlash::kWrap)->isEnabled());
        d.Box(cJxDlgSFlash::kWrap)->click();
        d.WrapList()->setCurrentIndex(2);
        d.Tclqv()->setValue(6);
        d.Tshsl()->setValue(11);
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    }
    EXPECT_NE(cfg->wDecoderFlags & opt::kWrap, 0);
    // The list index is kept in two bits of its own, beside the flag that turns wrap on.
    EXPECT_EQ((cfg->wDecoderFlags >> opt::kWrapIndexShift) & 3, 2);
    cJxDlgSFlash again(cfg.get());
    EXPECT_TRUE(again.Box(cJxDlgSFlash::kWrap)->isChecked());
    EXPECT_EQ(again.WrapList()->currentIndex(), 2);
    // The list must be usable at once on reopening, without another click on the wrap box.
    EXPECT_TRUE(again.WrapList()->isEnabled());
    EXPECT_EQ(again.Tclqv()->value(), 6);
    EXPECT_EQ(again.Tshsl()->value(), 11);
}

TEST(SflashDialog, OkWritesExactlyItsWordsAndCancelOnlyTheResult)
{
    auto cfg = defaults();
    // A marker in a word the dialog does not own; it must still be there after OK.
    cfg->dwSettings[7] = 0x1234; // not the dialog's
    {
        cJxDlgSFlash d(cfg.get());
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    }
    // OK over a block that OK already wrote must give the same bytes, so opening and confirming
    // changes nothing.
    _PLUGINCFG expected;
    std::memcpy(&expected, cfg.get(), sizeof expected);
    // What OK writes for the default part with nothing changed, over a block it wrote before.
    auto again = FreshBlock();
    std::memcpy(again.get(), cfg.get(), sizeof expected);
    {
        cJxDlgSFlash d(again.get());
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    }
    EXPECT_EQ(std::memcmp(&expected, again.get(), sizeof expected), 0);
    EXPECT_EQ(cfg->dwSettings[7], 0x1234u);
    EXPECT_EQ(cfg->iDlgResult, 1);
    EXPECT_EQ(cfg->dwInputCount, 6u);
    // The field holds position + 1. Four steps of 1.25 ns make 5 ns, and a fifth would pass the
    // part's 6 ns, so it is 4.
    EXPECT_EQ(cfg->dwSettings[0] >> 24 & 0xF, 4u); // the part's tCLQV of 6 ns: position 3
    // Stored the same way: 20 ns is four steps of 5 ns.
    EXPECT_EQ(cfg->dwSettings[0] >> 16 & 0xFF, 4u); // its tSHSL of 20 ns: position 3

    _PLUGINCFG before;
    std::memcpy(&before, cfg.get(), sizeof before);
    {
        cJxDlgSFlash d(cfg.get());
        // Two settings are changed before Cancel, so that a write to the block would be noticed.
        d.Box(cJxDlgSFlash::kReducedReport)->click();
        d.Tclqv()->setValue(1);
        QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
    }
    // The result word is copied over so that the byte comparison covers everything except it.
    before.iDlgResult = cfg->iDlgResult;
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
    // The result is 1 after OK and 2 after Cancel.
    EXPECT_EQ(cfg->iDlgResult, 2);
}

TEST(SflashDialog, ABlockWithoutItsSettingsOpensAsTheDefaultButtonLeavesIt)
{
    // WriteDefaults is left out on purpose here: the dialog has to supply the settings itself.
    auto cfg = FreshBlock();
    cJxDlgSFlash d(cfg.get());
    EXPECT_TRUE(d.DecodeSi()->isChecked());
    EXPECT_TRUE(d.Box(cJxDlgSFlash::kReducedStatus)->isChecked());
    EXPECT_EQ(d.Manufacturer()->currentIndex(), 0);
    EXPECT_EQ(d.Device()->currentIndex(), 0);
    // Each of the eleven rows, strobe included, starts on the channel with its own number.
    for (int s = 0; s < 11; ++s)
        EXPECT_EQ(d.Channels()->Value(s), s);
}

TEST(SflashDialog, ChannelAndRangeShowTheirPicturesUnderTheirTitles)
{
    auto cfg = FreshBlock();
    cJxDlgSFlash dialog(cfg.get());
    ExpectSectionPicturesAtTitles(dialog, {"Channel", "Range"});
}

// Run in traditional or simplified Chinese, both dialogs show the same controls with their
// Chinese texts; channel names and units stay; OK still writes the same words.
TEST(SflashDialog, ChineseVariantsOfBothDialogs)
{
    // The Chinese texts are UTF-8 bytes, hence fromUtf8 in the comparisons. The suffix keeps the
    // pictures of the three languages apart.
    struct Case {
        const char *locale, *title, *channel, *ok, *latencyTitle, *suffix;
        DialogLanguage language;
    } cases[] = {
        {"zh_TW", "Serial Flash (25 系列) 設定", "通道", "確定", "延遲碼設定", "zh_TW", DialogLanguage::TraditionalChinese},
        {"zh_CN", "Serial Flash (25 系列) 设置", "通道", "确定", "延迟码设置", "zh_CN", DialogLanguage::SimplifiedChinese},
        {"en_US", "Serial Flash (25 Series) Settings", "Channel", "OK", "Latency Codes Settings", "en_US",
         DialogLanguage::English},
    };
    // Holds the default locale at entry. The default is shared by the whole process, so it is put
    // back at the end for the tests that follow.
    const QLocale before;
    for (const Case &c : cases) {
        // The language follows the default locale, so it is set before the dialogs are built.
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(CurrentDialogLanguage(), c.language) << c.locale;
        auto cfg = defaults();
        auto english = defaults();
        cJxDlgSFlash d(cfg.get());
        d.show();
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.title));
        QStringList labels, buttons;
        for (QLabel *l : d.findChildren<QLabel *>())
            labels << l->text();
        for (QAbstractButton *b : d.findChildren<QAbstractButton *>())
            buttons << b->text();
        EXPECT_TRUE(labels.contains(QString::fromUtf8(c.channel))) << labels.join("|").toStdString();
        EXPECT_TRUE(labels.contains("SCLK")) << "channel names stay";
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(c.ok))) << buttons.join("|").toStdString();
        // The English run is left out because its options do start with these words; in Chinese
        // one of them would be an untranslated text.
        if (c.language != DialogLanguage::English)
            for (const QString &b : buttons)
                EXPECT_FALSE(b.startsWith("Startup in")) << b.toStdString();
        saveGrab(d, (std::string("sflash_settings_") + c.suffix + ".png").c_str());
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
        // The same words as the English dialog writes.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        // A second dialog on its own default block, opened in English, provides the words to
        // compare with. In the en_US case both sides are English.
        cJxDlgSFlash e(english.get());
        QTest::mouseClick(e.OkButton(), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(cfg->dwSettings, english->dwSettings, sizeof cfg->dwSettings), 0) << c.locale;
        // Back to the case's locale, or the latency dialog below would open in English.
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));

        cJxDlgSpainsion l(0x5);
        l.show();
        EXPECT_EQ(l.windowTitle(), QString::fromUtf8(c.latencyTitle));
        // The code texts are the same in all three languages.
        EXPECT_EQ(l.LatencyCodes()->currentText(), "LC=10b, SDR: Freq. <= 104MHz. DDR, Freq. <= 66MHz");
        saveGrab(l, (std::string("sflash_latency_") + c.suffix + ".png").c_str());
    }
    QLocale::setDefault(before);
}
