#pragma once
// "Bus Settings": which logic channels form a group label and in which bit order. One button per
// bit position, most significant at the left; in Quick Setup the members are consecutive
// channels anchored at the most significant one, in User Defined each position has its own.
// Works on the label record directly: OK rewrites its member list and the two group flags.

#include "common/labels/CHINFO.h"

#include <QDialog>

#include <array>

class QAction;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

class LaBusSetting : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kPositions = 64;

    LaBusSetting(LPCHINFO record, int channelCount, int podCount, bool portOffset, QWidget *parent = nullptr);

    int MemberCount() const { return m_iMemberCount; }
    // The channel of bit position i (0 = least significant).
    int PositionChannel(int i) const { return m_aiChannel[size_t(i)]; }
    QPushButton *PositionButton(int i) const { return m_apButton[size_t(i)]; }
    QMenu *PositionMenu(int i) const { return m_apMenu[size_t(i)]; }

public slots:
    void on_bnAddSignal_clicked();
    void on_bnDelSignal_clicked();
    void on_raUserDefined_clicked();
    void on_raQuickSetup_clicked();
    void on_ChBtnMenuClicked(QAction *pAction);
    void on_pbOK_clicked();
    void on_pbCancel_clicked();
    void on_bnBusHLSwap_clicked();

public:
    // Pod choices that this form has no widget for; not slots, so that binding by name has
    // nothing to look for.
    void on_raPodAB_clicked() {}
    void on_raPodCD_clicked() {}

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void BuildForm();
    void RetranslateUi();
    void BuildPositions();
    void LoadRecord();
    // Quick Setup: the most significant member gets anchor, the others follow in the current order.
    void QuickFill(int anchor);
    void ShowChannel(int position);
    void Refresh();
    int Next(int channel) const;
    int Prev(int channel) const;

    LPCHINFO m_pRecord;
    int m_iChCount;
    int m_iRowCount;
    int m_iPodCount;
    bool m_fPortOffset;
    int m_iMemberCount = 8;
    bool m_fQuickSetup = true;
    bool m_fSwapped = false;
    bool m_fShown = false;
    int m_iCurPosition = -1;
    std::array<int, kPositions> m_aiChannel{};
    std::array<QPushButton *, kPositions> m_apButton{};
    std::array<QMenu *, kPositions> m_apMenu{};

    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *hlMode = nullptr;
    QRadioButton *raQuickSetup = nullptr;
    QRadioButton *raUserDefined = nullptr;
    QHBoxLayout *hlMembers = nullptr;
    QVBoxLayout *vlAddDel = nullptr;
    QToolButton *bnAddSignal = nullptr;
    QToolButton *bnDelSignal = nullptr;
    QGroupBox *verticalGroupBox = nullptr;
    QVBoxLayout *vLayoutChGroup = nullptr;
    QHBoxLayout *hlOrder = nullptr;
    QLabel *lbLeftCh = nullptr;
    QToolButton *bnBusHLSwap = nullptr;
    QLabel *lbRightCh = nullptr;
    QGridLayout *gridLayout = nullptr;
    QHBoxLayout *hlButtons = nullptr;
    QPushButton *pbOK = nullptr;
    QPushButton *pbCancel = nullptr;
};
