#pragma once
// The modal dialog that edits one digital entry of the settings record: one digital channel, or a
// group bus of 2 to 16 lines each mapped to a channel, with its name, colour, display value type
// and line order. The caller copies record() back into its list after OK.

#include "common/scope/ScopeRecords.h"

#include <QDialog>

class QAction;
class QFrame;
class QGridLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

class LaChSetting : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kLines = 16;

    LaChSetting(const LA_CH_SETTING &entry, QWidget *parent = nullptr);

    LA_CH_SETTING record() const { return m_entry; }
    int lineCount() const { return m_iLineCount; }
    int lineChannel(int line) const { return m_lineChannels[line]; }

    QLineEdit *edName = nullptr;
    QToolButton *bnColor = nullptr;
    QPushButton *bnDisplayType = nullptr;
    QRadioButton *raCh = nullptr;
    QPushButton *bnCh = nullptr;
    QRadioButton *raBus = nullptr;
    QFrame *fmBus = nullptr;
    QRadioButton *raQuickSetup = nullptr;
    QRadioButton *raUserDefined = nullptr;
    QToolButton *bnAddSignal = nullptr;
    QToolButton *bnDelSignal = nullptr;
    QToolButton *bnBusHLSwap = nullptr;
    QPushButton *pbOK = nullptr;
    QPushButton *pbCancel = nullptr;
    QPushButton *lineButtons[kLines] = {};
    QMenu *channelMenu = nullptr;
    QMenu *lineMenus[kLines] = {};
    QMenu *displayMenu = nullptr;
    QMenu *colorMenu = nullptr;

public slots:
    void on_bnAddSignal_clicked();
    void on_bnDelSignal_clicked();
    void on_raUserDefined_clicked();
    void on_raQuickSetup_clicked();
    void on_ChBtnMenuClicked(QAction *pAction);
    void on_BusChBtnMenuClicked(QAction *pAction);
    void on_DisplayMenu_clicked(QAction *pAction);
    void on_ColorMenu_clicked(QAction *pAction);
    void on_pbOK_clicked();
    void on_pbCancel_clicked();
    void on_bnBusHLSwap_clicked();
    void on_raCh_clicked();
    void on_raBus_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildForm();
    void BuildMenus();
    void loadEntry();
    void updateUi();
    void fillAscending(int start);
    void fillDescending(int start);
    void setLine(int line, int channel);

    LA_CH_SETTING m_entry;
    int m_iLineCount;
    bool m_fQuickSetup = true;
    bool m_fSwapped = false;
    int m_lineChannels[kLines] = {};
    int m_iCurrentLine = -1;
    bool m_fShownOnce = false;
    QGridLayout *m_lineGrid = nullptr;
};
