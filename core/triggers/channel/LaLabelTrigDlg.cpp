/*
 * Keeps a label choice, its width in channels and its value in step between the form and the
 * members. The width selects the control: the 0/1 list at width 1, the line edit otherwise.
 * BindLabelRow must run before the other label methods, because they use the three widget pointers
 * it sets.
 */
#include "core/triggers/channel/LaLabelTrigDlg.h"

#include <QComboBox>
#include <QLineEdit>

using namespace jx::triggers;

void LaLabelTrigDlg::SetTrigRecord(const LaTrigRecord *record) { CopyRecordIn(record); }

LaTrigRecord *LaLabelTrigDlg::GetTrigRecord(LaTrigRecord *out) { return CopyRecordOut(out); }

void LaLabelTrigDlg::SetLabelSource(LaLabelSource *labels)
{
    VirtualMultiTrig_UI::SetLabelSource(labels);
    AppendLabelNames(m_pLabelList);
}

void LaLabelTrigDlg::BindLabelRow(QComboBox *labels, QComboBox *valueList, QLineEdit *valueEdit)
{
    m_pLabelList = labels;
    m_pValueList = valueList;
    m_pValueEdit = valueEdit;
    // Call once per form, as a second call would append both entries again.
    m_pValueList->addItems({QStringLiteral("0"), QStringLiteral("1")});
}

bool LaLabelTrigDlg::HasLabel(const QString &name) const
{
    return m_pLabelList->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

bool LaLabelTrigDlg::LoadLabelRow()
{
    const int found = m_pLabelList->findText(m_strLabel, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A kept label that is absent from the list leaves the present selection alone.
    if (found >= 0)
        m_pLabelList->setCurrentIndex(found);
    m_iLabelWidth = 1;
    if (!m_pLabels)
        return false;
    m_iLabelWidth = LabelWidthOf(m_strLabel);
    ShowLabelValue(m_pValueList, m_pValueEdit, m_i64Value, m_iLabelWidth);
    return true;
}

void LaLabelTrigDlg::ReadLabelRow()
{
    m_strLabel = m_pLabelList->currentText();
    // The width must be taken before FormValue, which reads the form at m_iLabelWidth.
    m_iLabelWidth = LabelWidthOf(m_strLabel);
    m_i64Value = FormValue();
    m_pValueList->setVisible(m_iLabelWidth == 1);
    m_pValueEdit->setVisible(m_iLabelWidth != 1);
}

int64_t LaLabelTrigDlg::FormValue() const { return ReadLabelValue(m_pValueList, m_pValueEdit, m_iLabelWidth); }

// Updates the width but leaves m_strLabel and m_i64Value as they were.
int64_t LaLabelTrigDlg::ReadLabelPattern(ChannelMask128 &valueMask, ChannelMask128 &careMask)
{
    m_iLabelWidth = LabelWidthOf(m_pLabelList->currentText());
    const int64_t value = FormValue();
    BuildLabelPattern(m_pLabelList->currentIndex(), value, valueMask, careMask);
    return value;
}

void LaLabelTrigDlg::AcceptBuilt(const LaTrigRecord &built, uint32_t passCount, const std::vector<int32_t> &channels)
{
    m_Record = built;
    StorePassCount(passCount);
    SetTrigChannels(channels);
    // Comes last, so the record and channels are in place when the dialog closes.
    accept();
}
