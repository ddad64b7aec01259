#pragma once
// The version picker of the DisplayPort AUX settings page: DisplayPort or eDP, the version, and
// the channel coding announced in DPCD 00108h (offered with DisplayPort 2.0 and 2.1 and eDP 1.5).
// Its choice is the 248-byte DpVersionChoice of the parameter block, by which the decoder picks
// the register descriptions.

#include <QWidget>

#include <cstdint>

class QComboBox;
class QGridLayout;
class QLabel;
class QRadioButton;

class DpVerDlg : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kChoiceSize = 248;
    // The DisplayPort entry each eDP version reads its DisplayPort registers by.
    static const int kEdpToDp[6];

    DpVerDlg(const uint8_t *storedChoice, bool hideCoding, QWidget *parent = nullptr);
    ~DpVerDlg() override;

    // The current choice; the coding shown in "DPCD 00108h" is stored with it, so that the
    // decoder starts with the coding the user chose.
    void Choice(uint8_t (&out)[kChoiceSize]) const;

    QRadioButton *rbDpVer = nullptr;
    QRadioButton *rbEdpVer = nullptr;
    QComboBox *cbDpVer = nullptr;
    QComboBox *cbEdpVer = nullptr;
    QComboBox *cbDpcd00108 = nullptr;
    QLabel *lbDpcd00108 = nullptr;
    QGridLayout *gridLayout = nullptr;

signals:
    void sig_SelectDpEdp(bool dp);

public slots:
    void on_rbDpVer_toggled(bool checked);
    void on_rbEdpVer_toggled(bool checked);
    void on_cbDpVer_currentIndexChanged(int index);
    void on_cbEdpVer_currentIndexChanged(int index);

private:
    void show(const uint8_t *choice);
    void update();

    uint8_t m_choice[kChoiceSize] = {};
};
