#pragma once
// The software glitch filter's settings dialog: which channels the filter treats and how wide a
// glitch may be, in samples or in a time unit. It only edits the settings; the capture engine
// reads them after an accepted exec() and starts a filter run.

#include <QDialog>

#include <array>
#include <cstdint>

class QCheckBox;
class QGridLayout;
class QTabWidget;

namespace Ui {
class SWGlitchFilter;
}

class SWGlitchFilter : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxChannels = 256;
    static constexpr int kChannelsPerTab = 128; // more than this: one tab per 128 channels

    explicit SWGlitchFilter(QWidget *parent = nullptr);
    ~SWGlitchFilter() override;

    // What the caller gives before Setup and reads after an accepted exec().
    void SetChannelFlags(const uint8_t *flags, int count); // flags 0 .. count - 1 (count <= 256)
    const uint8_t *ChannelFlags() const { return m_au8Flags.data(); }
    void SetUnitType(int32_t unitType) { m_i32UnitType = unitType; }
    int32_t UnitType() const { return m_i32UnitType; }
    void SetWidthValue(double value) { m_dWidthValue = value; }
    double WidthValue() const { return m_dWidthValue; }

    // Lays out the boxes of channelCount channels (in tabs of 128 beyond 128) checked as the
    // flags say, and shows the unit and the width. The sample rate is not used.
    void Setup(int channelCount, uint64_t sampleRate);
    // Range, decimals and limit label of the width spin box for a unit type.
    void UpdateWidthRange(int unitType);

    int ChannelCount() const { return m_i32ChannelCount; }
    QCheckBox *ChannelBox(int channel) const { return m_apBoxes[size_t(channel)]; }
    QTabWidget *Tabs() const { return m_pTabs; }

private slots:
    void on_pbOk_clicked();
    void on_pbCancel_clicked();
    void on_pbClaer_clicked();
    void on_pbSetAll_clicked();
    void on_cbType_currentIndexChanged(int index);

private:
    void LayoutChannelBoxes();
    void LayoutChannelTabs();
    void PlaceBox(int channel, QGridLayout *grid, int row, int column);
    void CheckAll(bool checked);

    int32_t m_i32ChannelCount = 0;                   // boxes in use
    std::array<uint8_t, kMaxChannels> m_au8Flags{};  // nonzero: channel selected
    std::array<QCheckBox *, kMaxChannels> m_apBoxes{};
    int32_t m_i32UnitType = 0;                       // 0 samples, 1 ms, 2 us, 3 ns
    double m_dWidthValue = 0;
    Ui::SWGlitchFilter *m_pUi;
    QTabWidget *m_pTabs = nullptr;                   // null unless more than 128 channels
};
