#pragma once
// The editor of one MIPI SPMI command-frame condition: the device address (4 bits), command
// (8 bits), data address (16 bits) and sixteen data bytes, each typed as a bit pattern in
// hexadecimal, binary or decimal with X for a don't-care digit. Created hidden and without a
// parent by its condition, which owns it.

#include <QWidget>

#include <memory>

class SPMI_TrigObj;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class cEditValueChecker;

class SPMI_TrigObjWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDataEntries = 16;

    explicit SPMI_TrigObjWidget(SPMI_TrigObj *owner, QWidget *parent = nullptr);
    ~SPMI_TrigObjWidget() override;

    // Editor to object, object to editor.
    void SaveToObject();
    void LoadFromObject();
    // Every entry don't care.
    void ClearFields();

    QLabel *label_2 = nullptr;
    QLineEdit *edDevID = nullptr;
    QLabel *label_5 = nullptr;
    QLineEdit *edCmd = nullptr;
    QLabel *label = nullptr;
    QLineEdit *edAddress = nullptr;
    QGroupBox *gbData = nullptr;
    QGridLayout *glData = nullptr;
    QLineEdit *edData[kDataEntries] = {};

private:
    void BuildForm();

    std::unique_ptr<cEditValueChecker> m_pChecker;
    SPMI_TrigObj *m_pOwner;
};
