// The right-button menu that ends a rubber band, and its two quick saves: the waveform as CSV and
// the drawing as a picture, each under a name the user chooses.
#pragma once

#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "apps/scopeapp/waveform/parts/WfmPart.h"

class WfmContextMenu : public WfmPart
{
public:
    explicit WfmContextMenu(WfmSubWnd &window);

    static SAVEAS_SETTING quickSaveSetting();
    void showContextMenu(QPoint pos);
    void onRBtnMenuClose();
    void onRBtnMenuClicked(QAction *action);
    bool saveWaveformCsv();
    bool saveWaveformImage();

    // What the part keeps (GUI thread); the window and the other parts read it too.
    QMenu *pRBtnMenu = nullptr;           // the right-button menu, made on first use
};
