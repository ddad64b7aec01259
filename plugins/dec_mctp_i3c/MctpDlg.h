#pragma once
// The MCTP-over-I3C settings dialog over the host's block: the SCL and SDA channels, the
// destination address list (through the address dialog), the SPDM sizes the decode starts
// with, the message types broken down field by field, the twelve record colours and the decode
// range. The block and the address file are written only on OK.

#include "common/mctp/MctpAddressList.h"
#include "plugins/framework/dialog/FieldBinder.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"
#include "plugins/framework/export/ExportLayer.h"

#include <vector>

class CColorPicker;
class ChannelRows;
class DecodeRangeBox;
class QCheckBox;
class QLineEdit;

class cJxMCTPDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    static constexpr int kColourSlots = 12;
    static constexpr int kMessageTypes = 6; // Control, PLDM, NC-SI, Ethernet, NVMe-MI, SPDM

    explicit cJxMCTPDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    DecodeRangeBox *Range() const { return m_range; }
    CColorPicker *Colour(int slot) const { return m_colours[size_t(slot)]; }
    // The check box of message type t (0 Control .. 5 SPDM).
    QCheckBox *MessageType(int t) const { return m_types[size_t(t)]; }
    QLineEdit *Signature() const { return m_signature; }
    QLineEdit *HashSize() const { return m_hash; }
    QLineEdit *ExtAsymCount() const { return m_extAsym; }
    QLineEdit *ExtHashCount() const { return m_extHash; }
    QPushButton *Configure() const { return m_configure; }
    const std::vector<mctp::MctpAddressEntry> &AddressList() const { return m_addresses; }

public slots:
    void OnDefault() override;
    void OnConfigure();

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    // A field's number, or false after telling the user what is wrong with it.
    bool readField(QLineEdit *edit, const QString &notNumber, const QString &outOfRange, bool (*fits)(uint64_t),
                   uint32_t *value);

    ChannelRows *m_channels = nullptr;
    DecodeRangeBox *m_range = nullptr;
    std::vector<CColorPicker *> m_colours;
    std::vector<QCheckBox *> m_types;
    QLineEdit *m_signature = nullptr;
    QLineEdit *m_hash = nullptr;
    QLineEdit *m_extAsym = nullptr;
    QLineEdit *m_extHash = nullptr;
    QPushButton *m_configure = nullptr;
    std::vector<mctp::MctpAddressEntry> m_addresses;
    FieldBinder m_fields;
};

void RunMctpDialog(PluginSettingsV2 *settings);
