// An audio dialog's texts looked up in its own table, then the audio dialogs' shared one, then the
// texts every dialog shares; a text in none keeps its English.
#include "plugins/framework/audio/AudioDialogTexts.h"

#include <gtest/gtest.h>

namespace {

const DialogText kOwn[] = {
    {"Low", "自己的低", "自己的低"}, // a dialog's own form wins over the shared one
    {"PCM Mode A", "PCM 模式 A", "PCM 模式 A"},
};

} // namespace

TEST(AudioDialogTexts, OwnTableFirstThenTheAudioOnesThenEveryDialogs)
{
    const DialogTexts texts = AudioDialogTexts(kOwn);
    const struct {
        const char *english;
        DialogLanguage language;
        const char *shown;
    } cases[] = {
        {"Low", DialogLanguage::TraditionalChinese, "自己的低"},
        {"PCM Mode A", DialogLanguage::SimplifiedChinese, "PCM 模式 A"},
        {"Latch Edge", DialogLanguage::TraditionalChinese, "鎖存緣"},
        {"Latch Edge", DialogLanguage::SimplifiedChinese, "锁存沿"},
        {"Falling", DialogLanguage::TraditionalChinese, "下降緣"},
        {"Cancel", DialogLanguage::TraditionalChinese, "取消"},
        {"Decode Range", DialogLanguage::SimplifiedChinese, "选择要分析的范围"},
        {"CH1", DialogLanguage::TraditionalChinese, "CH1"},
        {"Latch Edge", DialogLanguage::English, "Latch Edge"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DialogTextIn(QString::fromUtf8(c.english), texts, c.language).toStdString(), c.shown) << c.english;
    // Without the audio table a dialog's texts are its own and every dialog's only.
    EXPECT_EQ(DialogTextIn("Latch Edge", DialogTexts(kOwn), DialogLanguage::TraditionalChinese), "Latch Edge");
}
