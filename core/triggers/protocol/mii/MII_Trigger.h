#pragma once
// The MII / RMII / RGMII trigger dialog (TrigType 39; trigger id 4110 in the oscilloscope
// program): the interface type, clock latch, RMII clock and direction, the channels of both
// directions' signals (each direction's list edited in the channel settings dialog and shown as
// a picture on its button), the phase delay, the frame events and errors of the simple trigger
// and a clause program of up to eight frame conditions. It edits a working copy: OK stores it
// into the caller's record, Cancel leaves that record untouched. BuildFwBlock gives the 528-byte
// firmware block.
//
// Each show re-fills the type list from the window title the capture engine gave ("MII/RMII/
// RGMII " offers RGMII when the rate and channels allow it, "MII/RMII " does not) and reloads the
// record.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: the older form, whose clock
// and control signals have channel boxes of their own and whose data signals are set through
// "Data Settings:" (the channel settings dialog with the data rows alone, transmit then
// receive); no direction, RMII clock, phase delay or pictures; the older record encoding.

#include "core/triggers/protocol/espi/PacketBusFamily.h"

#include <QList>
#include <QPixmap>
#include <QStringList>

class MII_ClauseStruct;
class QCheckBox;
class QColor;
class QComboBox;
class QGroupBox;
class QLabel;
class QSlider;
class QToolButton;

class MII_Trigger : public jx::triggers::packetbus::PacketTriggerDialog<528>
{
    Q_OBJECT

public:
    static constexpr int kDelaySteps = 10;

    // reserved is not used by this dialog.
    MII_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~MII_Trigger() override;

    static void SetChannelPickerFactory(jx::triggers::ChannelPickerFactory factory);

    QList<int> GetUsedChannels() override;
    std::unique_ptr<uint8_t[]> BuildFwBlock() override;
    bool ExchangeSettings(bool toRecord) override;
    void ResetRecordChannels(jx::triggers::ClauseTrigRecord *target, const int *channels, int count) override;
    int GetChMapBegin() override { return -1; }
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *) override {}
    // The trigger of the protocol analyser's MII settings: its parameter block of `length` bytes.
    static void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target, const uint8_t *block, int length);

    // "Phase Delay = 4 sample(s)".
    static QString PhaseDelayTitle(int value);
    // A direction's picture: the title, one row per signal name with its channel text, on the
    // colour when active (else transparent) in a frame of the darker colour (else the colour).
    static QPixmap RenderChannelPicture(const QString &title, const QStringList &names, const QStringList &texts,
                                        const QColor &colour, bool active);
    // The names of a direction's rows and its channels as two-digit texts (3 gives "03").
    static void MakeChannelTexts(bool receive, int type, const QList<int> &channels, QStringList &names,
                                 QStringList &texts);

    MII_ClauseStruct *ClauseStruct() const;
    // The interface type the lists follow (0-3): the type list's choice, MII for none.
    int CurrentType() const;
    const QList<int> &TxChannels() const { return m_TxList; }
    const QList<int> &RxChannels() const { return m_RxList; }
    bool TxPictureActive() const { return m_fTxActive; }
    bool RxPictureActive() const { return m_fRxActive; }

    QGroupBox *gbTypeTrig = nullptr;
    QComboBox *cbMIIType = nullptr;
    QComboBox *cbClkActive = nullptr;
    QLabel *label_5 = nullptr;
    QComboBox *cbClkFreqCut = nullptr;
    QLabel *label = nullptr;
    QComboBox *cbTXRX = nullptr;
    QGroupBox *gbChannel = nullptr;
    QToolButton *btnTXCH = nullptr;
    QToolButton *btnRXCH = nullptr;
    QGroupBox *gbPhaseDelay = nullptr;
    QSlider *DelaySlider = nullptr;
    QGroupBox *gbSimpleTrig = nullptr;
    QCheckBox *ckStart = nullptr;
    QCheckBox *ckEnd = nullptr;
    QCheckBox *ckFormatError = nullptr;
    QCheckBox *ckFrameError = nullptr;
    QCheckBox *ckCRCError = nullptr;
    QCheckBox *ckErrorPin = nullptr;
    QCheckBox *ckCollision = nullptr;
    QCheckBox *ckCarrierExtendError = nullptr;
    QCheckBox *ckCarrierExtend = nullptr;
    QCheckBox *ckFalseIndication = nullptr;
    // The oscilloscope program's form.
    QSpinBox *spTX_CLK = nullptr;
    QSpinBox *spTX_EN = nullptr;
    QSpinBox *spTX_ER = nullptr;
    QSpinBox *spTX_COL = nullptr;
    QSpinBox *spRX_CLK = nullptr;
    QSpinBox *spRX_DV = nullptr;
    QSpinBox *spRX_ER = nullptr;
    QToolButton *bnDataPin = nullptr;

public slots:
    void on_cbMIIType_currentIndexChanged(int index);
    void on_DelaySlider_valueChanged(int value);
    void on_btnTXCH_clicked();
    void on_btnRXCH_clicked();
    void on_cbTXRX_currentIndexChanged(int index);

protected:
    void ApplyDefaults() override;
    void showEvent(QShowEvent *event) override;

private:
    void BuildForm();
    void BuildScopeChannels(QWidget *box);
    void UpdateChannelButtons();
    void EditChannels(bool receive);
    // The oscilloscope program's "Data Settings:" button.
    void EditDataChannels();
    // The oscilloscope program's boxes to and from the lists.
    void BoxesFromLists();
    void ListsFromBoxes();
    void FillTypeList(const QStringList &types, int remembered);
    void SetTxRxEntryEnabled(bool enabled);
    bool TxRxEntryEnabled() const;

    int m_iChannelCount;
    uint64_t m_u64SampleRate = 0;
    QList<int> m_TxList;
    QList<int> m_RxList;
    bool m_fTxActive = false;
    bool m_fRxActive = false;
    QCheckBox *m_Checks[10] = {};
};
