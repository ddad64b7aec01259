// How many bus clocks (bits) one EV acquisition captures: the bus's default ("Auto") or a
// customised count of 50 to 12000, each with the duration of one capture.
#pragma once

#include "common/scope/ev/EvSettings.h"

#include <QDialog>

#include <memory>

namespace Ui {
class EVAdvancedSettings;
}

class EVAdvancedSettings_UI : public QDialog
{
    Q_OBJECT
public:
    EVAdvancedSettings_UI(const EV_SETTINGS_GENERAL &general, QWidget *parent = nullptr);
    ~EVAdvancedSettings_UI() override;

    // The groups enabled by the block's choice.
    void updateGroups();
    const EV_SETTINGS_GENERAL &general() const { return m_general; }

    // n clocks as whole samples, in ps; -1 when the sample rate gives no sample period.
    static int64_t captureDuration(const EV_SETTINGS_GENERAL &general, int64_t clocks);

public slots:
    void on_raDefault_clicked(bool checked);
    void on_raCustom_clicked(bool checked);
    void on_spClkCount_valueChanged(int value);
    void on_btnOKCancel_accepted();

private:
    QString durationText(int64_t clocks) const;

    std::unique_ptr<Ui::EVAdvancedSettings> ui;
    EV_SETTINGS_GENERAL m_general;
};
