/*
 * Builds the settings dialog, fills it from the stored configuration and writes the user's choices
 * back. The constructor creates the widgets, connects the three mode buttons to applyModeRule, and
 * then loads either the defaults or the layout that SettingsVersion reports. Both ways of loading
 * end in applyModeRule, which keeps the scan set, mouse type and Matlab controls in step with the
 * mode. StoreSettings reads the widgets back and writes the current layout, whichever layout was
 * loaded.
 */
#include "plugins/dec_ps2/PS2Dlg.h"

#include "plugins/dec_ps2/Ps2Settings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Ps2;

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kPs2Texts[] = {
    {"Cursor Trigger(Ｔ)", "觸發游標(Ｔ)", "触发光标(T)"},
    {"CursorＡ", "游標Ａ", "光标A"},
    {"CursorＢ", "游標Ｂ", "光标B"},
    {"CursorＣ", "游標Ｃ", "光标C"},
    {"CursorＤ", "游標Ｄ", "光标D"},
    {"CursorＥ", "游標Ｅ", "光标E"},
    {"PS/2 Settings", "PS/2 參數設定", "PS/2 参数设置"},
    {"Clock", "時脈", "时钟"},
    {"Data", "資料", "数据"},
    {"Device", "裝置", "设备"},
    {"Startup Setting", "起始設定", "起始设置"},
    {"Scan Code Set", "掃描碼集", "扫描码集"},
    {"Mouse Type", "滑鼠類型", "鼠标类型"},
    {"Host", "主機", "主机"},
    {"Export Matlab File", "匯出 Matlab 檔案", "导出 Matlab 文件"},
    {"Keyboard", "鍵盤", "键盘"},
    {"Mouse", "滑鼠", "鼠标"},
    {"Other(Only Display Raw Data)", "其他(僅顯示原始資料)", "其他(仅显示原始数据)"},
    {"Standard PS/2 Mouse", "標準 PS/2 滑鼠", "标准 PS/2 鼠标"},
    {"Scroll Whell Mouse", "滾輪滑鼠", "滚轮鼠标"},
    {"Five Buttons Mouse", "五鍵滑鼠", "五键鼠标"},
};

} // namespace

PS2Dlg::PS2Dlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("PS/2 Settings"));
    SetDialogTexts(kPs2Texts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channel = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    m_channels = new ChannelRows(cfg, {tr("Clock"), tr("Data")});
    channel->addWidget(m_channels);
    m_matlab = new QCheckBox(tr("Export Matlab File"));
    channel->addWidget(m_matlab);
    auto *modes = new QGridLayout;
    modes->addWidget(new QLabel(tr("Device")), 0, 0);
    m_keyboard = new QRadioButton(tr("Keyboard"));
    m_mouse = new QRadioButton(tr("Mouse"));
    m_other = new QRadioButton(tr("Other(Only Display Raw Data)"));
    modes->addWidget(m_keyboard, 1, 0);
    modes->addWidget(m_mouse, 2, 0);
    modes->addWidget(m_other, 3, 0);
    modes->addWidget(new QLabel(tr("Startup Setting")), 0, 1, 1, 2);
    m_scanSet = new QComboBox;
    m_scanSet->addItems({tr("1"), tr("2"), tr("3")});
    m_mouseType = new QComboBox;
    m_mouseType->addItems({tr("Standard PS/2 Mouse"), tr("Scroll Whell Mouse"), tr("Five Buttons Mouse")});
    auto *scanLabel = new QLabel(tr("Scan Code Set"));
    auto *mouseLabel = new QLabel(tr("Mouse Type"));
    modes->addWidget(scanLabel, 1, 1);
    modes->addWidget(m_scanSet, 1, 2);
    modes->addWidget(mouseLabel, 2, 1);
    modes->addWidget(m_mouseType, 2, 2);
    channel->addLayout(modes);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid({tr("Host"), tr("Device")}, 2);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range"), QString(), QString()});
    // This dialog names the cursors with full-width letters.
    const QStringList cursors = {QString::fromUtf8("Cursor Trigger(\xef\xbc\xb4)"), QString::fromUtf8("Cursor\xef\xbc\xa1"),
                                 QString::fromUtf8("Cursor\xef\xbc\xa2"), QString::fromUtf8("Cursor\xef\xbc\xa3"),
                                 QString::fromUtf8("Cursor\xef\xbc\xa4"), QString::fromUtf8("Cursor\xef\xbc\xa5")};
    // The box indexes are what gets stored, so the order is fixed: 0 is the entry the range box
    // came with, 1 the trigger cursor and 2 to 6 the cursors A to E. The first text is copied
    // before clear(), which removes it.
    for (QComboBox *box : {m_range->From(), m_range->To()}) {
        const QString first = box->itemText(0);
        box->clear();
        box->addItem(first);
        box->addItems(cursors);
    }
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    m_colours->InitItems();
    // A change of mode toggles two buttons, one off and one on; acting on the one going on runs
    // the rule once, after the new mode is set. The connection is made before loading, so the
    // setChecked calls below already trigger it.
    for (QRadioButton *r : {m_keyboard, m_mouse, m_other})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                applyModeRule();
        });
    const int version = SettingsVersion(cfg);
    // Settings that were never confirmed, or whose layout is not recognised, are not read at all;
    // the dialog opens with its defaults.
    if (!kConfirmedFlag.get(cfg) || version < 0) {
        OnDefault();
        return;
    }
    m_channels->Load(cfg);
    // The export box is loaded before the mode, so that choosing Keyboard or Mouse afterwards
    // clears a stored export flag.
    if (version == 2) {
        m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
        m_colours->SetIndex(0, HostColour(cfg));
        m_colours->SetIndex(1, DeviceColour(cfg));
        m_matlab->setChecked(kMatlabFile.get(cfg));
        (kKeyboardMode.get(cfg) ? m_keyboard : kMouseMode.get(cfg) ? m_mouse : m_other)->setChecked(true);
        // The list has the indexes 0 to 2, so a stored 3 is shown as the last entry; the mouse
        // type is limited in the same way.
        m_scanSet->setCurrentIndex(std::min(kScanSet.get(cfg), 2));
        m_mouseType->setCurrentIndex(std::min(kMouseType.get(cfg), 2));
    } else {
        // For the older layouts the mode and startup settings take the same values as in
        // OnDefault: Other, scan code set 2 (index 1) and the standard mouse.
        m_other->setChecked(true);
        m_scanSet->setCurrentIndex(1);
        m_mouseType->setCurrentIndex(0);
        if (version == 1) {
            m_range->SetIndexes(kOld1From.get(cfg), kOld1To.get(cfg));
            // The first colour of both older layouts belongs to the device (index 1) and the
            // second to the host (index 0), the reverse of the grid's order.
            m_colours->SetIndex(1, kOld1FirstColour.get(cfg));
            m_colours->SetIndex(0, kOld1SecondColour.get(cfg));
            m_matlab->setChecked(kOld1Matlab.get(cfg));
        } else {
            m_range->SetIndexes(kOld0From.get(cfg), kOld0To.get(cfg));
            m_colours->SetIndex(1, kOld0FirstColour.get(cfg));
            m_colours->SetIndex(0, kOld0SecondColour.get(cfg));
            m_matlab->setChecked(kOld0Matlab.get(cfg));
        }
    }
    applyModeRule();
}

// The scan set can be changed in Keyboard mode, the mouse type in Mouse mode and the export in
// Other mode. Leaving Other also unticks the export, so a greyed box cannot be stored as on;
// returning to Other does not tick it again.
void PS2Dlg::applyModeRule()
{
    const bool keyboard = m_keyboard->isChecked(), mouse = m_mouse->isChecked();
    m_scanSet->setEnabled(keyboard);
    m_mouseType->setEnabled(mouse);
    if (keyboard || mouse)
        m_matlab->setChecked(false);
    m_matlab->setEnabled(!keyboard && !mouse);
}

void PS2Dlg::OnDefault()
{
    m_channels->SetValue(0, 0);
    m_channels->SetValue(1, 1);
    m_colours->SetIndex(1, kHostColour.defaultValue()); // the dialog's own order
    m_colours->SetIndex(0, kDeviceColour.defaultValue());
    m_matlab->setChecked(false);
    m_other->setChecked(true);
    m_scanSet->setCurrentIndex(1);
    m_mouseType->setCurrentIndex(0);
    m_range->SetIndexes(0, 0);
    // Needed even though the mode was just set: when Other is already checked, setChecked changes
    // nothing and sends no toggled signal.
    applyModeRule();
}

// Replaces the flags and the mode word by plain assignment and then fills in the single fields. It
// has no check that can fail, so it reports success each time.
bool PS2Dlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = kCurrentLayout | kConfirmed;
    // Word 0 is written whole.
    cfg->dwSettings[kWord] = m_keyboard->isChecked() ? kKeyboard : m_mouse->isChecked() ? kMouse : kOther;
    // The field setters must stay below the assignment of word 0, which would otherwise wipe the
    // fields already placed in that word, such as the range.
    kHostColour.set(cfg, m_colours->Index(0));
    kDeviceColour.set(cfg, m_colours->Index(1));
    kRangeFrom.set(cfg, m_range->FromIndex());
    kRangeTo.set(cfg, m_range->ToIndex());
    kMatlabFile.set(cfg, m_matlab->isChecked());
    kScanSet.set(cfg, m_scanSet->currentIndex());
    kMouseType.set(cfg, m_mouseType->currentIndex());
    // Clears the word used by an older layout, so no stale value stays beside the current
    // settings.
    cfg->dwSettings[kOldWord1] = 0;
    m_channels->Store(cfg);
    return true;
}
