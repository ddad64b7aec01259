#pragma once
// The protocol analyser's MII trigger packet: one frame condition edited with the condition
// editor, without states, counters or timers. The settings page hands in its stored 48-byte
// condition entry and a 128-byte image of record bytes 112-239 (image byte 118 non-zero once a
// condition is set) and, after an accepted exec(), reads both back.

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>

class MII_TrigObj;
class QFrame;
class QPushButton;
class QVBoxLayout;

class MII_SingleTrigDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kEntrySize = 48;
    static constexpr int kAreaSize = 128;
    static constexpr int kAreaOffset = 112;   // record offset of image byte 0

    MII_SingleTrigDlg(const uint8_t *entry, const uint8_t *area, QWidget *parent = nullptr);
    ~MII_SingleTrigDlg() override;

    const std::array<uint8_t, kEntrySize> &Entry() const { return m_Entry; }
    const std::array<uint8_t, kAreaSize> &Area() const { return m_Area; }
    MII_TrigObj *Condition() const { return m_pCondition.get(); }

    QFrame *frame = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QPushButton *bnDefault = nullptr;
    QPushButton *bnOK = nullptr;
    QPushButton *bnCancel = nullptr;

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_bnDefault_clicked();

private:
    std::unique_ptr<MII_TrigObj> m_pCondition;
    std::array<uint8_t, kEntrySize> m_Entry{};
    std::array<uint8_t, kAreaSize> m_Area{};
};
