#pragma once
// The settings dialog of the bus text decoder: "Load" copies a table file over "CvtBusTab.txt"
// in the data folder, the check results of the chosen group's sections, the group, the sixteen
// colour slots and the decoded range.

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class CColorPicker;

class CvtTxtTabDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit CvtTxtTabDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Copies `source` over `target` through a sibling put in place when whole: 0, or the errno of
    // the open (or write) that failed, the target then left as it was.
    static int CopyIntoPlace(const std::string &source, const std::string &target);

    QPushButton *LoadButton() const { return m_load; }
    QComboBox *GroupBox() const { return m_group; }
    QLabel *ChannelResult() const { return m_results[0]; }
    QLabel *GapResult() const { return m_results[1]; }
    QLabel *ValueResult() const { return m_results[2]; }
    QLabel *LoadResult() const { return m_loadResult; }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }
    CColorPicker *Slot(int slot) const { return m_colours->Picker(slot); }

public slots:
    void OnDefault() override;
    void OnLoad();

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void statusCheck();
    int groupIndex() const;

    QPushButton *m_load;
    QComboBox *m_group;
    QLabel *m_results[3];
    QLabel *m_loadResult;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
