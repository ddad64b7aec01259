#pragma once
// One 10BASE-T1S frame condition edited outside the clause dialog, for the protocol analyser's
// 10BASE-T1S settings page: it takes the page's 52-byte condition entry and a 128-byte protocol
// area (laid out like record bytes 112-239), and gives both back after OK. Built for one use:
// create, exec, read the results when exec returned 1, destroy.

#include <QDialog>

#include <cstdint>
#include <memory>

class XBaseT1S_TrigObj;
class QFrame;
class QPushButton;

class XBaseT1S_SingleTrigDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kEntrySize = 52;
    static constexpr int kAreaSize = 128;

    XBaseT1S_SingleTrigDlg(const uint8_t entry[kEntrySize], const uint8_t area[kAreaSize], QWidget *parent = nullptr);
    ~XBaseT1S_SingleTrigDlg() override;

    XBaseT1S_TrigObj *Condition() const { return m_pCondition.get(); }

    QFrame *frame = nullptr;
    QPushButton *bnDefault = nullptr;
    QPushButton *bnOK = nullptr;
    QPushButton *bnCancel = nullptr;

    // The results: the given entry until OK; the area is written only by OK.
    uint8_t m_Entry[kEntrySize] = {};
    uint8_t m_Area[kAreaSize] = {};

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_bnDefault_clicked();

private:
    // Declared after the form's pointers but destroyed first: the editor goes before the frame.
    std::unique_ptr<XBaseT1S_TrigObj> m_pCondition;
};
