#pragma once
// The 10BASE-T1S page of the record filter: destination and source address, EtherType/Length and
// the first data bytes, each with its "Not".

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <QString>

#include <cstdint>
#include <memory>

class cXBaseT1SFilter;
namespace Ui {
class XBaseT1SFilterWidget;
}

class XBaseT1SFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit XBaseT1SFilterWidget(cXBaseT1SFilter *filter, QWidget *parent = nullptr);
    // The form's texts again after a language change.
    void RetranslateForm() override;
    ~XBaseT1SFilterWidget() override;

    Ui::XBaseT1SFilterWidget *Form() const { return ui.get(); }

    // The data text into the block's values (eight at most) and count: tokens of one or two
    // characters end at a blank, a longer run is dropped, and a last token counts only with two
    // characters. The number of values.
    static int QStr2QUI32Buf(const QString &text, uint8_t *filterBlock);
    // The block's data values, each as "%X ".
    static QString QUI32Buf2QStr(const uint8_t *filterBlock);

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;

private:
    std::unique_ptr<Ui::XBaseT1SFilterWidget> ui;
    cXBaseT1SFilter *m_pFilter;
};
