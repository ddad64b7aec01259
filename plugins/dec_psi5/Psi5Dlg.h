/*
 * Declares a dialog whose private rules keep dependent widgets in step: the rate decides whether
 * the custom period can be edited, the version decides which data bit counts are offered, and the
 * counts decide the size of region A. The settings block is read when the dialog is built and
 * written in StoreSettings; in between, the widgets alone hold the choices.
 */
#pragma once
// The PSI5 settings dialog over the layer's settings copy: the channel, three colour slots, the
// bit rate, data bits, check, custom period, tolerance, polarity, Manchester sense and version,
// the decode range and the payload regions.

#include "plugins/dec_psi5/Psi5Settings.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class cJxPSI5Dlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxPSI5Dlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // The accessors hand out the live widgets, so a change made through them fires the same rules
    // as one made by the user. The pointers are valid as long as the dialog.
    QSpinBox *ChannelSpin() const { return m_spin; }
    QLabel *ChannelText() const { return m_channelText; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }
    QComboBox *BitRate() const { return m_rate; }
    QComboBox *DataBits() const { return m_dataBits; }
    QComboBox *ErrorCheck() const { return m_check; }
    QLineEdit *CustomPeriod() const { return m_custom; }
    QComboBox *Tolerance() const { return m_tolerance; }
    QComboBox *Polarity() const { return m_polarity; }
    QComboBox *Manchester() const { return m_manchester; }
    QComboBox *Version() const { return m_version; }
    QCheckBox *Split() const { return m_split; }
    QComboBox *Messaging() const { return m_messaging; }
    QComboBox *FrameControl() const { return m_frameControl; }
    QComboBox *Status() const { return m_status; }
    QComboBox *RegionB() const { return m_regionB; }
    QLabel *RegionA() const { return m_regionA; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    // Fills every widget from the options and then applies the rules, for stored and default
    // values alike.
    void showOptions(const psi5::Options &o, int32_t channel);
    // Here version is the index in the version box, with 0 for V1.3.
    void fillDataBits(uint32_t version, int bits);
    void bitRateRule();
    void versionRule();
    void regionsRule();
    int shownDataBits() const;

    // Created in the constructor and owned by Qt's parent tree, so the dialog needs no destructor
    // for them.
    QSpinBox *m_spin = nullptr;
    QLabel *m_channelText = nullptr;
    ColourPickerGrid *m_colours = nullptr;
    DecodeRangeBox *m_range = nullptr;
    QComboBox *m_rate = nullptr, *m_dataBits = nullptr, *m_check = nullptr, *m_tolerance = nullptr,
              *m_polarity = nullptr, *m_manchester = nullptr, *m_version = nullptr;
    QLineEdit *m_custom = nullptr;
    QCheckBox *m_split = nullptr;
    QComboBox *m_messaging = nullptr, *m_frameControl = nullptr, *m_status = nullptr, *m_regionB = nullptr;
    QLabel *m_regionA = nullptr;
};
