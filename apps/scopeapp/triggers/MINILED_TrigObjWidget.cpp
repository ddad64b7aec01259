/*
 * Edits one trigger condition: a command group with an edge count, and a data group with word
 * size, shift and a grid of hexadecimal entries. UpdateFromObj shows a condition and UpdateToObj
 * reads the controls back, leaving packing and unpacking to the encoding functions. User actions
 * reach the on_ handlers, which adjust dependent controls. The check boxes are connected through
 * clicked, which setChecked does not emit, so Reset and UpdateFromObj set the dependent controls
 * themselves.
 */
#include "apps/scopeapp/triggers/MINILED_TrigObjWidget.h"

#include "apps/scopeapp/triggers/MINILED_Encoding.h"
#include "apps/scopeapp/triggers/MINILED_TrigObj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace scopeapp::triggers::miniled;

MINILED_TrigObjWidget::MINILED_TrigObjWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MINILED_TrigObjWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    gbCmd = new QGroupBox(this);
    gbCmd->setObjectName(QStringLiteral("gbCmd"));
    gbCmd->setCheckable(true);
    auto *cmdLayout = new QHBoxLayout(gbCmd);
    label_5 = new QLabel(gbCmd);
    label_5->setObjectName(QStringLiteral("label_5"));
    sbClk = new QSpinBox(gbCmd);
    sbClk->setObjectName(QStringLiteral("sbClk"));
    // Encode keeps six bits of the count, hence the upper limit of 63.
    sbClk->setRange(1, kMaxDclkEdgeCount);
    cmdLayout->addWidget(label_5);
    cmdLayout->addWidget(sbClk);
    cmdLayout->addStretch();
    layout->addWidget(gbCmd);

    gbData = new QGroupBox(this);
    gbData->setObjectName(QStringLiteral("gbData"));
    gbData->setCheckable(true);
    auto *dataLayout = new QGridLayout(gbData);
    label_6 = new QLabel(gbData);
    label_6->setObjectName(QStringLiteral("label_6"));
    cbSize = new QComboBox(gbData);
    cbSize->setObjectName(QStringLiteral("cbSize"));
    // Item positions equal word size indexes, so currentIndex goes straight to the encoding
    // functions; index 4 shows 12.
    for (int index = 0; index < kWordSizeCount; ++index)
        cbSize->addItem(QString::number(WordBits(index)));
    label_12 = new QLabel(gbData);
    label_12->setObjectName(QStringLiteral("label_12"));
    ckShift = new QCheckBox(gbData);
    ckShift->setObjectName(QStringLiteral("ckShift"));
    leShift = new QLineEdit(gbData);
    leShift->setObjectName(QStringLiteral("leShift"));
    leShift->setMaximumWidth(70);
    label_26 = new QLabel(gbData);
    label_26->setObjectName(QStringLiteral("label_26"));
    dataLayout->addWidget(label_6, 0, 0);
    dataLayout->addWidget(cbSize, 0, 1, 1, 2);
    dataLayout->addWidget(label_12, 0, 3);
    dataLayout->addWidget(ckShift, 1, 0);
    dataLayout->addWidget(leShift, 1, 1, 1, 2);
    dataLayout->addWidget(label_26, 1, 3);
    static const char *const rowNames[4] = {"label_7", "label_8", "label_9", "label_11"};
    for (int row = 0; row < 4; ++row) {
        rowLabels[size_t(row)] = new QLabel(gbData);
        rowLabels[size_t(row)]->setObjectName(QLatin1String(rowNames[row]));
        dataLayout->addWidget(rowLabels[size_t(row)], 2 + row, 0);
    }
    for (int e = 0; e < kEntries; ++e) {
        QLineEdit *entry = new QLineEdit(gbData);
        entry->setObjectName(e == 0 ? QStringLiteral("edData") : QStringLiteral("edData_%1").arg(e + 1));
        entry->setAlignment(Qt::AlignCenter);
        entry->setMaximumWidth(52);
        // Lets eventFilter clean the entry after a key release.
        entry->installEventFilter(this);
        // Four entries per row, from grid row 2: entry 6 lands in row 3, column 3.
        dataLayout->addWidget(entry, 2 + e / 4, 1 + e % 4);
        edData[size_t(e)] = entry;
    }
    layout->addWidget(gbData);
    layout->addStretch();
    RetranslateUi();

    connect(cbSize, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MINILED_TrigObjWidget::on_cbSize_currentIndexChanged);
    connect(ckShift, &QCheckBox::clicked, this, &MINILED_TrigObjWidget::on_ckShift_clicked);
    connect(gbCmd, &QGroupBox::clicked, this, &MINILED_TrigObjWidget::on_gbCmd_clicked);
    connect(gbData, &QGroupBox::clicked, this, &MINILED_TrigObjWidget::on_gbData_clicked);
    connect(leShift, &QLineEdit::textChanged, this, &MINILED_TrigObjWidget::on_leShift_textChanged);
    // Comes last because it needs the controls to exist; it also fills the entries, which are
    // still blank.
    Reset();
}

void MINILED_TrigObjWidget::RetranslateUi()
{
    gbCmd->setTitle(tr("Command (LE high)"));
    label_5->setText(tr("DCLK edge count"));
    gbData->setTitle(tr("Data (LE low)"));
    label_6->setText(tr("Word size"));
    label_12->setText(tr("bits"));
    ckShift->setText(tr("Data Shift"));
    label_26->setText(tr("bits"));
    rowLabels[0]->setText(tr("0-3"));
    rowLabels[1]->setText(tr("4-7"));
    rowLabels[2]->setText(tr("8-11"));
    rowLabels[3]->setText(tr("12-15"));
}

void MINILED_TrigObjWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

bool MINILED_TrigObjWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        for (QLineEdit *entry : edData)
            if (watched == entry) {
                const QString kept = FilterWordEntry(entry->text(), cbSize->currentIndex());
                // setText moves the cursor to the end, so a text that needs no change is left
                // alone while the user types.
                if (kept != entry->text())
                    entry->setText(kept);
                break;
            }
    }
    return QWidget::eventFilter(watched, event);
}

void MINILED_TrigObjWidget::CountEnabledEntries()
{
    // Leaves only the entries that the 128 pattern bits can hold: 8 for 16-bit words. With the
    // data group off, none is enabled.
    const int enabled = gbData->isChecked() ? EnabledEntryCount(cbSize->currentIndex()) : 0;
    for (int e = 0; e < kEntries; ++e)
        edData[size_t(e)]->setEnabled(e < enabled);
}

void MINILED_TrigObjWidget::SetAllEntries(const QString &text)
{
    for (QLineEdit *entry : edData)
        entry->setText(text);
}

QStringList MINILED_TrigObjWidget::EntryTexts() const
{
    QStringList texts;
    for (const QLineEdit *entry : edData)
        texts.append(entry->text());
    return texts;
}

void MINILED_TrigObjWidget::on_cbSize_currentIndexChanged(int index)
{
    // Typed words are dropped, since the digits per entry can change: 2 for 8 bits, 3 for 9 and 4
    // for 13.
    SetAllEntries(DontCareEntry(index));
    CountEnabledEntries();
}

void MINILED_TrigObjWidget::on_ckShift_clicked(bool checked)
{
    leShift->setEnabled(checked);
    if (!checked)
        leShift->setText(QStringLiteral("0"));
}

void MINILED_TrigObjWidget::on_gbCmd_clicked(bool checked)
{
    // The count returns to its minimum; UpdateToObj reports 0 edges while the group is off.
    if (!checked)
        sbClk->setValue(1);
}

void MINILED_TrigObjWidget::on_gbData_clicked(bool checked)
{
    if (!checked) {
        // This runs the size handler only if the index really changes, so the entries are also
        // cleared directly below.
        cbSize->setCurrentIndex(0);
        ckShift->setChecked(false);
        leShift->setText(QStringLiteral("0"));
        SetAllEntries(DontCareEntry(0));
    }
    // Needed both ways: off disables the entries, on enables as many as the word size allows.
    CountEnabledEntries();
}

void MINILED_TrigObjWidget::on_leShift_textChanged(const QString &text)
{
    // The length test below precedes toInt, which would return 0 for a number too long for an int.
    QString digits;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    // Only a shift beyond the limit is corrected; anything else is read when the editor is taken.
    const bool beyond = digits.size() > 5 || digits.toInt() > kMaxDataShift;
    // This emits textChanged again; the second pass finds 4096 within the limit and stops.
    if (beyond)
        leShift->setText(QString::number(kMaxDataShift));
}

void MINILED_TrigObjWidget::Reset()
{
    gbCmd->setChecked(false);
    sbClk->setValue(1);
    gbData->setChecked(true);
    {
        // The blocked signal would run the size handler, whose work is done explicitly at the end
        // of this method.
        const QSignalBlocker block(cbSize);
        cbSize->setCurrentIndex(0);
    }
    ckShift->setChecked(false);
    leShift->setEnabled(false);
    leShift->setText(QStringLiteral("0"));
    SetAllEntries(DontCareEntry(0));
    // Reads the data check box and the word size, so both must be set before this.
    CountEnabledEntries();
}

void MINILED_TrigObjWidget::UpdateToObj(MINILED_TrigObj &object)
{
    object.m_fCommand = gbCmd->isChecked() ? 1 : 0;
    object.m_iDclkEdges = gbCmd->isChecked() ? sbClk->value() : 0;
    object.m_fData = gbData->isChecked() ? 1 : 0;
    object.m_fShift = ckShift->isChecked() ? 1 : 0;
    // Read even while the shift is off; Encode adds it only when m_fShift is set.
    object.m_iShift = DataShiftFromText(leShift->text());
    object.m_iWordSize = cbSize->currentIndex();
    // Packs with the size just stored, so the pattern and m_iWordSize describe the same entries.
    const ConditionPattern pattern = PackConditionPattern(EntryTexts(), object.m_iWordSize);
    std::copy(std::begin(pattern.value), std::end(pattern.value), object.m_Value);
    std::copy(std::begin(pattern.mask), std::end(pattern.mask), object.m_Mask);
    object.m_iLastBit = pattern.lastBitIndex;
    object.m_fFilled = 1;
}

// Expects m_iShift to hold the stored end bit, as Encode(false) leaves it.
void MINILED_TrigObjWidget::UpdateFromObj(const MINILED_TrigObj &object)
{
    if (!object.m_fFilled) {
        Reset();
        return;
    }
    gbCmd->setChecked(object.m_fCommand != 0);
    // A command that is off has 0 edges, which the spin box raises to its minimum of 1.
    sbClk->setValue(object.m_iDclkEdges);
    gbData->setChecked(object.m_fData != 0);
    // Decoding copies the size as a raw 32-bit number, so it is brought into 0 to 8 before serving
    // as an index.
    const int wordSize = std::clamp(object.m_iWordSize, 0, kWordSizeCount - 1);
    {
        const QSignalBlocker block(cbSize);
        cbSize->setCurrentIndex(wordSize);
    }
    ckShift->setChecked(object.m_fShift != 0);
    leShift->setEnabled(object.m_fShift != 0);
    // Takes the last bit index back out: a stored 25 with two significant bytes gives 25 - 15 =
    // 10. With no compared bit, the stored number is the shift itself.
    const int h = SignificantBytes(object.m_Mask);
    const int shift = h == 0 ? object.m_iShift : std::max(0, object.m_iShift - (8 * h - 1));
    leShift->setText(QString::number(shift));
    const QStringList entries = UnpackConditionPattern(object.m_Value, object.m_Mask, wordSize);
    // Relies on kEntries being no more than the 16 texts that unpacking returns.
    for (int e = 0; e < kEntries; ++e)
        edData[size_t(e)]->setText(entries.at(e));
    CountEnabledEntries();
}
