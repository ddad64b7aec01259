/*
 * Replaces the English texts of a finished dialog with Chinese ones. ApplyDialogLanguage walks the
 * child widgets and hands each text to DialogTextIn, which searches a chain of tables using the
 * English text as the key. The dialog must therefore be filled with its English texts before the
 * call, and KeepDialogText must have marked its widgets by then, since the mark is read during the
 * walk.
 */
#include "plugins/framework/dialog/DialogLanguage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QVariant>
#include <QWidget>

namespace {

// The buttons of the button row and the decode-range lists, as most dialogs have them.
const DialogText kSharedTexts[] = {
    {"OK", "確定", "确定"},
    {"Cancel", "取消", "取消"},
    {"Default", "預設", "默认"},
    {"Buffer Head", "緩衝區開頭", "缓冲区开头"},
    {"Buffer Tail", "緩衝區結尾", "缓冲区结尾"},
    {"Buffer End", "緩衝區結尾", "缓冲区结尾"},
    {"Cursor Trigger(T)", "觸發游標(Ｔ)", "触发光标(T)"},
    {"Cursor Trigger (T)", "觸發游標(Ｔ)", "触发光标(T)"},
    {"Cursor A", "游標Ａ", "光标A"},
    {"Cursor B", "游標Ｂ", "光标B"},
    {"Cursor C", "游標Ｃ", "光标C"},
    {"Cursor D", "游標Ｄ", "光标D"},
    {"Cursor E", "游標Ｅ", "光标E"},
    {"Decode Range", "選擇要分析的範圍", "选择要分析的范围"},
    {"From", "起始位置", "起始位置"},
    {"To", "結束位置", "结束位置"},
    {"Channel", "通道設定", "通道设置"},
    {"Color", "波形顏色", "波形颜色"},
    {"Range", "範圍選擇", "范围选择"},
};

const char kKeepProperty[] = "jxKeepDialogText";

// The match is exact, including case and blanks, which is why the shared table lists "Cursor
// Trigger(T)" and "Cursor Trigger (T)" separately. The first matching entry wins.
const DialogText *find(const QString &english, const DialogText *texts, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (english == QString::fromUtf8(texts[i].english)) // some English texts carry full-width letters
            return &texts[i];
    return nullptr;
}

bool kept(const QWidget *widget, const QWidget *dialog)
{
    // A mark on an ancestor covers everything inside it. The walk stops short of the dialog, whose
    // own mark ApplyDialogLanguage checks once at the start.
    for (const QWidget *w = widget; w && w != dialog; w = w->parentWidget())
        if (w->property(kKeepProperty).toBool())
            return true;
    return false;
}

} // namespace

// The English form is empty because these lines exist in Chinese only; DialogHint creates no label
// for English.
const DialogText kColourListHint = {"", "設定資料的顏色", "设置数据的颜色"};
const DialogText kRangeListHint = {"", "選擇要分析的範圍", "选择要分析的范围"};

DialogLanguage CurrentDialogLanguage()
{
    const QLocale locale;
    if (locale.language() != QLocale::Chinese)
        return DialogLanguage::English;
    // Either the script or the territory is enough to choose Traditional.
    const bool traditional = locale.script() == QLocale::TraditionalChineseScript || locale.country() == QLocale::Taiwan ||
                             locale.country() == QLocale::HongKong || locale.country() == QLocale::Macau;
    return traditional ? DialogLanguage::TraditionalChinese : DialogLanguage::SimplifiedChinese;
}

QString DialogTextIn(const DialogText &text, DialogLanguage language)
{
    switch (language) {
    case DialogLanguage::TraditionalChinese:
        return QString::fromUtf8(text.traditional);
    case DialogLanguage::SimplifiedChinese:
        return QString::fromUtf8(text.simplified);
    case DialogLanguage::English:
        break;
    }
    return QString::fromUtf8(text.english);
}

QString DialogTextIn(const QString &english, DialogTexts own, DialogLanguage language)
{
    if (language == DialogLanguage::English || english.isEmpty())
        return english;
    const DialogText *t = nullptr;
    // The search ends at the first hit, so a dialog's own entry overrides its family's and the
    // shared one. `family` points at the object given to Then, which must still exist at this
    // moment.
    for (const DialogTexts *table = &own; table && !t; table = table->family)
        t = find(english, table->texts, table->count);
    if (!t)
        t = find(english, kSharedTexts, sizeof kSharedTexts / sizeof *kSharedTexts);
    return t ? DialogTextIn(*t, language) : english;
}

void ApplyDialogLanguage(QWidget *dialog, DialogTexts own, DialogLanguage language)
{
    if (language == DialogLanguage::English || dialog->property(kKeepProperty).toBool())
        return;
    auto in = [&](const QString &text) { return DialogTextIn(text, own, language); };
    dialog->setWindowTitle(in(dialog->windowTitle()));
    // findChildren searches recursively, so labels nested in group boxes are reached too.
    for (QLabel *l : dialog->findChildren<QLabel *>())
        if (!kept(l, dialog))
            l->setText(in(l->text()));
    // QAbstractButton takes in push buttons, radio buttons and check boxes alike.
    for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
        if (!kept(b, dialog))
            b->setText(in(b->text()));
    for (QGroupBox *g : dialog->findChildren<QGroupBox *>())
        if (!kept(g, dialog))
            g->setTitle(in(g->title()));
    // Items are renamed in place, so the order, the selected index and the item data that settings
    // may depend on stay as they were.
    for (QComboBox *c : dialog->findChildren<QComboBox *>())
        if (!kept(c, dialog))
            for (int i = 0; i < c->count(); ++i)
                c->setItemText(i, in(c->itemText(i)));
}

void KeepDialogText(QWidget *widget)
{
    widget->setProperty(kKeepProperty, true);
}

QLabel *DialogHint(const DialogText &text, DialogLanguage language)
{
    // The caller has to test for null before adding the hint to a layout.
    if (language == DialogLanguage::English)
        return nullptr;
    return new QLabel(DialogTextIn(text, language));
}
