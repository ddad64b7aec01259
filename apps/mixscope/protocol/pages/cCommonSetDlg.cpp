#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"

cCommonSetDlg::cCommonSetDlg() : m_pChannel(new cChannelWidget()), m_pThres(new cThresWidget()) {}

cCommonSetDlg::~cCommonSetDlg()
{
    // The channel picker refers to the threshold widget; it goes first either way, and a page
    // that placed both in its layout has reparented them, so each is deleted only once.
    delete m_pThres;
    delete m_pChannel;
}
