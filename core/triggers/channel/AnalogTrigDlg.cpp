/*
 * Edits one channel, an edge direction and a level, all held in a private copy of the trigger
 * record. The constructor loads the controls from the copy or sets a rising edge at 1.6 V, and OK
 * writes them back. BuildFwBlock and StoreRecord then read the copy. The two echo functions at
 * file level keep a millivolt slider and a volt spin box in step, and take the caller's own flag
 * by reference.
 */
#include "core/triggers/channel/AnalogTrigDlg.h"

#include "common/pictures/Pictures.h"
#include "ui_AnalogTrigDlg.h"

#include "common/triggers/AnalogTrigSettings.h"


using namespace jx::triggers;

AnalogTrigDlg::AnalogTrigDlg(const ClauseTrigRecord *record, int channelCount, bool oneBased, QWidget *parent)
    : VirtualSimpleTrig_UI(parent), ui(std::make_unique<Ui::AnalogTrigDlg>()), m_fOneBased(oneBased)
{
    InitPictures();
    ui->setupUi(this);
    FixDialog();
    TakeRecordCopy(record);
    // The shown number may start at 1, but the item's data is the zero-based channel. With
    // oneBased, "DSO CH1" carries 0, and that is what gets stored and looked up.
    for (int i = 0; i < channelCount; ++i)
        ui->cbChannel->addItem(QStringLiteral("DSO CH%1").arg(i + (oneBased ? 1 : 0)), i);
    ui->slValue->setRange(-20000, 20000);
    ui->spValue->setRange(-20.0, 20.0);
    ui->spValue->setSingleStep(0.01);
    ui->raRiseEdge->setChecked(true);
    connect(ui->slValue, &QSlider::valueChanged, this, &AnalogTrigDlg::on_VoltageSliderChanged);
    connect(ui->spValue, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &AnalogTrigDlg::on_VoltageSpinBoxChanged);

    m_fUpdating = true;
    const AnalogTrigSettings s = ReadAnalogTrigSettings(*m_pRecord);
    if (s.valid & 1) {
        (s.edge ? ui->raFallEdge : ui->raRiseEdge)->setChecked(true);
        const int item = ui->cbChannel->findData(int(s.channel));
        // A stored channel that the list does not offer gives -1, and the combo box then stays on
        // its current item.
        if (item >= 0)
            ui->cbChannel->setCurrentIndex(item);
        ui->slValue->setValue(s.levelMv);
        ui->spValue->setValue(s.levelMv / 1000.0);
    } else {
        ui->raRiseEdge->setChecked(true);
        ui->cbChannel->setCurrentIndex(0);
        ui->slValue->setValue(1600);
        ui->spValue->setValue(1.6);
    }
    m_fUpdating = false;
}

AnalogTrigDlg::~AnalogTrigDlg() = default;

void EchoSliderToSpinBox(int mv, QDoubleSpinBox *spin, bool &updating)
{
    if (updating)
        return;
    // setValue emits valueChanged before it returns, which calls the opposite echo. That call
    // finds the flag set and stops, so a value rounded by the spin box cannot move the slider
    // back.
    updating = true;
    spin->setValue(mv / 1000.0);
    updating = false;
}

void EchoSpinBoxToSlider(double volts, QSlider *slider, bool &updating)
{
    if (updating)
        return;
    updating = true;
    slider->setValue(VoltsToMillivolts(volts));
    updating = false;
}

void AnalogTrigDlg::on_VoltageSliderChanged(int iValue) { EchoSliderToSpinBox(iValue, ui->spValue, m_fUpdating); }

void AnalogTrigDlg::on_VoltageSpinBoxChanged(double dbValue) { EchoSpinBoxToSlider(dbValue, ui->slValue, m_fUpdating); }

void AnalogTrigDlg::on_bnCancel_clicked() { reject(); }

void AnalogTrigDlg::on_bnOK_clicked()
{
    AnalogTrigSettings s{};
    s.valid = 1;
    s.channel = uint32_t(ui->cbChannel->currentData().toInt());
    s.edge = ui->raRiseEdge->isChecked() ? kAnalogEdgeRising : kAnalogEdgeFalling;
    s.levelMv = VoltsToMillivolts(ui->spValue->value());
    WriteAnalogTrigSettings(*m_pRecord, s);
    accept();
}

std::unique_ptr<uint8_t[]> AnalogTrigDlg::BuildFwBlock()
{
    // Clearing first keeps repeated builds from piling up entries; the list ends with exactly one
    // channel.
    TriggerChannelList.clear();
    TriggerChannelList.append(kAnalogChannelCode + int(ReadAnalogTrigSettings(*m_pRecord).channel));
    return nullptr;
}

bool AnalogTrigDlg::StoreRecord(ClauseTrigRecord &target) { return StoreRecordCopy(target); }
