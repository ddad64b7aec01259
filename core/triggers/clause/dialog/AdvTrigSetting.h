#pragma once
// The advanced trigger settings for repeated captures: a timer value range with a step and a
// random mode, a counter value range with a random mode, and "Manual Stop Only". Eight values
// in the protocol-analyser user settings file, read when the dialog is built and written on OK.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>

namespace Ui {
class AdvTrigSetting;
}

struct AdvTrigSettings
{
    int64_t timeMin = 0;   // ns, stored under "AdvTrig_TimeMax"
    int64_t timeMax = 0;   // ns, stored under "AdvTrig_TimeMin"
    int64_t timeStep = 0;  // ns
    int32_t countMin = 0;
    int32_t countMax = 0;
    int32_t advFlags = 0;  // bit 0 adjust timer, 1 adjust counter, 2 random time, 3 random counter, 4 manual stop
    int32_t timeRandCount = 0;
    int32_t counterRandCount = 0;
};

class AdvTrigSetting : public QDialog
{
    Q_OBJECT

public:
    explicit AdvTrigSetting(QWidget *parent = nullptr);
    ~AdvTrigSetting() override;

    // "<document folder>/Mirel/ZUV/UserEnv_PA.kzr"; empty when the document folder is not reachable.
    static QString SettingsPath();
    // The stored values (zeros without a document folder or a usable file); creates an empty
    // file when none exists.
    static AdvTrigSettings LoadSettings();

    void ShowSettings();
    void UpdateControls();
    void SaveSettings();

    const AdvTrigSettings &Settings() const { return m_settings; }
    // Unit of the minimum, maximum and step edits: 1 ns, 2 us, 3 ms, 4 s.
    int Unit(int edit) const { return edit >= 0 && edit < 3 ? m_iUnits[edit] : 0; }

    // The edit's text in ns: C-locale leading number, one factor of 1000 per unit above ns,
    // truncated toward zero and held to the signed 64-bit range.
    static int64_t TimeFromText(const QString &text, int unit);

private slots:
    void on_bnMinTimeUnit_clicked();
    void on_bnMaxTimeUnit_clicked();
    void on_bnTimeStepUnit_clicked();
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_ckRandomTime_clicked();
    void on_ckRandCounter_clicked();

private:
    void NextUnit(int edit);

    std::unique_ptr<Ui::AdvTrigSetting> m_ui;
    AdvTrigSettings m_settings;
    int m_iUnits[3] = {1, 1, 1};
};
