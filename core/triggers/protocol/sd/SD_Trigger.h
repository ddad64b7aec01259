#pragma once
// The SD/SDIO/eMMC trigger dialog (TrigType 17; trigger ids 4101 and 4116 in the oscilloscope
// program): the CLK, CMD, DAT0-DAT7 and optional AUX channels, SD or eMMC, command only or
// command plus response, the data width, DDR and block length, the CMD gap time, the two
// output delays, the error-check settings and a clause program of up to eight SD frame
// conditions. It edits a working copy: OK stores it into the caller's record, Cancel leaves
// that record untouched. BuildFwBlock gives the firmware block of the stored record: 532 bytes,
// or 528 in the oscilloscope program's layout (ClauseDialogLayout::Scope), where
// GetUsedChannels names the channels and the decoder link is hidden.

#include "core/triggers/protocol/kit/ProtocolTriggerDialog.h"

class SD_ClauseStruct;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QSpinBox;
class QToolBox;
class QToolButton;
class QWidget;

class SD_Trigger : public jx::triggers::kit::ProtocolTriggerDialog
{
    Q_OBJECT

public:
    // reserved is not used by this dialog.
    SD_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
               ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~SD_Trigger() override;

    // The program's channel spin box for the eleven selectors; empty: a plain spin box.
    static void SetChannelPickerFactory(jx::triggers::ChannelPickerFactory factory);

    void SetDecoderSource(WaveformLabelTable *source) override;
    QList<int> GetUsedChannels() override;
    int GetFwBlockSize() override;
    std::unique_ptr<uint8_t[]> BuildFwBlock() override;
    bool ExchangeSettings(bool toRecord) override;
    void ResetRecord(jx::triggers::ClauseTrigRecord *, bool) override {}
    void UpdateTiming() override {}
    bool IsPortMapping() override { return false; }
    QStringList GetMappingNames() override { return {}; }
    int GetChMapBegin() override { return -1; }
    // No SD record is made without the dialog.
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *) override {}

    SD_ClauseStruct *ClauseStruct() const;
    int LongIdleUnit() const { return m_iLongIdleUnit; }

    QGroupBox *groupBox_3 = nullptr;
    QToolButton *bnLink = nullptr;
    QLabel *lbClk = nullptr;
    QLabel *lbCmd = nullptr;
    QCheckBox *ckUsedAUX = nullptr;
    QSpinBox *spCLK = nullptr;
    QSpinBox *spCMD = nullptr;
    QSpinBox *spAUX = nullptr;
    QSpinBox *spDAT[8] = {};
    QLabel *lbDATA[8] = {};
    QToolBox *tbSetting = nullptr;
    QWidget *tbProcotolSetting = nullptr;
    QWidget *tbChSetting = nullptr;
    QGroupBox *gbSimpleTrig = nullptr;
    QRadioButton *raProtocolSD = nullptr;
    QRadioButton *raProtocolMMC = nullptr;
    QRadioButton *raCmdOnly = nullptr;
    QRadioButton *raCmdResp = nullptr;
    QGroupBox *gbLongIdle = nullptr;
    QLineEdit *edLongIdle = nullptr;
    QToolButton *bnLongIdleUnit = nullptr;
    QGroupBox *gbODLYSetting = nullptr;
    QLabel *lbHostODLY = nullptr;
    QLabel *label = nullptr;
    QSlider *slHostODLY = nullptr;
    QLabel *lbDeviceODLY = nullptr;
    QLabel *label_7 = nullptr;
    QSlider *slDeviceODLY = nullptr;
    QFrame *frame = nullptr;
    QRadioButton *raDataBit_8 = nullptr;
    QRadioButton *raDataBit_4 = nullptr;
    QRadioButton *raDataBit_1 = nullptr;
    QCheckBox *ckDataDDR = nullptr;
    QComboBox *cbDataLength = nullptr;
    QPushButton *bnErrorChkSetting = nullptr;

public slots:
    void on_CmdRespSelectChanged();
    void on_ProtocolTypeChanged();
    void on_slHostODLY_valueChanged(int value);
    void on_slDeviceODLY_valueChanged(int value);
    void on_bnLongIdleUnit_clicked();
    void on_edLongIdle_textChanged(const QString &text);
    void on_DataWidthChanged();
    void on_SettingToolBoxIndexChanged(int iNewIndex);
    void on_bnErrorChkSetting_clicked();
    void on_ckUsedAUX_clicked(bool checked);
    void on_bnLink_clicked();

protected:
    void ApplyDefaults() override;

private:
    void BuildForm();
    void UpdateODLYLabels();
    void CheckLongIdle();
    void ShowLongIdleUnit();

    int m_iChannelCount;
    int m_iLongIdleUnit = 3;
};
