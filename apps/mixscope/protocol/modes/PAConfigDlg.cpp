/*
 * Stacks one settings page per operating mode in the same grid cell and shows the one whose radio
 * button is chosen. Radio buttons and pages share an index, which is also the mode number stored
 * in the block. The pages edit that block directly, so it must outlive the dialog.
 */
#include "apps/mixscope/protocol/modes/PAConfigDlg.h"

#include "apps/mixscope/protocol/modes/PAModeSettings.h"
#include "apps/mixscope/protocol/modes/cPACfgLog.h"
#include "apps/mixscope/protocol/modes/cPACfgMT.h"
#include "apps/mixscope/protocol/modes/cPACfgRT.h"
#include "common/pictures/Pictures.h"

#include "ui_PAConfigDlg.h"

namespace MS = PAModeSettings;

PAConfigDlg::PAConfigDlg(uint8_t *block, int usableKB, QWidget *parent)
    : QDialog(parent), m_pUi(new Ui::PAConfigDlg), m_pBlock(block)
{
    // Written before the pages are built, because the analyser page computes its memory text from
    // this value.
    MS::SetInt(m_pBlock, MS::kUsablePcMemoryKB, usableKB);
    InitPictures();
    m_pUi->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_radios = {m_pUi->m_OP_Realtime, m_pUi->m_OP_Logger, m_pUi->m_OP_Monitor};
    m_pages = {new cPACfgRT(block, this), new cPACfgLog(block, this), new cPACfgMT(block, this)};
    for (int i = 0; i < kPages; ++i) {
        m_radios[size_t(i)]->setChecked(false);
        m_pUi->gridLayout->addWidget(m_pages[size_t(i)], 0, 0);
        m_pages[size_t(i)]->hide();
    }
    // OperatingMode turns an unknown stored value, such as 7, into 0, so the index stays within
    // both arrays.
    const int mode = MS::OperatingMode(block);
    m_radios[size_t(mode)]->setChecked(true);
    m_pages[size_t(mode)]->show();
}

PAConfigDlg::~PAConfigDlg() = default;

void PAConfigDlg::ShowPage(int mode)
{
    for (cPACfgCommon *page : m_pages)
        page->hide();
    m_pages[size_t(mode)]->show();
}

void PAConfigDlg::on_bnOK_clicked()
{
    for (int i = 0; i < kPages; ++i) {
        if (m_radios[size_t(i)]->isChecked())
            MS::SetInt(m_pBlock, MS::kOperatingMode, i);
        m_pages[size_t(i)]->SettingOK();
    }
    accept();
}

void PAConfigDlg::on_bnDefault_clicked()
{
    // Hidden pages are reset too, while the chosen mode stays.
    for (cPACfgCommon *page : m_pages)
        page->SettingDefault();
}
