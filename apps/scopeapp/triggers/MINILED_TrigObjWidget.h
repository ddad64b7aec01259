#pragma once
// The editor of one Mini/Micro LED condition: the command part (DCLK edges while LE is high)
// and the data part (word size, data shift and up to sixteen words in hexadecimal, "X" for a
// don't-care digit). Created hidden by its condition, which owns it.

#include <QWidget>

#include <array>

class MINILED_TrigObj;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class MINILED_TrigObjWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kEntries = 16;

    explicit MINILED_TrigObjWidget(QWidget *parent = nullptr);

    // Editor into the condition, and back.
    void UpdateToObj(MINILED_TrigObj &object);
    void UpdateFromObj(const MINILED_TrigObj &object);
    // The defaults: command off, data on with 8-bit words all don't-care, no shift.
    void Reset();

    QGroupBox *gbCmd = nullptr;
    QLabel *label_5 = nullptr;
    QSpinBox *sbClk = nullptr;
    QGroupBox *gbData = nullptr;
    QLabel *label_6 = nullptr;
    QComboBox *cbSize = nullptr;
    QLabel *label_12 = nullptr;
    QCheckBox *ckShift = nullptr;
    QLineEdit *leShift = nullptr;
    QLabel *label_26 = nullptr;
    std::array<QLabel *, 4> rowLabels{};   // label_7, label_8, label_9, label_11
    std::array<QLineEdit *, kEntries> edData{}; // edData, edData_2 .. edData_16

public slots:
    void on_cbSize_currentIndexChanged(int index);
    void on_ckShift_clicked(bool checked);
    void on_gbCmd_clicked(bool checked);
    void on_gbData_clicked(bool checked);
    void on_leShift_textChanged(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void RetranslateUi();
    // Enables the entries the word size fills while the data part is on, the rest off.
    void CountEnabledEntries();
    void SetAllEntries(const QString &text);
    QStringList EntryTexts() const;
};
