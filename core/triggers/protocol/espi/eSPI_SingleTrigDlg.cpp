#include "core/triggers/protocol/espi/eSPI_SingleTrigDlg.h"

#include "common/triggers/ClauseTrigRecord.h"
#include "core/triggers/protocol/espi/eSPI_ClauseStruct.h"
#include "core/triggers/protocol/espi/eSPI_TrigObj.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

using namespace jx::triggers;

namespace {
constexpr int kESpiAreaEnableByte = 119;   // record +231
}

eSPI_SingleTrigDlg::eSPI_SingleTrigDlg(const uint8_t *entry, const uint8_t *area, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("eSPI_SingleTrigDlg"));
    setWindowTitle(tr("eSPI Trigger Settings"));
    resize(400, 83);
    setFont(QFont(QStringLiteral("Arial")));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *verticalLayout = new QVBoxLayout(this);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Raised);
    frame->setFont(QFont(QStringLiteral("Arial"), 9));
    verticalLayout_2 = new QVBoxLayout(frame);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addWidget(frame);
    auto *horizontalLayout = new QHBoxLayout;
    auto makeButton = [this](const char *name, const QString &text, const char *icon) {
        auto *button = new QPushButton(QIcon(QLatin1String(icon)), text, this);
        button->setObjectName(QLatin1String(name));
        button->setFont(QFont(QStringLiteral("Arial"), 9));
        button->setAutoDefault(false);
        return button;
    };
    bnDefault = makeButton("bnDefault", tr("Default"), ":/icon/res/WZK_BTN_DEFAULT.png");
    bnOK = makeButton("bnOK", tr("OK"), ":/icon/res/WZK_BTN_OK.png");
    bnCancel = makeButton("bnCancel", tr("Cancel"), ":/icon/res/WZK_BTN_CANCEL.png");
    horizontalLayout->addWidget(bnDefault);
    horizontalLayout->addStretch();
    horizontalLayout->addWidget(bnOK);
    horizontalLayout->addWidget(bnCancel);
    verticalLayout->addLayout(horizontalLayout);

    ClauseTrigRecord work{};
    if (entry)
        std::memcpy(m_Entry.data(), entry, kEntrySize);
    if (area)
        std::memcpy(m_Area.data(), area, kAreaSize);
    std::memcpy(RecordBytes(work) + espi::kEntryOffset, m_Entry.data(), kEntrySize);
    std::memcpy(RecordBytes(work) + kAreaOffset, m_Area.data(), kAreaSize);
    m_pCondition = std::make_unique<eSPI_TrigObj>(0, 0);
    m_pCondition->Encode(false, &work);
    QWidget *editor = m_pCondition->Editor();
    verticalLayout_2->addWidget(editor);
    editor->show();
    frame->setFixedSize(380, 380);
    adjustSize();
    if (m_Area[kESpiAreaEnableByte] == 0)
        m_pCondition->Reset();
    else
        m_pCondition->UpdateEditor();
    QMetaObject::connectSlotsByName(this);
}

eSPI_SingleTrigDlg::~eSPI_SingleTrigDlg()
{
    // The editor sits in this dialog's frame; the condition deletes it before the frame goes.
    m_pCondition.reset();
}

void eSPI_SingleTrigDlg::on_bnOK_clicked()
{
    ClauseTrigRecord work{};
    m_pCondition->Encode(true, &work);
    std::memcpy(m_Entry.data(), RecordBytes(work) + espi::kEntryOffset, kEntrySize);
    std::memcpy(m_Area.data(), RecordBytes(work) + kAreaOffset, kAreaSize);
    accept();
}

void eSPI_SingleTrigDlg::on_bnCancel_clicked()
{
    reject();
}

void eSPI_SingleTrigDlg::on_bnDefault_clicked()
{
    m_pCondition->Reset();
}
