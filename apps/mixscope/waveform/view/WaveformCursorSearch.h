#pragma once
// The cursor searches of one waveform view: the cursor-move panel's and the remote commands'
// moves, the Move To targets and the keyboard's pulse tools. The view owns it and keeps the
// state (cursors, capture, labels, the last search result) the searches read and set.

#include <QtGlobal>

#include "apps/mixscope/waveform/view/WaveformPart.h"

class QString;

class WaveformCursorSearch : public WaveformPart
{
public:
    using WaveformPart::WaveformPart;

    void onCursorMoveByEdge(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight, int iChannel,
                            int iEdgeCount, int iEdgeType);
    void onCursorMoveByTime(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight, qulonglong i64Time_ps);
    void onCursorMoveByValueMatch(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight, int iLabel,
                                  qulonglong i64Value, qulonglong i64Mask);
    void onCursorMoveByTextMatch(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight, int iLabel,
                                 QString strText);
    void onCursorMoveByPulseWidth(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight, int iLabel,
                                  int iPulseType, int iCondition, qlonglong iT1_ps, qlonglong iT2_ps);
    void onCursorMoveByPulseWidthNew(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight, int iLabel,
                                     int iPulseType, int iCondition, qlonglong iT1_ps, qlonglong iT2_ps);
    void onMoveToAction(QAction *pAction);
    void RunPulseCensus();
    void RunPulseSearchPrompts();

private:
    void SearchHint(const char *text);
    bool CheckSearchSlots(int ref, int cursor, int count) const;
    // The common start: result false, slots checked, the empty capture and (checkEnds) the
    // ends refused; R the reference time. False ends the search.
    bool BeginSearch(int ref, int cursor, int count, bool right, bool checkEnds, uint64_t *R);
    void FinishSearch(int cursor, int placed, bool complete, bool right);
    void PlaceSearchCursor(int slot, uint64_t t);
    uint64_t EntryHolding(uint64_t R) const;
};
