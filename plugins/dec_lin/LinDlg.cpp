/*
 * Shows the LIN settings for editing and packs them back into the configuration block. The
 * constructor builds and connects the widgets, then onInitDialog loads the block and the saved
 * list of description files, and falls back to OnDefault when the block was never written.
 * Importing a description and choosing version, checksum and rate by hand exclude each other;
 * applyImport switches between the two sets of controls. Edits to the path list stay in the widget
 * until StoreSettings, which deals with the list file before it touches the block.
 */
#include "plugins/dec_lin/LinDlg.h"

#include "plugins/dec_lin/LinSettings.h"

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"
#include "plugins/framework/dialog/PluginMessageBox.h"
#include "plugins/framework/report/SaveWholeFile.h"

#include "core/seams/ModalDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One palette index for each colour slot, in the same order as the pickers built in the
// constructor.
constexpr int kDefaultColours[Lin::kColourCount] = {0, 1, 2, 3, 4, 5, 6};

// The path comes as bytes in the file system's encoding. An empty result means there is no place
// for a list, and callers test for that.
QString listFile() { return QFile::decodeName(QByteArray::fromStdString(Lin::ListFilePath())); }

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kLinTexts[] = {
    {"LIN Settings", "LIN 參數設定", "LIN 参数设置"},
    {"Setting", "參數設定", "参数设置"},
    {"Version", "版本", "版本"},
    {"Baud rate", "鮑率", "波特率"},
    {"Checksum mode", "檢查碼模式", "校验和模式"},
    {"Break", "間隔場", "间隔场"},
    {"Delimiter", "間隔界定", "间隔界定符"},
    {"Synch", "同步場", "同步场"},
    {"Identifier", "識別碼", "标识符"},
    {"Data", "資料", "数据"},
    {"Checksum", "檢查碼", "校验和"},
    {"Wake-up", "喚醒", "唤醒"},
    {"to", "至", "至"},
    {"Show scale", "顯示刻度", "显示刻度"},
    {"Import LDF File", "匯入 LDF 檔案", "导入 LDF 文件"},
    {"Add", "新增", "添加"},
    {"Delete", "刪除", "删除"},
    {"Classic", "傳統", "经典"},
    {"Enhanced", "增強", "增强"},
    {"Auto", "自動", "自动"},
};

} // namespace

CLINDlg::CLINDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("LIN Settings"));
    SetDialogTexts(kLinTexts);
    auto *settingTitle = new QLabel(tr("Setting"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *setting = AddTitledGroup(grid, 0, 0, settingTitle, SectionPicture::Parameter);
    auto *channelRow = new QHBoxLayout;
    m_channelName = new QLabel;
    m_channelName->setMinimumWidth(60);
    m_channel = new QSpinBox;
    // With no channels reported, the upper limit stays at 0 instead of going negative.
    m_channel->setRange(0, std::max(int(cfg->dwMaxCh) - 1, 0));
    m_channel->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    channelRow->addWidget(m_channelName);
    channelRow->addWidget(m_channel);
    m_showScale = new QCheckBox(tr("Show scale"));
    channelRow->addWidget(m_showScale);
    channelRow->addStretch(1);
    setting->addLayout(channelRow);

    m_import = new QCheckBox(tr("Import LDF File"));
    setting->addWidget(m_import);
    auto *pathRow = new QHBoxLayout;
    m_paths = new QListWidget;
    m_paths->setMinimumHeight(60);
    m_paths->setMaximumHeight(80);
    pathRow->addWidget(m_paths, 1);
    auto *pathButtons = new QVBoxLayout;
    m_add = new QPushButton(tr("Add"));
    m_delete = new QPushButton(tr("Delete"));
    pathButtons->addWidget(m_add);
    pathButtons->addWidget(m_delete);
    pathButtons->addStretch(1);
    pathRow->addLayout(pathButtons);
    setting->addLayout(pathRow);

    auto *versionRow = new QHBoxLayout;
    versionRow->addWidget(new QLabel(tr("Version")));
    // Radio buttons under one parent would otherwise all exclude each other; separate groups keep
    // the version choice apart from the checksum choice.
    auto *versions = new QButtonGroup(this);
    // The position is the stored version number: 0 for LIN 2.2/2.1, 1 for LIN 2.0 and 2 for LIN
    // 1.3.
    const QString versionTexts[3] = {tr("LIN 2.2/2.1"), tr("LIN 2.0"), tr("LIN 1.3")};
    for (int i = 0; i < 3; ++i) {
        m_version[i] = new QRadioButton(versionTexts[i]);
        versions->addButton(m_version[i], i);
        versionRow->addWidget(m_version[i]);
        // clicked comes from the user and not from setChecked, so code that sets a version must
        // also set the state of the checksum buttons itself.
        connect(m_version[i], &QRadioButton::clicked, this, &CLINDlg::onVersion);
    }
    versionRow->addStretch(1);
    setting->addLayout(versionRow);

    auto *baudRow = new QHBoxLayout;
    baudRow->addWidget(new QLabel(tr("Baud rate")));
    m_baud = new QComboBox;
    // The position in this list is what the block stores, with 0 for Auto. Reordering or inserting
    // entries would change the meaning of saved settings.
    m_baud->addItems({tr("Auto"), "300", "600", "1200", "2400", "4800", "9600", "10400", "19200", "20000"});
    baudRow->addWidget(m_baud);
    baudRow->addWidget(new QLabel(tr("bps")));
    baudRow->addStretch(1);
    setting->addLayout(baudRow);

    auto *checksumRow = new QHBoxLayout;
    checksumRow->addWidget(new QLabel(tr("Checksum mode")));
    auto *checksums = new QButtonGroup(this);
    m_classic = new QRadioButton(tr("Classic"));
    m_enhanced = new QRadioButton(tr("Enhanced"));
    checksums->addButton(m_classic);
    checksums->addButton(m_enhanced);
    checksumRow->addWidget(m_classic);
    checksumRow->addWidget(m_enhanced);
    checksumRow->addStretch(1);
    setting->addLayout(checksumRow);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    // The names must follow the order of the colour slots, because loading and storing address the
    // pickers by slot number.
    m_colours = new ColourPickerGrid({tr("Break"), tr("Delimiter"), tr("Synch"), tr("Identifier"), tr("Data"),
                                      tr("Checksum"), tr("Wake-up")},
                                     2);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("to")});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({settingTitle, colourTitle, rangeTitle});

    connect(m_channel, QOverload<int>::of(&QSpinBox::valueChanged), this, &CLINDlg::showChannelName);
    // Like the version buttons, this answers only to clicks, which is why onInitDialog and
    // OnDefault call applyImport after setting the box.
    connect(m_import, &QCheckBox::clicked, this, &CLINDlg::applyImport);
    connect(m_add, &QPushButton::clicked, this, &CLINDlg::onAdd);
    connect(m_delete, &QPushButton::clicked, this, &CLINDlg::onDelete);
    // Comes last, since it sets values on widgets that must all exist by now.
    onInitDialog();
}

void CLINDlg::onInitDialog()
{
    const _PLUGINCFG *cfg = Cfg();
    m_channel->setValue(cfg->iChannelMap[0]);
    m_range->SetIndexes(Lin::kRangeFrom.get(cfg), Lin::kRangeTo.get(cfg));
    m_colours->InitItems();
    for (int c = 0; c < Lin::kColourCount; ++c)
        m_colours->SetIndex(c, Lin::ColourIndex(cfg, Lin::Colour(c)));
    // The list shows the rate of the index's low four bits.
    const int rate = int(Lin::kRateField.get(cfg) % 16);
    // The list has ten entries, so an index from 10 to 15 is shown as Auto.
    m_baud->setCurrentIndex(rate < m_baud->count() ? rate : 0);

    m_import->setChecked(Lin::DescriptionOn(cfg));
    m_pathsDeleted = false;
    QFile list(listFile());
    if (!listFile().isEmpty() && list.open(QIODevice::ReadOnly)) {
        while (!list.atEnd()) {
            QByteArray line = list.readLine();
            // Strips "\n" and "\r\n" alike, so that a path does not carry its line end into the
            // list.
            while (line.endsWith('\n') || line.endsWith('\r'))
                line.chop(1);
            m_paths->addItem(QFile::decodeName(line));
        }
    }
    // The stored line may lie beyond a list that has become shorter; then no row is chosen here.
    if (Lin::DescriptionOn(cfg) && Lin::DescriptionLine(cfg) < m_paths->count())
        m_paths->setCurrentRow(Lin::DescriptionLine(cfg));
    applyImport();
    // From here on OnDefault may ask about deleting the listed paths, which includes the call
    // further down for a block not yet written.
    m_initialised = true;

    const bool enhanced = Lin::Enhanced(cfg);
    m_enhanced->setChecked(enhanced);
    m_classic->setChecked(!enhanced);
    const int version = int(Lin::kVersionField.get(cfg));
    if (version < 3) {
        m_version[version]->setChecked(true);
    } else {
        // An exclusive group does not let its checked button be cleared, so exclusivity is lifted
        // while all three are unchecked. That shows a version number that has no button.
        m_version[0]->group()->setExclusive(false);
        for (QRadioButton *b : m_version)
            b->setChecked(false);
        m_version[0]->group()->setExclusive(true);
    }
    // LIN 1.3 has only the classic checksum. This must follow applyImport, which enables both
    // buttons when no description is imported.
    if (version == 2) {
        m_classic->setEnabled(false);
        m_enhanced->setEnabled(false);
    }
    m_showScale->setChecked(!Lin::kNoScaleField.get(cfg));
    // Runs after the loading steps because the defaults replace what they put into the widgets.
    if (!Lin::kWrittenField.get(cfg))
        OnDefault();
    // setValue sends no signal when the value stays the same, so for channel 0 the label would
    // remain empty without this call.
    showChannelName(m_channel->value());
}

void CLINDlg::applyImport()
{
    const bool on = m_import->isChecked();
    for (QRadioButton *b : m_version)
        b->setEnabled(!on);
    m_classic->setEnabled(!on);
    m_enhanced->setEnabled(!on);
    m_baud->setEnabled(!on);
    m_paths->setEnabled(on);
    m_add->setEnabled(on);
    m_delete->setEnabled(on);
    // Switching the import on returns to the line saved in the block, if the list is long enough,
    // and not to a row picked since.
    if (on) {
        const int line = Lin::DescriptionLine(Cfg());
        if (line < m_paths->count())
            m_paths->setCurrentRow(line);
    }
}

void CLINDlg::onVersion()
{
    // Version 2 is LIN 1.3, so Classic is forced and the choice locked. Going back to a newer
    // version unlocks the buttons but leaves Classic checked.
    const bool classicOnly = m_version[2]->isChecked();
    m_classic->setEnabled(!classicOnly);
    m_enhanced->setEnabled(!classicOnly);
    if (classicOnly) {
        m_classic->setChecked(true);
        m_enhanced->setChecked(false);
    }
}

void CLINDlg::onAdd()
{
    const QString path = modalDialogs().openFileName(this, tr("Add LDF File"), QString(),
                                                     tr("LIN description files (*.ldf);;All files (*)"));
    // An empty path means that no file was chosen.
    if (path.isEmpty())
        return;
    // Only the path is taken; the file is not opened or checked here.
    m_paths->addItem(path);
    m_paths->setCurrentRow(m_paths->count() - 1);
}

void CLINDlg::onDelete()
{
    if (m_paths->count() == 0)
        return;
    // takeItem hands the item over to the caller, who has to delete it. Without a current item
    // nothing is removed.
    if (QListWidgetItem *item = m_paths->currentItem())
        delete m_paths->takeItem(m_paths->row(item));
    // Keeps a row selected as long as the list has entries, because StoreSettings saves the
    // current row as the line to import.
    if (m_paths->count() > 0)
        m_paths->setCurrentRow(0);
}

void CLINDlg::OnDefault()
{
    m_channel->setValue(0);
    m_range->SetIndexes(0, 0);
    for (int c = 0; c < Lin::kColourCount; ++c)
        m_colours->SetIndex(c, kDefaultColours[c]);
    // Unlocked by hand, since checking version 0 below does not run onVersion and LIN 1.3 may have
    // locked them.
    m_classic->setEnabled(true);
    m_enhanced->setEnabled(true);
    m_version[0]->setChecked(true);
    m_classic->setChecked(true);
    m_showScale->setChecked(true);
    m_import->setChecked(false);
    m_baud->setCurrentIndex(0);
    if (m_initialised && m_paths->count() > 0) {
        QMessageBox box(QMessageBox::Question, tr("Delete LDF path?"), tr("Delete all the LDF path from the list?"),
                        QMessageBox::Ok | QMessageBox::Cancel, this);
        if (modalDialogs().execMessageBox(box) == QMessageBox::Ok) {
            m_paths->clear();
            // Only noted here: the list file itself is removed in StoreSettings, so leaving the
            // dialog without storing keeps it.
            m_pathsDeleted = true;
        }
    }
    // The import box is now off, so this frees the manual controls and greys out the path list.
    applyImport();
    showChannelName(m_channel->value());
}

void CLINDlg::showChannelName(int channel)
{
    const _PLUGINCFG *cfg = Cfg();
    if (cfg->dwFlags & kCfgPortLabels) {
        // Ports have 32 channels each: channel 37 is shown as " B5", or as " C5" when the port
        // shift is set. Without port labels it reads "CH 37".
        const char letter = char('A' + channel / 32 + ((cfg->dwFlags & kCfgPortShift) ? 1 : 0));
        m_channelName->setText(QString(" %1%2").arg(QChar(letter)).arg(channel % 32));
    } else {
        m_channelName->setText(QString("CH %1").arg(channel));
    }
}

bool CLINDlg::writeList(QString *why) const
{
    const QString path = listFile();
    if (path.isEmpty()) {
        *why = tr("The program named no data folder for the list of LDF files.");
        return false;
    }
    // Written beside the old list and put in its place only when whole.
    QByteArray list;
    // One path to a line, so a row number here equals the line index saved in the block and
    // counted from 0 by the reader. encodeName is the counterpart of the decodeName used on
    // loading.
    for (int i = 0; i < m_paths->count(); ++i)
        list += QFile::encodeName(m_paths->item(i)->text()) + '\n';
    QString error;
    if (!SaveWholeFile(path, list, &error)) {
        *why = tr("The list of LDF files cannot be written to %1: %2").arg(path, error);
        return false;
    }
    return true;
}

bool CLINDlg::StoreSettings(_PLUGINCFG *cfg)
{
    const bool import = m_import->isChecked();
    // The list first: when it cannot be written, neither the block nor the old list changes.
    QString why;
    // The list is written only while the import is on. With it off, the file is deleted if the
    // user agreed to that in OnDefault, and otherwise left as it is; a file already gone counts as
    // success.
    if (import) {
        if (!writeList(&why)) {
            ShowPluginMessage(this, QMessageBox::Warning, windowTitle(), why);
            return false;
        }
    } else if (m_pathsDeleted) {
        const QString path = listFile();
        if (!path.isEmpty() && QFile::exists(path) && !QFile::remove(path)) {
            ShowPluginMessage(this, QMessageBox::Warning, windowTitle(),
                              tr("The list of LDF files %1 cannot be deleted.").arg(path));
            return false;
        }
    }
    // All steps that can fail lie behind, so from here the block is filled in completely.
    cfg->iChannelMap[0] = m_channel->value();
    using namespace Lin;
    // Words 0-2 and the flags are written whole.
    RangeWord(cfg) = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    uint32_t colours = 0;
    for (int c = 0; c < kColourCount; ++c)
        colours = kColourSlots[c].Into(colours, uint32_t(m_colours->Index(c)));
    ColourWord(cfg) = colours;
    // A combo box without a selection reports -1, which is stored as 0, the Auto entry.
    uint32_t mode = uint32_t(std::max(m_baud->currentIndex(), 0));
    // With the import off, neither the flag nor the line is set, so both are stored as 0.
    if (import)
        mode |= kDescriptionField.At(1) | kDescriptionLine.At(uint32_t(m_paths->currentRow()));
    ModeWord(cfg) = mode;
    // When no version button is checked, as after loading an unknown version, 0 is stored, which
    // is LIN 2.2/2.1.
    const uint32_t version = m_version[1]->isChecked() ? 1 : m_version[2]->isChecked() ? 2 : 0;
    // The written flag makes the next opening load these values instead of the defaults. The scale
    // is stored inverted: a checked "Show scale" gives 0 in kNoScaleField.
    cfg->wDecoderFlags = uint16_t(kWrittenField.At(1) | kEnhancedField.At(m_enhanced->isChecked()) |
                                  kNoScaleField.At(!m_showScale->isChecked()) | kVersionField.At(version));
    return true;
}
