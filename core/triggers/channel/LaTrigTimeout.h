#pragma once
// The timeout trigger dialog: a channel label, optionally the value its channels must hold
// ("Match"), a time between 1 us and 5 min and a pass count. The trigger fires when the label
// keeps the value (or any value) for longer than the time. OK writes the timeout block into the
// record's first 304 bytes and keeps the entries in the TimeoutTrigSetting block, from which the
// capture engine re-times the block for another sample rate.

#include "core/triggers/channel/LaLabelTrigDlg.h"

#include <QString>

#include <memory>

namespace Ui {
class LaTrigTimeout;
}

class LaTrigTimeout : public LaLabelTrigDlg
{
    Q_OBJECT
public:
    static constexpr int64_t kMinTimeNs = 1000;            // 1 us
    static constexpr int64_t kMaxTimeNs = 300000000000;    // 5 min

    LaTrigTimeout(jx::triggers::LPTRIG trig, QWidget *parent = nullptr, ChannelTrigHost host = ChannelTrigHost::Analyser);
    ~LaTrigTimeout() override;

    void SetTypeSetting(void *block) override;

    Ui::LaTrigTimeout *Form() const { return ui.get(); }
    int64_t TimeNs() const { return m_i64Time; }
    int Unit() const { return m_iUnit; }

public slots:
    void on_bnOK_clicked();
    void on_cbChLabelSel_currentIndexChanged(int index);
    void on_cbChValue_currentIndexChanged(int index);
    void on_edChValue_textChanged(const QString &arg1);
    void on_edTimeValue_textChanged(const QString &arg1);
    void on_pbTimeUnit_clicked();
    void on_bnCancel_clicked();
    void on_bnDefault_clicked();
    void on_ckMatch_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void DefaultValueAndTime();
    void ResetSettings();
    void LoadSettingsToForm();
    void ApplyFormChanges();
    void UpdateUnitButton();
    void UpdatePreview();

    std::unique_ptr<Ui::LaTrigTimeout> ui;
    int64_t m_i64Time = 10000;
    int m_iUnit = 2;
    bool m_fAnyValue = false;
    bool m_fLoading = false;
};
