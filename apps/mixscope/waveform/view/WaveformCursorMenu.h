#pragma once
// The cursors and menus of one waveform view: placing, moving and deleting cursors, the right
// menus of the labels, the zoom area and the columns, and what their entries do. The view owns it
// and keeps the cursors and menus.

#include "apps/mixscope/waveform/view/WaveformPart.h"

class WaveformCursorMenu : public WaveformPart
{
public:
    using WaveformPart::WaveformPart;

    int CursorX(int c) const;
    int HitTestCursor(const QPoint &p) const;
    void MoveCursorTo(const QPoint &point, int i);
    void onAddNewCursor();
    void onDelCursor(int iCursorIdx);
    void onTrigCursorPosChanged(qulonglong i64TrigPos, bool fTrigValid);
    void ShowRightMenu(const QPoint &point, int type);
    void onRBtnMenuClicked(QAction *pAction);
    void AddCopyOfSelectedLabels();
};
