#include "core/triggers/protocol/sd/SD_Trigger.h"

#include "common/pictures/Pictures.h"
#include "common/plugin/PluginContract.h"
#include "core/seams/ModalDialogs.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"
#include "core/triggers/protocol/sd/SD_ClauseStruct.h"
#include "core/triggers/protocol/sd/SD_ErrorSettingDlg.h"
#include "core/triggers/protocol/sd/SD_Layout.h"
#include "core/triggers/protocol/sd/SD_TrigObj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::sd;

namespace {

constexpr int kSdScopeExtraWidth = 0;
const char *const kSdUnitNames[5] = {"ps", "ns", "us", "ms", "s"};
const int kSdDataLengths[5] = {32, 64, 128, 256, 512};
const QString kSdRedSheet = QStringLiteral("QLineEdit { background: rgb(255, 0, 0); }");

const SdRecordLayout &SdLayoutOf(ClauseDialogLayout layout)
{
    return layout == ClauseDialogLayout::Scope ? ScopeSdLayout() : AnalyserSdLayout();
}

// A delay with two decimals in the largest unit that keeps its whole part at 1 or more
// ("5.00ns", "-1.20ns", "100.00ps").
QString SdDelayText(double ps)
{
    static const char *const units[] = {"ps", "ns", "us", "ms", "s"};
    int unit = 0;
    double value = ps;
    while (unit < 4 && std::fabs(value) >= 1000.0) {
        value /= 1000.0;
        ++unit;
    }
    return QString::number(value, 'f', 2) + QLatin1String(units[unit]);
}

QIcon SdToolBoxIcon(int size, int imageSize, const QString &path)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.drawPixmap((size - imageSize) / 2, (size - imageSize) / 2, QPixmap(path));
    painter.end();
    return QIcon(pixmap);
}

} // namespace

void SD_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    FamilyPickerFactory<SD_Trigger>() = std::move(factory);
}

SD_Trigger::SD_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : ProtocolTriggerDialog(callerRecord, parent, layout, kSdScopeExtraWidth, FamilyPickerFactory<SD_Trigger>())
    , m_iChannelCount(channelCount)
{
    InitPictures();
    BuildForm();
    SetFamilyClause(std::make_unique<SD_ClauseStruct>(callerRecord, SdLayoutOf(layout)));
    PlaceFamilyDiagram(kEventObjectCount);
    slHostODLY->setRange(-120, 120);
    slDeviceODLY->setRange(-120, 120);
    for (int length : kSdDataLengths)
        cbDataLength->addItem(QString::number(length), length);
    edLongIdle->setText(QStringLiteral("10"));
    m_iLongIdleUnit = 3;
    ShowLongIdleUnit();
    if (layout == ClauseDialogLayout::Scope)
        bnLink->hide();

    connect(raCmdOnly, &QRadioButton::clicked, this, &SD_Trigger::on_CmdRespSelectChanged);
    connect(raCmdResp, &QRadioButton::clicked, this, &SD_Trigger::on_CmdRespSelectChanged);
    connect(raProtocolMMC, &QRadioButton::clicked, this, &SD_Trigger::on_ProtocolTypeChanged);
    connect(raProtocolSD, &QRadioButton::clicked, this, &SD_Trigger::on_ProtocolTypeChanged);
    for (QRadioButton *width : {raDataBit_1, raDataBit_4, raDataBit_8})
        connect(width, &QRadioButton::clicked, this, &SD_Trigger::on_DataWidthChanged);
    connect(tbSetting, &QToolBox::currentChanged, this, &SD_Trigger::on_SettingToolBoxIndexChanged);

    // The record's SD and error-check settings as they were before any default is applied.
    bool settingsStored = false, errorChecksStored = false;
    FinishConstruction([&] {
        UpdateODLYLabels();
        settingsStored = ClauseStruct()->fSettingsValid;
        errorChecksStored = ClauseStruct()->fErrChkStored;
        return settingsStored;
    });
    if (!(settingsStored && errorChecksStored))
        ClauseStruct()->SetErrChkDefaults();
    // The data rows and the 8-bit choice follow the loaded settings from the start, not only
    // after the next change.
    on_DataWidthChanged();
    raDataBit_8->setEnabled(!raProtocolSD->isChecked());
    CheckLongIdle();
    tbSetting->setCurrentIndex(0);
    on_SettingToolBoxIndexChanged(0);
}

SD_Trigger::~SD_Trigger() = default;

SD_ClauseStruct *SD_Trigger::ClauseStruct() const
{
    return static_cast<SD_ClauseStruct *>(clause.get());
}

void SD_Trigger::BuildForm()
{
    const ClauseFormFrame form = BeginClauseForm(this, staticMetaObject, QStringLiteral("SD_Trigger"));
    QVBoxLayout *column = form.column;
    const QFont groupFont(QStringLiteral("Arial"), 9, 50);

    groupBox_3 = new QGroupBox(tr("Channel"), this);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    groupBox_3->setFont(groupFont);
    auto *verticalLayout_9 = new QVBoxLayout(groupBox_3);
    verticalLayout_9->setSpacing(2);
    verticalLayout_9->setContentsMargins(3, 2, 3, 2);
    bnLink = new QToolButton(groupBox_3);
    bnLink->setObjectName(QStringLiteral("bnLink"));
    bnLink->setText(QStringLiteral("..."));
    bnLink->setToolTip(tr("Synchronize Settings From Decode"));
    bnLink->setIcon(QIcon(QStringLiteral(":/icon/res/RQT/WZK_TRIG_SYNC_DECODE.png")));
    verticalLayout_9->addWidget(bnLink);
    auto channelRow = [&](QVBoxLayout *into, QWidget *owner, QWidget *lead, QSpinBox *&box, const char *rowName,
                          const char *boxName) {
        auto *row = new QHBoxLayout;
        row->setObjectName(QLatin1String(rowName));
        box = CreateChannelBox(owner, m_iChannelCount);
        box->setObjectName(QLatin1String(boxName));
        row->addWidget(lead);
        row->addWidget(box);
        into->addLayout(row);
    };
    lbClk = new QLabel(tr("CLK"), groupBox_3);
    lbClk->setObjectName(QStringLiteral("lbClk"));
    channelRow(verticalLayout_9, groupBox_3, lbClk, spCLK, "hlCLK", "spCLK");
    lbCmd = new QLabel(tr("CMD"), groupBox_3);
    lbCmd->setObjectName(QStringLiteral("lbCmd"));
    channelRow(verticalLayout_9, groupBox_3, lbCmd, spCMD, "hlCmd", "spCMD");
    ckUsedAUX = new QCheckBox(tr("AUX"), groupBox_3);
    ckUsedAUX->setObjectName(QStringLiteral("ckUsedAUX"));
    channelRow(verticalLayout_9, groupBox_3, ckUsedAUX, spAUX, "hlAux", "spAUX");
    column->addWidget(groupBox_3);

    tbSetting = new QToolBox(this);
    tbSetting->setObjectName(QStringLiteral("tbSetting"));
    tbSetting->setStyleSheet(QStringLiteral(
        "QToolBox::tab { background: rgb(197, 197, 255); border-radius: 5px; icon-size: 16px; }"));
    tbSetting->setFrameShape(QFrame::NoFrame);
    tbSetting->layout()->setSpacing(7);
    // Room for the longer of the two pages without a scroll bar.
    tbSetting->setMinimumSize(210, 400);

    // Page 0: the protocol, the CMD gap and the output delays.
    tbProcotolSetting = new QWidget;
    tbProcotolSetting->setObjectName(QStringLiteral("tbProcotolSetting"));
    auto *verticalLayout_5 = new QVBoxLayout(tbProcotolSetting);
    verticalLayout_5->setContentsMargins(0, 0, 0, 0);
    gbSimpleTrig = new QGroupBox(tr("Protocol"), tbProcotolSetting);
    gbSimpleTrig->setObjectName(QStringLiteral("gbSimpleTrig"));
    gbSimpleTrig->setFont(groupFont);
    auto *verticalLayout = new QVBoxLayout(gbSimpleTrig);
    verticalLayout->setSpacing(3);
    verticalLayout->setContentsMargins(3, 2, 3, 2);
    auto *widget_2 = new QWidget(gbSimpleTrig);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    auto *horizontalLayout_7 = new QHBoxLayout(widget_2);
    horizontalLayout_7->setContentsMargins(0, 0, 0, 0);
    raProtocolSD = new QRadioButton(tr("SD"), widget_2);
    raProtocolSD->setObjectName(QStringLiteral("raProtocolSD"));
    raProtocolSD->setMinimumSize(85, 25);
    raProtocolMMC = new QRadioButton(tr("eMMC"), widget_2);
    raProtocolMMC->setObjectName(QStringLiteral("raProtocolMMC"));
    raProtocolMMC->setMinimumSize(85, 25);
    horizontalLayout_7->addWidget(raProtocolSD);
    horizontalLayout_7->addWidget(raProtocolMMC);
    verticalLayout->addWidget(widget_2);
    auto *line_2 = new QFrame(gbSimpleTrig);
    line_2->setObjectName(QStringLiteral("line_2"));
    line_2->setFrameShape(QFrame::HLine);
    line_2->setFrameShadow(QFrame::Sunken);
    verticalLayout->addWidget(line_2);
    auto *widget = new QWidget(gbSimpleTrig);
    widget->setObjectName(QStringLiteral("widget"));
    auto *verticalLayout_2 = new QVBoxLayout(widget);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    raCmdOnly = new QRadioButton(tr("CMD Only"), widget);
    raCmdOnly->setObjectName(QStringLiteral("raCmdOnly"));
    raCmdResp = new QRadioButton(tr("CMD + RESP"), widget);
    raCmdResp->setObjectName(QStringLiteral("raCmdResp"));
    verticalLayout_2->addWidget(raCmdOnly);
    verticalLayout_2->addWidget(raCmdResp);
    verticalLayout->addWidget(widget);
    verticalLayout_5->addWidget(gbSimpleTrig);
    verticalLayout_5->addStretch();

    gbLongIdle = new QGroupBox(tr("CMD Gap Time"), tbProcotolSetting);
    gbLongIdle->setObjectName(QStringLiteral("gbLongIdle"));
    gbLongIdle->setFont(groupFont);
    gbLongIdle->setCheckable(true);
    auto *horizontalLayout_6 = new QHBoxLayout(gbLongIdle);
    horizontalLayout_6->setSpacing(2);
    horizontalLayout_6->setContentsMargins(3, 2, 3, 2);
    edLongIdle = new QLineEdit(gbLongIdle);
    edLongIdle->setObjectName(QStringLiteral("edLongIdle"));
    bnLongIdleUnit = new QToolButton(gbLongIdle);
    bnLongIdleUnit->setObjectName(QStringLiteral("bnLongIdleUnit"));
    horizontalLayout_6->addWidget(edLongIdle);
    horizontalLayout_6->addWidget(bnLongIdleUnit);
    verticalLayout_5->addWidget(gbLongIdle);

    gbODLYSetting = new QGroupBox(tr("tODLY Settings"), tbProcotolSetting);
    gbODLYSetting->setObjectName(QStringLiteral("gbODLYSetting"));
    gbODLYSetting->setFont(groupFont);
    auto *verticalLayout_3 = new QVBoxLayout(gbODLYSetting);
    verticalLayout_3->setSpacing(2);
    verticalLayout_3->setContentsMargins(3, 2, 3, 2);
    auto delayRows = [&](QLabel *&title, QLabel *&value, QSlider *&slider, const QString &text,
                         const char *titleName, const char *valueName, const char *sliderName) {
        auto *textRow = new QHBoxLayout;
        title = new QLabel(text, gbODLYSetting);
        title->setObjectName(QLatin1String(titleName));
        value = new QLabel(QStringLiteral("10ms"), gbODLYSetting);
        value->setObjectName(QLatin1String(valueName));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        textRow->addWidget(title);
        textRow->addWidget(value);
        verticalLayout_3->addLayout(textRow);
        auto *sliderRow = new QHBoxLayout;
        sliderRow->setContentsMargins(10, 0, 0, 0);
        slider = new QSlider(Qt::Horizontal, gbODLYSetting);
        slider->setObjectName(QLatin1String(sliderName));
        sliderRow->addWidget(slider);
        verticalLayout_3->addLayout(sliderRow);
    };
    delayRows(lbHostODLY, label, slHostODLY, tr("Host -> Device"), "lbHostODLY", "label", "slHostODLY");
    delayRows(lbDeviceODLY, label_7, slDeviceODLY, tr("Device -> Host"), "lbDeviceODLY", "label_7",
              "slDeviceODLY");
    verticalLayout_5->addWidget(gbODLYSetting);
    tbSetting->addItem(tbProcotolSetting, tr("Protocol Setting"));

    // Page 1: the data lines.
    tbChSetting = new QWidget;
    tbChSetting->setObjectName(QStringLiteral("tbChSetting"));
    auto *verticalLayout_4 = new QVBoxLayout(tbChSetting);
    verticalLayout_4->setSpacing(1);
    verticalLayout_4->setContentsMargins(3, 1, 3, 1);
    frame = new QFrame(tbChSetting);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFont(QFont(QStringLiteral("Arial"), 9));
    auto *verticalLayout_10 = new QVBoxLayout(frame);
    verticalLayout_10->setSpacing(1);
    verticalLayout_10->setContentsMargins(3, 3, 3, 3);
    auto radio = [&](QRadioButton *&button, const QString &text, const char *name) {
        button = new QRadioButton(text, frame);
        button->setObjectName(QLatin1String(name));
        verticalLayout_10->addWidget(button);
    };
    radio(raDataBit_8, tr("8-bit Data"), "raDataBit_8");
    radio(raDataBit_4, tr("4-bit Data"), "raDataBit_4");
    radio(raDataBit_1, tr("1-bit Data"), "raDataBit_1");
    ckDataDDR = new QCheckBox(tr("DDR Mode"), frame);
    ckDataDDR->setObjectName(QStringLiteral("ckDataDDR"));
    verticalLayout_10->addWidget(ckDataDDR);
    auto *label_2 = new QLabel(tr("Data Length (Byte)"), frame);
    label_2->setObjectName(QStringLiteral("label_2"));
    verticalLayout_10->addWidget(label_2);
    auto *horizontalLayout_12 = new QHBoxLayout;
    horizontalLayout_12->setContentsMargins(20, 0, 0, 0);
    cbDataLength = new QComboBox(frame);
    cbDataLength->setObjectName(QStringLiteral("cbDataLength"));
    horizontalLayout_12->addWidget(cbDataLength);
    verticalLayout_10->addLayout(horizontalLayout_12);
    verticalLayout_4->addWidget(frame);
    const char *const datNames[8] = {"DATA0", "DAT1", "DAT2", "DAT3", "DAT4", "DAT5", "DAT6", "DAT7"};
    for (int i = 0; i < 8; ++i) {
        lbDATA[i] = new QLabel(tr(datNames[i]), tbChSetting);
        lbDATA[i]->setObjectName(QStringLiteral("lbDATA%1").arg(i));
        const QByteArray rowName = "hlD" + QByteArray::number(i);
        const QByteArray boxName = "spDAT" + QByteArray::number(i);
        channelRow(verticalLayout_4, tbChSetting, lbDATA[i], spDAT[i], rowName.constData(), boxName.constData());
    }
    verticalLayout_4->addStretch();
    tbSetting->addItem(tbChSetting, tr("DATA Settings"));
    column->addWidget(tbSetting);

    bnErrorChkSetting = new QPushButton(tr("Error Check Settings"), this);
    bnErrorChkSetting->setObjectName(QStringLiteral("bnErrorChkSetting"));
    column->addWidget(bnErrorChkSetting);

    EndFamilyForm(form);
}

bool SD_Trigger::ExchangeSettings(bool toRecord)
{
    SD_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        ExchangeClauses(true);
        family->SetSignalChannel(kSdCmd, spCMD->value());
        family->SetSignalChannel(kSdClk, spCLK->value());
        family->SetSignalChannel(kSdAux, spAUX->value());
        for (int i = 0; i < 8; ++i)
            family->SetSignalChannel(kSdDat0 + i, spDAT[i]->value());
        family->iDataWidth = raDataBit_1->isChecked() ? 1 : raDataBit_4->isChecked() ? 4 : 8;
        family->fDataDDR = ckDataDDR->isChecked();
        family->iDataLength = cbDataLength->currentData().toInt();
        family->fLongIdle = gbLongIdle->isChecked();
        family->fUsedAUX = ckUsedAUX->isChecked();
        family->fProtocolSD = raProtocolSD->isChecked();
        family->fCmdResp = raCmdResp->isChecked();
        family->iHostODLY = slHostODLY->value() * 100;
        family->iDeviceODLY = slDeviceODLY->value() * 100;
        bool number = false;
        const double gap = edLongIdle->text().toDouble(&number);
        family->dLongIdle = number ? gap : 0.0;
        family->iLongIdleUnit = m_iLongIdleUnit;
        bool valid = false;
        StoreEncodedSettings(*this, *family, valid);
        family->fSettingsValid = 1;
        return true;
    }
    family->EncodeProtocol(false);
    ExchangeClauses(false);
    spCMD->setValue(family->GetSignalChannel(kSdCmd));
    spCLK->setValue(family->GetSignalChannel(kSdClk));
    spAUX->setValue(family->GetSignalChannel(kSdAux));
    for (int i = 0; i < 8; ++i)
        spDAT[i]->setValue(family->GetSignalChannel(kSdDat0 + i));
    if (family->iDataWidth == 1)
        raDataBit_1->setChecked(true);
    else if (family->iDataWidth == 8)
        raDataBit_8->setChecked(true);
    else
        raDataBit_4->setChecked(true);
    ckDataDDR->setChecked(family->fDataDDR);
    const int length = cbDataLength->findText(QString::number(family->iDataLength ? family->iDataLength : 512));
    if (length >= 0)
        cbDataLength->setCurrentIndex(length);
    gbLongIdle->setChecked(family->fLongIdle);
    ckUsedAUX->setChecked(family->fUsedAUX);
    spAUX->setEnabled(family->fUsedAUX);
    for (int k = 0; k < kEventObjectCount; ++k)
        family->Condition(k)->SetUsedAUX(family->fUsedAUX);
    (family->fProtocolSD ? raProtocolSD : raProtocolMMC)->setChecked(true);
    (family->fCmdResp ? raCmdResp : raCmdOnly)->setChecked(true);
    slHostODLY->setValue(family->iHostODLY / 100);
    slDeviceODLY->setValue(family->iDeviceODLY / 100);
    if (family->dLongIdle == 0.0) {
        family->dLongIdle = 10.0;
        family->iLongIdleUnit = 3;
    }
    edLongIdle->setText(QString::number(family->dLongIdle, 'g', 6));
    m_iLongIdleUnit = family->iLongIdleUnit;
    ShowLongIdleUnit();
    UpdateODLYLabels();
    StoreEncodeSampleRate(true, record);
    return true;
}

void SD_Trigger::ShowLongIdleUnit()
{
    // A unit index outside the names (a stored record's) shows the nearest name.
    const int unit = std::clamp(m_iLongIdleUnit, 0, 4);
    bnLongIdleUnit->setText(QLatin1String(kSdUnitNames[unit]));
}

QList<int> SD_Trigger::GetUsedChannels()
{
    const ClauseTrigRecord &source = record ? *record : *WorkingRecord();
    return kit::TrigChannelList(SdFamily(ClauseStruct()->Layout()), source);
}

int SD_Trigger::GetFwBlockSize()
{
    return ClauseStruct()->Layout().blockSize;
}

std::unique_ptr<uint8_t[]> SD_Trigger::BuildFwBlock()
{
    const ClauseTrigRecord &source = record ? *record : *WorkingRecord();
    const kit::FamilyDescriptor &family = SdFamily(ClauseStruct()->Layout());
    auto block = kit::BuildFwBlock(family, source, mode);
    if (Layout() != ClauseDialogLayout::Scope)
        usedChannels = kit::TrigChannelList(family, source);
    return block;
}

void SD_Trigger::SetDecoderSource(WaveformLabelTable *source)
{
    VirtualClauseTrig_UI::SetDecoderSource(source);
    const QString name = raProtocolMMC->isChecked() ? QStringLiteral("MMC") : QStringLiteral("SDIO/SD3.0");
    const bool linked = HasDecoder(name);
    bnLink->setEnabled(linked);
    if (!linked)
        bnLink->setToolTip(QString());
}

void SD_Trigger::on_CmdRespSelectChanged()
{
    const bool responses = !raCmdOnly->isChecked();
    for (int k = 0; k < kEventObjectCount; ++k) {
        SD_TrigObj *condition = ClauseStruct()->Condition(k);
        condition->fCmdResp = responses;
        condition->UpdateEditor();
    }
}

void SD_Trigger::on_ProtocolTypeChanged()
{
    const bool isSD = raProtocolSD->isChecked();
    raDataBit_4->setChecked(true);
    on_DataWidthChanged();
    raDataBit_8->setEnabled(!isSD);
    for (int k = 0; k < kEventObjectCount; ++k) {
        SD_TrigObj *condition = ClauseStruct()->Condition(k);
        condition->fProtocolSD = isSD;
        condition->ApplyProtocolType();
    }
}

void SD_Trigger::on_slHostODLY_valueChanged(int)
{
    UpdateODLYLabels();
}

void SD_Trigger::on_slDeviceODLY_valueChanged(int)
{
    UpdateODLYLabels();
}

void SD_Trigger::on_bnLongIdleUnit_clicked()
{
    m_iLongIdleUnit = m_iLongIdleUnit + 1 > 4 ? 1 : m_iLongIdleUnit + 1;
    ShowLongIdleUnit();
    CheckLongIdle();
}

void SD_Trigger::on_edLongIdle_textChanged(const QString &)
{
    CheckLongIdle();
}

void SD_Trigger::on_DataWidthChanged()
{
    const int width = raDataBit_4->isChecked() ? 4 : raDataBit_8->isChecked() ? 8 : 1;
    ClauseStruct()->iDataWidth = width;
    for (int i = 1; i < 8; ++i) {
        const bool shown = i < 4 ? width >= 4 : width >= 8;
        lbDATA[i]->setVisible(shown);
        spDAT[i]->setVisible(shown);
    }
}

void SD_Trigger::on_SettingToolBoxIndexChanged(int iNewIndex)
{
    const QIcon shown = SdToolBoxIcon(36, 16, QStringLiteral(":/icon/res/Toolbox_Show.png"));
    const QIcon hidden = SdToolBoxIcon(32, 16, QStringLiteral(":/icon/res/Toolbox_Hide.png"));
    for (int i = 0; i < tbSetting->count(); ++i)
        tbSetting->setItemIcon(i, i == iNewIndex ? shown : hidden);
}

void SD_Trigger::on_bnErrorChkSetting_clicked()
{
    SD_ErrorSettingDlg dialog(ClauseStruct(), this);
    modalDialogs().execDialog(dialog);
}

void SD_Trigger::on_ckUsedAUX_clicked(bool checked)
{
    spAUX->setEnabled(checked);
    ClauseStruct()->fUsedAUX = checked;
    for (int k = 0; k < kEventObjectCount; ++k)
        ClauseStruct()->Condition(k)->SetUsedAUX(checked);
}

void SD_Trigger::on_bnLink_clicked()
{
    _PLUGINCFG settings;
    std::memset(&settings, 0, sizeof settings);
    const bool mmc = raProtocolMMC->isChecked();
    if (!SyncFromDecoder(mmc ? QStringLiteral("MMC") : QStringLiteral("SDIO/SD3.0"), &settings))
        return;
    RebuildRecord();
    SD_ClauseStruct *family = ClauseStruct();
    if (record)
        family->m_Record = *record;
    const auto *bytes = reinterpret_cast<const uint8_t *>(&settings);
    const int synced = mmc ? 11 : 6;
    for (int s = 0; s < synced; ++s) {
        int32_t channel = 0;
        std::memcpy(&channel, bytes + 408 + 4 * s, sizeof channel);
        family->SetSignalChannel(s, channel);
    }
    spCLK->setValue(family->GetSignalChannel(kSdClk));
    spCMD->setValue(family->GetSignalChannel(kSdCmd));
    const int dataShown = mmc ? 8 : 4;
    for (int i = 0; i < dataShown; ++i)
        spDAT[i]->setValue(family->GetSignalChannel(kSdDat0 + i));
}

void SD_Trigger::UpdateODLYLabels()
{
    label->setText(SdDelayText(slHostODLY->value() * 100.0));
    label_7->setText(SdDelayText(slDeviceODLY->value() * 100.0));
}

void SD_Trigger::CheckLongIdle()
{
    bool number = false;
    double x = edLongIdle->text().toDouble(&number);
    if (!number) {
        edLongIdle->setStyleSheet(kSdRedSheet);
        return;
    }
    for (int unit = 2; unit <= m_iLongIdleUnit; ++unit)
        x *= 1000.0;
    edLongIdle->setStyleSheet(x >= 0.0 && x <= 1e13 ? QString() : kSdRedSheet);
}

void SD_Trigger::ApplyDefaults()
{
    SD_ClauseStruct *family = ClauseStruct();
    for (int k = 0; k < kEventObjectCount; ++k) {
        family->Condition(k)->fCmdResp = 0;
        family->Condition(k)->fProtocolSD = 1;
    }
    spCLK->setValue(0);
    spCMD->setValue(1);
    for (int i = 0; i < 8; ++i)
        spDAT[i]->setValue(2 + i);
    spAUX->setValue(10);
    raDataBit_4->setChecked(true);
    ckDataDDR->setChecked(false);
    cbDataLength->setCurrentIndex(cbDataLength->findText(QStringLiteral("512")));
    raCmdOnly->setChecked(true);
    raProtocolSD->setChecked(true);
    slHostODLY->setValue(0);
    slDeviceODLY->setValue(50);
    gbLongIdle->setChecked(true);
    m_iLongIdleUnit = 3;
    ShowLongIdleUnit();
    edLongIdle->setText(QStringLiteral("10"));
    UpdateODLYLabels();
    on_DataWidthChanged();
    family->fProtocolSD = 1;
    family->fCmdResp = 0;
    family->fUsedAUX = 0;
    ckUsedAUX->setChecked(false);
    spAUX->setEnabled(false);
    for (int k = 0; k < kEventObjectCount; ++k)
        family->Condition(k)->SetUsedAUX(false);
    CheckLongIdle();
    ResetClauses();
    update();
}
