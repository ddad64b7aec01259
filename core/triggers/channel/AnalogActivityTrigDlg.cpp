/*
 * Lets the user pick a set of analog channels and a voltage change, kept in the dialog's own copy
 * of the trigger record. The constructor fills the controls from that copy, or with defaults when
 * its valid bit is clear. OK writes the controls back into the copy. StoreRecord and BuildFwBlock
 * work from the copy and not from the controls, so unconfirmed edits do not reach them.
 */
#include "core/triggers/channel/AnalogActivityTrigDlg.h"

#include "core/triggers/channel/AnalogTrigDlg.h"
#include "common/pictures/Pictures.h"
#include "ui_AnalogActivityTrigDlg.h"

#include "common/triggers/AnalogTrigSettings.h"

#include <QCheckBox>


using namespace jx::triggers;

AnalogActivityTrigDlg::AnalogActivityTrigDlg(const ClauseTrigRecord *record, int channelCount, QWidget *parent)
    : VirtualSimpleTrig_UI(parent), ui(std::make_unique<Ui::AnalogActivityTrigDlg>()), m_iChannelCount(channelCount)
{
    InitPictures();
    ui->setupUi(this);
    FixDialog();
    TakeRecordCopy(record);
    ui->slVoltDiff->setRange(-20000, 20000);
    ui->spVoltDiff->setRange(-20.0, 20.0);
    ui->spVoltDiff->setSingleStep(0.01);
    for (int i = 0; i < kAnalogTrigChannels; ++i) {
        // The boxes are found by name with a two-digit index: i = 7 looks for ckCH07. The pointer
        // is used at once, so setupUi must have run and the form needs a box for each index.
        m_boxes[size_t(i)] = findChild<QCheckBox *>(QStringLiteral("ckCH%1").arg(i, 2, 10, QLatin1Char('0')));
        m_boxes[size_t(i)]->setEnabled(i < channelCount);
    }

    const AnalogTrigSettings s = ReadAnalogTrigSettings(*m_pRecord);
    if (s.valid & 1) {
        // While the flag is set both value slots return at once, so a stored 1500 mV reaches the
        // spin box as 1.5 and the slider as 1500 without one changing the other.
        m_fUpdating = true;
        for (int i = 0; i < kAnalogTrigChannels; ++i)
            m_boxes[size_t(i)]->setChecked((s.channelMask >> i) & 1u);
        ui->spVoltDiff->setValue(s.levelMv / 1000.0);
        ui->slVoltDiff->setValue(s.levelMv);
        m_fUpdating = false;
    } else {
        on_bnDefault_clicked();
    }
}

AnalogActivityTrigDlg::~AnalogActivityTrigDlg() = default;

void AnalogActivityTrigDlg::on_bnDefault_clicked()
{
    m_fUpdating = true;
    for (QCheckBox *box : m_boxes)
        box->setChecked(true);
    ui->spVoltDiff->setValue(1.0);
    ui->slVoltDiff->setValue(1000);
    m_fUpdating = false;
}

void AnalogActivityTrigDlg::on_slVoltDiff_valueChanged(int value)
{
    EchoSliderToSpinBox(value, ui->spVoltDiff, m_fUpdating);
}

void AnalogActivityTrigDlg::on_spVoltDiff_valueChanged(double value)
{
    EchoSpinBoxToSlider(value, ui->slVoltDiff, m_fUpdating);
}

void AnalogActivityTrigDlg::on_bnCancel_clicked() { reject(); }

void AnalogActivityTrigDlg::on_bnOK_clicked()
{
    AnalogTrigSettings s{};
    s.valid = 1;
    s.edge = kAnalogActivity;
    s.levelMv = VoltsToMillivolts(ui->spVoltDiff->value());
    // Every checked box is kept, also those of channels this capture lacks.
    for (int i = 0; i < kAnalogTrigChannels; ++i)
        if (m_boxes[size_t(i)]->isChecked())
            s.channelMask |= uint32_t(1) << i;
    WriteAnalogTrigSettings(*m_pRecord, s);
    accept();
}

std::unique_ptr<uint8_t[]> AnalogActivityTrigDlg::BuildFwBlock()
{
    TriggerChannelList.clear();
    // With mask 5 and two channels in the capture, only channel 0 is listed, as bit 2 lies past
    // the loop's end.
    const uint32_t mask = ReadAnalogTrigSettings(*m_pRecord).channelMask;
    // Only the channels the capture has are watched.
    for (int i = 0; i < kAnalogTrigChannels && i < m_iChannelCount; ++i)
        if ((mask >> i) & 1u)
            TriggerChannelList.append(kAnalogChannelCode + i);
    return nullptr;
}

bool AnalogActivityTrigDlg::StoreRecord(ClauseTrigRecord &target) { return StoreRecordCopy(target); }
