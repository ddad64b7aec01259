/*
 * Lets the user switch eight bus timings on and off and enter their limits in nanoseconds. One row
 * index k ties together the table row, the check box, the entry, the stored threshold and the
 * clicked slot. The constructor builds the widgets, connects the slots by object name and then
 * loads either the stored thresholds or the defaults. OK converts the entries to threshold steps
 * and writes them to the settings, while Cancel closes without writing. Whenever a box changes, a
 * repaint is requested, because paintEvent reads the boxes to decide which frames to draw.
 */
#include "core/triggers/protocol/i3c/cSetI3CTimingViolationDlg.h"

#include "common/pictures/Pictures.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::i3c;

namespace {

// A row's position in the table is also its index in the thresholds array and the number its slot
// passes to RowClicked, so reordering rows means changing the slots and the meaning of stored
// thresholds too.
struct I3CTimingRow
{
    // Object name of the check box; connectSlotsByName finds the slot on_<name>_clicked through
    // it, so a renamed box loses its slot.
    const char *check;
    const char *text;
    const char *entry;
    const char *fallback;   // shown for a switched-off timing when the check is on
    const char *deflt;      // written by Default
    QRect frame;            // on the picture, from its top-left corner
};

// fallback and deflt differ in one row: tHD;DAT shows 25 when other timings are loaded with it
// off, but 50 after Default.
const I3CTimingRow kI3CTimingRows[kThresholdCount] = {
    {"ckSTAtSU", "tSU;STA / tCBSr", "letSTAtSU", "800", "800", {35, 90, 45, 35}},
    {"ckSTAtHD", "tHD;STA / tCAS / tCASr", "letSTAtHD", "800", "800", {87, 110, 45, 35}},
    {"ckDATtSU", "tSU;DAT / tSU_OD / tSU_PP", "leDATtSU", "50", "50", {200, 115, 45, 35}},
    {"ckDATtHD", "tHD;DAT / tHD_PP", "leDATtHD", "25", "50", {170, 15, 45, 35}},
    {"ckSTOtSU", "tSU;STO / tCBP", "leSTOtSU", "800", "800", {431, 115, 45, 35}},
    {"cktBuf", "tBUF / tIDLE", "letBuf", "2500", "2500", {503, 50, 22, 168}},
    {"cktLow", "tLOW / tLow_OD", "letLow", "800", "800", {185, 210, 40, 35}},
    {"cktHigh", "tHIGH", "letHigh", "300", "300", {145, 210, 40, 35}},
};

// In dialog coordinates, because paintEvent paints on the dialog and not on the group box.
const QRect kI3CPictureRect(330, 50, 581, 251);

} // namespace

cSetI3CTimingViolationDlg::cSetI3CTimingViolationDlg(I3CTimingSettings &settings, ClauseTrigRecord *workingCopy,
                                                     QWidget *parent)
    : QDialog(parent)
    , m_Settings(settings)
    , m_pWorkingCopy(workingCopy)
    , m_FramePen(QColor(198, 220, 1), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin)
{
    InitPictures();
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Needs the named children from BuildForm, so it cannot move above that call.
    QMetaObject::connectSlotsByName(this);
    // A stored threshold of 0 means the timing is off. For example, 160 loads as a checked box
    // with 160 * 5 = 800 ns, while 0 leaves the box clear and shows the fallback text. With the
    // whole check off, SetDefaults fills the form and also clears the timing bytes of the working
    // copy.
    if (m_Settings.timingViolation) {
        for (int k = 0; k < kThresholdCount; ++k) {
            const uint16_t t = m_Settings.thresholds[size_t(k)];
            m_pCheck[k]->setChecked(t != 0);
            m_pEntry[k]->setText(t != 0 ? QString::number(int(t) * kThresholdStepNs)
                                        : QString::fromLatin1(kI3CTimingRows[k].fallback));
        }
    } else {
        SetDefaults();
    }
}

cSetI3CTimingViolationDlg::~cSetI3CTimingViolationDlg() = default;

void cSetI3CTimingViolationDlg::BuildForm()
{
    setWindowTitle(tr("Dialog"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    // The children sit at fixed pixel positions without an outer layout, so the window must not be
    // resized: 911 for the group plus a margin of 10 on both sides gives 931.
    setFixedSize(931, 379);
    auto *group = new QGroupBox(tr("Timing Violation (Unit: ns / Range: 5 ns ~ 286.7 us)"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    group->setGeometry(10, 10, 911, 301);
    // One validator, owned by the dialog, serves all entries. Its upper end of 286700 ns is 57340
    // steps of 5 ns, which fits the 16-bit threshold.
    auto *validator = new QIntValidator(5, 286700, this);
    for (int k = 0; k < kThresholdCount; ++k) {
        const I3CTimingRow &row = kI3CTimingRows[k];
        m_pCheck[k] = new QCheckBox(tr(row.text), group);
        m_pCheck[k]->setObjectName(QLatin1String(row.check));
        m_pCheck[k]->setGeometry(10, 40 + 30 * k, 221, 21);
        m_pEntry[k] = new QLineEdit(group);
        m_pEntry[k]->setObjectName(QLatin1String(row.entry));
        m_pEntry[k]->setGeometry(240, 40 + 30 * k, 71, 20);
        m_pEntry[k]->setValidator(validator);
    }
    m_pPicture = new QLabel(group);
    // The group box starts at (10, 10), so its child needs the picture's dialog position less that
    // offset: (330, 50) becomes (320, 40).
    m_pPicture->setGeometry(kI3CPictureRect.translated(-10, -10));
    auto *line = new QFrame(this);
    line->setGeometry(10, 320, 911, 16);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *buttons = new QWidget(this);
    buttons->setGeometry(10, 340, 911, 29);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    auto button = [buttons](const char *name, const QString &text, const char *icon) {
        auto *b = new QPushButton(text, buttons);
        b->setObjectName(QLatin1String(name));
        b->setMinimumWidth(100);
        if (icon) {
            b->setIcon(QIcon(QLatin1String(icon)));
            b->setIconSize(QSize(12, 12));
        }
        return b;
    };
    row->addWidget(button("bnDefault", tr("Default"), nullptr));
    row->addStretch();
    row->addWidget(button("bnOK", tr("OK"), ":/icon/res/WZK_BTN_OK.png"));
    row->addWidget(button("bnCancel", tr("Cancel"), ":/icon/res/WZK_BTN_CANCEL.png"));
}

void cSetI3CTimingViolationDlg::SetDefaults()
{
    for (int k = 0; k < kThresholdCount; ++k) {
        m_pCheck[k]->setChecked(false);
        // setChecked does not emit clicked, so RowClicked does not run here and the entry has to
        // be disabled separately.
        m_pEntry[k]->setEnabled(false);
        m_pEntry[k]->setText(QString::fromLatin1(kI3CTimingRows[k].deflt));
    }
    // The working copy changes at once, whereas m_Settings keeps its values until OK. The pointer
    // may be null, in which case just the form is reset.
    if (m_pWorkingCopy) {
        uint8_t *bytes = RecordBytes(*m_pWorkingCopy);
        // Clears the one bit and keeps the rest of the byte, which also carries error flags such
        // as the read DDR NACK.
        bytes[kTimingFlagsOffset] = uint8_t(bytes[kTimingFlagsOffset] & ~(1u << kTimingViolationBit));
        std::memset(bytes + kThresholdOffset, 0, 2 * kThresholdCount);
    }
    update();
}

void cSetI3CTimingViolationDlg::RowClicked(int k, bool checked)
{
    m_pEntry[k]->setEnabled(checked);
    update();
}

void cSetI3CTimingViolationDlg::on_bnDefault_clicked() { SetDefaults(); }

// Every threshold is rewritten, and an unchecked row stores 0, the mark for off. The division
// drops the remainder: 800 ns gives 160, and 52 ns gives 10, which reads back as 50 ns. Text that
// is not a positive number also gives 0.
void cSetI3CTimingViolationDlg::on_bnOK_clicked()
{
    bool any = false;
    for (int k = 0; k < kThresholdCount; ++k) {
        uint16_t t = 0;
        if (m_pCheck[k]->isChecked()) {
            any = true;
            bool ok = false;
            const int ns = m_pEntry[k]->text().toInt(&ok);
            // The validator bounds finished entries; a pasted or unfinished one is bounded here.
            t = ok && ns > 0 ? uint16_t(std::min(ns, 286700) / kThresholdStepNs) : 0;
        }
        m_Settings.thresholds[size_t(k)] = t;
    }
    m_Settings.timingViolation = any;
    accept();
}

void cSetI3CTimingViolationDlg::on_bnCancel_clicked() { reject(); }

// The numbers passed here and below are row positions in kI3CTimingRows.
void cSetI3CTimingViolationDlg::on_ckSTAtSU_clicked(bool checked) { RowClicked(0, checked); }
void cSetI3CTimingViolationDlg::on_ckSTAtHD_clicked(bool checked) { RowClicked(1, checked); }
void cSetI3CTimingViolationDlg::on_ckDATtSU_clicked(bool checked) { RowClicked(2, checked); }
void cSetI3CTimingViolationDlg::on_ckDATtHD_clicked(bool checked) { RowClicked(3, checked); }
void cSetI3CTimingViolationDlg::on_ckSTOtSU_clicked(bool checked) { RowClicked(4, checked); }
void cSetI3CTimingViolationDlg::on_cktBuf_clicked(bool checked) { RowClicked(5, checked); }
void cSetI3CTimingViolationDlg::on_cktLow_clicked(bool checked) { RowClicked(6, checked); }
void cSetI3CTimingViolationDlg::on_cktHigh_clicked(bool checked) { RowClicked(7, checked); }

void cSetI3CTimingViolationDlg::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    // A missing picture is skipped, but the frames are still drawn. drawPixmap scales the picture
    // to the rectangle, so the frame positions refer to its displayed size.
    const QPixmap picture(QStringLiteral(":/image/res/I3C_Timming.PNG"));
    if (!picture.isNull())
        painter.drawPixmap(kI3CPictureRect, picture);
    painter.setPen(m_FramePen);
    painter.setBrush(Qt::NoBrush);
    // Frames are stored relative to the picture's corner. The first one, at (35, 90), lands at
    // (365, 140) in the dialog.
    for (int k = 0; k < kThresholdCount; ++k)
        if (m_pCheck[k]->isChecked())
            painter.drawRect(kI3CTimingRows[k].frame.translated(kI3CPictureRect.topLeft()));
}
