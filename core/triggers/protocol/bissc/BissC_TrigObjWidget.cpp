/*
 * Builds the form for one match condition and converts between its controls and the condition's
 * fields. The controls hold the edits until StoreToObject packs them into value and mask words;
 * LoadFromObject does the reverse. Two choices steer what can be edited: the type of data, read
 * from the condition, and the CTS list. ApplyDataType and ApplyCtsMode set the enabled states for
 * these, and UpdateEnables must follow them to apply the data size and the bypass tick. Changes to
 * the CTS list made by code are done with its signals blocked, so that the order of these steps
 * stays under the caller's control.
 */
#include "core/triggers/protocol/bissc/BissC_TrigObjWidget.h"

#include "common/triggers/BitPattern.h"
#include "core/triggers/protocol/bissc/BissC_TrigObj.h"
#include "core/triggers/clause/PatternWord.h"
#include "core/triggers/clause/cEditValueChecker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

using namespace jx::triggers;
using namespace jx::triggers::bissc;

namespace {

// Shown in the IDS or ADR, IDL and data fields when nothing in them is to be compared.
const QString kDontCareText = QStringLiteral("XXh");


} // namespace

BissC_TrigObjWidget::BissC_TrigObjWidget(BissC_TrigObj *condition, QWidget *parent)
    : QWidget(parent)
    , m_pChecker(std::make_unique<cEditValueChecker>())
    , m_pCondition(condition)
{
    // Creates the controls, so it comes before everything that fills or connects them.
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    {
        const QSignalBlocker block(cbCTS);
        cbCTS->addItem(tr("Don't care(Xh)"), -1);
        cbCTS->addItem(tr("Commands(0h)"), 0);
        cbCTS->addItem(tr("Register Communication(1h)"), 1);
    }
    // Index 0 is don't care and index i stands for value i - 1. Storing and loading work with the
    // index, so the order of the items matters.
    cbCMD->addItem(tr("Don't care(Xh)"), -1);
    for (int n = 0; n < 4; ++n)
        cbCMD->addItem(QString::asprintf("%02Xh", n), n);
    {
        const QSignalBlocker block(cbDataSize);
        for (int n = 0; n <= kDataBytes; ++n)
            cbDataSize->addItem(QString::number(n));
    }
    spBypass->setRange(0, kMaxBypass);
    m_pChecker->AddEdit(leIDS, 8);
    m_pChecker->AddEdit(leIDL, 8);
    for (QLineEdit *edit : m_pData)
        m_pChecker->AddEdit(edit, 8);
    if (m_pCondition)
        connect(m_pChecker.get(), &cEditValueChecker::sig_EditValueErr, m_pCondition, &cTrigObj::on_EditValueErr);
    // Slots are matched by object name, so the names set in BuildForm must agree with the on_ slot
    // names. Connecting after the lists are filled keeps that filling from running the slots.
    QMetaObject::connectSlotsByName(this);
    ResetFields();
    ApplyDataType();
}

BissC_TrigObjWidget::~BissC_TrigObjWidget() = default;

// The controls get a parent directly or through their layout, so Qt deletes them along with the
// editor.
void BissC_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("BissC_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(4, 2, 4, 2);
    top->setSpacing(2);

    gbCTS = new QGroupBox(tr("CTS"), this);
    gbCTS->setObjectName(QStringLiteral("gbCTS"));
    cbCTS = new QComboBox(gbCTS);
    cbCTS->setObjectName(QStringLiteral("cbCTS"));
    (new QHBoxLayout(gbCTS))->addWidget(cbCTS);
    top->addWidget(gbCTS);

    gbCommands = new QGroupBox(tr("Commands"), this);
    gbCommands->setObjectName(QStringLiteral("gbCommands"));
    auto *commands = new QGridLayout(gbCommands);
    lbIDS = new QLabel(tr("IDS"), gbCommands);
    lbIDS->setObjectName(QStringLiteral("lbIDS"));
    leIDS = new QLineEdit(gbCommands);
    leIDS->setObjectName(QStringLiteral("leIDS"));
    lbCMD = new QLabel(tr("CMD"), gbCommands);
    lbCMD->setObjectName(QStringLiteral("lbCMD"));
    cbCMD = new QComboBox(gbCommands);
    cbCMD->setObjectName(QStringLiteral("cbCMD"));
    commands->addWidget(lbIDS, 0, 0);
    commands->addWidget(leIDS, 0, 1);
    commands->addWidget(lbCMD, 1, 0);
    commands->addWidget(cbCMD, 1, 1);
    top->addWidget(gbCommands);

    auto *idlRow = new QHBoxLayout;
    gbIDL = new QGroupBox(tr("IDL"), this);
    gbIDL->setObjectName(QStringLiteral("gbIDL"));
    leIDL = new QLineEdit(gbIDL);
    leIDL->setObjectName(QStringLiteral("leIDL"));
    (new QHBoxLayout(gbIDL))->addWidget(leIDL);
    idlRow->addWidget(gbIDL);
    cbByPass = new QCheckBox(tr("Bypass"), this);
    cbByPass->setObjectName(QStringLiteral("cbByPass"));
    spBypass = new QSpinBox(this);
    spBypass->setObjectName(QStringLiteral("spBypass"));
    lbBypass = new QLabel(tr("byte(s)"), this);
    lbBypass->setObjectName(QStringLiteral("lbBypass"));
    idlRow->addWidget(cbByPass);
    idlRow->addWidget(spBypass);
    idlRow->addWidget(lbBypass);
    top->addLayout(idlRow);

    gbDataHex = new QGroupBox(tr("Data"), this);
    gbDataHex->setObjectName(QStringLiteral("gbDataHex"));
    auto *data = new QVBoxLayout(gbDataHex);
    auto *sizeRow = new QHBoxLayout;
    label_10 = new QLabel(tr("Data Size"), gbDataHex);
    label_10->setObjectName(QStringLiteral("label_10"));
    cbDataSize = new QComboBox(gbDataHex);
    cbDataSize->setObjectName(QStringLiteral("cbDataSize"));
    sizeRow->addWidget(label_10);
    sizeRow->addWidget(cbDataSize);
    sizeRow->addStretch();
    data->addLayout(sizeRow);
    static const char *const kNames[8] = {"edData",   "edData_2", "edData_3", "edData_4",
                                          "edData_5", "edData_6", "edData_7", "edData_8"};
    // The first pass makes data fields 0 to 3 in frData0, the second fields 4 to 7 in frData4.
    for (int half = 0; half < 2; ++half) {
        auto *frame = new QFrame(gbDataHex);
        frame->setObjectName(half ? QStringLiteral("frData4") : QStringLiteral("frData0"));
        auto *row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(half ? QStringLiteral("5-8 ") : QStringLiteral("1-4 "), frame));
        for (int k = 4 * half; k < 4 * half + 4; ++k) {
            m_pData[k] = new QLineEdit(frame);
            m_pData[k]->setObjectName(QString::fromLatin1(kNames[k]));
            m_pData[k]->setAlignment(Qt::AlignCenter);
            m_pData[k]->setMaximumWidth(60);
            row->addWidget(m_pData[k]);
        }
        data->addWidget(frame);
        (half ? frData4 : frData0) = frame;
    }
    top->addWidget(gbDataHex);
    top->addStretch();
    // The oscilloscope program's condition area has a fixed height: the groups sit close.
    for (QGroupBox *group : {gbCTS, gbCommands, gbIDL, gbDataHex}) {
        group->layout()->setContentsMargins(6, 2, 6, 2);
        group->layout()->setSpacing(2);
    }
}

bool BissC_TrigObjWidget::IsCds() const
{
    // An editor without a condition behaves as CDM.
    return m_pCondition && m_pCondition->m_u8DataType == 1;
}

// Rebuilding the list also resets the IDS or ADR text and the CMD or ID choice, so a caller that
// wants to show stored values must set them after this call. Register communication offers IDs 0
// to 6 and opens the data and bypass controls; otherwise the list has commands 0 to 3 and those
// controls are open only for CDS.
void BissC_TrigObjWidget::ApplyCtsMode()
{
    const bool registers = cbCTS->currentIndex() == 2;
    int n;
    if (registers) {
        gbCommands->setTitle(tr("Register Communication"));
        lbIDS->setText(tr("ADR"));
        lbCMD->setText(tr("ID"));
        for (QWidget *w : std::initializer_list<QWidget *>{cbByPass, spBypass, lbBypass, gbDataHex})
            w->setEnabled(true);
        n = 7;
    } else {
        gbCommands->setTitle(tr("Commands"));
        lbIDS->setText(tr("IDS"));
        lbCMD->setText(tr("CMD"));
        const bool cds = IsCds();
        for (QWidget *w : std::initializer_list<QWidget *>{cbByPass, spBypass, lbBypass, gbDataHex})
            w->setEnabled(cds);
        n = 4;
    }
    leIDS->setText(kDontCareText);
    const QSignalBlocker block(cbCMD);
    cbCMD->clear();
    cbCMD->addItem(tr("Don't care(Xh)"), -1);
    for (int k = 0; k < n; ++k)
        cbCMD->addItem(QString::asprintf("%02Xh", k), k);
    cbCMD->setCurrentIndex(0);
}

// CDS fixes the CTS choice at don't care and locks the command group. CDM locks the IDL field and
// resets the IDL and data texts, so patterns typed under CDS are lost on the change, while the
// data size stays.
void BissC_TrigObjWidget::ApplyDataType()
{
    if (IsCds()) {
        for (QWidget *w : std::initializer_list<QWidget *>{gbIDL, cbByPass, spBypass, lbBypass, gbDataHex})
            w->setEnabled(true);
        {
            // With signals blocked the slot does not run, and the explicit ApplyCtsMode below also
            // covers the case where the index was already 0 and no signal would come.
            const QSignalBlocker block(cbCTS);
            cbCTS->setCurrentIndex(0);
        }
        ApplyCtsMode();
        // ApplyCtsMode follows the CTS choice; CDS compares data whatever it is.
        for (QWidget *w : std::initializer_list<QWidget *>{cbByPass, spBypass, lbBypass, gbDataHex})
            w->setEnabled(true);
        gbCommands->setEnabled(false);
        gbCTS->setEnabled(false);
    } else {
        gbIDL->setEnabled(false);
        leIDL->setText(kDontCareText);
        // Under CDM, data and bypass can be edited only with register communication chosen.
        const bool registers = cbCTS->currentIndex() == 2;
        for (QWidget *w : std::initializer_list<QWidget *>{cbByPass, spBypass, lbBypass, gbDataHex})
            w->setEnabled(registers);
        for (QLineEdit *edit : m_pData)
            edit->setText(kDontCareText);
        for (QWidget *w : std::initializer_list<QWidget *>{gbCommands, leIDS, cbCMD, gbCTS})
            w->setEnabled(true);
    }
    UpdateEnables();
}

void BissC_TrigObjWidget::UpdateEnables()
{
    const int size = cbDataSize->currentIndex();
    for (int k = 0; k < kDataBytes; ++k)
        m_pData[k]->setEnabled(k < size);
    const bool bypass = cbByPass->isChecked();
    // The count needs both the tick and an enabled checkbox. The mode methods enable the count
    // regardless of the tick, so this has to run after them.
    spBypass->setEnabled(bypass && cbByPass->isEnabled());
    lbBypass->setEnabled(bypass && cbByPass->isEnabled());
    updateGeometry();
    m_pChecker->CheckAll();
}

void BissC_TrigObjWidget::ResetFields()
{
    {
        const QSignalBlocker block(cbCTS);
        cbCTS->setCurrentIndex(0);
    }
    ApplyCtsMode();
    leIDS->setText(kDontCareText);
    cbCMD->setCurrentIndex(0);
    leIDL->setText(kDontCareText);
    for (QLineEdit *edit : m_pData)
        edit->setText(kDontCareText);
    {
        const QSignalBlocker block(cbDataSize);
        cbDataSize->setCurrentIndex(0);
    }
    spBypass->setValue(0);
    cbByPass->setChecked(false);
    // The type of data survives a reset, so the CDS locks are applied again.
    if (IsCds())
        ApplyDataType();
    UpdateEnables();
}

void BissC_TrigObjWidget::StoreToObject()
{
    if (!m_pCondition)
        return;
    BissCConditionFields &f = m_pCondition->m_Fields;
    const int cts = cbCTS->currentIndex();
    const int c = cbCMD->currentIndex();
    f.value = 0;
    f.mask = 0;
    // List index 0 compares nothing, 1 gives type 0 (commands) and 2 gives type 1 (registers).
    f.ctsCompare = cts > 0;
    f.ctsType = cts > 0 ? uint8_t(cts - 1) : 0;
    uint32_t value = 0;
    uint32_t mask = 0;
    if (f.ctsType == 1) {
        ReadPattern(leIDS->text(), 7, value, mask);
        f.value = uint16_t(value & 0x7F);
        f.mask = uint16_t(mask & 0x7F);
        if (c > 0) {
            // ADR 0x15 with ID 3 (list index 4), all bits compared, gives value 0x195 and mask
            // 0x3FF. Index 0 leaves the three ID mask bits at 0.
            f.value = uint16_t(f.value | (c - 1) << 7);
            f.mask = uint16_t(f.mask | 0x7u << 7);
        }
    } else {
        ReadPattern(leIDS->text(), 8, value, mask);
        // IDS 0x12 with CMD 2 (list index 3), all bits compared, gives value 0x4A and mask 0x3FF.
        // A don't care CTS choice takes this branch as well.
        f.value = uint16_t((value & 0xFF) << 2);
        f.mask = uint16_t((mask & 0xFF) << 2);
        if (c > 0) {
            f.value = uint16_t(f.value | ((c - 1) & 3));
            f.mask = uint16_t(f.mask | 3);
        }
    }
    ReadPattern(leIDL->text(), 8, value, mask);
    f.idlValue = uint8_t(value);
    f.idlMask = uint8_t(mask);
    const int size = cbDataSize->currentIndex();
    for (int k = 0; k < kDataBytes; ++k) {
        // Bytes past the chosen size are stored as zero value and mask, whatever text their locked
        // fields still hold.
        f.dataValue[k] = 0;
        f.dataMask[k] = 0;
        if (k < size) {
            ReadPattern(m_pData[k]->text(), 8, value, mask);
            f.dataValue[k] = uint8_t(value);
            f.dataMask[k] = uint8_t(mask);
        }
    }
    f.dataSize = uint8_t(size);
    // The count is kept here even when the bypass is unticked; it is EncodeEntry that then writes
    // 0.
    f.bypassCount = uint8_t(spBypass->value());
    f.bypassOn = cbByPass->isChecked();
}

void BissC_TrigObjWidget::LoadFromObject()
{
    if (!m_pCondition)
        return;
    const BissCConditionFields &f = m_pCondition->m_Fields;
    {
        const QSignalBlocker block(cbCTS);
        cbCTS->setCurrentIndex(f.ctsCompare ? (f.ctsType ? 2 : 1) : 0);
    }
    // Must come after the CTS choice, which decides the list's contents, and before the values
    // below, which it would otherwise wipe.
    ApplyCtsMode();
    if (f.ctsType == 1) {
        // Any set mask bit of the group selects the value: 0x195 with mask 0x3FF shows ID 3 at
        // index 4 and ADR 0x15.
        cbCMD->setCurrentIndex((f.mask >> 7 & 7) ? (f.value >> 7 & 7) + 1 : 0);
        leIDS->setText(PatternText(f.value & 0x7F, f.mask & 0x7F, 7));
    } else {
        cbCMD->setCurrentIndex((f.mask & 3) ? (f.value & 3) + 1 : 0);
        leIDS->setText(PatternText(f.value >> 2 & 0xFF, f.mask >> 2 & 0xFF, 8));
    }
    leIDL->setText(PatternText(f.idlValue, f.idlMask, 8));
    for (int k = 0; k < kDataBytes; ++k)
        m_pData[k]->setText(PatternText(f.dataValue[k], f.dataMask[k], 8));
    {
        const QSignalBlocker block(cbDataSize);
        // The entry has four bits for the size, but the list ends at 8, so a stored 12 shows as 8.
        cbDataSize->setCurrentIndex(std::min<int>(f.dataSize, kDataBytes));
    }
    // The spin box limits the value to its range, so a stored 250 shows as 244.
    spBypass->setValue(f.bypassCount);
    cbByPass->setChecked(f.bypassOn);
    UpdateEnables();
}

void BissC_TrigObjWidget::on_cbByPass_clicked()
{
    // The clicked signal comes from the user and not from setChecked, so code that sets the tick
    // calls UpdateEnables itself.
    UpdateEnables();
}

void BissC_TrigObjWidget::on_cbCTS_currentIndexChanged(int)
{
    // A new CTS choice gives the command fields another meaning, so their old contents are dropped
    // here before the enables are refreshed.
    ApplyCtsMode();
    UpdateEnables();
}

void BissC_TrigObjWidget::on_cbDataSize_currentIndexChanged(int)
{
    // Only the enabled states change; the text of a locked field stays and is usable again when
    // the size grows.
    UpdateEnables();
}
