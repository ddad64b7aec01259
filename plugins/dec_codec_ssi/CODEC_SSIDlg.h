#pragma once
// The settings dialog of the CODEC SSI decoder, over the host's _PLUGINCFG: the CLK and DATA
// channels (typed, or stepped with their spins), the six record colours and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <array>

class CColorPicker;
class DecodeRangeBox;
class JxChCEdit;
class QSpinBox;

class CODEC_SSIDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit CODEC_SSIDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // The colour pickers in the order of their rows: SYNC, RD, WR, ADDR, Z, DATA.
    enum Row { kSyncRow, kRdRow, kWrRow, kAddrRow, kZRow, kDataRow };

    JxChCEdit *ChannelEdit(int input) const { return m_edits[size_t(input)]; }
    QSpinBox *ChannelSpin(int input) const { return m_spins[size_t(input)]; }
    CColorPicker *Colour(int row) const { return m_colours[size_t(row)]; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void OnInitDialog();

    std::array<JxChCEdit *, 2> m_edits{};
    std::array<QSpinBox *, 2> m_spins{};
    std::array<CColorPicker *, 6> m_colours{};
    DecodeRangeBox *m_range;
};
