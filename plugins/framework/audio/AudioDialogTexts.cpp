/*
 * Holds the Chinese wording that the audio dialogs have in common and chains it behind a dialog's
 * own table. Each row starts with the English text, such as the colour hint AudioChannelDialog
 * shows, followed by its two translations.
 */
#include "plugins/framework/audio/AudioDialogTexts.h"

namespace {

// The texts in Traditional and Simplified Chinese.
const DialogText kAudioTexts[] = {
    {"Clock Channel (SCK)", "時脈通道 (SCK)", "时钟通道 (SCK)"},
    {"Chip Select (CS)", "晶片選擇 (CS)", "片选 (CS)"},
    {"Data Channel (SD)", "資料通道 (SD)", "数据通道 (SD)"},
    {"Data bits", "資料位元數", "数据位数"},
    {"Mode", "模式", "模式"},
    {"Channel Count", "聲道數", "声道数"},
    {"Latch Edge", "鎖存緣", "锁存沿"},
    {"Start Pulse", "起始脈衝", "起始脉冲"},
    {"LSB First", "LSB 優先", "LSB 优先"},
    {"User can assign color for specific pattern.", "可為特定資料樣式指定顏色。", "可为特定数据模式指定颜色。"},
    {"Display the audio waveform", "顯示音訊波形", "显示音频波形"},
    {"Playback: ", "播放: ", "播放: "},
    {"All", "全部", "全部"},
    {"5 sec", "5 秒", "5 秒"},
    {"3 sec", "3 秒", "3 秒"},
    {"Enable meet full scale", "啟用滿刻度", "启用满量程"},
    {"Save as WAV file", "儲存為 WAV 檔案", "保存为 WAV 文件"},
    {"Align common sampling rate", "對齊常用取樣率", "对齐常用采样率"},
    {"Sound reduction", "音量衰減", "音量衰减"},
    {"Falling", "下降緣", "下降沿"},
    {"Rising", "上升緣", "上升沿"},
    {"High", "高", "高"},
    {"Low", "低", "低"},
};

const DialogTexts kAudioDialogTexts(kAudioTexts);

} // namespace

DialogTexts AudioDialogTexts(DialogTexts own)
{
    // The order matters: the dialog's own table stands first, so its wording for a text such as
    // "Mode" comes before the shared one.
    return own.Then(kAudioDialogTexts);
}
