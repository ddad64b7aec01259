#pragma once
// The SPI trigger dialog (TrigType 14; trigger id 4121 in the oscilloscope program): the Clock,
// CS, MOSI and MISO channels, chip select use and polarity, clock edge, data output delay,
// word size, the frame guard time used when there is no chip select, and a clause program of up
// to eight SPI data conditions. It edits a working copy: OK stores it into the caller's record,
// Cancel leaves that record untouched. BuildFwBlock gives the 424-byte firmware block of the
// stored record.
//
// The frame guard time box offers ns, us and ms (its unit button steps through them) and
// reaches the record field's 262143 ns in each.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: there GetUsedChannels
// names the channels and BuildFwBlock leaves usedChannels alone.

#include "core/triggers/protocol/kit/ProtocolTriggerDialog.h"

#include <QSpinBox>

class SPI_ClauseStruct;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QSlider;

class SPI_Trigger : public jx::triggers::kit::ProtocolTriggerDialog
{
    Q_OBJECT

public:
    static constexpr int kFwBlockSize = 424;
    enum FrameUnit : int
    {
        kUnitPs = 0,
        kUnitNs = 1,
        kUnitUs = 2,
        kUnitMs = 3,
        kUnitS = 4,
    };

    // reserved is not used by this dialog.
    SPI_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~SPI_Trigger() override;

    // The program's channel spin box for the four channel boxes; empty: a plain spin box.
    static void SetChannelPickerFactory(jx::triggers::ChannelPickerFactory factory);

    int GetFwBlockSize() override { return kFwBlockSize; }
    bool ExchangeSettings(bool toRecord) override;
    void ResetRecord(jx::triggers::ClauseTrigRecord *target, bool unused) override;
    void UpdateTiming() override {}
    bool IsPortMapping() override { return false; }
    QStringList GetMappingNames() override { return {}; }
    int GetChMapBegin() override { return -1; }
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target) override;
    // The default record for the protocol analyser's channels: CS, MOSI, MISO, Clock in that
    // order in channels (a null list gives the reset channels).
    static void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target, const int32_t *channels);
    static void WriteResetRecord(jx::triggers::ClauseTrigRecord &target);

    SPI_ClauseStruct *ClauseStruct() const;
    QSpinBox *ClockBox() const { return m_pBoxes[0]; }
    QSpinBox *CsBox() const { return m_pBoxes[1]; }
    QSpinBox *MosiBox() const { return m_pBoxes[2]; }
    QSpinBox *MisoBox() const { return m_pBoxes[3]; }
    int FrameUnit() const { return m_iFrameUnit; }

    QGroupBox *groupBox_3 = nullptr;
    QCheckBox *ckUseCS = nullptr;
    QSpinBox *spCS = nullptr;
    QLabel *lbCH_2 = nullptr;
    QSpinBox *spClock = nullptr;
    QLabel *lbCH_3 = nullptr;
    QSpinBox *spData0 = nullptr;
    QLabel *lbCH_4 = nullptr;
    QSpinBox *spData1 = nullptr;
    QGroupBox *gbFrameTime = nullptr;
    QLabel *label_6 = nullptr;
    QDoubleSpinBox *spFrameTime = nullptr;
    QPushButton *bnFrameTime = nullptr;
    QGroupBox *groupBox = nullptr;
    QComboBox *cbClockMode = nullptr;
    QComboBox *cbCSMode = nullptr;
    QSlider *slODLY = nullptr;
    QLabel *lbODLY = nullptr;
    QComboBox *cbWordSize = nullptr;

signals:
    void setWordSize(quint32 iWordSize);

public slots:
    void on_ckUseCS_clicked();
    void on_slODLY_valueChanged(int value);
    void on_cbWordSize_currentIndexChanged(int index);
    void on_bnFrameTime_clicked();

protected:
    void ApplyDefaults() override;

private:
    void BuildForm();
    void UpdateControls();
    // The box in the unit, showing ns of guard time.
    void ShowFrameTime(int unit, double value);
    uint32_t FrameGuardNs() const;

    QSpinBox *m_pBoxes[4] = {};
    int m_iChannelCount;
    int m_iFrameUnit = kUnitNs;
};
