/*
 * Holds the serial-flash dialogs' English texts with their traditional and simplified Chinese
 * forms and hands them to the framework's dialog translator. A row reads English, traditional,
 * simplified, so a text reworded in a dialog needs its first column reworded with it. The wrapper
 * adds nothing but the table: the dialog and the language pass through as they come, and no state
 * is kept between calls.
 */
#include "plugins/dec_sflash/SflashDialogLanguage.h"

namespace sflash {

namespace {

// The dialogs' texts in the two Chinese variants.
const DialogText kTexts[] = {
    {"Serial Flash (25 Series) Settings", "Serial Flash (25 系列) 設定", "Serial Flash (25 系列) 设置"},
    {"Latency Codes Settings", "延遲碼設定", "延迟码设置"},
    {"Channel", "通道", "通道"},
    {"Range", "範圍", "范围"},
    {"From", "從", "从"},
    {"To", "到", "到"},
    {"Buffer Head", "緩衝區開頭", "缓冲区开头"},
    {"Buffer Tail", "緩衝區結尾", "缓冲区结尾"},
    {"Cursor Trigger(T)", "觸發游標(T)", "触发光标(T)"},
    {"Cursor A", "游標 A", "光标 A"},
    {"Cursor B", "游標 B", "光标 B"},
    {"Cursor C", "游標 C", "光标 C"},
    {"Cursor D", "游標 D", "光标 D"},
    {"Cursor E", "游標 E", "光标 E"},
    {"Decode option", "解碼選項", "解码选项"},
    {"Manufacturer", "製造商", "制造商"},
    {"Device", "元件", "器件"},
    {"Dummy Cycles", "Dummy 週期", "Dummy 周期"},
    {"Default", "預設", "默认"},
    {"Settings...", "設定...", "设置..."},
    {"The flash Startup mode", "Flash 啟動模式", "Flash 启动模式"},
    {"Startup in QPI/Quad SPI mode", "以 QPI/Quad SPI 模式啟動", "以 QPI/Quad SPI 模式启动"},
    {"Startup in Dual SPI mode", "以 Dual SPI 模式啟動", "以 Dual SPI 模式启动"},
    {"Startup in Octal mode", "以 Octal 模式啟動", "以 Octal 模式启动"},
    {"Startup in DTR mode", "以 DTR 模式啟動", "以 DTR 模式启动"},
    {"Startup in PEM mode", "以 PEM 模式啟動", "以 PEM 模式启动"},
    {"Startup in 4-Byte ADDR. mode", "以 4-Byte 位址模式啟動", "以 4-Byte 地址模式启动"},
    {"Always in PEM mode", "永遠處於 PEM 模式", "始终处于 PEM 模式"},
    {"QE bit set", "QE 位元已設定", "QE 位已设置"},
    {"When Command unknown ", "命令未知時 ", "命令未知时 "},
    {"Decode SI ", "解碼 SI ", "解码 SI "},
    {"Decode SO", "解碼 SO", "解码 SO"},
    {"Decode SI Only", "僅解碼 SI", "仅解码 SI"},
    {"Decode Single Mode Only", "僅解碼單線模式", "仅解码单线模式"},
    {"Read data on the rising edge of CLK", "於 CLK 上升緣讀取資料", "在 CLK 上升沿读取数据"},
    {"Reduced Read Status(05h)", "精簡讀取狀態(05h)", "精简读取状态(05h)"},
    {"Reduced Report", "精簡報表", "精简报告"},
    {"Security Field", "安全欄位", "安全字段"},
    {"Wrap Around", "環繞讀取", "环绕读取"},
    {"Latency Codes (LC)", "延遲碼 (LC)", "延迟码 (LC)"},
    {"High Performance (HP)", "高效能 (HP)", "高性能 (HP)"},
    {"Enhanced High Performance(EHP)", "增強高效能(EHP)", "增强高性能(EHP)"},
    {"OK", "確定", "确定"},
    {"Cancel", "取消", "取消"},
};

} // namespace

// The leading :: picks the framework's function of the same name, which takes the table as an
// extra argument. A text without a row stays as the dialog wrote it, so a new label remains in
// English in both variants until a row is added above.
void ApplyDialogLanguage(QWidget *dialog, DialogLanguage language)
{
    ::ApplyDialogLanguage(dialog, kTexts, language);
}

} // namespace sflash
