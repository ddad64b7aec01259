/*
 * Edits one packet condition through two sets of fields, one for SVD and one for SVT, and converts
 * the chosen one to and from the owner object. Each packet editor writes straight into its set, so
 * SaveToObject only encodes what the fields already hold. LoadFromObject decodes into a set and
 * then refreshes the editor on show. The voltage type comes from the owner and is copied into both
 * sets for the register-offset check.
 */
#include "core/triggers/protocol/duz3/DUZ3_TrigObjWidget.h"

#include "core/triggers/protocol/duz3/DUZ3_PacketEditors.h"
#include "core/triggers/protocol/duz3/DUZ3_TrigObj.h"

#include <QFont>
#include <QFrame>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace jx::triggers::duz3;

DUZ3_TrigObjWidget::DUZ3_TrigObjWidget(DUZ3_TrigObj *owner, QWidget *parent)
    : QWidget(parent)
    , m_pOwner(owner)
{
    setObjectName(QStringLiteral("DUZ3_TrigObjWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(330, 109);
    setFont(QFont(QStringLiteral("Arial")));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    const QFont nine(QStringLiteral("Arial"), 9);
    raTrigSVDpacket = new QRadioButton(tr("Trigger on SVD Packet"), this);
    raTrigSVDpacket->setObjectName(QStringLiteral("raTrigSVDpacket"));
    raTrigSVDpacket->setFont(nine);
    raTrigSVDpacket->setChecked(true);
    raTrigSVTPacket = new QRadioButton(tr("Trigger on SVT Packet"), this);
    raTrigSVTPacket->setObjectName(QStringLiteral("raTrigSVTPacket"));
    raTrigSVTPacket->setFont(nine);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Raised);
    frame->setFont(QFont(QStringLiteral("Arial"), 8));
    auto *verticalLayout_2 = new QVBoxLayout(frame);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addWidget(raTrigSVDpacket);
    verticalLayout->addWidget(raTrigSVTPacket);
    verticalLayout->addWidget(frame);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // The editors keep pointers into these members, so m_svd and m_svt must be assigned in place
    // and stay where they are.
    m_pSvd = new DUZ3_TrigSVD(&m_svd);
    m_pSvt = new DUZ3_TrigSVT(&m_svt);
    verticalLayout_2->addWidget(m_pSvd);
    verticalLayout_2->addWidget(m_pSvt);
    m_pSvd->hide();
    m_pSvt->hide();
    QMetaObject::connectSlotsByName(this);
    ShowSvd();
}

DUZ3_TrigObjWidget::~DUZ3_TrigObjWidget() = default;

void DUZ3_TrigObjWidget::ShowSvd()
{
    m_pSvd->Refresh();
    m_pSvd->SetVoltType1(m_u8VoltType1 != 0);
    m_pSvd->show();
    m_pSvt->hide();
}

void DUZ3_TrigObjWidget::ShowSvt()
{
    m_pSvd->hide();
    m_pSvt->Refresh();
    m_pSvt->SetVoltType1(m_u8VoltType1 != 0);
    m_pSvt->show();
}

void DUZ3_TrigObjWidget::on_raTrigSVDpacket_clicked(bool checked)
{
    if (checked)
        ShowSvd();
}

void DUZ3_TrigObjWidget::on_raTrigSVTPacket_clicked(bool checked)
{
    if (checked)
        ShowSvt();
}

void DUZ3_TrigObjWidget::ClearFields()
{
    raTrigSVDpacket->setChecked(true);
    raTrigSVTPacket->setChecked(false);
    // The assignment also resets the voltage flags; ShowSvd restores the SVD one, and ShowSvt the
    // SVT one when that line is next shown.
    m_svd = DUZ3_SVDFields{};
    m_svt = DUZ3_SVTFields{};
    ShowSvd();
}

bool DUZ3_TrigObjWidget::ApplyVoltType()
{
    m_u8VoltType1 = m_pOwner && m_pOwner->m_u8VoltType1 ? 1 : 0;
    m_svd.u8VoltType1 = m_u8VoltType1;
    // The flag is stored first, as the recheck reads it from the record. Only SVD types 4 and 5
    // and SVT type 4 use a register offset.
    if (m_svd.u8PacketType == 4 || m_svd.u8PacketType == 5)
        m_pSvd->RecheckRegOffset();
    m_svt.u8VoltType1 = m_u8VoltType1;
    if (m_svt.u8PacketType == 4)
        m_pSvt->RecheckRegOffset();
    return m_u8VoltType1 != 0;
}

void DUZ3_TrigObjWidget::SaveToObject()
{
    DUZ3_TrigObj *o = m_pOwner;
    if (!o)
        return;
    o->m_u8Reserved6 = 0;
    o->m_u8Reserved7 = 0;
    o->m_u8SvtPacket = raTrigSVTPacket->isChecked() ? 1 : 0;
    PacketWord word;
    if (o->m_u8SvtPacket) {
        word = EncodeSvt(m_svt);
        // Packet type 4 gives code 9 here and 8 on the SVD side.
        o->m_u8Code = uint8_t(2 * m_svt.u8PacketType + 1);
    } else {
        word = EncodeSvd(m_svd);
        o->m_u8Code = uint8_t(2 * m_svd.u8PacketType);
    }
    o->m_u32Value = word.value;
    o->m_u32Mask = word.mask;
}

void DUZ3_TrigObjWidget::LoadFromObject()
{
    const DUZ3_TrigObj *o = m_pOwner;
    if (!o)
        return;
    const bool svt = o->m_u8SvtPacket != 0;
    // Qt does not uncheck the checked button of an exclusive group directly, so the SVD button
    // goes off only when the SVT button is checked next.
    raTrigSVDpacket->setChecked(!svt);
    raTrigSVTPacket->setChecked(svt);
    const int type = o->m_u8Code / 2;
    const PacketWord word{o->m_u32Value, o->m_u32Mask};
    // The code's low bit picks the fields to decode into, while the buttons and the editor on show
    // follow the SVT flag; SaveToObject writes the two in agreement.
    if (o->m_u8Code & 1) {
        const uint8_t keep = m_svt.u8VoltType1;
        DecodeSvt(type, word, m_svt);
        if (type != 0)
            m_svt.u8VoltType1 = keep;
    } else {
        const uint8_t keep = m_svd.u8VoltType1;
        DecodeSvd(type, word, m_svd);
        m_svd.u8VoltType1 = keep;
    }
    // setChecked does not emit clicked, so the editor has to be switched here.
    if (svt)
        ShowSvt();
    else
        ShowSvd();
}
