/*
 * Builds the settings dialog, fills it from the host's settings words and packs the choices back
 * into them. Load copies the chosen file over the table in the data folder, then statusCheck reads
 * that copy into the shared table and shows the chosen group's three check results. The same check
 * runs once at the end of the constructor, so opening the dialog also reloads the table the labels
 * and report use. The colour slots, group and range reach the settings in StoreSettings alone.
 */
#include "plugins/dec_text_table/CvtTxtTabDlg.h"

#include "plugins/dec_text_table/CvtBusTable.h"
#include "plugins/dec_text_table/CvtTxtTabSettings.h"

#include "plugins/framework/dialog/PluginFileChooser.h"
#include "plugins/framework/report/Utf8FileStream.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kCvtTxtTabTexts[] = {
    {"CvtTxtTab Settings", "CvtTxtTab 參數設定", "CvtTxtTab 参数设置"},
    {"Parameters", "參數設定", "参数设置"},
    {"Load", "載入", "加载"},
    {"Group", "群組", "组"},
    {"Gap Time", "間隔時間", "间隔时间"},
    {"Decode", "解碼", "解码"},
    {"Start", "起始位置", "起始位置"},
    {"End", "結束位置", "结束位置"},
};

// The check and load results, which the dialog rewrites while it is open; "OK" here is a check
// that passed, not the button.
const DialogText kResultTexts[] = {
    {"OK", "通過", "通过"},
    {"None", "無", "无"},
    {"Error", "錯誤", "错误"},
    {"Unavailable Channel", "通道無效", "通道无效"},
    {"Set too many channels", "設定的通道過多", "设置的通道过多"},
    {"Unavailable gap time", "間隔時間無效", "间隔时间无效"},
    {"Invalid unit", "單位無效", "单位无效"},
    {"Unavailable Value", "數值無效", "数值无效"},
    {"Color value error", "顏色值錯誤", "颜色值错误"},
    {"Succeed", "成功", "成功"},
    {"Failed: %1", "失敗: %1", "失败: %1"},
};

// The English text is the lookup key, so a text with a placeholder is translated before its number
// is filled in.
QString resultText(const QString &english)
{
    return DialogTextIn(english, kResultTexts, CurrentDialogLanguage());
}

} // namespace

CvtTxtTabDlg::CvtTxtTabDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("CvtTxtTab Settings"));
    SetDialogTexts(kCvtTxtTabTexts);
    cfg->dwInputCount = 1;

    auto *parameters = new QLabel(tr("Parameters"));
    m_load = new QPushButton(tr("Load"));
    m_loadResult = new QLabel;
    KeepDialogText(m_loadResult);
    m_group = new QComboBox;
    m_group->setEditable(true);
    for (int g = 1; g <= 16; ++g)
        m_group->addItem(QString::number(g));
    auto *top = new QHBoxLayout;
    top->addWidget(m_load);
    top->addWidget(m_loadResult, 1);
    top->addWidget(new QLabel(tr("Group")));
    top->addWidget(m_group);
    auto *checks = new QHBoxLayout;
    const QString titles[3] = {tr("Channel"), tr("Gap Time"), tr("Decode")};
    // The index is also a CvtBusTable::Section: 0 channels, 1 gap time, 2 values. statusCheck and
    // the result accessors depend on this order.
    for (int s = 0; s < 3; ++s) {
        auto *box = new QGroupBox(titles[s]);
        auto *l = new QVBoxLayout(box);
        m_results[s] = new QLabel(resultText(tr("None")));
        KeepDialogText(m_results[s]);
        l->addWidget(m_results[s]);
        checks->addWidget(box);
    }

    auto *colour = new QLabel(tr("Color"));
    QStringList slotNames;
    for (int k = 0; k < 16; ++k)
        slotNames << QString::number(k);
    m_colours = new ColourPickerGrid(slotNames, 4);
    auto *range = new QLabel(tr("Range"));
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{QString(), tr("Start"), tr("End")});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(parameters);
    layout->addLayout(top);
    layout->addLayout(checks);
    layout->addWidget(colour);
    if (QLabel *hint = DialogHint(kColourListHint))
        layout->addWidget(hint);
    layout->addWidget(m_colours);
    layout->addWidget(range);
    if (QLabel *hint = DialogHint(kRangeListHint))
        layout->addWidget(hint);
    layout->addWidget(m_range);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameters, colour, range});
    connect(m_load, &QPushButton::clicked, this, &CvtTxtTabDlg::OnLoad);

    m_colours->InitItems();
    // Without the mark the words were written by neither the dialog nor the defaults, so their
    // bits are not taken as choices; zeroed words, for one, lead to OnDefault.
    if (!BusText::Marked(cfg)) {
        OnDefault();
    } else {
        m_range->SetIndexes(BusText::StartChoice(cfg), BusText::EndChoice(cfg));
        m_group->setCurrentIndex(BusText::Group(cfg));
        for (int k = 0; k < 16; ++k)
            m_colours->SetIndex(k, BusText::SlotColour(cfg, k));
    }
    // Comes last because it reports on the group selected above.
    statusCheck();
}

// Works from the text, because the box is editable and its text can differ from the selected
// index. "3" gives 2; "20" or a word gives 0.
int CvtTxtTabDlg::groupIndex() const
{
    // A typed group that names no entry of the list: group 1.
    bool ok = false;
    const int typed = m_group->currentText().trimmed().toInt(&ok);
    return ok && typed >= 1 && typed <= 16 ? typed - 1 : 0;
}

// Rereads the file each time and replaces the shared table. If the file cannot be opened, Load has
// already emptied the table, and all three results show "None".
void CvtTxtTabDlg::statusCheck()
{
    CvtBusTable &table = SharedBusTable();
    if (table.Load(CvtBusTable::PathInDataFolder()) != 1) {
        for (QLabel *l : m_results)
            l->setText(resultText(tr("None")));
        return;
    }
    const BusGroup &g = table.Group(groupIndex());
    for (int s = 0; s < 3; ++s)
        m_results[s]->setText(resultText(tr(CvtBusTable::CheckText(CvtBusTable::Section(s), g.checks[size_t(s)]))));
}

// The target is replaced in one step at the end, after the source has been read through, so even
// copying the file onto itself works.
int CvtTxtTabDlg::CopyIntoPlace(const std::string &source, const std::string &target)
{
    // Cleared first so that a failure that sets no errno is not reported with a stale one; ENOENT
    // stands in then.
    errno = 0;
    FILE *in = Utf8FOpen(source.c_str(), "rb");
    if (!in)
        return errno ? errno : ENOENT;
    if (target.empty()) {
        std::fclose(in);
        return ENOENT;
    }
    // In the target's own folder, since rename cannot cross file systems. mkstemp writes the final
    // name over the six X's, which must stay at the end.
    std::string sibling = target + ".partXXXXXX";
    const int fd = ::mkstemp(sibling.data());
    if (fd < 0) {
        // Saved before fclose, which may change errno.
        const int e = errno;
        std::fclose(in);
        return e ? e : EIO;
    }
    int error = 0;
    char chunk[65536];
    size_t n;
    while (!error && (n = std::fread(chunk, 1, sizeof chunk, in)) > 0)
        for (size_t done = 0; done < n && !error;) {
            const ssize_t w = ::write(fd, chunk + done, n - done);
            // An interrupted write is tried again from the same place; a short one goes on after
            // the bytes already written.
            if (w < 0)
                error = errno == EINTR ? 0 : errno;
            else
                done += size_t(w);
        }
    // fread returns 0 at the end and on an error alike. Without this test a partly read file would
    // replace the table.
    if (!error && std::ferror(in))
        error = EIO;
    std::fclose(in);
    // The data goes to disk before the rename, so the name does not come to stand for a file whose
    // contents were never written out.
    if (!error && ::fsync(fd) != 0)
        error = errno;
    ::close(fd);
    if (!error && ::rename(sibling.c_str(), target.c_str()) != 0)
        error = errno;
    if (error)
        ::unlink(sibling.c_str());
    return error;
}

// "Succeed" means only that the copy went through; the contents are judged by statusCheck, which
// must therefore follow the copy. If the copy fails, the check shows the table still in place.
// After a cancelled choice the last load result stays and the check runs again.
void CvtTxtTabDlg::OnLoad()
{
    const QString path =
        ChoosePluginOpenFile(this, QString(), tr("CSV File(*.csv)|*.csv|Text File(*.txt)|*.txt||"));
    if (!path.isEmpty()) {
        for (QLabel *l : m_results)
            l->setText(resultText(tr("None")));
        const int error = CopyIntoPlace(path.toStdString(), CvtBusTable::PathInDataFolder());
        m_loadResult->setText(error ? resultText(tr("Failed: %1")).arg(error) : resultText(tr("Succeed")));
    }
    statusCheck();
}

// The colours have to match the defaults of kColourFields, which WriteDefaults stores without the
// dialog: slot 0 gets 7, slots 1 to 7 get 0 to 6, and the rest their own number.
void CvtTxtTabDlg::OnDefault()
{
    m_range->SetIndexes(0, 0);
    m_colours->SetIndex(0, 7);
    for (int k = 1; k < 8; ++k)
        m_colours->SetIndex(k, k - 1);
    for (int k = 8; k < 16; ++k)
        m_colours->SetIndex(k, k);
    m_group->setCurrentIndex(0);
}

// The parts of word 0 occupy separate bits, so adding them is the same as combining them. Group 3
// with start 0 and end 1 gives 0x08000000 + 0x00100000 + 2 = 0x08100002. The whole write also
// clears bits 25 and 26, the other column lists.
bool CvtTxtTabDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // Words 0 to 2 are written whole; the group is added as a number, as the dialog always did.
    BusText::Word(cfg, 0) = BusText::kRangeFrom.At(m_range->FromIndex()) + BusText::kRangeTo.At(m_range->ToIndex()) +
                            BusText::kMark + uint32_t(groupIndex());
    BusText::Word(cfg, 1) = BusText::Word(cfg, 2) = 0;
    for (int k = 0; k < 16; ++k)
        BusText::kColourFields[k].Set(cfg, uint32_t(m_colours->Index(k)));
    BusText::kSetByDialog.set(cfg, true);
    return true;
}
