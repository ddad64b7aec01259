#pragma once
// The editor of one SPI data condition: the data direction, any or a fixed word offset, and
// eight data words typed as bit patterns of the bus word size (boxes beyond the 128 pattern
// bits disabled). Created hidden and without a parent by its condition, which owns it.
//
// A fixed offset whose last pattern bit does not fit the entry's 12-bit position field is
// marked on the offset box and reported as an entry error, so that OK stays disabled until the
// offset fits.

#include <QWidget>

#include <memory>

class SPI_TrigObj;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class cEditValueChecker;

class SPI_TrigObjWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SPI_TrigObjWidget(SPI_TrigObj *condition, QWidget *parent = nullptr);
    ~SPI_TrigObjWidget() override;

    void StoreToObject();
    void LoadFromObject();
    // Direction MOSI, any offset, offset 0, every word "XXh".
    void ResetFields();
    void UpdateEnables();
    int DataWidth() const { return m_iDataWidth; }
    // The fixed offset overflows the position field with the words typed now.
    bool OffsetTooFar() const;

    QComboBox *cbDataDir = nullptr;
    QGroupBox *gbData = nullptr;
    QRadioButton *raAnyOfs = nullptr;
    QRadioButton *raFixOfs = nullptr;
    QSpinBox *spOffset = nullptr;
    QLabel *lbOffset = nullptr;
    QLineEdit *edData_Value[8] = {};
    QLabel *label[8] = {};

public slots:
    void onSetDataWidth(quint32 i32DataWidth);
    void on_raFixOfs_clicked();
    void on_raAnyOfs_clicked();

private:
    void BuildForm();
    int EditorWidth() const;
    void MarkOffset();

    std::unique_ptr<cEditValueChecker> m_pChecker;
    SPI_TrigObj *m_pCondition;
    int m_iDataWidth = -1;
    bool m_fOffsetMarked = false;
};
