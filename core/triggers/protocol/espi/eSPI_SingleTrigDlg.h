#pragma once
// The protocol analyser's eSPI trigger packet: one packet condition edited with the condition
// editor, without states, counters or timers. The settings page hands in its stored 55-byte
// condition entry and a 128-byte image of record bytes 112-239 (its four table selections at
// image bytes 4, 12, 20 and 28, image byte 119 non-zero once a packet is stored) and, after an
// accepted exec(), reads both back.

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>

class eSPI_TrigObj;
class QFrame;
class QPushButton;
class QVBoxLayout;

class eSPI_SingleTrigDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kEntrySize = 55;
    static constexpr int kAreaSize = 128;
    static constexpr int kAreaOffset = 112;   // record offset of image byte 0

    eSPI_SingleTrigDlg(const uint8_t *entry, const uint8_t *area, QWidget *parent = nullptr);
    ~eSPI_SingleTrigDlg() override;

    const std::array<uint8_t, kEntrySize> &Entry() const { return m_Entry; }
    const std::array<uint8_t, kAreaSize> &Area() const { return m_Area; }
    eSPI_TrigObj *Condition() const { return m_pCondition.get(); }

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
    std::unique_ptr<eSPI_TrigObj> m_pCondition;
    std::array<uint8_t, kEntrySize> m_Entry{};
    std::array<uint8_t, kAreaSize> m_Area{};
};
