#pragma once
// The two-page dialog that prepares a pattern-generator export: the generator model, the file,
// the part of the capture, the generator clock and how idle stretches and fast signals are
// converted. The window reads the answers after exec() returned 1; the wizard writes no file.

#include "common/labels/CursorInfo.h"

#include <QDialog>
#include <QString>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

// One row of the generator model table.
struct GeneratorModel
{
    const char *name;
    uint64_t maxClock;   // Hz
    int32_t depth;       // lines
    int32_t channels;
    uint32_t kind;       // bit 0 data generator, bit 1 command-resource limit, bit 2 hold command
    int32_t modelCode;   // recorded by the data-generator writers
};
constexpr int kGeneratorModels = 10;
const GeneratorModel &GeneratorModelRow(int row);

class PGVExpWizard : public QDialog
{
    Q_OBJECT
public:
    PGVExpWizard(qint64 sampleRate, const CURSOR_INFO *cursors, QWidget *parent = nullptr);

    QString fileName() const;
    int deviceLimit() const;
    qint64 workFrequency() const;
    int modelChannels() const;
    quint64 rangeStart() const;
    quint64 rangeEnd() const;
    bool isSlowerSpeed() const;
    int idleThreshold() const;
    bool isTimestamped() const;
    bool isRepeat() const;
    bool isVectorFormat() const;
    bool isWaveformFormat() const;
    int modelCode() const;
    int modelRow() const;

    // The widgets by the names the code addresses them with.
    QStackedWidget *stackedWidget = nullptr;
    QPushButton *bnPrevious = nullptr, *bnNext = nullptr, *bnCancel = nullptr, *bnBrowse = nullptr;
    QComboBox *cbModel = nullptr, *cbFileDir = nullptr, *cbRangeStart = nullptr, *cbRangeEnd = nullptr;
    QComboBox *cbWorkFreq = nullptr, *cbChRemapping = nullptr;
    QLabel *lbModelInfo = nullptr, *lbModelSelected = nullptr, *lbSampleRate = nullptr, *lbIdleCvt = nullptr;
    QLabel *lbCmdResource = nullptr, *lbConvertInfo = nullptr, *lbChRemap = nullptr;
    QLineEdit *lineChRemap = nullptr;
    QWidget *wdChRemap = nullptr;
    QCheckBox *ckRepeat = nullptr;
    QRadioButton *raNoIdleCmp = nullptr, *raTimestamp = nullptr, *raUseIdleCmp = nullptr;
    QRadioButton *raRealSample = nullptr, *raSlowerSig = nullptr;
    QSpinBox *spIdleConv = nullptr;

public slots:
    void on_bnNext_clicked();
    void on_bnPrevious_clicked();
    void on_bnCancel_clicked();
    void on_PGModelSelChanged(int iCurIdx);
    void on_ConvertMethodChanged();
    void on_bnBrowse_clicked();
    void on_cbWorkFreq_currentIndexChanged(int index);

private:
    void buildWidgets();
    void fillModelList();
    void fillRangeLists();
    void fillWorkFrequencies(int row);
    void showModelInfo(int row);
    void updateConvertOptions();
    void showConvertInfo();
    void updateButtons();
    void hideChannelRemapping();
    quint64 cursorPosition(int item) const;

    qint64 m_i64SampleRate;
    CURSOR_INFO m_cursors;
};
