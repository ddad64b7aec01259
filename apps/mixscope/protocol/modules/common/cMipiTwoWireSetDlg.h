#pragma once
// What the MIPI two-wire settings pages share (RFFE, SPMI): the SCLK and SDATA channel rows and
// the threshold, shown from and stored into the module's parameter block, and the packet
// condition edited in the trigger family's packet dialog. Each page adds its own controls.

#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

#include <cstdint>
#include <utility>

class QAbstractButton;
class QGridLayout;
class QString;
class cMipiTwoWireParam;

class cMipiTwoWireSetDlg : public cCommonSetDlg
{
    Q_OBJECT

protected:
    static constexpr int kContextSize = 128;   // the packet dialog's context record

    cMipiTwoWireSetDlg(cMipiTwoWireParam *param, QWidget *parent);

    // The channel widget in its grid with the page's title and the SCLK/SDATA rows; the rate
    // detection offers detectChannels channels.
    void SetupBusChannels(QGridLayout *grid, int detectChannels, const QString &title);
    // The threshold widget in its grid, off while the block's byte 8 is set.
    void SetupBusThreshold(QGridLayout *grid);
    // The packet button usable while its choice is on; "..." while it is off.
    static void ShowPacketChoice(QAbstractButton *button, bool on);
    // Child widgets watched for changes, the packet button following its check box, the page
    // unchanged.
    void FinishSetup(const QAbstractButton *packetCheck, QWidget *packetButton);

    // Ends the rate detection and stores the SCLK and SDATA rows; their channels.
    std::pair<int, int> StoreBusChannels();
    // The threshold into the block; the page is unchanged after it.
    void StoreBusThreshold();
    // Rows 0 and 1, the module's default threshold.
    void DefaultBusSettings(uint16_t threshold);

    // The family's packet dialog over the block's condition (packetSize bytes at packetAt),
    // entitled title, with the context the caller filled (its enable byte set while the block's
    // definedAt byte is); true when the user accepted a condition: it then stands in the block,
    // the definedAt byte is set and the context holds the dialog's own where it keeps one.
    bool RunPacketDialog(PAPacketDialogKind kind, int packetAt, int packetSize, int definedAt,
                         uint8_t (&context)[kContextSize], const QString &title);

private:
    cMipiTwoWireParam *m_pBusParam;
};
