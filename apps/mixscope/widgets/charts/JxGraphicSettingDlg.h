#pragma once
// The modal dialog behind a chart view's settings button: each series' colour, the x-axis view
// mode with its point count or period (in a unit the user cycles through), and the y range.

#include "apps/mixscope/widgets/charts/GraphLineSetting.h"

#include <QDialog>
#include <QStringList>
#include <QVector>

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

class JxGraphicSettingDlg : public QDialog
{
    Q_OBJECT

public:
    JxGraphicSettingDlg(const QVector<GraphLineSetting> &lines, const QStringList &names, const QString &yUnit,
                        const GraphViewSettings &settings, QWidget *parent = nullptr);
    ~JxGraphicSettingDlg() override;

    // Line j, or line 0 for a j outside the lines.
    GraphLineSetting GetLineSetting(int j) const;
    // The edited mode, P, N, y choice and y range.
    const GraphViewSettings &Settings() const { return m_settings; }
    // 1 ns, 2 us, 3 ms, 4 s.
    int PeriodUnit() const { return m_iUnit; }

public slots:
    void on_cbModelChanged(int index);
    void onbnColorMenu_clicked(QAction *action);
    void on_pbOK_clicked();
    void on_pbCancel_clicked();
    void on_XAxisRangeSelChanged(int choice);
    void on_YAxisRangeSelChanged(int choice);
    void on_bnXRangeUnit_clicked();

private:
    void BuildForm();
    void ShowLine(int index);

    // Form
    QVBoxLayout *verticalLayout_2 = nullptr;
    QGroupBox *groupBox = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QComboBox *cbModelSel = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *label_2 = nullptr;
    QPushButton *bnColorSel = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *label = nullptr;
    QSpinBox *spLineWidth = nullptr;
    QGroupBox *groupBox_2 = nullptr;
    QGridLayout *gridLayout_2 = nullptr;
    QComboBox *cbViewRange = nullptr;
    QLineEdit *edXRange = nullptr;
    QLabel *lbXRangeUnit = nullptr;
    QPushButton *bnXRangeUnit = nullptr;
    QGroupBox *groupBox_3 = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QComboBox *cbYRange = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QLabel *lbYMax = nullptr;
    QDoubleSpinBox *spYMax = nullptr;
    QLabel *lbYMax_Unit = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QLabel *lbYMin = nullptr;
    QDoubleSpinBox *spYMin = nullptr;
    QLabel *lbYMin_Unit = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QPushButton *pbOK = nullptr;
    QPushButton *pbCancel = nullptr;

    QVector<GraphLineSetting> m_lines;
    QStringList m_names;
    GraphViewSettings m_settings;
    int m_iSelectedLine = -1;
    int m_iLineCount = 0;
    int m_iUnit = 1;
    QMenu *m_pColorMenu = nullptr; // owned through the Qt parent
};
