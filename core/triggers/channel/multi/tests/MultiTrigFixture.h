#pragma once
// A capture's trigger record and a waveform view's labels as the multi-level trigger dialog is
// opened on them, with the capture engine's calls around it and the dialog's row list read back.

#include "core/triggers/channel/LaChannelTrigger.h"
#include "core/triggers/channel/multi/JxPushButton.h"
#include "core/triggers/channel/multi/MultiTrigDlg.h"
#include "core/triggers/channel/multi/TrStateWidget.h"
#include "core/triggers/channel/tests/CaptureEngineDriver.h"
#include "core/triggers/channel/tests/DialogInput.h"
#include "core/triggers/channel/tests/FakeLaLabelSource.h"
#include "core/triggers/channel/tests/TrigBytes.h"
#include "testing/ScriptedModalDialogs.h"
#include "ui_MultiTrigDlg.h"
#include "ui_TrStateWidget.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

class MultiTrigFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        labels.Add("CLK", 0, {0});
        labels.Add("CS", 0, {5});
        labels.Add("DATA", 1, {8, 9, 10, 11});
        labels.Add("D40", 0, {40});
        driver.labels = &labels;
        std::memset(&trig, 0, sizeof trig);
        trig.size = 2288;
        trig.trigType = 3;
        trig.sampleRate = 200000000;
        jx::triggers::ResetLaTrigRecord(*jx::triggers::LaRecordOf(trig));
    }

    // The engine's order for the user: construct, title, labels, rate, pass count, record, block.
    std::unique_ptr<MultiTrigDlg> Open(int channels = 32, QWidget *parent = nullptr)
    {
        auto dlg = std::make_unique<MultiTrigDlg>(&trig, channels, false, parent);
        dlg->setWindowTitle("Multi-Level Trigger Settings");
        driver.Lend(*dlg, trig);
        return dlg;
    }
    // The engine's read-back after OK: record, pass count, delay (the block came through its pointer).
    void TakeBack(MultiTrigDlg &dlg) { CaptureEngineDriver::TakeBack(dlg, trig); }

    static Ui::MultiTrigDlg &Form(MultiTrigDlg &d) { return *d.Form(); }
    static void Ok(MultiTrigDlg &d) { QTest::mouseClick(Form(d).bnOK, Qt::LeftButton); }

    // The row list as kinds and pattern numbers: "IF1 N2 G T3 G E O" (IF, Next, Then, Gap, End, OR).
    static std::string Shape(const MultiTrigDlg &d)
    {
        std::string s;
        for (const SeqRow &r : d.Rows()) {
            if (!s.empty())
                s += ' ';
            switch (r.kind) {
            case jx::triggers::kSeqIf: s += "IF" + std::to_string(r.slot + 1); break;
            case jx::triggers::kSeqNext: s += "N" + std::to_string(r.slot + 1); break;
            case jx::triggers::kSeqThen: s += "T" + std::to_string(r.slot + 1); break;
            case jx::triggers::kSeqGap: s += 'G'; break;
            case jx::triggers::kSeqEnd: s += 'E'; break;
            default: s += 'O'; break;
            }
        }
        return s;
    }
    static const SeqRow *RowOf(const MultiTrigDlg &d, int slot)
    {
        for (const SeqRow &r : d.Rows())
            if (r.IsStep() && r.slot == slot)
                return &r;
        return nullptr;
    }
    static QString Caption(const MultiTrigDlg &d, int slot) { return RowOf(d, slot)->caption->text(); }

    FakeLaLabelSource labels;
    CaptureEngineDriver driver;
    jx::triggers::ClauseTrigRecord trig;
    ScriptedModalDialogs modal;
};
