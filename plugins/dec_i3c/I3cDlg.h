/*
 * Edits the plug-in's settings through two dialogs that share one record type, I3CDeviceSetting.
 * The main dialog keeps a vector of these records beside its tree and turns them into block words
 * only when it stores; the device dialog fills a single record that its caller owns. Accessors
 * expose the widgets and records to code outside the classes, while loading and enabling stay
 * private.
 */
#pragma once
// The MIPI I3C settings dialog over the host's block (channels, start-up mode, report options,
// range, the ten colours, the custom device list) and the dialog that edits one device.

#include "plugins/framework/dialog/PluginSettingsDialog.h"
#include "plugins/framework/export/ExportLayer.h"

#include <QString>

#include <memory>
#include <vector>

// Forward declarations are enough for the pointers held here and spare the including files the
// widget headers.
class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// One device of the list, as the dialogs keep it.
struct I3CDeviceSetting {
    // A record with valid at 0 is treated as new, and the device dialog ignores its other fields.
    uint8_t valid = 0;
    // Each given flag tells whether the matching value below means anything; it sets an address of
    // 0 apart from no address.
    uint8_t typeGiven = 0;
    uint8_t staticGiven = 0;
    uint8_t dynamicGiven = 0;
    int32_t type = 0; // 0 I2C, 1 SPD
    int32_t staticAddress = 0;
    int32_t dynamicAddress = 0;
};
// Four single bytes and three 32-bit integers make 4 + 12 = 16, with no padding.
static_assert(sizeof(I3CDeviceSetting) == 16);

// A device address typed in hexadecimal: its leading hexadecimal digits masked to 7 bits; a text
// without any reads as 0.
int ParseDeviceAddress(const QString &text);

// Edits one record through the caller's pointer, which must stay valid while the dialog is in use.
// The record changes only in StoreSettings.
class JxI3CDeviceDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit JxI3CDeviceDlg(I3CDeviceSetting *device, QWidget *parent = nullptr);
    QComboBox *Type() const { return m_type; }
    QLineEdit *StaticAddress() const { return m_static; }
    QLineEdit *DynamicAddress() const { return m_dynamic; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void applyType();

    // The zeroed block that the base class needs; it holds none of the device's values.
    std::unique_ptr<_PLUGINCFG> m_block;
    // Not owned; may be null, in which case nothing is stored.
    I3CDeviceSetting *m_device;
    QComboBox *m_type = nullptr;
    QLineEdit *m_static = nullptr;
    QLineEdit *m_dynamic = nullptr;
};

// Edits the host's block. Values are loaded in the constructor and written back in StoreSettings;
// between the two, the widgets and m_records hold the current state.
class cJxI3CDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    // Adding, loading and storing all keep to this limit, and a layout 0 list always has exactly
    // this many records.
    static constexpr int kMaxDevices = 8;

    explicit cJxI3CDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    QComboBox *Mode() const { return m_mode; }
    QCheckBox *MipiDebug() const { return m_debug; }
    QCheckBox *CccDetail() const { return m_detail; }
    QCheckBox *Ternary() const { return m_ternary; }
    QCheckBox *Spd() const { return m_spd; }
    QCheckBox *Custom() const { return m_custom; }
    QCheckBox *Pec() const { return m_pec; }
    QCheckBox *Mctp() const { return m_mctp; }
    QCheckBox *Pdt() const { return m_pdt; }
    QCheckBox *Thermal() const { return m_thermal; }
    QPushButton *MctpAddress() const { return m_mctpAddress; }
    QTreeWidget *Devices() const { return m_list; }
    QPushButton *Add() const { return m_add; }
    QPushButton *Delete() const { return m_delete; }
    QPushButton *Edit() const { return m_edit; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }
    const std::vector<I3CDeviceSetting> &DeviceRecords() const { return m_records; }

public slots:
    void OnDefault() override;
    void OnAdd();
    void OnEdit();
    void OnDelete();

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void loadOptions();
    void loadDevices();
    void rebuildList();
    // The row must already exist in both m_list and m_records.
    void setRow(int row);
    void applyCustom();
    void applySelection();

    ChannelRows *m_channels = nullptr;
    QComboBox *m_mode = nullptr;
    QCheckBox *m_debug = nullptr;
    QCheckBox *m_detail = nullptr;
    QCheckBox *m_ternary = nullptr;
    QCheckBox *m_spd = nullptr;
    QCheckBox *m_custom = nullptr;
    // This box, the next three and the MCTP address button are created but stay hidden.
    QCheckBox *m_pec = nullptr;
    QCheckBox *m_mctp = nullptr;
    QCheckBox *m_pdt = nullptr;
    QCheckBox *m_thermal = nullptr;
    QPushButton *m_mctpAddress = nullptr;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_edit = nullptr;
    ColourPickerGrid *m_colours = nullptr;
    DecodeRangeBox *m_range = nullptr;
    // Kept in the same order as the rows of m_list; the position is the only link between a row
    // and its record.
    std::vector<I3CDeviceSetting> m_records;
};

// Called by the plug-in's DecoderConfigDialog with the layer's settings.
void RunI3cDialog(PluginSettingsV2 *settings);
// DefaultSettings: the defaults into the layer's copy.
void ApplyI3cDefaults(PluginSettingsV2 *settings);
