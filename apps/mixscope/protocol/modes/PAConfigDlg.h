#pragma once
// The operating-mode dialog: the mode of a protocol-analyser window and the limits of each mode,
// edited in the mode settings of a parameter block through one page per mode. OK stores every
// page, whichever mode is chosen; Cancel stores nothing.

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>

class QRadioButton;
class cPACfgCommon;

namespace Ui {
class PAConfigDlg;
}

class PAConfigDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kPages = 3;   // analyser, logger, monitor

    // block: a parameter block of at least PAModeSettings::kBytesNeeded bytes; usableKB is
    // written into it at once, for the analyser page to show.
    PAConfigDlg(uint8_t *block, int usableKB, QWidget *parent = nullptr);
    ~PAConfigDlg() override;

    cPACfgCommon *Page(int mode) const { return mode >= 0 && mode < kPages ? m_pages[size_t(mode)] : nullptr; }

private slots:
    void on_m_OP_Realtime_clicked() { ShowPage(0); }
    void on_m_OP_Logger_clicked() { ShowPage(1); }
    void on_m_OP_Monitor_clicked() { ShowPage(2); }
    void on_bnOK_clicked();
    void on_bnDefault_clicked();
    void on_bnCancel_clicked() { reject(); }

private:
    void ShowPage(int mode);

    std::unique_ptr<Ui::PAConfigDlg> m_pUi;
    std::array<cPACfgCommon *, kPages> m_pages{};      // children of the dialog
    std::array<QRadioButton *, kPages> m_radios{};
    uint8_t *m_pBlock;
};
