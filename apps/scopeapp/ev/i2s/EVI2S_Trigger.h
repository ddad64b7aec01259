// The I2S Trigger page: a data-match trigger on the left, right or both audio channels, with a
// compare method, one pattern or the bounds of a range, and a duration in frames.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

#include <cstdint>
#include <memory>

class cEditValueChecker;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class EVI2S_Trigger : public VirtualTriggerSettings_EV
{
    Q_OBJECT
public:
    EVI2S_Trigger(VirtualEVStruct *data, QWidget *parent = nullptr);
    ~EVI2S_Trigger() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

    // Bit 0 the lower pattern entry, bit 1 the upper.
    uint32_t errorBits() const { return m_errorBits; }
    int patternWidth() const { return m_width; }

signals:
    void sig_Valid(int iErrorCnt);

public slots:
    void on_cbMatch_currentIndexChanged(int iIndex);
    void on_EditValueErr(QObject *edit, bool error);

private:
    QComboBox *m_channel = nullptr;
    QComboBox *m_match = nullptr;
    QLineEdit *m_low = nullptr;
    QLineEdit *m_high = nullptr;
    QLabel *m_outLow = nullptr;
    QLabel *m_inRange = nullptr;
    QLabel *m_outHigh = nullptr;
    QSpinBox *m_duration = nullptr;
    int m_width = 16;
    std::unique_ptr<cEditValueChecker> m_checker;
    uint32_t m_errorBits = 0;
};
