#pragma once
// The pulse-width trigger dialog: a channel label, the level (or bus value) it must hold, a
// width condition with one or two times and a pass count. OK encodes the condition into the
// record (one level per sample for pulses of a few samples at high rates, else two counts) and
// keeps the entries in the WidthTrigSetting block, from which a stored trigger is re-encoded
// without the dialog on screen.

#include "core/triggers/channel/LaLabelTrigDlg.h"

#include <QString>

#include <memory>

namespace Ui {
class LaTrigWidth;
}

class LaTrigWidth : public LaLabelTrigDlg
{
    Q_OBJECT
public:
    static constexpr int64_t kMaxEditNs = 100000000000;   // 100 s: the longest time taken while typing

    LaTrigWidth(jx::triggers::LPTRIG trig, QWidget *parent = nullptr, ChannelTrigHost host = ChannelTrigHost::Analyser);
    ~LaTrigWidth() override;

    void SetTypeSetting(void *block) override;
    void ReencodeRecord() override;

    Ui::LaTrigWidth *Form() const { return ui.get(); }
    int64_t T1() const { return m_i64T1; }
    int64_t T2() const { return m_i64T2; }

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_bnDefault_clicked();
    void on_cbChLabelSel_currentIndexChanged(int index);
    void on_cbChValue_currentIndexChanged(int index);
    void on_edChValue_textChanged(const QString &arg1);
    void on_edTimeValue_textChanged(const QString &arg1);
    void on_edTimeValue_2_textChanged(const QString &arg1);
    void on_pbTimeUnit_clicked();
    void on_pbTimeUnit_2_clicked();
    void on_cbCondition_currentIndexChanged(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void DefaultValueAndTimes();
    void ResetSettings();
    void LoadSettingsToForm();
    void ApplyFormChanges();
    void UpdateUnitButtons();
    void UpdateRangeRows();
    void UpdatePreview();
    int FormHeightHint();

    std::unique_ptr<Ui::LaTrigWidth> ui;
    int64_t m_i64T1 = 10000;
    int64_t m_i64T2 = 20000;
    int m_iT1Unit = 2;
    int m_iT2Unit = 2;
    int m_iCondition = 0;
    bool m_fUpdating = false;
    int m_iHintHeight = 0;   // the form's height hint when the size was last fixed
};

// A time field read in a unit (1 "ns" to 4 "s") as nanoseconds, toward zero; ok is false for a
// text that is no number (the result then 0).
int64_t ReadTimeText(const QString &text, int unit, bool *ok = nullptr);
