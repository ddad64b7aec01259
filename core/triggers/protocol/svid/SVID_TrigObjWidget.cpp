/*
 * Builds the form for one packet condition and moves its choices to and from the owning
 * SVID_TrigObj. The owner's fields change only in SaveToObject, which the condition's Encode calls
 * before it stores; until then edits live in the widgets and the two not-equal flags.
 * LoadFromObject goes the other way and must run after the owner's fields change for the form to
 * show them. The list entries carry their value as item data, with -1 for don't care, and saving
 * and loading both rest on that.
 */
#include "core/triggers/protocol/svid/SVID_TrigObjWidget.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/clause/PatternWord.h"
#include "core/triggers/protocol/kit/cInputEdit.h"
#include "core/triggers/protocol/svid/SVID_TrigObj.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

using namespace jx::triggers;

namespace {

// Indexed by command code, 0 to 9. FillLists uses the same bound of 10, so the two must change
// together.
const char *const kSvidCommandNames[10] = {"Extended",  "SetVID-Fast", "SetVID-Slow", "SetVID-Decay", "SetPS",
                                           "SetRegADR", "SetRegDAT",   "GetReg",      "Test Mode",    "SetWP"};

QLabel *SvidLabel(const QString &text, QWidget *parent, const char *name)
{
    auto *l = new QLabel(text, parent);
    // The button names matter most: connectSlotsByName finds the senders of the on_..._clicked
    // slots by object name.
    l->setObjectName(QLatin1String(name));
    return l;
}

QComboBox *SvidCombo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QToolButton *SvidNotButton(QWidget *parent, const char *name)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(QIcon(QPixmap(QStringLiteral(":/image/res/WZK_EQU.png"))));
    return b;
}

// The item data of the current entry: -1 don't care, else the value (compared).
void SvidSave(const QComboBox *list, uint8_t &value, uint8_t &mask)
{
    const int data = list->currentData().toInt();
    // Don't care stores value 0 with mask 0; an entry such as "2 ACK" stores value 2 with mask
    // 0xFF.
    value = data < 0 ? 0 : uint8_t(data);
    mask = data < 0 ? 0 : 0xFF;
}

// The entry whose data is the value; a value no entry has leaves the list as it is.
void SvidLoad(QComboBox *list, uint8_t value, uint8_t mask)
{
    if (mask == 0) {
        // Index 0 is don't care in the lists FillLists builds, so that entry must stay first.
        list->setCurrentIndex(0);
        return;
    }
    // The lists cover the full range of their bit fields (address 0 to 15, command 0 to 31, ACK 0
    // to 3, levels 0 and 1), so a value loaded from a record finds its entry.
    const int index = list->findData(int(value));
    if (index >= 0)
        list->setCurrentIndex(index);
}

void SvidPayload(const cInputEdit *edit, uint8_t &value, uint8_t &mask)
{
    // Unlike the lists, a payload can be compared in part, so its mask comes from the typed
    // pattern instead of being all or nothing.
    uint32_t v = 0, m = 0;
    ReadPattern(edit->text(), 8, v, m);
    value = uint8_t(v);
    mask = uint8_t(m);
}

} // namespace

SVID_TrigObjWidget::SVID_TrigObjWidget(SVID_TrigObj *owner, QWidget *parent)
    : QWidget(parent)
    , m_pOwner(owner)
{
    // The order counts: BuildForm's buttons load their icons from picture resources, FillLists
    // needs the boxes BuildForm makes, and connectSlotsByName finds only children that already
    // exist and have their names.
    InitPictures();
    BuildForm();
    FillLists();
    // The row is hidden but still exists, so ClearFields, ApplyAux and LoadFromObject can set its
    // list without a check. Nothing in this class shows it again.
    lbAUX->hide();
    cbAUX->hide();
    QMetaObject::connectSlotsByName(this);
}

void SVID_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("SVID_TrigObjWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(266, 236);
    QFont arial(QStringLiteral("Arial"), 9);
    arial.setWeight(QFont::Normal);
    setFont(arial);
    auto *gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    // Kept as a member because paintEvent measures this grid's cells to place its lines. Moving a
    // row here means checking the row numbers there.
    m_content = new QGridLayout;
    m_content->setObjectName(QStringLiteral("glContent"));
    gridLayout->addLayout(m_content, 0, 0);

    cbAddress = SvidCombo(this, "cbAddress");
    m_content->addWidget(SvidLabel(tr("Address"), this, "lbAddress"), 0, 0);
    m_content->addWidget(cbAddress, 0, 1);

    auto *horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    // The name must match the slot on_bnNotCmd_clicked, or a click no longer reaches it.
    bnNotCmd = SvidNotButton(this, "bnNotCmd");
    horizontalLayout_2->addWidget(SvidLabel(tr("Command"), this, "lbCommand"));
    horizontalLayout_2->addWidget(bnNotCmd);
    cbCommand = SvidCombo(this, "cbCommand");
    cbCommand->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_content->addLayout(horizontalLayout_2, 1, 0);
    m_content->addWidget(cbCommand, 1, 1);

    auto *hlMasterPayload = new QHBoxLayout;
    hlMasterPayload->setObjectName(QStringLiteral("hlMasterPayload"));
    hlMasterPayload->setSpacing(7);
    bnNotMasterPayload = SvidNotButton(this, "bnNotMasterPayload");
    hlMasterPayload->addWidget(SvidLabel(tr("Master Payload"), this, "lbMasterPayload"));
    hlMasterPayload->addWidget(bnNotMasterPayload);
    m_content->addLayout(hlMasterPayload, 2, 0);
    edMasterPayload = new cInputEdit(this);
    edMasterPayload->setObjectName(QStringLiteral("edMasterPayload"));
    edMasterPayload->setFont(arial);
    // Eight bits, the width SvidPayload and LoadFromObject also use for the payload text.
    edMasterPayload->SetBits(0, 8);
    m_content->addWidget(edMasterPayload, 2, 1);

    lbAlert = SvidLabel(tr("When Alert"), this, "lbAlert");
    cbAlert = SvidCombo(this, "cbAlert");
    m_content->addWidget(lbAlert, 3, 0);
    m_content->addWidget(cbAlert, 3, 1);
    cbAck = SvidCombo(this, "cbAck");
    m_content->addWidget(SvidLabel(tr("ACK"), this, "lbACK"), 4, 0);
    m_content->addWidget(cbAck, 4, 1);
    edSlavePayload = new cInputEdit(this);
    edSlavePayload->setObjectName(QStringLiteral("edSlavePayload"));
    edSlavePayload->setFont(arial);
    edSlavePayload->SetBits(0, 8);
    m_content->addWidget(SvidLabel(tr("Slave Payload"), this, "lbSlavePayload"), 5, 0);
    m_content->addWidget(edSlavePayload, 5, 1);
    lbAUX = SvidLabel(tr("When AUX"), this, "lbAUX");
    cbAUX = SvidCombo(this, "cbAUX");
    m_content->addWidget(lbAUX, 6, 0);
    m_content->addWidget(cbAUX, 6, 1);
    // Two X digits cover the eight bits, so a new form starts with both payloads as don't care.
    edMasterPayload->setText(QStringLiteral("XXh"));
    edSlavePayload->setText(QStringLiteral("XXh"));
}

void SVID_TrigObjWidget::FillLists()
{
    cbAddress->addItem(QStringLiteral("XXh Don't care"), -1);
    // Stops at 14 because address 15 gets its own entry with a name below. Address 10 becomes
    // "0Ah".
    for (int a = 0; a < 15; ++a)
        cbAddress->addItem(QString::number(a, 16).toUpper().rightJustified(2, QLatin1Char('0')) + QLatin1Char('h'), a);
    cbAddress->addItem(QStringLiteral("0Fh All Call"), 15);
    cbCommand->addItem(QStringLiteral("XXh Don't care"), -1);
    // All 32 values of the 5-bit command are offered, but only the first ten have a name: 7 gives
    // "07h GetReg", 31 gives just "1Fh".
    for (int c = 0; c < 32; ++c) {
        QString text = QString::number(c, 16).toUpper().rightJustified(2, QLatin1Char('0')) + QLatin1Char('h');
        if (c < 10)
            text += QLatin1Char(' ') + QLatin1String(kSvidCommandNames[c]);
        cbCommand->addItem(text, c);
    }
    for (QComboBox *list : {cbAlert, cbAUX}) {
        list->addItem(QStringLiteral("X Don't care"), -1);
        list->addItem(QStringLiteral("0 Low"), 0);
        list->addItem(QStringLiteral("1 High"), 1);
    }
    cbAck->addItem(QStringLiteral("X Don't care"), -1);
    cbAck->addItem(QStringLiteral("0 Error on all call"), 0);
    cbAck->addItem(QStringLiteral("1 NAK"), 1);
    cbAck->addItem(QStringLiteral("2 ACK"), 2);
    cbAck->addItem(QStringLiteral("3 Reject"), 3);
}

void SVID_TrigObjWidget::UpdateCompareIcons()
{
    const QString neq = QStringLiteral(":/image/res/WZK_NEQ.png");
    const QString equ = QStringLiteral(":/image/res/WZK_EQU.png");
    bnNotMasterPayload->setIcon(QIcon(QPixmap(m_fNotMasterPayload ? neq : equ)));
    // The property holds the path of the icon on show, since a QIcon made from a pixmap does not
    // give its path back.
    bnNotMasterPayload->setProperty("compareIcon", m_fNotMasterPayload ? neq : equ);
    bnNotCmd->setIcon(QIcon(QPixmap(m_fNotCommand ? neq : equ)));
    bnNotCmd->setProperty("compareIcon", m_fNotCommand ? neq : equ);
}

void SVID_TrigObjWidget::on_bnNotMasterPayload_clicked()
{
    // Only the editor's flag flips; the owner's m_u8NotMasterPayload follows at the next
    // SaveToObject.
    m_fNotMasterPayload = !m_fNotMasterPayload;
    UpdateCompareIcons();
}

void SVID_TrigObjWidget::on_bnNotCmd_clicked()
{
    m_fNotCommand = !m_fNotCommand;
    UpdateCompareIcons();
}

void SVID_TrigObjWidget::ClearFields()
{
    // Selects don't care everywhere. The owner's fields keep their old contents until the next
    // SaveToObject.
    for (QComboBox *list : {cbAck, cbAlert, cbAddress, cbCommand, cbAUX})
        list->setCurrentIndex(0);
    cbAUX->setEnabled(false);
    edMasterPayload->setText(QStringLiteral("XXh"));
    edSlavePayload->setText(QStringLiteral("XXh"));
    m_fNotMasterPayload = false;
    m_fNotCommand = false;
    UpdateCompareIcons();
}

void SVID_TrigObjWidget::ApplyAlert(bool on)
{
    lbAlert->setEnabled(on);
    cbAlert->setEnabled(on);
    // SaveToObject reads this list even when it is disabled, so a level left selected would still
    // be compared. Going back to don't care makes the next save store mask 0.
    if (!on)
        cbAlert->setCurrentIndex(0);
}

void SVID_TrigObjWidget::ApplyAux(bool on)
{
    lbAUX->setEnabled(on);
    cbAUX->setEnabled(on);
    // Affects the display only: SaveToObject takes the AUX level from the owner's m_fAux, not from
    // this list.
    if (!on)
        cbAUX->setCurrentIndex(0);
}

void SVID_TrigObjWidget::HideAuxRow()
{
    lbAUX->hide();
    cbAUX->hide();
    // paintEvent reads this flag when it counts the separators, hence the repaint request that
    // follows.
    m_fAuxRowHidden = true;
    update();
}

void SVID_TrigObjWidget::SaveToObject()
{
    SVID_TrigObj *o = m_pOwner;
    if (!o)
        return;
    SvidSave(cbAck, o->m_u8AckValue, o->m_u8AckMask);
    SvidSave(cbAlert, o->m_u8AlertValue, o->m_u8AlertMask);
    SvidSave(cbAddress, o->m_u8AddressValue, o->m_u8AddressMask);
    SvidSave(cbCommand, o->m_u8CommandValue, o->m_u8CommandMask);
    // The AUX option alone decides: on gives value 1 with mask 0xFF, so AUX must be high; off
    // gives 0 and 0, so it is not compared.
    o->m_u8AuxValue = o->m_fAux ? 1 : 0;
    o->m_u8AuxMask = o->m_fAux ? 0xFF : 0;
    o->m_u8NotMasterPayload = m_fNotMasterPayload ? 1 : 0;
    o->m_u8NotCommand = m_fNotCommand ? 1 : 0;
    SvidPayload(edMasterPayload, o->m_u8MasterValue, o->m_u8MasterMask);
    SvidPayload(edSlavePayload, o->m_u8SlaveValue, o->m_u8SlaveMask);
}

void SVID_TrigObjWidget::LoadFromObject()
{
    const SVID_TrigObj *o = m_pOwner;
    if (!o)
        return;
    SvidLoad(cbAck, o->m_u8AckValue, o->m_u8AckMask);
    SvidLoad(cbAlert, o->m_u8AlertValue, o->m_u8AlertMask);
    SvidLoad(cbAddress, o->m_u8AddressValue, o->m_u8AddressMask);
    SvidLoad(cbCommand, o->m_u8CommandValue, o->m_u8CommandMask);
    SvidLoad(cbAUX, o->m_u8AuxValue, o->m_u8AuxMask);
    m_fNotMasterPayload = o->m_u8NotMasterPayload != 0;
    m_fNotCommand = o->m_u8NotCommand != 0;
    edMasterPayload->setText(PatternText(o->m_u8MasterValue, o->m_u8MasterMask, 8));
    edSlavePayload->setText(PatternText(o->m_u8SlaveValue, o->m_u8SlaveMask, 8));
    // Must follow the loading of cbAlert: with the Alert line not in use, it replaces the loaded
    // level by don't care.
    ApplyAlert(o->m_fAlert);
    UpdateCompareIcons();
}

void SVID_TrigObjWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // A light frame around the rows from "Address" to "Slave Payload", a column line between
    // the names and the lists, and a separator between neighbouring rows.
    const int lastRow = 5;
    QRect first = m_content->cellRect(0, 0);
    QRect last = m_content->cellRect(lastRow, 1);
    // The cells may have no valid geometry yet, for instance before the grid is laid out; then no
    // lines are drawn.
    if (!first.isValid() || !last.isValid())
        return;
    QPainter painter(this);
    painter.setPen(QColor(211, 211, 211));
    const int left = first.left() - 5;
    const int right = last.right() + 5;
    const int top = first.top() - 5;
    const int bottom = last.bottom() + 5;
    // Halfway between the columns: a name column ending at x 100 and a list column starting at 107
    // put the line at 103.
    const int middle = (m_content->cellRect(0, 0).right() + m_content->cellRect(0, 1).left()) / 2;
    painter.drawLine(left, top, right, top);
    painter.drawLine(left, bottom, right, bottom);
    painter.drawLine(left, top, left, bottom);
    painter.drawLine(middle, top, middle, bottom);
    painter.drawLine(right, top, right, bottom);
    const int separators = m_fAuxRowHidden ? lastRow - 1 : lastRow;
    for (int row = 0; row < separators; ++row) {
        // The line goes midway between the two rows. Row + 1 reaches 5 at most, so the AUX row in
        // grid row 6 is never measured.
        const int y = (m_content->cellRect(row, 1).bottom() + m_content->cellRect(row + 1, 1).top()) / 2;
        painter.drawLine(left, y, right, y);
    }
}
