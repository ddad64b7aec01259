/*
 * Edits one 10BASE-T1S condition in a dialog of its own, outside any full trigger record. The
 * condition object can only decode from and encode to a whole record, so the constructor and OK
 * each build a zeroed scratch record and copy the entry and the area in or out. Until OK the
 * result stays the entry passed in, so Cancel has nothing to undo.
 */
#include "core/triggers/protocol/t1s/XBaseT1S_SingleTrigDlg.h"

#include "common/triggers/ClauseTrigRecord.h"
#include "core/triggers/clause/dialog/ClauseDialogParts.h"
#include "core/triggers/protocol/t1s/XBaseT1S_ClauseStruct.h"
#include "core/triggers/protocol/t1s/XBaseT1S_TrigObj.h"
#include "core/triggers/protocol/t1s/XBaseT1S_TrigObjWidget.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::t1s;

namespace {

// Area byte n is record byte 112 + n.
constexpr int kAreaOffset = 112;
constexpr int kControlByte = 118;  // area byte 118: record byte 230

} // namespace

XBaseT1S_SingleTrigDlg::XBaseT1S_SingleTrigDlg(const uint8_t entry[kEntrySize], const uint8_t area[kAreaSize],
                                               QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("XBaseT1S_SingleTrigDlg"));
    setWindowTitle(tr("MII Trigger Settings"));
    resize(389, 83);
    QFont font = this->font();
    font.setPointSize(9);
    setFont(font);
    auto *top = new QVBoxLayout(this);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::NoFrame);
    auto *inside = new QVBoxLayout(frame);
    inside->setContentsMargins(0, 0, 0, 0);
    top->addWidget(frame);
    const ClauseButtonRow buttons = AddClauseButtonRow(this, staticMetaObject, top);
    bnDefault = buttons.bnDefault;
    bnOK = buttons.bnOK;
    bnCancel = buttons.bnCancel;

    if (entry)
        std::memcpy(m_Entry, entry, kEntrySize);
    ClauseTrigRecord scratch;
    std::memset(&scratch, 0, sizeof scratch);
    std::memcpy(RecordBytes(scratch) + kEntryOffset, m_Entry, kEntrySize);
    if (area)
        std::memcpy(RecordBytes(scratch) + kAreaOffset, area, kAreaSize);

    m_pCondition = std::make_unique<XBaseT1S_TrigObj>(0, 0);
    // Decodes, so both copies into the scratch record must be done by now.
    m_pCondition->Encode(false, &scratch);
    XBaseT1S_TrigObjWidget *editor = m_pCondition->EditorWidget();
    inside->addWidget(editor);
    editor->show();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    frame->setFixedSize(380, 380);
    adjustSize();

    // The entry is shown only if the area marks it as set. With no area, or a zero control byte,
    // the editor starts from the defaults even though an entry was decoded.
    if (area && area[kControlByte] != 0)
        m_pCondition->UpdateEditor();
    else
        m_pCondition->Reset();
    // Connects the on_..._clicked slots by object name, so the buttons must already exist.
    QMetaObject::connectSlotsByName(this);
}

XBaseT1S_SingleTrigDlg::~XBaseT1S_SingleTrigDlg()
{
    // The condition deletes its editor, which sits in the frame.
    m_pCondition.reset();
}

void XBaseT1S_SingleTrigDlg::on_bnOK_clicked()
{
    // Starts from zeros again, so nothing of the caller's original area is carried into the
    // result.
    ClauseTrigRecord scratch;
    std::memset(&scratch, 0, sizeof scratch);
    m_pCondition->Encode(true, &scratch);
    std::memcpy(m_Entry, RecordBytes(scratch) + kEntryOffset, kEntrySize);
    std::memcpy(m_Area, RecordBytes(scratch) + kAreaOffset, kAreaSize);
    accept();
}

void XBaseT1S_SingleTrigDlg::on_bnCancel_clicked()
{
    reject();
}

void XBaseT1S_SingleTrigDlg::on_bnDefault_clicked()
{
    // Resets the condition only; the stored entry changes when OK is clicked.
    m_pCondition->Reset();
}
