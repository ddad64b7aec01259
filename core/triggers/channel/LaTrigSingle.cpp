/*
 * Runs the single-level channel trigger dialog, where conditions are set either on a channel panel
 * or in a label table. Both pages work on level 0, and switching tabs carries the conditions from
 * the page being left to the other through m_Record. OK rebuilds the record from the current tab,
 * then stores the tab, pass count, delay and channel list before closing. The label page takes
 * part once SetLabelSource has made its model, which the oscilloscope host never gets.
 */
#include "core/triggers/channel/LaTrigSingle.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/channel/LaChannelTrigger.h"
#include "core/triggers/channel/LaLabelModel.h"
#include "core/triggers/channel/LaLabelModelItemDelegate.h"
#include "ui_LaTrigSingle.h"

#include <QKeyEvent>

#include <cmath>
#include <cstring>

using namespace jx::triggers;

// Each unit step is a factor of 1000, starting with one for ns: "2.5" with index 1 (us) is
// multiplied twice and gives 2500000. Text that is no number, and zero, negative or infinite
// values, give 0.
uint64_t DelayTextToPs(const QString &text, int unitIndex)
{
    bool ok = false;
    double ps = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(ps) || ps <= 0.0)
        return 0;
    for (int i = 0; i <= unitIndex; ++i)
        ps *= 1000.0;
    // Rounded: 2.01 ns is 2010 ps, not the 2009 that truncating its binary value gives.
    ps = std::round(ps);
    // The limit is 2^64 - 2048, the largest double below 2^64. Larger values do not fit the cast,
    // so the result saturates at the maximum.
    return ps >= 18446744073709549568.0 ? ~uint64_t(0) : uint64_t(ps);
}

LaTrigSingle::LaTrigSingle(LPTRIG trig, int channelCount, int panelOption, QWidget *parent, ChannelTrigHost host)
    : VirtualMultiTrig_UI(trig, parent, host), ui(std::make_unique<Ui::LaTrigSingle>())
{
    InitPictures();
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    FixSize();

    m_fLoading = false;
    m_pChannel[0] = new LaChannelTrigger(channelCount, panelOption != 0, ui->tbChannel);
    m_pChannel[0]->move(0, 0);
    connect(m_pChannel[0], &LaChannelTrigger::sig_SelEdgeTrig, this, &LaTrigSingle::on_SelEdgeTrig);
    if (trig)
        m_pChannel[0]->loadConditionMasks(0, *LaRecordOf(*trig), false);

    ui->spPassCount->setRange(0, 0xFFFFF);
    // Clamped while still unsigned, because a large count could turn negative as an int.
    ui->spPassCount->setValue(int(std::min<uint32_t>(LentPassCount(), 0xFFFFF)));
    ui->spPassCount->setEnabled(true);
    ui->lbPassCount->setEnabled(true);

    // The order is fixed by DelayTextToPs, which uses the index as the number of extra factors of
    // 1000.
    ui->cbTrigDelayUnit->addItems({QStringLiteral("ns"), QStringLiteral("us"), QStringLiteral("ms"), QStringLiteral("s")});
    ui->edTrigDelay->hide();
    ui->lbTrigDelay->hide();
    ui->cbTrigDelayUnit->hide();
    // No label model exists yet, so a tab change here returns early from its slot and carries
    // nothing.
    ui->tbSelectType->setCurrentIndex(0);
    if (host == ChannelTrigHost::Oscilloscope)
        ui->tbSelectType->removeTab(ui->tbSelectType->indexOf(ui->tbLabel));
}

LaTrigSingle::~LaTrigSingle() = default;

// Refreshes both pages from the copied record, so they agree afterwards; null changes nothing.
void LaTrigSingle::SetTrigRecord(const LaTrigRecord *record)
{
    if (!record)
        return;
    std::memcpy(&m_Record, record, sizeof m_Record);
    for (LaChannelTrigger *panel : m_pChannel)
        if (panel)
            panel->loadConditionMasks(0, m_Record, false);
    if (m_pLabelModel)
        m_pLabelModel->LoadTrigRecord(&m_Record);
}

LaTrigRecord *LaTrigSingle::GetTrigRecord(LaTrigRecord *out)
{
    // The label model edits its own copy, so its level is fetched here when the Label tab is
    // showing. Panel edits reach m_Record on OK or a tab change instead.
    if (m_pLabelModel && ui->tbSelectType->currentWidget() == ui->tbLabel)
        m_pLabelModel->CopyLevelOut(&m_Record);
    if (out)
        std::memcpy(out, &m_Record, sizeof m_Record);
    return out;
}

void LaTrigSingle::SetLabelSource(LaLabelSource *labels)
{
    VirtualMultiTrig_UI::SetLabelSource(labels);
    // Without a Label tab there is no table to fill: OK always reads the channel panel.
    if (m_host == ChannelTrigHost::Oscilloscope)
        return;
    // The delegate points at the model, so it goes first. The view owns neither of them; the
    // dialog is their parent. The new model starts from m_Record and so shows a record set
    // earlier.
    delete m_pLabelDelegate;
    delete m_pLabelModel;
    m_pLabelModel = new LaLabelModel(labels, &m_Record, 0, false, this);
    m_pLabelDelegate = new LaLabelModelItemDelegate(m_pLabelModel, ui->tbLabelSetting, this);
    ui->tbLabelSetting->setModel(m_pLabelModel);
    ui->tbLabelSetting->setItemDelegate(m_pLabelDelegate);
    FitLabelColumns(ui->tbLabelSetting, font());
}

void LaTrigSingle::SetTypeSetting(void *block)
{
    VirtualMultiTrig_UI::SetTypeSetting(block);
    if (!block)
        return;
    // Holds off on_tbSelectType_currentChanged, which would otherwise replace the loaded
    // conditions with those of the page being left.
    m_fLoading = true;
    // The block's first byte is the tab index, read as signed: 0xFF becomes -1 and fails the range
    // check below, leaving the tab unchanged.
    const int tab = static_cast<int8_t>(*static_cast<const uint8_t *>(block));
    if (tab >= 0 && tab < ui->tbSelectType->count())
        ui->tbSelectType->setCurrentIndex(tab);
    m_fLoading = false;
}

void LaTrigSingle::keyPressEvent(QKeyEvent *event)
{
    // Enter neither closes the dialog nor presses a button.
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The panel is placed by hand inside the tab page, so it has to be fitted again whenever the
// dialog is resized or shown, or the tab is opened.
void LaTrigSingle::FitPanel()
{
    if (m_pChannel[0])
        m_pChannel[0]->setGeometry(ui->tbChannel->rect());
}

void LaTrigSingle::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FitPanel();
}

void LaTrigSingle::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FitPanel();
}

void LaTrigSingle::on_bnCancel_clicked() { reject(); }

void LaTrigSingle::on_bnOK_clicked()
{
    const int tab = ui->tbSelectType->currentIndex();
    // Clears what an earlier record left, so that the masks come from the chosen page alone.
    ResetLaTrigRecord(m_Record);
    if (tab == 0 || !m_pLabelModel) {
        for (LaChannelTrigger *panel : m_pChannel)
            if (panel)
                panel->buildConditionMasks(0, m_Record, false);
    } else {
        m_pLabelModel->CopyLevelOut(&m_Record);
    }
    // Written after the reset, which would otherwise overwrite them.
    m_Record.finalLevels = 1;
    m_Record.levelIdMask[0] = 1;
    m_Record.startLevels = 1;
    if (m_pTypeSetting)
        *static_cast<uint8_t *>(m_pTypeSetting) = uint8_t(tab);
    StorePassCount(uint32_t(ui->spPassCount->value()));
    m_i64TrigDelay = DelayTextToPs(ui->edTrigDelay->text(), ui->cbTrigDelayUnit->currentIndex());
    // Reads the finished record, so the masks must be built first.
    SetTrigChannels(CollectTrigChannels(m_Record));
    accept();
}

// Resets what the two pages show; m_Record itself is rebuilt on OK.
void LaTrigSingle::on_bnDefault_clicked()
{
    for (LaChannelTrigger *panel : m_pChannel)
        if (panel)
            panel->resetConditions();
    if (m_pLabelModel)
        m_pLabelModel->ResetTrigRecord();
    ui->spPassCount->setValue(0);
    ui->edTrigDelay->setText(QStringLiteral("0"));
    ui->cbTrigDelayUnit->setCurrentIndex(0);
}

void LaTrigSingle::on_tbSelectType_currentChanged(int index)
{
    if (m_fLoading || !m_pLabelModel)
        return;
    LaTrigRecord carried;
    ResetLaTrigRecord(carried);
    // The index is that of the new tab, so the source is the other page: the panel when leaving
    // tab 0, the label model when returning to it.
    if (index != 0) {
        for (LaChannelTrigger *panel : m_pChannel)
            if (panel)
                panel->buildConditionMasks(0, carried, false);
    } else {
        m_pLabelModel->CopyLevelOut(&carried);
        FitPanel();
    }
    SetTrigRecord(&carried);
}

void LaTrigSingle::on_tbLabelSetting_clicked(const QModelIndex &index)
{
    // A click in any column edits the row's value in column 2, where the delegate supplies the
    // menu or line edit.
    if (index.isValid())
        ui->tbLabelSetting->edit(index.column() == 2 ? index : index.sibling(index.row(), 2));
}

void LaTrigSingle::on_SelEdgeTrig()
{
    // Keeps edge conditions to one panel by clearing the others. The sender is skipped, or the
    // edge just chosen would be lost.
    for (LaChannelTrigger *panel : m_pChannel)
        if (panel && panel != sender())
            panel->clearEdgeConditions();
}
