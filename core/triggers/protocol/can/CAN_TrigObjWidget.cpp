#include "core/triggers/protocol/can/CAN_TrigObjWidget.h"

#include "common/triggers/BitPattern.h"
#include "core/triggers/protocol/can/CAN_TrigObj.h"
#include "core/triggers/clause/PatternWord.h"
#include "core/triggers/clause/cEditValueChecker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <initializer_list>

using namespace jx::triggers;
using namespace jx::triggers::can;

namespace {

bool Is29Bit(int mode)
{
    return mode == kMode29Bit || mode == kMode29BitData;
}

// The entered identifier's bits 28-18 (the base identifier) into bits 10-0, bits 17-0 into 28-11.
uint32_t ToBusOrder(uint32_t id)
{
    return ((id << 11) & 0x1FFFFFFFu) | ((id >> 18) & 0x7FFu);
}

uint32_t FromBusOrder(uint32_t word)
{
    return ((word & 0x7FFu) << 18) | ((word >> 11) & 0x3FFFFu);
}

} // namespace

CAN_TrigObjWidget::CAN_TrigObjWidget(CAN_TrigObj *condition, QWidget *parent)
    : QWidget(parent)
    , m_pChecker(std::make_unique<cEditValueChecker>())
    , m_pCondition(condition)
{
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_iLastMode = -2;
    cbTrigMode->addItems({tr("11 Bits ID"), tr("29 Bits ID"), tr("Data"), tr("11 Bits ID + Data"),
                          tr("29 Bits ID + Data")});
    m_iLastMode = -1;
    m_pChecker->RemoveAll();
    for (QLineEdit *edit : m_pData)
        m_pChecker->AddEdit(edit, 8);
    m_pChecker->AddEdit(edID_Value, 11);
    spDataOfs->setRange(0, kMaxDataOffset);
    if (m_pCondition)
        connect(m_pChecker.get(), &cEditValueChecker::sig_EditValueErr, m_pCondition, &cTrigObj::on_EditValueErr);
    QMetaObject::connectSlotsByName(this);
    ResetFields();
}

CAN_TrigObjWidget::~CAN_TrigObjWidget() = default;

void CAN_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("CAN_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(4, 2, 4, 2);
    auto *modeRow = new QGridLayout;
    label_2 = new QLabel(tr("Trigger On"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    cbTrigMode = new QComboBox(this);
    cbTrigMode->setObjectName(QStringLiteral("cbTrigMode"));
    label_5 = new QLabel(tr("ID"), this);
    label_5->setObjectName(QStringLiteral("label_5"));
    edID_Value = new QLineEdit(this);
    edID_Value->setObjectName(QStringLiteral("edID_Value"));
    edID_Value->setAlignment(Qt::AlignCenter);
    modeRow->addWidget(label_2, 0, 0);
    modeRow->addWidget(cbTrigMode, 0, 1);
    modeRow->addWidget(label_5, 1, 0);
    modeRow->addWidget(edID_Value, 1, 1);
    top->addLayout(modeRow);

    gbData = new QGroupBox(tr("Data"), this);
    gbData->setObjectName(QStringLiteral("gbData"));
    auto *data = new QVBoxLayout(gbData);
    groupBox = new QGroupBox(tr("Data Position Offset"), gbData);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *offsetRow = new QHBoxLayout(groupBox);
    lbDataOfs = new QLabel(tr("Data Offset"), groupBox);
    lbDataOfs->setObjectName(QStringLiteral("lbDataOfs"));
    spDataOfs = new QSpinBox(groupBox);
    spDataOfs->setObjectName(QStringLiteral("spDataOfs"));
    lbDataOfsByte = new QLabel(tr("byte(s)"), groupBox);
    lbDataOfsByte->setObjectName(QStringLiteral("lbDataOfsByte"));
    offsetRow->addWidget(lbDataOfs);
    offsetRow->addWidget(spDataOfs);
    offsetRow->addWidget(lbDataOfsByte);
    offsetRow->addStretch();
    data->addWidget(groupBox);
    auto *bytes = new QGridLayout;
    static const char *const kLabels[8] = {"label_7", "label_4",  "label_8",  "label_6",
                                           "label_9", "label_10", "label_11", "label_12"};
    for (int k = 0; k < kDataBytes; ++k) {
        m_pByteLabels[k] = new QLabel(tr("Byte %1").arg(k + 1), gbData);
        m_pByteLabels[k]->setObjectName(QString::fromLatin1(kLabels[k]));
        m_pData[k] = new QLineEdit(gbData);
        m_pData[k]->setObjectName(QStringLiteral("edData_Value%1").arg(k + 1));
        m_pData[k]->setAlignment(Qt::AlignCenter);
        bytes->addWidget(m_pByteLabels[k], k / 2, 2 * (k % 2));
        bytes->addWidget(m_pData[k], k / 2, 2 * (k % 2) + 1);
    }
    data->addLayout(bytes);
    top->addWidget(gbData);
    top->addStretch();
}

void CAN_TrigObjWidget::on_cbTrigMode_currentIndexChanged(int index)
{
    if (m_iLastMode == -2)
        return;
    if (m_iLastMode != -1 && m_iLastMode != index) {
        if (index == kMode11Bit || index == kMode11BitData)
            edID_Value->setText(QStringLiteral("XXXh"));
        else if (Is29Bit(index))
            edID_Value->setText(QStringLiteral("XXXXXXXXh"));
    }
    m_iLastMode = index;
    UpdateEnables();
}

void CAN_TrigObjWidget::UpdateEnables()
{
    const int m = cbTrigMode->currentIndex();
    edID_Value->setEnabled(m != kModeData);
    const bool data = m == kModeData || m == kMode11BitData || m == kMode29BitData;
    for (QWidget *w : std::initializer_list<QWidget *>{gbData, lbDataOfs, spDataOfs, lbDataOfsByte})
        w->setEnabled(data);
    for (QLineEdit *edit : m_pData)
        edit->setEnabled(data);
    m_pChecker->RemoveEdit(edID_Value);
    m_pChecker->AddEdit(edID_Value, Is29Bit(m) ? 29 : 11);
    m_pChecker->CheckAll();
}

void CAN_TrigObjWidget::ResetFields()
{
    {
        const QSignalBlocker block(cbTrigMode);
        cbTrigMode->setCurrentIndex(kMode11Bit);
    }
    edID_Value->setText(QStringLiteral("XXXh"));
    for (QLineEdit *edit : m_pData)
        edit->setText(QStringLiteral("XXh"));
    spDataOfs->setValue(0);
    m_iLastMode = kMode11Bit;
    UpdateEnables();
}

void CAN_TrigObjWidget::StoreToObject()
{
    if (!m_pCondition)
        return;
    const int m = cbTrigMode->currentIndex();
    uint32_t v = 0;
    uint32_t k = 0;
    ReadPattern(edID_Value->text(), 29, v, k);
    if (Is29Bit(m)) {
        m_pCondition->m_u32IdValue = ToBusOrder(v);
        m_pCondition->m_u32IdMask = ToBusOrder(k);
    } else if (m == kModeData) {
        m_pCondition->m_u32IdValue = 0;
        m_pCondition->m_u32IdMask = 0;
    } else {
        m_pCondition->m_u32IdValue = v;
        m_pCondition->m_u32IdMask = k;
    }
    for (int b = 0; b < kDataBytes; ++b) {
        uint32_t value = 0;
        uint32_t mask = 0;
        ReadPattern(m_pData[b]->text(), 8, value, mask);
        m_pCondition->m_DataValue[b] = uint8_t(value);
        m_pCondition->m_DataMask[b] = uint8_t(mask);
    }
    m_pCondition->m_u8DataOffset = uint8_t(spDataOfs->value());
    m_pCondition->m_u8Mode = uint8_t(m);
}

void CAN_TrigObjWidget::LoadFromObject()
{
    if (!m_pCondition)
        return;
    const uint8_t mode = m_pCondition->m_u8Mode;
    cbTrigMode->setCurrentIndex(mode);
    if (Is29Bit(mode) || mode == kModeData)
        edID_Value->setText(PatternText(FromBusOrder(m_pCondition->m_u32IdValue),
                                        FromBusOrder(m_pCondition->m_u32IdMask), 29));
    else
        edID_Value->setText(PatternText(m_pCondition->m_u32IdValue & 0x7FF, m_pCondition->m_u32IdMask & 0x7FF, 11));
    for (int b = 0; b < kDataBytes; ++b)
        m_pData[b]->setText(PatternText(m_pCondition->m_DataValue[b], m_pCondition->m_DataMask[b], 8));
    spDataOfs->setValue(m_pCondition->m_u8DataOffset);
    m_iLastMode = mode;
    UpdateEnables();
}
