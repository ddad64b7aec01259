#pragma once
// The small frameless pop-up beside a waveform label in which the user edits that label: name,
// colour, value display, whether it is a signal, a bus, a decode or a scope channel, its channel
// or decoder, and a scope channel's volts per division and offset. There is no OK: every change
// goes into the working copy and is reported at once through sig_OnChInfoChanged, which the
// waveform view applies. The panel closes itself once the pointer and the focus have left it.

#include "common/labels/CHINFO.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class QVBoxLayout;

class LaChannelSetting : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kColorCount = 16;
    static constexpr int kCloseIntervalMs = 500;

    // stored: the owner's three last settings per kind ([0] signal, [1] group, [2] decode), or
    // null. channelCount: the device's logic channels. mixedSignal: the device has built-in scope
    // channels (numbered from 1 in texts).
    LaChannelSetting(LPCHINFO record, LPCHINFO stored, int channelCount, int podCount, bool portOffset,
                     bool mixedSignal, QWidget *parent);
    ~LaChannelSetting() override;

    // The working copy that every report carries.
    const CHINFO &ChInfo() const { return m_ChInfo; }
    const QTimer &CloseTimer() const { return *m_pCloseTimer; }
    bool IsBusy() const { return m_fBusy; }

    // Stored for the waveform view's port mapping; the panel shows nothing of it.
    void SetMappingPort(bool mapping, const QStringList &portNames, int firstMappedChannel);
    bool MappingOn() const { return m_fMapping; }
    const QStringList &MappingPortNames() const { return m_strMapPorts; }
    int MappingFirstChannel() const { return m_iMapBegin; }

    // The 16 label colours.
    static QColor LabelColor(int index);
    // The offset of tenths of a division as shown: "+1.50 Div", "-0.30 Div".
    static QString OffsetText(int tenths);

signals:
    void sig_OnChInfoChanged(LPCHINFO lpChInfo);
    void sig_bnLaProtocolSetting_clicked();

public slots:
    void on_ForceClose();
    void on_CloseTimer();
    void onLabelNameChanged();
    void onbnColorMenu_clicked(QAction *pAction);
    void onbnChannelMenu_clicked(QAction *pAction);
    void on_cbDecode_currentIndexChanged(int index);
    void on_bnProtocolSetting_clicked();
    void on_bnBusSetting_clicked();
    void on_raSignal_clicked();
    void on_raParaBus_clicked();
    void on_raDecode_clicked();
    void on_enLabelName_editingFinished();
    void on_enLabelName_returnPressed();
    void onbnVoltDivMenu_clicked(QAction *pAction);
    void onbnVoltOfsMenu_clicked(QAction *pAction);
    void on_ValueTypeChanged(QAction *pAction);
    void on_ckInverseDisplay_clicked();
    void on_ckSuspendDecode_clicked();
    void on_bnVDivL_clicked();
    void on_bnVDivS_clicked();
    void on_ckSyncHwSetting_clicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void BuildForm();
    void RetranslateUi();
    void BuildMenus();
    void LoadRecord(LPCHINFO record);
    void SelectKind(int kind);
    void Report();
    // The flag bit takes the check box's state.
    void FollowCheckBox(const QCheckBox *box, uint32_t bit);
    void ReportBusy();
    QString ChannelName(int channel) const;
    void ShowSignalChannel();
    void ShowScopeBlock(bool shown);
    void ShowVoltDiv();
    void SetVoltDiv(int64_t microvolts);
    void ShiftOffset(int tenths);
    void SetDecoderName(const QString &name);
    void SetDisplayName(const QString &name);
    void CloseAndDelete();
    // A press or Escape outside the panel, seen by the application-wide filter: the panel's
    // focus has gone elsewhere even where no window manager moves it.
    bool WatchOutside(QObject *watched, QEvent *event);
    bool Owns(const QWidget *w) const;

    CHINFO m_ChInfo;
    LPCHINFO m_pStored;
    int m_iChCount;
    int m_iPodCount;
    bool m_fPortOffset;
    bool m_fMixedSignal;
    bool m_fDecodersAvailable = false;
    bool m_fInside = false;
    bool m_fBusy = false;
    bool m_fClosing = false;
    bool m_fWatching = false;
    std::unique_ptr<QTimer> m_pCloseTimer;
    bool m_fMapping = false;
    QStringList m_strMapPorts;
    int m_iMapBegin = 0;

    std::unique_ptr<QMenu> m_pColorMenu;
    std::unique_ptr<QMenu> m_pChannelMenu;
    QMenu *m_pChannelSubMenu = nullptr; // "Channel", inside m_pChannelMenu
    std::unique_ptr<QMenu> m_pValueTypeMenu;
    std::unique_ptr<QMenu> m_pVoltDivMenu;
    std::unique_ptr<QMenu> m_pVoltOfsMenu;

    QVBoxLayout *verticalLayout = nullptr;
    QGridLayout *glLabel = nullptr;
    QLabel *lbLabelName = nullptr;
    QLineEdit *enLabelName = nullptr;
    QLabel *lbLabelColor = nullptr;
    QPushButton *bnLabelColor = nullptr;
    QLabel *label_3 = nullptr;
    QPushButton *bnValueType = nullptr;
    QLabel *lbInverse = nullptr;
    QCheckBox *ckInverseDisplay = nullptr;
    QFrame *line_2 = nullptr;
    QGridLayout *glKind = nullptr;
    QRadioButton *raSignal = nullptr;
    QPushButton *bnSignalChannel = nullptr;
    QRadioButton *raParaBus = nullptr;
    QToolButton *bnBusSetting = nullptr;
    QRadioButton *raDecode = nullptr;
    QComboBox *cbDecode = nullptr;
    QToolButton *bnProtocolSetting = nullptr;
    QCheckBox *ckSuspendDecode = nullptr;
    QWidget *wdDSOCtrl = nullptr;
    QGridLayout *glDSO = nullptr;
    QFrame *lineDsoDisplay = nullptr;
    QWidget *wdSyncHwSetting = nullptr;
    QCheckBox *ckSyncHwSetting = nullptr;
    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QPushButton *bnVoltDiv = nullptr;
    QPushButton *bnVDivL = nullptr;
    QPushButton *bnVDivS = nullptr;
    QPushButton *bnVoltOfs = nullptr;
};
