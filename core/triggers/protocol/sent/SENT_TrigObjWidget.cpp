/*
 * Edits one SENT condition as binary patterns with don't-care bits. ApplyMsgFormat switches
 * between the slow-channel and fast-channel halves and tells the checker which entries to watch
 * and how wide they are. LoadCondition fills the entries from the condition and StoreCondition
 * reads them back, packing up to eight nibbles into two 16-bit words. The operator lives in
 * m_fNotEqual, with the button icon merely showing it. Nothing typed here reaches the condition
 * until StoreCondition runs.
 */
#include "core/triggers/protocol/sent/SENT_TrigObjWidget.h"

#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/kit/PatternEntry.h"
#include "core/triggers/protocol/sent/SENT_TrigObj.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace jx::triggers;

namespace {
const char kSentEquIcon[] = ":/image/res/WZK_EQU.png";
const char kSentNeqIcon[] = ":/image/res/WZK_NEQ.png";
// Any format other than these two is handled as Fast throughout the editor.
constexpr int kSentShort = 1;
constexpr int kSentEnhanced = 2;
} // namespace

SENT_TrigObjWidget::SENT_TrigObjWidget(SENT_TrigObj *condition, QWidget *parent)
    : QWidget(parent)
    , m_pChecker(std::make_unique<cEditValueChecker>())
    , m_pCondition(condition)
{
    // Has to come first: everything after it uses the widgets it creates.
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_pChecker->RemoveAll();
    // Starting widths; ApplyMsgFormat replaces this list as soon as a format is applied.
    m_pChecker->AddEdit(edMsgID, 4);
    for (QLineEdit *edit : edNumDat)
        m_pChecker->AddEdit(edit, 4);
    m_pChecker->AddEdit(edSC, 4);
    m_pChecker->AddEdit(edDat, 8);
    gbFastCh->setEnabled(true);
    gbSlowCh->setEnabled(false);
    gbAUX->hide();
    // Connects on_spNumOfNibbles_valueChanged and on_bnFastDatOper_clicked by object name, so it
    // needs the names set in BuildForm. Renaming a widget there without its slot silently drops
    // the connection.
    QMetaObject::connectSlotsByName(this);
    if (m_pCondition)
        connect(m_pChecker.get(), &cEditValueChecker::sig_EditValueErr, m_pCondition, &cTrigObj::on_EditValueErr);
    // Runs after the slots are connected and leaves the editor in its Fast state with empty
    // patterns.
    ResetCondition();
}

SENT_TrigObjWidget::~SENT_TrigObjWidget() = default;

void SENT_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("SENT_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    resize(386, 243);
    setFont(QFont(QStringLiteral("Arial"), 9));
    auto *top = new QVBoxLayout(this);
    auto *topRow = new QHBoxLayout;
    gbSlowCh = new QGroupBox(tr("Slow Channel"), this);
    gbSlowCh->setObjectName(QStringLiteral("gbSlowCh"));
    auto *slowForm = new QFormLayout(gbSlowCh);
    slowForm->setSpacing(0);
    slowForm->setContentsMargins(0, 0, 0, 0);
    edMsgID = new QLineEdit(gbSlowCh);
    edMsgID->setObjectName(QStringLiteral("edMsgID"));
    edDat = new QLineEdit(gbSlowCh);
    edDat->setObjectName(QStringLiteral("edDat"));
    slowForm->addRow(new QLabel(tr("Message ID"), gbSlowCh), edMsgID);
    slowForm->addRow(new QLabel(tr("Data"), gbSlowCh), edDat);
    topRow->addWidget(gbSlowCh);
    gbAUX = new QGroupBox(tr("AUX"), this);
    gbAUX->setObjectName(QStringLiteral("gbAUX"));
    gbAUX->setFont(QFont(QStringLiteral("Arial"), 8));
    auto *auxLayout = new QVBoxLayout(gbAUX);
    cbAUX = new QComboBox(gbAUX);
    cbAUX->setObjectName(QStringLiteral("cbAUX"));
    cbAUX->setFont(QFont(QStringLiteral("Arial"), 7));
    auxLayout->addWidget(cbAUX);
    topRow->addWidget(gbAUX);
    top->addLayout(topRow);

    gbFastCh = new QGroupBox(tr("Fast Channel"), this);
    gbFastCh->setObjectName(QStringLiteral("gbFastCh"));
    auto *fast = new QVBoxLayout(gbFastCh);
    fast->setSpacing(0);
    fast->setContentsMargins(0, 0, 0, 0);
    auto *scRow = new QHBoxLayout;
    auto *label_3 = new QLabel(tr("S & C"), gbFastCh);
    label_3->setObjectName(QStringLiteral("label_3"));
    edSC = new QLineEdit(gbFastCh);
    edSC->setObjectName(QStringLiteral("edSC"));
    scRow->addWidget(label_3, 1);
    scRow->addStretch(1);
    scRow->addWidget(edSC, 1);
    fast->addLayout(scRow);
    auto *line = new QFrame(gbFastCh);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    fast->addWidget(line);
    auto *countRow = new QHBoxLayout;
    auto *label_4 = new QLabel(tr("# of Nibbles to Trigger"), gbFastCh);
    label_4->setObjectName(QStringLiteral("label_4"));
    spNumOfNibbles = new QSpinBox(gbFastCh);
    spNumOfNibbles->setObjectName(QStringLiteral("spNumOfNibbles"));
    // 0 is a valid choice: the condition then stores both counts and all nibble masks as 0.
    spNumOfNibbles->setRange(0, 8);
    auto *lbNumOfNibbles = new QLabel(tr("Nibble(s)"), gbFastCh);
    lbNumOfNibbles->setObjectName(QStringLiteral("lbNumOfNibbles"));
    countRow->addWidget(label_4);
    countRow->addWidget(spNumOfNibbles);
    countRow->addWidget(lbNumOfNibbles);
    fast->addLayout(countRow);
    auto *grid = new QGridLayout;
    bnFastDatOper = new QToolButton(gbFastCh);
    bnFastDatOper->setObjectName(QStringLiteral("bnFastDatOper"));
    grid->addWidget(bnFastDatOper, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("#1~4"), gbFastCh), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("#5~8"), gbFastCh), 1, 1);
    // Two rows of four, after the operator and label columns: i = 5 becomes edNumDat6 in row 1,
    // column 3.
    for (int i = 0; i < 8; ++i) {
        edNumDat[i] = new QLineEdit(gbFastCh);
        edNumDat[i]->setObjectName(QStringLiteral("edNumDat%1").arg(i + 1));
        grid->addWidget(edNumDat[i], i / 4, 2 + i % 4);
    }
    fast->addLayout(grid);
    top->addWidget(gbFastCh);
    // Runs after all entries exist, since it finds them through the widget tree. The search is
    // recursive and so also reaches the line edit inside the spin box.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->setAlignment(Qt::AlignCenter);
    top->addStretch();
}

void SENT_TrigObjWidget::SetGrey(QLineEdit *edit, bool grey)
{
    // The text colour is set along with the enabled state, so going back to black needs a call
    // with grey false; setEnabled alone does not restore it.
    edit->setEnabled(!grey);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, grey ? QColor(128, 128, 128) : QColor(0, 0, 0));
    edit->setPalette(palette);
}

void SENT_TrigObjWidget::ShowOperator()
{
    bnFastDatOper->setIcon(QIcon(QPixmap(QString::fromLatin1(m_fNotEqual ? kSentNeqIcon : kSentEquIcon))));
}

// Switching the format discards patterns. Short and Enhanced reset all entries to don't-care,
// while Fast resets the slow entries and the nibbles beyond the count. Callers that want to show
// stored values therefore have to fill them in afterwards.
void SENT_TrigObjWidget::ApplyMsgFormat()
{
    const int format = m_pCondition ? m_pCondition->msgFormat : 0;
    // Starts the list anew, because the widths depend on the format and greyed entries should not
    // be watched: ID and data are 4 and 8 bits for Short, 8 and 16 for Enhanced.
    m_pChecker->RemoveAll();
    if (format == kSentShort || format == kSentEnhanced) {
        const bool enhanced = format == kSentEnhanced;
        m_pChecker->AddEdit(edMsgID, enhanced ? 8 : 4);
        m_pChecker->AddEdit(edDat, enhanced ? 16 : 8);
        edMsgID->setText(kit::DontCareText(enhanced ? 8 : 4));
        edDat->setText(kit::DontCareText(enhanced ? 16 : 8));
        SetGrey(edMsgID, false);
        SetGrey(edDat, false);
        // The unused fast entries are reset as well as greyed, so no old pattern stays visible in
        // them.
        edSC->setText(kit::DontCareText(4));
        SetGrey(edSC, true);
        for (QLineEdit *edit : edNumDat) {
            edit->setText(kit::DontCareText(4));
            SetGrey(edit, true);
        }
        gbFastCh->setEnabled(false);
        gbSlowCh->setEnabled(true);
        return;
    }
    for (QLineEdit *edit : edNumDat) {
        m_pChecker->AddEdit(edit, 4);
        SetGrey(edit, false);
    }
    m_pChecker->AddEdit(edSC, 4);
    SetGrey(edSC, false);
    edMsgID->setText(kit::DontCareText(4));
    edDat->setText(kit::DontCareText(8));
    SetGrey(edMsgID, true);
    SetGrey(edDat, true);
    gbFastCh->setEnabled(true);
    gbSlowCh->setEnabled(false);
    // Only the first nibbles to trigger on take values.
    on_spNumOfNibbles_valueChanged(spNumOfNibbles->value());
}

void SENT_TrigObjWidget::on_spNumOfNibbles_valueChanged(int count)
{
    // With count 3, entries 0 to 2 are enabled and keep their text, while 3 to 7 are disabled and
    // lose theirs. Lowering the count and raising it again does not bring the old nibbles back.
    for (int i = 0; i < 8; ++i) {
        edNumDat[i]->setEnabled(i < count);
        if (i >= count)
            edNumDat[i]->setText(kit::DontCareText(4));
    }
}

void SENT_TrigObjWidget::on_bnFastDatOper_clicked()
{
    m_fNotEqual = !m_fNotEqual;
    ShowOperator();
}

void SENT_TrigObjWidget::ResetCondition()
{
    // Works on the widgets alone; the condition keeps its old values until StoreCondition is
    // called.
    m_fNotEqual = false;
    ShowOperator();
    gbFastCh->setEnabled(true);
    edMsgID->setEnabled(false);
    edDat->setEnabled(false);
    gbSlowCh->setEnabled(false);
    gbAUX->setEnabled(false);
    spNumOfNibbles->setValue(0);
    // Called directly because setValue emits no signal when the box already holds 0, and the
    // entries would then keep their previous state.
    on_spNumOfNibbles_valueChanged(0);
    edSC->setText(kit::DontCareText(4));
    edMsgID->setText(kit::DontCareText(4));
    for (QLineEdit *edit : edNumDat)
        edit->setText(kit::DontCareText(4));
    edDat->setText(kit::DontCareText(8));
}

void SENT_TrigObjWidget::StoreCondition()
{
    if (!m_pCondition)
        return;
    SENT_TrigObj &c = *m_pCondition;
    // Both bits follow the one AUX option that the condition holds.
    c.auxBit6 = c.auxBit7 = c.aux;
    uint32_t value, mask;
    // This branch returns before touching the fast fields, and the fast branch leaves the slow
    // ones alone, so the half not in use keeps whatever it held.
    if (c.msgFormat == kSentShort || c.msgFormat == kSentEnhanced) {
        const bool enhanced = c.msgFormat == kSentEnhanced;
        kit::ReadPatternEntry(edMsgID, enhanced ? 8 : 4, value, mask);
        c.slowIdValue = uint8_t(value);
        c.slowIdMask = uint8_t(mask);
        kit::ReadPatternEntry(edDat, enhanced ? 16 : 8, value, mask);
        c.slowDataValue = uint16_t(value);
        c.slowDataMask = uint16_t(mask);
        return;
    }
    kit::ReadPatternEntry(edSC, 4, value, mask);
    c.scValue = uint8_t(value);
    c.scMask = uint8_t(mask);
    const int n = std::clamp(spNumOfNibbles->value(), 0, 8);
    // The loop below shifts into these words, so leftovers from an earlier store would end up in
    // the high bits.
    c.nibbles1Value = c.nibbles1Mask = c.nibbles2Value = c.nibbles2Mask = 0;
    // The editor has a single operator, and both groups get it.
    c.notEqual1 = c.notEqual2 = m_fNotEqual;
    // Splits the count into two groups of at most four: 6 gives 4 and 2, 3 gives 3 and 0.
    c.count1 = uint8_t(std::min(n, 4));
    c.count2 = uint8_t(n > 4 ? n - 4 : 0);
    // Nibble packing: each nibble shifted in from the right, the group's first nibble ending up
    // highest.
    for (int i = 0; i < n; ++i) {
        kit::ReadPatternEntry(edNumDat[i], 4, value, mask);
        uint16_t &v = i < 4 ? c.nibbles1Value : c.nibbles2Value;
        uint16_t &m = i < 4 ? c.nibbles1Mask : c.nibbles2Mask;
        // With two nibbles 0xA and 0x3 the word goes from 0 to 0xA and then to 0xA3. A group
        // shorter than four leaves the upper bits 0, and LoadCondition relies on this
        // right-aligned layout.
        v = uint16_t((v << 4) | (value & 15));
        m = uint16_t((m << 4) | (mask & 15));
    }
}

void SENT_TrigObjWidget::LoadCondition()
{
    if (!m_pCondition)
        return;
    const SENT_TrigObj &c = *m_pCondition;
    // Must precede the filling below, because it resets entries to don't-care and sets the widths
    // for the format.
    ApplyMsgFormat();
    // The record field has three bits and can hold up to 7, but a group has four entries. The
    // limit keeps the indices below within edNumDat.
    const int count1 = std::min<int>(c.count1, 4);
    const int count2 = std::min<int>(c.count2, 4);
    const int n = count1 + count2;
    spNumOfNibbles->setValue(n);
    // Needed when the spin box already shows n: no signal comes then, yet the entries have to
    // match the count before they are filled.
    on_spNumOfNibbles_valueChanged(n);
    if (c.msgFormat == kSentShort || c.msgFormat == kSentEnhanced) {
        const bool enhanced = c.msgFormat == kSentEnhanced;
        kit::ShowPatternEntry(edMsgID, c.slowIdValue, c.slowIdMask, enhanced ? 8 : 4);
        kit::ShowPatternEntry(edDat, c.slowDataValue, c.slowDataMask, enhanced ? 16 : 8);
    } else {
        kit::ShowPatternEntry(edSC, c.scValue & 15u, c.scMask & 15u, 4);
        // The first group's flag stands for both, as StoreCondition writes the same operator to
        // each.
        m_fNotEqual = c.notEqual1;
        ShowOperator();
        // Nibble k counted from the lowest bits: for 0xA3, k = 0 gives 3 and k = 1 gives 0xA.
        auto nibble = [](uint16_t word, int k) { return uint32_t((word >> (4 * k)) & 15u); };
        // Group 1 fills entries count1..1, its last nibble in the lowest bits.
        for (int k = 0; k < count1; ++k)
            kit::ShowPatternEntry(edNumDat[count1 - 1 - k], nibble(c.nibbles1Value, k), nibble(c.nibbles1Mask, k), 4);
        // The second group starts at entry 4. With count2 = 2, k = 0 fills entry 5 and k = 1 fills
        // entry 4, undoing the packing order.
        for (int k = 0; k < count2; ++k)
            kit::ShowPatternEntry(edNumDat[4 + count2 - 1 - k], nibble(c.nibbles2Value, k),
                                  nibble(c.nibbles2Mask, k), 4);
    }
    gbAUX->setEnabled(c.aux);
    if (!c.aux)
        cbAUX->setCurrentIndex(0);
}
