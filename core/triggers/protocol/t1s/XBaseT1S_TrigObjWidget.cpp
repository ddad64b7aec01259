/*
 * Builds the form for one match condition and carries its texts to and from the condition's fields
 * as value and mask pairs. The constructor lays out the widgets, registers the byte entries with
 * the checker and connects the slots by object name, in that order. Raw and IPv4 data have
 * separate sets of eight entries but share the condition's eight data bytes: loading fills both
 * sets, while storing reads only the set of the chosen type. ShowDataType keeps the visible group
 * in step with that choice.
 */
#include "core/triggers/protocol/t1s/XBaseT1S_TrigObjWidget.h"

#include "core/triggers/clause/PatternWord.h"
#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/t1s/XBaseT1S_TrigObj.h"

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

using namespace jx::triggers;
using namespace jx::triggers::t1s;

namespace {

const QString kDontCareText = QStringLiteral("XXh");

QLabel *SectionTitle(const QString &text, const char *name, const char *colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("background-color: %1;").arg(QString::fromLatin1(colour)));
    return label;
}

QLineEdit *ByteEntry(const QString &name, int maxWidth, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setMaximumWidth(maxWidth);
    return edit;
}

QFrame *Line(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// One byte of an entry: an empty text compares nothing.
void ReadByte(const QLineEdit *edit, uint8_t &value, uint8_t &mask)
{
    uint32_t v = 0;
    uint32_t m = 0;
    const QString text = edit->text();
    if (!text.isEmpty())
        ReadPattern(text, 8, v, m);
    value = uint8_t(v);
    mask = uint8_t(m);
}

QString ByteText(uint8_t value, uint8_t mask)
{
    return PatternText(value, mask, 8);
}

} // namespace

XBaseT1S_TrigObjWidget::XBaseT1S_TrigObjWidget(XBaseT1S_TrigObj *condition, QWidget *parent)
    : QWidget(parent)
    , m_pChecker(std::make_unique<cEditValueChecker>())
    , m_pCondition(condition)
{
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The edits exist only after BuildForm, so registering them has to follow it. Both data sets
    // are registered, including the one that is later hidden.
    m_pChecker->RemoveAll();
    for (QLineEdit *edit : Input_D)
        m_pChecker->AddEdit(edit, 8);
    for (QLineEdit *edit : Input_D_IP)
        m_pChecker->AddEdit(edit, 8);
    for (QLineEdit *edit : in_DA)
        m_pChecker->AddEdit(edit, 8);
    for (QLineEdit *edit : in_SA)
        m_pChecker->AddEdit(edit, 8);
    m_pChecker->AddEdit(in_ET1, 8);
    m_pChecker->AddEdit(in_ET2, 8);
    // Without a condition the form still works, but its error signal has no receiver, and
    // StoreToObject and LoadFromObject return at once.
    if (m_pCondition)
        connect(m_pChecker.get(), &cEditValueChecker::sig_EditValueErr, m_pCondition, &cTrigObj::on_EditValueErr);
    // Matches the on_name_signal slots to children by object name, so the names given in BuildForm
    // must stay equal to those in the slot names. Running it after BuildForm also means the combo
    // box's first index change, made while items are added, reaches no slot.
    QMetaObject::connectSlotsByName(this);
    // A checkable group box starts checked, so it is cleared here. setChecked does not emit
    // clicked, so on_cbOffset_clicked does not run.
    cbOffset->setChecked(false);
}

// Defined here because the header only forward declares cEditValueChecker, and the unique_ptr
// needs the full type to delete it. The checker is destroyed before the base class deletes the
// edits it was given.
XBaseT1S_TrigObjWidget::~XBaseT1S_TrigObjWidget() = default;

void XBaseT1S_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("XBaseT1S_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    resize(670, 377);
    setFont(QFont(QStringLiteral("Arial")));
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(4, 2, 4, 2);
    top->setSpacing(1);

    // An address: six entries with "-" between them.
    auto addressRow = [this, top](QLabel *title, QLineEdit *(&entries)[6], const char *prefix) {
        top->addWidget(title);
        auto *row = new QHBoxLayout;
        for (int k = 0; k < 6; ++k) {
            if (k)
                row->addWidget(new QLabel(QStringLiteral("-"), this));
            entries[k] = ByteEntry(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k + 1), 50, this);
            row->addWidget(entries[k]);
        }
        row->addStretch();
        top->addLayout(row);
    };
    label_DA = SectionTitle(tr("Destination Address"), "label_DA", "rgb(204, 153, 255)", this);
    addressRow(label_DA, in_DA, "in_DA");
    label_SA = SectionTitle(tr("Source Address"), "label_SA", "rgb(255, 204, 153)", this);
    addressRow(label_SA, in_SA, "in_SA");
    top->addWidget(Line(this));

    label_ET = SectionTitle(tr("Ethertype/Length"), "label_ET", "rgb(170, 255, 255)", this);
    top->addWidget(label_ET);
    auto *typeRow = new QHBoxLayout;
    in_ET1 = ByteEntry(QStringLiteral("in_ET1"), 60, this);
    in_ET2 = ByteEntry(QStringLiteral("in_ET2"), 60, this);
    typeRow->addWidget(new QLabel(tr("Byte 1"), this));
    typeRow->addWidget(in_ET1);
    typeRow->addWidget(new QLabel(tr("Byte 2"), this));
    typeRow->addWidget(in_ET2);
    typeRow->addStretch();
    top->addLayout(typeRow);
    top->addWidget(Line(this));

    label_D = SectionTitle(tr("Data"), "label_D", "rgb(204, 255, 204)", this);
    top->addWidget(label_D);
    auto *dataRow = new QHBoxLayout;
    dataRow->addWidget(new QLabel(tr("Data Type"), this));
    cbDataType = new QComboBox(this);
    cbDataType->setObjectName(QStringLiteral("cbDataType"));
    // The item order matters: the code compares the current index with kDataRaw (0) and kDataIpv4
    // (1) and does not read the item data.
    cbDataType->addItem(tr("Raw Data"), int(kDataRaw));
    cbDataType->addItem(QStringLiteral("IPv4 "), int(kDataIpv4));
    dataRow->addWidget(cbDataType);
    cbOffset = new QGroupBox(tr("Offset"), this);
    cbOffset->setObjectName(QStringLiteral("cbOffset"));
    cbOffset->setCheckable(true);
    spOfs = new QSpinBox(cbOffset);
    spOfs->setObjectName(QStringLiteral("spOfs"));
    spOfs->setRange(0, kMaxDataOffset);
    auto *offsetRow = new QHBoxLayout(cbOffset);
    offsetRow->setContentsMargins(6, 0, 6, 2);
    offsetRow->addWidget(spOfs);
    dataRow->addWidget(cbOffset);
    dataRow->addStretch();
    top->addLayout(dataRow);

    gbIPv4 = new QGroupBox(tr("IPv4"), this);
    gbIPv4->setObjectName(QStringLiteral("gbIPv4"));
    auto *ip = new QGridLayout(gbIPv4);
    for (int half = 0; half < 2; ++half) {
        ip->addWidget(new QLabel(half ? tr("IP Destination") : tr("IP Source"), gbIPv4), half, 0);
        for (int k = 0; k < 4; ++k) {
            // Entries 0-3 are the source address and 4-7 the destination. The third destination
            // byte has half 1 and k 2, so it is n 6, in row 1 and column 5, with its dot in column
            // 4.
            const int n = 4 * half + k;
            if (k)
                ip->addWidget(new QLabel(QStringLiteral("."), gbIPv4), half, 2 * k);
            Input_D_IP[n] = ByteEntry(QStringLiteral("Input_D%1_IP").arg(n + 1), 60, gbIPv4);
            ip->addWidget(Input_D_IP[n], half, 2 * k + 1);
        }
    }
    top->addWidget(gbIPv4);

    gbRaw = new QGroupBox(tr("Raw Data"), this);
    gbRaw->setObjectName(QStringLiteral("gbRaw"));
    auto *raw = new QGridLayout(gbRaw);
    for (int n = 0; n < 8; ++n) {
        label_Dn[n] = new QLabel(tr("Byte %1").arg(n + 1), gbRaw);
        label_Dn[n]->setObjectName(QStringLiteral("label_D%1").arg(n + 1));
        Input_D[n] = ByteEntry(QStringLiteral("Input_D%1").arg(n + 1), 60, gbRaw);
        // Two bytes per row, each a label followed by its entry: n 5 lands in row 2, with its
        // label in column 2 and its entry in column 3.
        raw->addWidget(label_Dn[n], n / 2, 2 * (n % 2));
        raw->addWidget(Input_D[n], n / 2, 2 * (n % 2) + 1);
    }
    top->addWidget(gbRaw);
    top->addStretch();
    // The oscilloscope program's condition area has a fixed height: the groups sit close.
    for (QGroupBox *group : {gbIPv4, gbRaw}) {
        group->layout()->setContentsMargins(6, 2, 6, 2);
        group->layout()->setSpacing(2);
    }

    QWidget *order = in_DA[0];
    // Each call links the next widget behind the previous one, so the tab order follows the order
    // of the calls. Both data sets are chained; Qt passes over the hidden one.
    auto chain = [&order](QWidget *next) {
        QWidget::setTabOrder(order, next);
        order = next;
    };
    for (int k = 1; k < 6; ++k)
        chain(in_DA[k]);
    for (QLineEdit *edit : in_SA)
        chain(edit);
    chain(in_ET1);
    chain(in_ET2);
    for (QLineEdit *edit : Input_D)
        chain(edit);
    for (QLineEdit *edit : Input_D_IP)
        chain(edit);
}

// Hides one data group and shows the other. The offset box is disabled for IPv4 because
// StoreToObject then uses a fixed offset. An index that is neither type, such as -1 for no
// selection, changes nothing.
void XBaseT1S_TrigObjWidget::ShowDataType(int index)
{
    if (index == kDataRaw) {
        gbRaw->show();
        gbIPv4->hide();
        cbOffset->setEnabled(true);
    } else if (index == kDataIpv4) {
        gbRaw->hide();
        gbIPv4->show();
        cbOffset->setEnabled(false);
    }
}

void XBaseT1S_TrigObjWidget::ResetFields()
{
    // Disabling the spin box explicitly means that checking the group again does not enable it by
    // itself; on_cbOffset_clicked and LoadFromObject do so.
    spOfs->setEnabled(false);
    spOfs->setValue(0);
    cbOffset->setChecked(false);
    for (int k = 0; k < kAddressBytes; ++k) {
        in_DA[k]->setText(kDontCareText);
        in_SA[k]->setText(kDontCareText);
    }
    in_ET1->setText(kDontCareText);
    in_ET2->setText(kDontCareText);
    for (QLineEdit *edit : Input_D)
        edit->setText(kDontCareText);
    for (QLineEdit *edit : Input_D_IP)
        edit->setText(QStringLiteral("0"));
    cbDataType->setCurrentIndex(kDataRaw);
    // Called directly because the combo box emits no change signal when raw data was already
    // selected.
    ShowDataType(kDataRaw);
    m_pChecker->CheckAll();
}

void XBaseT1S_TrigObjWidget::StoreToObject()
{
    if (!m_pCondition)
        return;
    XBaseT1S_TrigObj &c = *m_pCondition;
    for (int k = 0; k < kAddressBytes; ++k) {
        ReadByte(in_DA[k], c.m_DestValue[k], c.m_DestMask[k]);
        ReadByte(in_SA[k], c.m_SourceValue[k], c.m_SourceMask[k]);
    }
    ReadByte(in_ET1, c.m_TypeValue[0], c.m_TypeMask[0]);
    ReadByte(in_ET2, c.m_TypeValue[1], c.m_TypeMask[1]);
    const bool ipv4 = cbDataType->currentIndex() == kDataIpv4;
    c.m_u8DataType = ipv4 ? kDataIpv4 : kDataRaw;
    if (ipv4) {
        // The IPv4 choice overrides the offset widgets: the eight bytes from offset 12 to 19 hold
        // the source and then the destination address.
        c.m_fOffsetEnabled = true;
        c.SetDataOffset(kIpv4Offset);
    } else {
        c.m_fOffsetEnabled = cbOffset->isChecked();
        // The number is stored even when the offset is not enabled; the flag alone tells whether
        // it applies.
        c.SetDataOffset(spOfs->value());
    }
    QLineEdit *const *data = ipv4 ? Input_D_IP : Input_D;
    for (int k = 0; k < kDataBytes; ++k)
        ReadByte(data[k], c.m_DataValue[k], c.m_DataMask[k]);
}

void XBaseT1S_TrigObjWidget::LoadFromObject()
{
    if (!m_pCondition)
        return;
    const XBaseT1S_TrigObj &c = *m_pCondition;
    for (int k = 0; k < kAddressBytes; ++k) {
        in_DA[k]->setText(ByteText(c.m_DestValue[k], c.m_DestMask[k]));
        in_SA[k]->setText(ByteText(c.m_SourceValue[k], c.m_SourceMask[k]));
    }
    in_ET1->setText(ByteText(c.m_TypeValue[0], c.m_TypeMask[0]));
    in_ET2->setText(ByteText(c.m_TypeValue[1], c.m_TypeMask[1]));
    for (int k = 0; k < kDataBytes; ++k) {
        const QString text = ByteText(c.m_DataValue[k], c.m_DataMask[k]);
        Input_D[k]->setText(text);
        // A whole IP byte reads as the decimal of a dotted address.
        Input_D_IP[k]->setText(c.m_DataMask[k] == 0xFF ? QString::number(c.m_DataValue[k]) : text);
    }
    // The fields do not depend on the data type here, so an IPv4 condition also shows its offset
    // 12 in the spin box. ShowDataType below then disables the group for that type.
    if (c.m_fOffsetEnabled) {
        cbOffset->setChecked(true);
        spOfs->setEnabled(true);
        spOfs->setValue(c.DataOffset());
        cbOffset->setEnabled(true);
    } else {
        cbOffset->setChecked(false);
    }
    const int type = c.m_u8DataType == kDataIpv4 ? kDataIpv4 : kDataRaw;
    {
        // The signal is blocked so that the groups switch once, through the call below, whether or
        // not the index changes.
        const QSignalBlocker block(cbDataType);
        cbDataType->setCurrentIndex(type);
    }
    ShowDataType(type);
    m_pChecker->CheckAll();
}

void XBaseT1S_TrigObjWidget::on_cbDataType_currentIndexChanged(int index)
{
    ShowDataType(index);
}

void XBaseT1S_TrigObjWidget::on_cbOffset_clicked(bool on)
{
    // The group box does not re-enable a child that was disabled explicitly, so the spin box is
    // switched here.
    spOfs->setEnabled(on);
    // Unchecking numbers the labels from 1 again but leaves the spin box's number, which comes
    // back into the labels when the box is checked again.
    on_spOfs_valueChanged(on ? spOfs->value() : 0);
}

void XBaseT1S_TrigObjWidget::on_spOfs_valueChanged(int value)
{
    // Labels count from 1 while the offset counts from 0: offset 12 labels the entries Byte 13 to
    // Byte 20.
    for (int n = 0; n < 8; ++n)
        label_Dn[n]->setText(tr("Byte %1").arg(value + n + 1));
}
