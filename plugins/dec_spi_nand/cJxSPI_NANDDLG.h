/*
 * Keeps pointers to the dialog's controls, so that the loading, default and storing code work on
 * the same widgets. The constructor sets the pointers, and the private methods keep dependent
 * controls in step: the vendor decides which parts are offered, the part decides the mode and
 * timings, and the latch option decides whether the output-valid delay can be edited.
 */
#pragma once
// The settings dialog of the SPI NAND decoder, over the host's _PLUGINCFG: the six channels, the
// part from the database, the timings and options the decoder reads, five label colours and the
// decode range.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

// Forward declarations are enough because the accessors only pass pointers; code that uses a
// returned widget needs that class's header as well.
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QSlider;
class QSpinBox;
class CColorPicker;

class cJxSPI_NANDDLG : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxSPI_NANDDLG(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QSpinBox *ChannelSpin(int signal) const { return m_channels->Spin(signal); }
    QLabel *ChannelLabel(int signal) const { return m_channels->Label(signal); }
    CColorPicker *Colour(int which) const { return m_colours->Picker(which); }
    QComboBox *Vendors() const { return m_vendors; }
    QListWidget *Parts() const { return m_parts; }
    QComboBox *ReadingMode() const { return m_mode; }
    QCheckBox *ReferHold() const { return m_hold; }
    QCheckBox *LatchRising() const { return m_latch; }
    QCheckBox *ShowPhysical() const { return m_physical; }
    QCheckBox *ShowAllRepeats() const { return m_repeats; }
    QSlider *Tcsh() const { return m_tcsh; }
    QSlider *Tclqv() const { return m_tclqv; }
    QLabel *TcshText() const { return m_tcshText; }
    QLabel *TclqvText() const { return m_tclqvText; }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void fillParts(int vendor);
    void onPart();
    void onLatch();
    void updateTimes();

    // Qt's parent tree owns the widgets once their layouts are installed, so no destructor here
    // deletes them.
    ChannelRows *m_channels;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    QComboBox *m_vendors, *m_mode;
    QListWidget *m_parts;
    QCheckBox *m_hold, *m_latch, *m_physical, *m_repeats;
    QSlider *m_tcsh, *m_tclqv;
    QLabel *m_tcshText, *m_tclqvText, *m_tclqvLabel;
};
