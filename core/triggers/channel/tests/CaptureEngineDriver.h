#pragma once
// The capture engine's side of a channel-trigger dialog, until the engine drives the dialogs
// itself: it lends the dialog its trigger record and labels, and after OK takes back the record,
// the pass count and the delay. The silent order does the same without showing the dialog.

#include "core/triggers/channel/VirtualMultiTrig_UI.h"
#include "testing/EventLoopWait.h"

#include <QTest>

struct CaptureEngineDriver
{
    LaLabelSource *labels = nullptr;
    int64_t sampleRate = 200000000;

    // Steps 2 and 3: labels, rate, pass count, record and settings block.
    void Lend(VirtualMultiTrig_UI &dlg, jx::triggers::ClauseTrigRecord &trig) const
    {
        dlg.SetLabelSource(labels);
        dlg.SetSampleRate(sampleRate);
        dlg.m_iPassCount = trig.passCount;
        dlg.SetTrigRecord(jx::triggers::LaRecordOf(trig));
        dlg.SetTypeSetting(jx::triggers::TypeSettingBlock(trig));
    }

    // Step 5 after an accepted dialog, or the silent order's read-back.
    static void TakeBack(VirtualMultiTrig_UI &dlg, jx::triggers::ClauseTrigRecord &trig)
    {
        jx::triggers::LaTrigRecord out;
        dlg.GetTrigRecord(&out);
        *jx::triggers::LaRecordOf(trig) = out;
        trig.passCount = dlg.m_iPassCount;
        trig.triggerDelayPs = dlg.m_i64TrigDelay;
    }

    // Shows the dialog as exec would (without blocking) and waits for it to be exposed.
    static bool Show(QDialog &dlg)
    {
        dlg.show();
        return QTest::qWaitForWindowExposed(&dlg, jx::test::HangBound());
    }
};
