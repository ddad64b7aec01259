/*
 * Loads the logger settings from the block into the controls when built, and writes them back only
 * in SettingOK. The split-size list has the same order as the sizes in LogSplitSizeMiB, so its
 * index is the stored value: 2 means 100 MB.
 */
#include "apps/mixscope/protocol/modes/cPACfgLog.h"

#include "apps/mixscope/protocol/modes/PAModeSettings.h"

#include "ui_cPACfgLog.h"

namespace MS = PAModeSettings;

cPACfgLog::cPACfgLog(uint8_t *block, QWidget *parent) : cPACfgCommon(block, parent), m_pUi(new Ui::cPACfgLog)
{
    m_pUi->setupUi(this);
    m_pUi->m_cbFileSize->addItems({tr("Unlimited"), QStringLiteral("10\tMB"), QStringLiteral("100\tMB"),
                                   QStringLiteral("1\tGB"), QStringLiteral("10\tGB"), QStringLiteral("100\tGB")});
    // An index the list does not hold (a damaged block) reads as unlimited, as the logger does.
    const int32_t index = MS::Int(m_pBlock, MS::kLogSplitSize);
    m_pUi->m_cbFileSize->setCurrentIndex(index >= 0 && index < m_pUi->m_cbFileSize->count() ? index : 0);
    m_pUi->m_ckAnalysis->setChecked(MS::Flag(m_pBlock, MS::kLogProcessAfterStop));
    // Hidden but still filled, since SettingOK stores its index and so preserves a valid split
    // size chosen earlier.
    m_pUi->m_cbFileSize_Label->hide();
    m_pUi->m_cbFileSize->hide();
}

cPACfgLog::~cPACfgLog() = default;

void cPACfgLog::SettingOK()
{
    MS::SetInt(m_pBlock, MS::kLogSplitSize, m_pUi->m_cbFileSize->currentIndex());
    MS::SetFlag(m_pBlock, MS::kLogProcessAfterStop, m_pUi->m_ckAnalysis->isChecked());
}

void cPACfgLog::SettingDefault()
{
    m_pUi->m_cbFileSize->setCurrentIndex(0);
    m_pUi->m_ckAnalysis->setChecked(true);
}
