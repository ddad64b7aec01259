/*
 * Builds the condition editor in code and carries values between its entries and the MII_TrigObj
 * it belongs to. SaveToObject and LoadFromObject are the two directions, and user edits reach the
 * condition only through the first. All 22 byte entries are also registered with one
 * cEditValueChecker, which is run again after the texts are replaced from code. The slots are
 * connected by object name, so the names given while building the form are part of the wiring.
 */
#include "core/triggers/protocol/mii/MII_TrigObjWidget.h"

#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/kit/PatternEntry.h"
#include "core/triggers/protocol/mii/MII_TrigObj.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace jx::triggers;

namespace {

QLabel *MiiHeader(QWidget *parent, const char *name, const QString &text, const char *style)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedHeight(30);
    label->setStyleSheet(QLatin1String(style));
    return label;
}

QLineEdit *MiiEntry(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(60);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

QFrame *MiiLine(QWidget *parent, const char *name, QFrame::Shape shape)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Reads one entry as an 8-bit pattern. The reader fills 32-bit values, so two locals stand between
// it and the byte-sized value and mask of the condition.
void MiiRead(const QLineEdit *edit, uint8_t &value, uint8_t &mask)
{
    uint32_t v = 0, m = 0;
    kit::ReadPatternEntry(edit, 8, v, m);
    value = uint8_t(v);
    mask = uint8_t(m);
}

} // namespace

MII_TrigObjWidget::MII_TrigObjWidget(MII_TrigObj *condition, QWidget *parent)
    : QWidget(parent)
    , m_pCondition(condition)
    , m_pChecker(std::make_unique<cEditValueChecker>())
{
    // The form comes first because the tab order, the checker and the connection by name all use
    // the widgets it creates.
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    SetTabOrder();
    m_pChecker->RemoveAll();
    // Each entry is registered with a width of 8 bits, the same width MiiRead and LoadFromObject
    // use for it.
    for (QLineEdit *edit : Input_D)
        m_pChecker->AddEdit(edit, 8);
    for (QLineEdit *edit : in_DA)
        m_pChecker->AddEdit(edit, 8);
    for (QLineEdit *edit : in_SA)
        m_pChecker->AddEdit(edit, 8);
    for (QLineEdit *edit : in_ET)
        m_pChecker->AddEdit(edit, 8);
    // The checker reports bad entries to the condition's slot; an editor made without a condition
    // leaves the signal unconnected.
    if (m_pCondition)
        connect(m_pChecker.get(), &cEditValueChecker::sig_EditValueErr, m_pCondition, &cTrigObj::on_EditValueErr);
    cbOffset->setChecked(false);
    // Qt matches slots such as on_raTX_clicked with child object names, so renaming raTX, raRX,
    // cbOffset or spOfs would leave its slot unconnected. Only children that exist at this moment
    // are found.
    QMetaObject::connectSlotsByName(this);
}

MII_TrigObjWidget::~MII_TrigObjWidget() = default;

void MII_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("MII_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    resize(386, 409);
    setFont(QFont(QStringLiteral("Arial"), 9));
    auto *verticalLayout_6 = new QVBoxLayout(this);
    verticalLayout_6->setSpacing(0);
    verticalLayout_6->setContentsMargins(0, 0, 0, 0);
    // Fills the caller's array and lays the six bytes out in two rows of three label and entry
    // pairs. Index 4, for example, goes to row 1 with its label in column 2 and its entry in
    // column 3. Taking the array by reference fixes its length at 6, which the loop relies on.
    auto addressGrid = [this](const char *prefix, QLineEdit *(&entries)[6]) {
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(0);
        grid->setVerticalSpacing(5);
        grid->setContentsMargins(0, 2, 0, 2);
        for (int i = 0; i < 6; ++i) {
            auto *label = new QLabel(tr("Byte %1").arg(i + 1), this);
            // The label of destination byte 3 carries the name label_DA8, while its entry is still
            // in_DA3. No slot of this class depends on the label names.
            const bool thirdDa = QLatin1String(prefix) == QLatin1String("DA") && i == 2;
            label->setObjectName(thirdDa ? QStringLiteral("label_DA8")
                                         : QStringLiteral("label_%1%2").arg(QLatin1String(prefix)).arg(i + 1));
            label->setAlignment(Qt::AlignCenter);
            entries[i] = MiiEntry(this, QStringLiteral("in_%1%2").arg(QLatin1String(prefix)).arg(i + 1));
            grid->addWidget(label, i / 3, 2 * (i % 3));
            grid->addWidget(entries[i], i / 3, 2 * (i % 3) + 1);
        }
        return grid;
    };
    verticalLayout_6->addWidget(
        MiiHeader(this, "label_DA", tr("Destination Address"), "background-color: rgb(204, 153, 255);"));
    verticalLayout_6->addLayout(addressGrid("DA", in_DA));
    verticalLayout_6->addWidget(MiiLine(this, "line", QFrame::HLine));
    verticalLayout_6->addWidget(MiiHeader(this, "label_SA", tr("Source Address"), "background-color: rgb(255, 204, 153);"));
    verticalLayout_6->addLayout(addressGrid("SA", in_SA));
    verticalLayout_6->addWidget(MiiLine(this, "line_2", QFrame::HLine));

    auto *gridLayout_5 = new QGridLayout;
    gridLayout_5->setSpacing(0);
    QLabel *label_ET = MiiHeader(this, "label_ET", tr("Ethertype/Length"), "background-color: rgb(170, 255, 255);");
    label_ET->setMinimumWidth(150);
    QLabel *label_TXRX = MiiHeader(this, "label_TXRX", tr("TX/RX"), "background-color:rgb(255, 243, 102);");
    label_TXRX->setMinimumWidth(140);
    gridLayout_5->addWidget(label_ET, 0, 0);
    gridLayout_5->addWidget(MiiLine(this, "line_4", QFrame::VLine), 0, 1);
    gridLayout_5->addWidget(label_TXRX, 0, 2);
    auto *horizontalLayout_7 = new QHBoxLayout;
    horizontalLayout_7->setSpacing(5);
    horizontalLayout_7->setContentsMargins(0, 2, 5, 2);
    auto *label_ET1 = new QLabel(tr("Byte 1"), this);
    label_ET1->setObjectName(QStringLiteral("label_ET1"));
    label_ET1->setAlignment(Qt::AlignCenter);
    in_ET[0] = MiiEntry(this, QStringLiteral("in_ET1"));
    auto *label_ET2 = new QLabel(tr("Byte 2"), this);
    label_ET2->setObjectName(QStringLiteral("label_ET2"));
    label_ET2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    in_ET[1] = MiiEntry(this, QStringLiteral("in_ET2"));
    horizontalLayout_7->addWidget(label_ET1);
    horizontalLayout_7->addWidget(in_ET[0]);
    horizontalLayout_7->addWidget(label_ET2);
    horizontalLayout_7->addWidget(in_ET[1]);
    gridLayout_5->addLayout(horizontalLayout_7, 1, 0);
    gridLayout_5->addWidget(MiiLine(this, "line_5", QFrame::VLine), 1, 1);
    auto *horizontalLayout_8 = new QHBoxLayout;
    horizontalLayout_8->setSpacing(0);
    horizontalLayout_8->setContentsMargins(10, 0, 0, 0);
    raTX = new QRadioButton(tr("TX"), this);
    raTX->setObjectName(QStringLiteral("raTX"));
    raTX->setFixedWidth(50);
    raTX->setMinimumHeight(20);
    // TX is the starting direction. Both buttons share this widget as parent, so Qt treats them as
    // an exclusive pair.
    raTX->setChecked(true);
    raRX = new QRadioButton(tr("RX"), this);
    raRX->setObjectName(QStringLiteral("raRX"));
    raRX->setMaximumWidth(50);
    raRX->setMinimumHeight(20);
    horizontalLayout_8->addWidget(raTX);
    horizontalLayout_8->addWidget(raRX);
    gridLayout_5->addLayout(horizontalLayout_8, 1, 2);
    verticalLayout_6->addLayout(gridLayout_5);
    verticalLayout_6->addWidget(MiiLine(this, "line_3", QFrame::HLine));
    verticalLayout_6->addWidget(MiiHeader(this, "label_D", tr("Data"), "background-color: rgb(204, 255, 204);"));

    auto *horizontalLayout_6 = new QHBoxLayout;
    horizontalLayout_6->setSpacing(5);
    cbOffset = new QGroupBox(tr("Offset"), this);
    cbOffset->setObjectName(QStringLiteral("cbOffset"));
    cbOffset->setFixedWidth(80);
    cbOffset->setMaximumHeight(60);
    cbOffset->setAlignment(Qt::AlignLeft);
    // The tick of the group box is itself the offset switch that SaveToObject stores. Qt disables
    // the children of an unticked box, so the spin box cannot be edited then.
    cbOffset->setCheckable(true);
    cbOffset->setChecked(false);
    auto *verticalLayout = new QVBoxLayout(cbOffset);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(5, 0, 5, 0);
    spOfs = new QSpinBox(cbOffset);
    spOfs->setObjectName(QStringLiteral("spOfs"));
    // The same limit as the clamp in MII_TrigObj::SetOffset, so no value entered here is altered
    // when it is saved.
    spOfs->setRange(0, MII_TrigObj::kMaxOffset);
    verticalLayout->addWidget(spOfs);
    horizontalLayout_6->addWidget(cbOffset);
    // The first column takes indexes 0, 2, 4 and 6 and the second 1, 3, 5 and 7, so byte 2 stands
    // beside byte 1 and the data reads across.
    for (int column = 0; column < 2; ++column) {
        auto *form = new QFormLayout;
        form->setLabelAlignment(Qt::AlignCenter);
        form->setFormAlignment(Qt::AlignLeft);
        form->setHorizontalSpacing(15);
        form->setVerticalSpacing(column == 0 ? 2 : 3);
        for (int i = column; i < 8; i += 2) {
            label_D[i] = new QLabel(tr("Byte %1").arg(i + 1), this);
            label_D[i]->setObjectName(QStringLiteral("label_D%1").arg(i + 1));
            Input_D[i] = MiiEntry(this, QStringLiteral("Input_D%1").arg(i + 1));
            form->addRow(label_D[i], Input_D[i]);
        }
        horizontalLayout_6->addLayout(form);
    }
    verticalLayout_6->addLayout(horizontalLayout_6);
}

// Chains the entries in frame order: destination, source, Ethertype/Length, data. Each call links
// two neighbours, so the 22 entries need 21 calls, and the data entries are visited by index,
// crossing between the two columns.
void MII_TrigObjWidget::SetTabOrder()
{
    QList<QWidget *> order;
    for (QLineEdit *e : in_DA)
        order << e;
    for (QLineEdit *e : in_SA)
        order << e;
    for (QLineEdit *e : in_ET)
        order << e;
    for (QLineEdit *e : Input_D)
        order << e;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Copies the form into the condition. MII_TrigObj::Encode calls it before writing the record, so
// the record gets what is on screen. The data count and the enabled flag are not set here; Encode
// derives the count from the masks read below.
void MII_TrigObjWidget::SaveToObject()
{
    if (!m_pCondition)
        return;
    MII_TrigObj &o = *m_pCondition;
    for (int i = 0; i < 6; ++i) {
        MiiRead(in_DA[i], o.m_DstValue[i], o.m_DstMask[i]);
        MiiRead(in_SA[i], o.m_SrcValue[i], o.m_SrcMask[i]);
    }
    for (int i = 0; i < 2; ++i)
        MiiRead(in_ET[i], o.m_TypeValue[i], o.m_TypeMask[i]);
    o.m_fReceive = raRX->isChecked();
    o.m_fOffsetEnabled = cbOffset->isChecked();
    // The offset is saved even while its box is unticked; the flag stored above tells whether it
    // applies.
    o.SetOffset(spOfs->value());
    for (int i = 0; i < 8; ++i)
        MiiRead(Input_D[i], o.m_DataValue[i], o.m_DataMask[i]);
}

void MII_TrigObjWidget::LoadFromObject()
{
    if (!m_pCondition)
        return;
    const MII_TrigObj &o = *m_pCondition;
    for (int i = 0; i < 6; ++i) {
        kit::ShowPatternEntry(in_DA[i], o.m_DstValue[i], o.m_DstMask[i], 8);
        kit::ShowPatternEntry(in_SA[i], o.m_SrcValue[i], o.m_SrcMask[i], 8);
    }
    for (int i = 0; i < 2; ++i)
        kit::ShowPatternEntry(in_ET[i], o.m_TypeValue[i], o.m_TypeMask[i], 8);
    for (int i = 0; i < 8; ++i)
        kit::ShowPatternEntry(Input_D[i], o.m_DataValue[i], o.m_DataMask[i], 8);
    if (o.m_fOffsetEnabled) {
        cbOffset->setChecked(true);
        // ResetEditor disables the spin box explicitly, and a Qt group box does not re-enable such
        // a child when it is ticked, so it has to be enabled by hand.
        spOfs->setEnabled(true);
        spOfs->setValue(o.Offset());
    } else {
        cbOffset->setChecked(false);
    }
    raRX->setChecked(o.m_fReceive);
    raTX->setChecked(!o.m_fReceive);
    // The direction and all entries are in place by now, so one pass checks the complete set of
    // new texts.
    m_pChecker->CheckAll();
}

// Resets only the form. The condition keeps its old bytes until the next SaveToObject, which is
// why MII_TrigObj::Reset leaves the fields to the next encode.
void MII_TrigObjWidget::ResetEditor()
{
    raTX->setChecked(true);
    spOfs->setEnabled(false);
    // A change to 0 runs on_spOfs_valueChanged, which numbers the data labels from Byte 1 again.
    spOfs->setValue(0);
    cbOffset->setChecked(false);
    for (QLineEdit *e : in_DA)
        e->setText(QStringLiteral("XXh"));
    for (QLineEdit *e : in_SA)
        e->setText(QStringLiteral("XXh"));
    for (QLineEdit *e : in_ET)
        e->setText(QStringLiteral("XXh"));
    for (QLineEdit *e : Input_D)
        e->setText(QStringLiteral("XXh"));
    m_pChecker->CheckAll();
}

// The offset counts from 0 and the labels from 1: an offset of 10 shows Byte 11 to Byte 18.
void MII_TrigObjWidget::Renumber(int from)
{
    for (int i = 0; i < 8; ++i)
        label_D[i]->setText(tr("Byte %1").arg(from + i + 1));
}

// A click that would leave TX unchecked checks it again, so one direction stays selected; the RX
// slot mirrors this.
void MII_TrigObjWidget::on_raTX_clicked(bool checked)
{
    if (checked)
        raRX->setChecked(false);
    else
        raTX->setChecked(true);
}

void MII_TrigObjWidget::on_raRX_clicked(bool checked)
{
    if (checked)
        raTX->setChecked(false);
    else
        raRX->setChecked(true);
}

void MII_TrigObjWidget::on_cbOffset_clicked(bool checked)
{
    spOfs->setEnabled(checked);
    // Unticking numbers the labels from Byte 1 but leaves the spin box value alone, so ticking the
    // box again brings the same offset back.
    Renumber(checked ? spOfs->value() : 0);
}

void MII_TrigObjWidget::on_spOfs_valueChanged(int value)
{
    Renumber(value);
}
