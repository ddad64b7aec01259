/*
 * Declares the dialog that the plug-in's configuration entry opens on a settings copy. Its
 * controls are created in the constructor, reached through accessors and written back by
 * StoreSettings.
 */
#pragma once
// The SENT settings dialog over the layer's settings copy: the channel, the clock tick,
// tolerance, data nibbles, polarity, version, pause, message mode and CRC variant, six colour
// slots and the decode range.

#include "plugins/dec_sent/SentSettings.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

// Forward declarations are enough for the pointers here; code that uses the widgets has to include
// their Qt headers.
class QComboBox;
class QLabel;
class QSpinBox;

class cJxSENTDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxSENTDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // The accessors hand out the live widgets, which belong to the dialog and must not be deleted
    // or kept beyond it.
    QSpinBox *ChannelSpin() const { return m_spin; }
    QLabel *ChannelText() const { return m_channelText; }
    QComboBox *Tick() const { return m_tick; }
    QComboBox *Tolerance() const { return m_tolerance; }
    QComboBox *Nibbles() const { return m_nibbles; }
    QComboBox *Polarity() const { return m_polarity; }
    QComboBox *Version() const { return m_version; }
    QComboBox *Pause() const { return m_pause; }
    QComboBox *Message() const { return m_message; }
    QComboBox *Crc() const { return m_crc; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    // Also called by the constructor when nothing has been stored yet.
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void showSettings(const sent::SentSettings &s, int32_t channel);
    void versionRule();

    // Null only until the constructor has built the controls; the methods below use them without a
    // check.
    QSpinBox *m_spin = nullptr;
    QLabel *m_channelText = nullptr;
    QComboBox *m_tick = nullptr, *m_tolerance = nullptr, *m_nibbles = nullptr, *m_polarity = nullptr,
              *m_version = nullptr, *m_pause = nullptr, *m_message = nullptr, *m_crc = nullptr;
    ColourPickerGrid *m_colours = nullptr;
    DecodeRangeBox *m_range = nullptr;
};
