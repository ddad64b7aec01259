#include "core/triggers/protocol/uart/UART_TrigObjWidget.h"

#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/kit/PatternEntry.h"
#include "core/triggers/protocol/uart/UART_TrigObj.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace jx::triggers;

namespace {

QList<QLineEdit *> UartValueEdits(QLineEdit *const (&edits)[16])
{
    return QList<QLineEdit *>(std::begin(edits), std::end(edits));
}

} // namespace

UART_TrigObjWidget::UART_TrigObjWidget(UART_TrigObj *condition, QWidget *parent)
    : QWidget(parent)
    , m_pChecker(std::make_unique<cEditValueChecker>())
    , m_pCondition(condition)
{
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_iDataWidth = 8;
    for (int size = 1; size <= 16; ++size)
        cbDataSize->addItem(QString::number(size));
    spBypass->setRange(0, 255);
    QMetaObject::connectSlotsByName(this);
    ResetFields();
    kit::WatchPatternEntries(*m_pChecker, UartValueEdits(edData), 8);
    if (m_pCondition)
        connect(m_pChecker.get(), &cEditValueChecker::sig_EditValueErr, m_pCondition, &cTrigObj::on_EditValueErr);
}

UART_TrigObjWidget::~UART_TrigObjWidget() = default;

void UART_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("UART_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    resize(399, 513);
    setFont(QFont(QStringLiteral("Arial")));
    const QFont groupFont(QStringLiteral("Arial"), 9);
    auto *verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    auto *verticalLayout_3 = new QVBoxLayout;

    auto *groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setFont(groupFont);
    auto *horizontalLayout = new QHBoxLayout(groupBox);
    raRx = new QRadioButton(tr("Rx"), groupBox);
    raRx->setObjectName(QStringLiteral("raRx"));
    raTx = new QRadioButton(tr("Tx"), groupBox);
    raTx->setObjectName(QStringLiteral("raTx"));
    horizontalLayout->addWidget(raRx);
    horizontalLayout->addWidget(raTx);
    verticalLayout_3->addWidget(groupBox);

    auto *groupBox_2 = new QGroupBox(this);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    groupBox_2->setFont(groupFont);
    auto *horizontalLayout_2 = new QHBoxLayout(groupBox_2);
    raHex = new QRadioButton(tr("Hex Value"), groupBox_2);
    raHex->setObjectName(QStringLiteral("raHex"));
    raASCII = new QRadioButton(tr("ASCII"), groupBox_2);
    raASCII->setObjectName(QStringLiteral("raASCII"));
    horizontalLayout_2->addWidget(raHex);
    horizontalLayout_2->addWidget(raASCII);
    verticalLayout_3->addWidget(groupBox_2);

    auto *horizontalLayout_3 = new QHBoxLayout;
    cbByPass = new QCheckBox(tr("Bypass"), this);
    cbByPass->setObjectName(QStringLiteral("cbByPass"));
    spBypass = new QSpinBox(this);
    spBypass->setObjectName(QStringLiteral("spBypass"));
    lbBypass = new QLabel(tr("Data(s) after Break"), this);
    lbBypass->setObjectName(QStringLiteral("lbBypass"));
    for (QWidget *w : {static_cast<QWidget *>(cbByPass), static_cast<QWidget *>(spBypass),
                       static_cast<QWidget *>(lbBypass)})
        w->setFont(groupFont);
    horizontalLayout_3->addWidget(cbByPass);
    horizontalLayout_3->addWidget(spBypass);
    horizontalLayout_3->addWidget(lbBypass);
    verticalLayout_3->addLayout(horizontalLayout_3);
    verticalLayout_2->addLayout(verticalLayout_3);

    gbDataAscii = new QGroupBox(tr("Data (ASCII)"), this);
    gbDataAscii->setObjectName(QStringLiteral("gbDataAscii"));
    gbDataAscii->setFont(groupFont);
    auto *horizontalLayout_8 = new QHBoxLayout(gbDataAscii);
    edDataASCII = new QLineEdit(gbDataAscii);
    edDataASCII->setObjectName(QStringLiteral("edDataASCII"));
    edDataASCII->setMaxLength(32);
    horizontalLayout_8->addWidget(edDataASCII);
    horizontalLayout_8->addStretch();
    verticalLayout_2->addWidget(gbDataAscii);

    gbDataHex = new QGroupBox(tr("Data (Hex)"), this);
    gbDataHex->setObjectName(QStringLiteral("gbDataHex"));
    gbDataHex->setFont(groupFont);
    auto *verticalLayout = new QVBoxLayout(gbDataHex);
    auto *horizontalLayout_12 = new QHBoxLayout;
    auto *label_10 = new QLabel(tr("Data Size"), gbDataHex);
    label_10->setObjectName(QStringLiteral("label_10"));
    cbDataSize = new QComboBox(gbDataHex);
    cbDataSize->setObjectName(QStringLiteral("cbDataSize"));
    horizontalLayout_12->addWidget(label_10);
    horizontalLayout_12->addWidget(cbDataSize);
    verticalLayout->addLayout(horizontalLayout_12);
    auto *gridLayout = new QGridLayout;
    const char *rowTexts[4] = {"0-3 ", "4-7 ", "8-11", "12-15"};
    for (int row = 0; row < 4; ++row) {
        auto *label = new QLabel(QString::fromLatin1(rowTexts[row]), gbDataHex);
        label->setMinimumSize(35, 51);
        label->setAlignment(Qt::AlignCenter);
        gridLayout->addWidget(label, row, 0);
        for (int column = 0; column < 4; ++column) {
            const int i = row * 4 + column;
            edData[i] = new QLineEdit(gbDataHex);
            edData[i]->setObjectName(i == 0 ? QStringLiteral("edData") : QStringLiteral("edData_%1").arg(i + 1));
            edData[i]->setAlignment(Qt::AlignCenter);
            gridLayout->addWidget(edData[i], row, column + 1);
        }
    }
    verticalLayout->addLayout(gridLayout);
    verticalLayout_2->addWidget(gbDataHex);
    verticalLayout_2->addStretch();
}

void UART_TrigObjWidget::UpdateEnables()
{
    if (raHex->isChecked()) {
        gbDataAscii->hide();
        gbDataHex->show();
        for (int i = 0; i < 16; ++i)
            edData[i]->setEnabled(i <= cbDataSize->currentIndex());
    } else {
        gbDataAscii->show();
        gbDataHex->hide();
    }
    spBypass->setEnabled(cbByPass->isChecked());
    lbBypass->setEnabled(cbByPass->isChecked());
    updateGeometry();
    m_pChecker->CheckAll();
}

void UART_TrigObjWidget::setDataWidth(int iDataWidth)
{
    m_iDataWidth = std::clamp(iDataWidth, 1, 16);
    UpdateEnables();
    kit::WatchPatternEntries(*m_pChecker, UartValueEdits(edData), m_iDataWidth);
}

void UART_TrigObjWidget::on_cbDataSize_currentIndexChanged(int)
{
    UpdateEnables();
}

void UART_TrigObjWidget::on_raHex_clicked()
{
    UpdateEnables();
}

void UART_TrigObjWidget::on_raASCII_clicked()
{
    UpdateEnables();
}

void UART_TrigObjWidget::on_cbByPass_clicked()
{
    UpdateEnables();
}

void UART_TrigObjWidget::ResetFields()
{
    for (QLineEdit *edit : edData)
        edit->setText(kit::DontCareText(m_iDataWidth));
    cbDataSize->setCurrentIndex(7);
    raHex->setChecked(true);
    raTx->setChecked(true);
    spBypass->setValue(0);
    cbByPass->setChecked(false);
    UpdateEnables();
}

void UART_TrigObjWidget::StoreToObject()
{
    if (!m_pCondition)
        return;
    UART_TrigObj &c = *m_pCondition;
    std::fill(std::begin(c.m_Value), std::end(c.m_Value), uint16_t(0));
    std::fill(std::begin(c.m_Mask), std::end(c.m_Mask), uint16_t(0));
    if (raHex->isChecked()) {
        const int n = std::max(0, cbDataSize->currentIndex()) + 1;
        for (int i = 0; i < n && i < 16; ++i) {
            uint32_t value, mask;
            kit::ReadPatternEntry(edData[i], m_iDataWidth, value, mask);
            c.m_Value[i] = uint16_t(value);
            c.m_Mask[i] = uint16_t(mask);
        }
        c.m_iValueCount = std::min(n, 16);
    } else {
        const QByteArray text = edDataASCII->text().left(16).toLatin1();
        for (int i = 0; i < text.size(); ++i) {
            c.m_Value[i] = uint8_t(text[i]);
            c.m_Mask[i] = 0xFF;
        }
        c.m_iValueCount = text.size();
    }
    c.m_iSkipCount = spBypass->value();
    c.m_fSkipAfterBreak = cbByPass->isChecked();
    c.m_fRxData = raRx->isChecked();
    c.m_fHexMode = raHex->isChecked();
}

void UART_TrigObjWidget::LoadFromObject()
{
    if (!m_pCondition)
        return;
    const UART_TrigObj &c = *m_pCondition;
    const int count = std::clamp(c.m_iValueCount, 0, 16);
    if (c.m_fHexMode) {
        const uint32_t widthMask = (1u << m_iDataWidth) - 1u;
        for (int i = 0; i < 16; ++i)
            kit::ShowPatternEntry(edData[i], c.m_Value[i] & widthMask, c.m_Mask[i] & widthMask, m_iDataWidth);
    } else {
        QByteArray text;
        for (int i = 0; i < count; ++i)
            text.append(char(c.m_Value[i] & 0xFF));
        edDataASCII->setText(QString::fromLatin1(text));
    }
    cbDataSize->setCurrentIndex(std::max(0, count - 1));
    spBypass->setValue(c.m_iSkipCount);
    cbByPass->setChecked(c.m_fSkipAfterBreak);
    (c.m_fHexMode ? raHex : raASCII)->setChecked(true);
    (c.m_fRxData ? raRx : raTx)->setChecked(true);
    UpdateEnables();
}
