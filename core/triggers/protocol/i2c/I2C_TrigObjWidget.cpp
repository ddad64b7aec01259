#include "core/triggers/protocol/i2c/I2C_TrigObjWidget.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/i2c/I2CAddressEditors.h"
#include "core/triggers/protocol/i2c/I2C_TrigObj.h"
#include "ui_I2C_TrigObjWidget.h"

using namespace jx::triggers;

namespace {

const char kEquIcon[] = ":/image/res/WZK_EQU.png";
const char kNeqIcon[] = ":/image/res/WZK_NEQ.png";

} // namespace

I2C_TrigObjWidget::I2C_TrigObjWidget(I2C_TrigObj *condition, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::I2C_TrigObjWidget>())
    , m_pChecker(std::make_unique<cEditValueChecker>())
    , m_pCondition(condition)
{
    InitPictures();
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    Address().FillChoices();
    for (int k = 0; k < 4; ++k) {
        DataAck(k)->addItems({QStringLiteral("---"), tr("ACK"), tr("NACK")});
        connect(DataEdit(k), &QLineEdit::textChanged, this, [this] { UpdateOffsetLimit(); });
        connect(DataAck(k), QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { UpdateOffsetLimit(); });
    }
    ui->spOffset->setRange(0, 255);
    m_pChecker->RemoveAll();
    m_pChecker->AddEdit(ui->edAddr_Value, 8);
    for (int k = 0; k < 4; ++k)
        m_pChecker->AddEdit(DataEdit(k), 8);
    if (m_pCondition)
        connect(m_pChecker.get(), &cEditValueChecker::sig_EditValueErr, m_pCondition, &cTrigObj::on_EditValueErr);
    ResetEditor();
}

I2C_TrigObjWidget::~I2C_TrigObjWidget() = default;

I2CAddressEditors I2C_TrigObjWidget::Address() const
{
    return I2CAddressEditorsOf(*ui);
}

QLineEdit *I2C_TrigObjWidget::DataEdit(int k) const
{
    QLineEdit *const edits[4] = {ui->edData_Value1, ui->edData_Value2, ui->edData_Value3, ui->edData_Value4};
    return edits[k];
}

QComboBox *I2C_TrigObjWidget::DataAck(int k) const
{
    QComboBox *const acks[4] = {ui->cbData_ACK1, ui->cbData_ACK2, ui->cbData_ACK3, ui->cbData_ACK4};
    return acks[k];
}

void I2C_TrigObjWidget::StoreCondition()
{
    if (!m_pCondition)
        return;
    I2CConditionFields &f = m_pCondition->m_Fields;
    Address().Store(f);
    f.dataNackNibble = 0;
    f.dataAckNibble = 0;
    f.dataNackBits = 0;
    f.dataAckBits = 0;
    f.addressEqual = m_fAddrEqual ? 1 : 0;
    f.dataEqual = m_fDataEqual ? 1 : 0;
    for (int k = 0; k < 4; ++k) {
        uint32_t value = 0;
        uint32_t mask = 0;
        ReadPattern(DataEdit(k)->text(), 8, value, mask);
        f.dataValue[k] = uint8_t(value);
        f.dataMask[k] = uint8_t(mask);
        const int ack = DataAck(k)->currentIndex();
        f.dataNackBits |= uint8_t((ack == 2 ? 1 : 0) << (3 - k));
        f.dataAckBits |= uint8_t((ack != 0 ? 1 : 0) << (3 - k));
    }
    f.dataNackNibble = f.dataNackBits;
    f.dataAckNibble = f.dataAckBits;
    f.fixedOffset = ui->raFixOfs->isChecked() ? 1 : 0;
    f.offset = f.fixedOffset ? uint8_t(ui->spOffset->value()) : 0;
}

void I2C_TrigObjWidget::LoadCondition()
{
    if (!m_pCondition)
        return;
    const I2CConditionFields &f = m_pCondition->m_Fields;
    Address().Load(f);
    m_fAddrEqual = f.addressEqual != 0;
    m_fDataEqual = f.dataEqual != 0;
    for (int k = 0; k < 4; ++k) {
        DataEdit(k)->setText(PatternText(f.dataValue[k], f.dataMask[k], 8));
        const int bit = 3 - k;
        DataAck(k)->setCurrentIndex((f.dataAckBits >> bit) & 1 ? ((f.dataNackBits >> bit) & 1) + 1 : 0);
    }
    ui->raAnyPos->setChecked(f.fixedOffset == 0);
    ui->raFixOfs->setChecked(f.fixedOffset != 0);
    UpdateOffsetLimit();
    ui->spOffset->setValue(f.offset);
    UpdateEditState();
    UpdateEquIcons();
}

void I2C_TrigObjWidget::ResetEditor()
{
    Address().Reset();
    for (int k = 0; k < 4; ++k) {
        DataEdit(k)->setText(QStringLiteral("XXh"));
        DataAck(k)->setCurrentIndex(0);
    }
    m_fAddrEqual = true;
    m_fDataEqual = true;
    UpdateEditState();
    UpdateEquIcons();
}

void I2C_TrigObjWidget::UpdateOffsetLimit()
{
    if (!m_pCondition)
        return;
    I2CConditionFields counted;
    for (int k = 0; k < 4; ++k) {
        uint32_t value = 0;
        uint32_t mask = 0;
        ReadPattern(DataEdit(k)->text(), 8, value, mask);
        counted.dataMask[k] = uint8_t(mask);
        if (DataAck(k)->currentIndex() != 0)
            counted.dataAckNibble |= uint8_t(1u << (3 - k));
    }
    ui->spOffset->setMaximum(255 - SignificantDataBytes(counted, true));
}

void I2C_TrigObjWidget::UpdateEditState()
{
    const bool fixed = !ui->raAnyPos->isChecked();
    ui->lbOffset->setEnabled(fixed);
    ui->spOffset->setEnabled(fixed);
    Address().UpdateEditState(*m_pChecker);
    m_pChecker->CheckAll();
}

void I2C_TrigObjWidget::UpdateEquIcons()
{
    ui->bnAddrEqu->setIcon(QIcon(QString::fromLatin1(m_fAddrEqual ? kEquIcon : kNeqIcon)));
    ui->bnDataEqu->setIcon(QIcon(QString::fromLatin1(m_fDataEqual ? kEquIcon : kNeqIcon)));
}

void I2C_TrigObjWidget::on_cbAddressMode_currentIndexChanged(int index)
{
    Address().SwapDontCareText(index);
    UpdateEditState();
}

void I2C_TrigObjWidget::on_raAnyPos_clicked() { UpdateEditState(); }

void I2C_TrigObjWidget::on_raFixOfs_clicked() { UpdateEditState(); }

void I2C_TrigObjWidget::on_bnAddrEqu_clicked()
{
    m_fAddrEqual = !m_fAddrEqual;
    UpdateEquIcons();
}

void I2C_TrigObjWidget::on_bnDataEqu_clicked()
{
    m_fDataEqual = !m_fDataEqual;
    UpdateEquIcons();
}
