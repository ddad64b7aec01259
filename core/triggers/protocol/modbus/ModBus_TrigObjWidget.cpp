#include "core/triggers/protocol/modbus/ModBus_TrigObjWidget.h"

#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/kit/PatternEntry.h"
#include "core/triggers/protocol/modbus/ModBus_TrigObj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace jx::triggers;

ModBus_TrigObjWidget::ModBus_TrigObjWidget(ModBus_TrigObj *condition, QWidget *parent)
    : QWidget(parent)
    , m_pChecker(std::make_unique<cEditValueChecker>())
    , m_pCondition(condition)
{
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_fHexView = false;
    m_iDataWidth = 8;
    for (int size = 1; size <= kEntries; ++size)
        cbDataSize->addItem(QString::number(size));
    spBypass->setRange(0, 255);
    CollectEntries();
    QMetaObject::connectSlotsByName(this);
    // The checker only colours the entries: an entry it rejects reads as don't cares, and OK
    // stays enabled.
    kit::WatchPatternEntries(*m_pChecker, m_Entries, 8);
    ResetFields();
}

ModBus_TrigObjWidget::~ModBus_TrigObjWidget() = default;

void ModBus_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("ModBus_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    resize(351, 274);
    auto *verticalLayout = new QVBoxLayout(this);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto *frameRow = new QHBoxLayout(frame);
    raRx = new QRadioButton(tr("Rx"), frame);
    raRx->setObjectName(QStringLiteral("raRx"));
    raTx = new QRadioButton(tr("Tx"), frame);
    raTx->setObjectName(QStringLiteral("raTx"));
    frameRow->addWidget(raRx);
    frameRow->addWidget(raTx);
    verticalLayout->addWidget(frame);

    auto *bypassRow = new QHBoxLayout;
    cbByPass = new QCheckBox(tr("Bypass"), this);
    cbByPass->setObjectName(QStringLiteral("cbByPass"));
    spBypass = new QSpinBox(this);
    spBypass->setObjectName(QStringLiteral("spBypass"));
    lbBypass = new QLabel(tr("Data(s) after Break"), this);
    lbBypass->setObjectName(QStringLiteral("lbBypass"));
    bypassRow->addWidget(cbByPass);
    bypassRow->addWidget(spBypass);
    bypassRow->addWidget(lbBypass);
    verticalLayout->addLayout(bypassRow);

    gbDataAscii = new QGroupBox(tr("Data (ASCII)"), this);
    gbDataAscii->setObjectName(QStringLiteral("gbDataAscii"));
    auto *asciiRow = new QHBoxLayout(gbDataAscii);
    edDataASCII = new QLineEdit(gbDataAscii);
    edDataASCII->setObjectName(QStringLiteral("edDataASCII"));
    edDataASCII->setMaxLength(32);
    asciiRow->addWidget(edDataASCII);
    verticalLayout->addWidget(gbDataAscii);

    gbDataHex = new QGroupBox(tr("Data (Hex)"), this);
    gbDataHex->setObjectName(QStringLiteral("gbDataHex"));
    auto *hexColumn = new QVBoxLayout(gbDataHex);
    auto *sizeRow = new QHBoxLayout;
    auto *label_10 = new QLabel(tr("Data Size"), gbDataHex);
    label_10->setObjectName(QStringLiteral("label_10"));
    cbDataSize = new QComboBox(gbDataHex);
    cbDataSize->setObjectName(QStringLiteral("cbDataSize"));
    sizeRow->addWidget(label_10);
    sizeRow->addWidget(cbDataSize);
    hexColumn->addLayout(sizeRow);
    const char *rowTexts[4] = {"0-3 ", "4-7 ", "8-11", "12-15"};
    for (int row = 0; row < 4; ++row) {
        frData[row] = new QFrame(gbDataHex);
        frData[row]->setObjectName(QStringLiteral("frData%1").arg(row * 4));
        auto *entries = new QHBoxLayout(frData[row]);
        entries->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(QString::fromLatin1(rowTexts[row]), frData[row]);
        label->setFixedWidth(35);
        label->setAlignment(Qt::AlignCenter);
        entries->addWidget(label);
        for (int column = 0; column < 4; ++column) {
            const int i = row * 4 + column;
            edData[i] = new QLineEdit(frData[row]);
            edData[i]->setObjectName(i == 0 ? QStringLiteral("edData") : QStringLiteral("edData_%1").arg(i + 1));
            edData[i]->setAlignment(Qt::AlignCenter);
            entries->addWidget(edData[i]);
        }
        hexColumn->addWidget(frData[row]);
    }
    verticalLayout->addWidget(gbDataHex);
    verticalLayout->addStretch();
}

void ModBus_TrigObjWidget::CollectEntries()
{
    m_Entries = QList<QLineEdit *>(std::begin(edData), std::end(edData));
}

void ModBus_TrigObjWidget::UpdateView()
{
    if (m_fHexView) {
        gbDataAscii->hide();
        gbDataHex->show();
        const int last = cbDataSize->currentIndex();
        for (int k = 0; k < kEntries; ++k)
            edData[k]->setEnabled(k <= last);
        for (int row = 0; row < 4; ++row)
            frData[row]->setVisible(4 * row <= last);
    } else {
        gbDataAscii->show();
        gbDataHex->hide();
    }
    spBypass->setEnabled(cbByPass->isChecked());
    lbBypass->setEnabled(cbByPass->isChecked());
    updateGeometry();
    m_pChecker->CheckAll();
}

void ModBus_TrigObjWidget::SetHexView(bool hex)
{
    m_fHexView = hex;
    UpdateView();
}

void ModBus_TrigObjWidget::setDataWidth(int iDataWidth)
{
    // Widths above 16 cannot be held by a 16-bit value; the line has at most 9 data bits plus
    // the code's offset, so this only guards odd records.
    m_iDataWidth = std::clamp(iDataWidth, 1, 16);
    UpdateView();
    kit::WatchPatternEntries(*m_pChecker, m_Entries, m_iDataWidth);
}

void ModBus_TrigObjWidget::on_cbDataSize_currentIndexChanged(int)
{
    UpdateView();
}

void ModBus_TrigObjWidget::on_cbByPass_clicked()
{
    UpdateView();
}

void ModBus_TrigObjWidget::ReadFields()
{
    if (!m_pCondition)
        return;
    ModBus_TrigObj &c = *m_pCondition;
    std::fill(std::begin(c.m_Values), std::end(c.m_Values), uint16_t(0));
    std::fill(std::begin(c.m_Masks), std::end(c.m_Masks), uint16_t(0));
    if (m_fHexView) {
        const int count = std::clamp(cbDataSize->currentIndex() + 1, 1, kEntries);
        for (int k = 0; k < count; ++k) {
            uint32_t value, mask;
            kit::ReadPatternEntry(edData[k], m_iDataWidth, value, mask);
            c.m_Values[k] = uint16_t(value);
            c.m_Masks[k] = uint16_t(mask);
        }
        c.m_iDataSize = count;
        c.m_fHex = true;
    } else {
        // The entry takes 32 characters; only the first 16 are a condition's.
        const QByteArray text = edDataASCII->text().left(kEntries).toLatin1();
        for (int k = 0; k < text.size(); ++k) {
            c.m_Values[k] = uint16_t(int16_t(int8_t(text[k])));
            c.m_Masks[k] = 0x007F;
        }
        c.m_iDataSize = text.size();
        c.m_fHex = false;
    }
    c.m_iSkipCount = spBypass->value();
    c.m_fBypass = cbByPass->isChecked();
    c.m_fRx = raRx->isChecked();
}

void ModBus_TrigObjWidget::WriteFields()
{
    if (!m_pCondition)
        return;
    const ModBus_TrigObj &c = *m_pCondition;
    const int count = std::clamp(c.m_iDataSize, 0, kEntries);
    if (c.m_fHex) {
        const uint32_t widthMask = (1u << m_iDataWidth) - 1u;
        for (int k = 0; k < kEntries; ++k)
            kit::ShowPatternEntry(edData[k], c.m_Values[k] & widthMask, c.m_Masks[k] & widthMask, m_iDataWidth);
    } else {
        QByteArray text;
        for (int k = 0; k < count; ++k)
            text.append(char(c.m_Values[k] & 0xFF));
        edDataASCII->setText(QString::fromLatin1(text));
    }
    cbDataSize->setCurrentIndex(std::max(0, count - 1));
    spBypass->setValue(c.m_iSkipCount);
    cbByPass->setChecked(c.m_fBypass);
    (c.m_fRx ? raRx : raTx)->setChecked(true);
    UpdateView();
}

void ModBus_TrigObjWidget::ResetFields()
{
    for (QLineEdit *edit : edData)
        edit->setText(kit::DontCareText(m_iDataWidth));
    cbDataSize->setCurrentIndex(7);
    raTx->setChecked(true);
    spBypass->setValue(0);
    cbByPass->setChecked(false);
    UpdateView();
}
