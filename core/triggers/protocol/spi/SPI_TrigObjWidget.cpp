/*
 * Lets the user edit one SPI data condition and copies the entries to and from it on request.
 * LoadFromObject fills the controls and StoreToObject reads them back; in between, edits stay in
 * the widgets. The word width arrives through onSetDataWidth and decides how the texts are read
 * and how many boxes are enabled. Changes to the offset, the words or the width lead to
 * MarkOffset, which colours the offset box and tells the condition when the error state changes.
 */
#include "core/triggers/protocol/spi/SPI_TrigObjWidget.h"

#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/kit/PatternEntry.h"
#include "core/triggers/protocol/spi/SPI_ClauseStruct.h"
#include "core/triggers/protocol/spi/SPI_TrigObj.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace jx::triggers;
using namespace jx::triggers::spi;

SPI_TrigObjWidget::SPI_TrigObjWidget(SPI_TrigObj *condition, QWidget *parent)
    : QWidget(parent)
    , m_pChecker(std::make_unique<cEditValueChecker>())
    , m_pCondition(condition)
{
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    cbDataDir->addItems({tr("Data In - MOSI"), tr("Data Out - MISO (Ref. Output Delay)"), tr("Dual Data"),
                         tr("Dual Data (Ref. Output Delay)")});
    spOffset->setRange(0, SPI_TrigObj::kMaxOffset);
    // No width is known yet: EditorWidth then answers 8, and the first LoadFromObject takes the
    // condition's own width.
    m_iDataWidth = -1;
    kit::WatchPatternEntries(*m_pChecker, QList<QLineEdit *>(std::begin(edData_Value), std::end(edData_Value)), 8);
    if (m_pCondition)
        connect(m_pChecker.get(), &cEditValueChecker::sig_EditValueErr, m_pCondition, &cTrigObj::on_EditValueErr);
    // Finds the on_..._clicked slots through the object names given in BuildForm, so the form must
    // exist by now and a renamed radio button would lose its slot without a compile error.
    QMetaObject::connectSlotsByName(this);
    connect(spOffset, qOverload<int>(&QSpinBox::valueChanged), this, [this] { MarkOffset(); });
    for (QLineEdit *edit : edData_Value)
        connect(edit, &QLineEdit::textChanged, this, [this] { MarkOffset(); });
}

// Defined here because the header only declares cEditValueChecker, and unique_ptr needs the
// complete type to delete it.
SPI_TrigObjWidget::~SPI_TrigObjWidget() = default;

void SPI_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("SPI_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    resize(248, 248);
    setFont(QFont(QStringLiteral("Arial")));
    auto *verticalLayout = new QVBoxLayout(this);
    auto *horizontalLayout = new QHBoxLayout;
    cbDataDir = new QComboBox(this);
    cbDataDir->setObjectName(QStringLiteral("cbDataDir"));
    cbDataDir->setFont(QFont(QStringLiteral("Arial"), 9));
    cbDataDir->setMaxCount(5);
    horizontalLayout->addWidget(cbDataDir);
    verticalLayout->addLayout(horizontalLayout);

    gbData = new QGroupBox(tr("Data"), this);
    gbData->setObjectName(QStringLiteral("gbData"));
    gbData->setFont(QFont(QStringLiteral("Arial"), 9));
    auto *verticalLayout_2 = new QVBoxLayout(gbData);
    auto *horizontalLayout_3 = new QHBoxLayout;
    raAnyOfs = new QRadioButton(tr("Any Offset"), gbData);
    raAnyOfs->setObjectName(QStringLiteral("raAnyOfs"));
    raFixOfs = new QRadioButton(tr("Fixed Offset"), gbData);
    raFixOfs->setObjectName(QStringLiteral("raFixOfs"));
    horizontalLayout_3->addWidget(raAnyOfs);
    horizontalLayout_3->addWidget(raFixOfs);
    verticalLayout_2->addLayout(horizontalLayout_3);
    auto *horizontalLayout_2 = new QHBoxLayout;
    spOffset = new QSpinBox(gbData);
    spOffset->setObjectName(QStringLiteral("spOffset"));
    lbOffset = new QLabel(tr("Byte(s)"), gbData);
    lbOffset->setObjectName(QStringLiteral("lbOffset"));
    horizontalLayout_2->addWidget(spOffset);
    horizontalLayout_2->addWidget(lbOffset);
    verticalLayout_2->addLayout(horizontalLayout_2);
    auto *rows = new QGridLayout;
    // Words 1 to 4 fill the left pair of columns and 5 to 8 the right pair: i = 5 puts "Data 6" in
    // row 1, column 2.
    for (int i = 0; i < 8; ++i) {
        label[i] = new QLabel(tr("Data %1").arg(i + 1), gbData);
        label[i]->setObjectName(QStringLiteral("label%1").arg(i + 1));
        label[i]->setAlignment(Qt::AlignCenter);
        edData_Value[i] = new QLineEdit(gbData);
        edData_Value[i]->setObjectName(QStringLiteral("edData_Value%1").arg(i + 1));
        edData_Value[i]->setAlignment(Qt::AlignCenter);
        const int row = i % 4;
        const int column = i < 4 ? 0 : 2;
        rows->addWidget(label[i], row, column);
        rows->addWidget(edData_Value[i], row, column + 1);
    }
    verticalLayout_2->addLayout(rows);
    verticalLayout->addWidget(gbData);
    verticalLayout->addStretch();
}

// Stands in 8 bits for both the unset width -1 and a width of 0.
int SPI_TrigObjWidget::EditorWidth() const
{
    return m_iDataWidth > 0 ? m_iDataWidth : 8;
}

// Boxes beyond the usable words are disabled but keep their text, so it is back in use when a
// smaller word size enables them again. The entries and the offset are checked last, against the
// new state.
void SPI_TrigObjWidget::UpdateEnables()
{
    const bool fixed = raFixOfs->isChecked();
    spOffset->setEnabled(fixed);
    lbOffset->setEnabled(fixed);
    const int usable = UsableWords(m_iDataWidth);
    for (int i = 0; i < 8; ++i) {
        edData_Value[i]->setEnabled(i < usable);
        label[i]->setEnabled(i < usable);
    }
    m_pChecker->CheckAll();
    MarkOffset();
}

// SPI_Trigger connects to this slot by its text signature, so the name and the quint32 argument
// must match there. The width is stored first because the checks started by UpdateEnables work
// with it.
void SPI_TrigObjWidget::onSetDataWidth(quint32 i32DataWidth)
{
    m_iDataWidth = int(i32DataWidth);
    kit::WatchPatternEntries(*m_pChecker, QList<QLineEdit *>(std::begin(edData_Value), std::end(edData_Value)),
                             int(i32DataWidth));
    UpdateEnables();
}

void SPI_TrigObjWidget::on_raFixOfs_clicked()
{
    UpdateEnables();
}

void SPI_TrigObjWidget::on_raAnyOfs_clicked()
{
    UpdateEnables();
}

// Leaves the data width alone. UpdateEnables is called by hand because setChecked does not emit
// clicked.
void SPI_TrigObjWidget::ResetFields()
{
    cbDataDir->setCurrentIndex(0);
    raAnyOfs->setChecked(true);
    spOffset->setValue(0);
    for (QLineEdit *edit : edData_Value)
        edit->setText(QStringLiteral("XXh"));
    UpdateEnables();
}

// Applies the LastPatternBit formula to what is typed now, before anything reaches the condition.
// One 8-bit word fits at offset 511 (512 * 8 - 1 = 4095) but not at 512, which gives 4103. Without
// a fixed offset or a used word the position is stored as 0, so nothing can overflow.
bool SPI_TrigObjWidget::OffsetTooFar() const
{
    if (!raFixOfs->isChecked())
        return false;
    const int width = EditorWidth();
    const int usable = UsableWords(width);
    int words = 0;
    for (int i = 0; i < usable; ++i) {
        uint32_t value, mask;
        kit::ReadPatternEntry(edData_Value[i], width, value, mask);
        if (mask != 0)
            words = i + 1;
    }
    return words != 0 && (spOffset->value() + words) * width - 1 > kMaxPosition;
}

void SPI_TrigObjWidget::MarkOffset()
{
    const bool tooFar = OffsetTooFar();
    QPalette palette = spOffset->palette();
    palette.setColor(QPalette::Text, tooFar ? QColor(255, 0, 0) : QColor(0, 0, 0));
    spOffset->setPalette(palette);
    // The condition hears only of changes, not of each keystroke. The flag is updated before the
    // call, so a nested call would already see the new state.
    if (tooFar != m_fOffsetMarked && m_pCondition) {
        m_fOffsetMarked = tooFar;
        m_pCondition->on_EditValueErr(spOffset, tooFar);
    }
    m_fOffsetMarked = tooFar;
}

void SPI_TrigObjWidget::StoreToObject()
{
    if (!m_pCondition)
        return;
    SPI_TrigObj &c = *m_pCondition;
    // An empty selection gives -1, which is stored as direction 0 with both direction flags clear.
    const int dir = cbDataDir->currentIndex();
    c.m_u8DataDir = uint8_t(dir < 0 ? 0 : dir);
    c.m_fMisoData = dir == 1 || dir == 3;
    c.m_fDualData = dir == 2 || dir == 3;
    c.m_fFixedOffset = !raAnyOfs->isChecked();
    c.m_u16Offset = raAnyOfs->isChecked() ? 0 : uint16_t(spOffset->value() & 0xFFF);
    const int width = EditorWidth();
    // Disabled boxes are read as well; UsedWords later leaves out those beyond the usable count.
    for (int i = 0; i < 8; ++i)
        kit::ReadPatternEntry(edData_Value[i], width, c.m_Value[i], c.m_Mask[i]);
    c.m_u32DataWidth = uint32_t(width);
}

void SPI_TrigObjWidget::LoadFromObject()
{
    if (!m_pCondition)
        return;
    const SPI_TrigObj &c = *m_pCondition;
    // The record's direction field has 5 bits, so values of 4 and above can arrive; they show the
    // first entry.
    cbDataDir->setCurrentIndex(c.m_u8DataDir < 4 ? c.m_u8DataDir : 0);
    (c.m_fFixedOffset ? raFixOfs : raAnyOfs)->setChecked(true);
    spOffset->setValue(c.m_u16Offset);
    // The condition's width counts only until the editor has one; after that the width sent by the
    // dialog wins, even if the loaded object holds another.
    if (m_iDataWidth == -1)
        m_iDataWidth = c.m_u32DataWidth != 0 ? int(c.m_u32DataWidth) : 8;
    const int width = EditorWidth();
    for (int i = 0; i < 8; ++i)
        kit::ShowPatternEntry(edData_Value[i], c.m_Value[i], c.m_Mask[i], width > 32 ? 32 : width);
    UpdateEnables();
}
