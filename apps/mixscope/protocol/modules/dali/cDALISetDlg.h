#pragma once
// The DALI page of the protocol settings dialog: the input of the DALI line (an analyser channel
// or the instrument's external input), its bit rate, its threshold and the line polarity.

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

#include <memory>

class cDALIParam;
namespace Ui {
class cDALISetDlg;
}

class cDALISetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    explicit cDALISetDlg(cDALIParam *param, QWidget *parent = nullptr);
    ~cDALISetDlg() override;

    Ui::cDALISetDlg *Form() const { return ui.get(); }

public slots:
    void SettingOK() override;
    void SettingDefault() override;

public:
    // The polarity box follows the channel widget's port choice. Plain members, connected by the
    // constructor: the form's automatic connections would look for objects of these names.
    void on_ch_widget_ext();
    void on_ch_widget_la();

private:
    bool hasExternalInput() const;

    std::unique_ptr<Ui::cDALISetDlg> ui;
    cDALIParam *m_pParam;
};
