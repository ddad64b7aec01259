/*
 * Wraps the four analysis dialogs behind the AnalysisSettingsDialog interface and registers one
 * maker function per dialog kind. A maker takes the host's arguments and returns a wrapper made
 * with new, or null when MakeEdit gets an index outside the list. The wrapper owns its dialog, and
 * the edit, math and FFT ones also own a copy of the parameter record, which has to outlive the
 * dialog.
 */
#include "libs/scopecalc/dialogs/scopecalcui.h"

#include "libs/scopecalc/dialogs/JxFFTSettings.h"
#include "libs/scopecalc/dialogs/JxMathSettings.h"

#include "libs/scopecalc/AnalysisDialogs.h"

#include "common/pictures/Pictures.h"
#include "core/seams/ModalDialogs.h"

#include <memory>

namespace {

// The facade's face of one dialog: it runs the dialog through the modal-dialog seam.
template <class Dialog>
class HeldDialog : public AnalysisSettingsDialog
{
public:
    explicit HeldDialog(Dialog *dialog) : m_dialog(dialog) {}
    int exec() override { return modalDialogs().execDialog(*m_dialog); }
    void close() override { m_dialog->close(); }
    void show() override { m_dialog->show(); }
    void hide() override { m_dialog->hide(); }
    bool isHidden() const override { return m_dialog->isHidden(); }
    Dialog *dialog() const { return m_dialog.get(); }

protected:
    // Protected so that a subclass can fill it late and release it early, around the lifetime of
    // its own record.
    std::unique_ptr<Dialog> m_dialog;
};

AnalysisSettingsDialog *MakePicker(const AnalysisDialogArgs &args)
{
    return new HeldDialog<JxMeasSettings>(
        new JxMeasSettings(args.font, args.param, args.applyMeas, args.update, nullptr));
}

// The edit dialog keeps a pointer to the record it was made from.
class HeldEditDialog : public HeldDialog<JxMeasEdit_UI>
{
public:
    explicit HeldEditDialog(std::unique_ptr<CtrlPanelParam> param, int index, const AnalysisDialogArgs &args)
        : HeldDialog<JxMeasEdit_UI>(nullptr), m_param(std::move(param))
    {
        // The base is constructed before m_param, so it starts with a null dialog and gets the
        // real one here, where the record's address is known.
        m_dialog.reset(new JxMeasEdit_UI(args.font, m_param.get(), index, args.applyMeas, nullptr));
        m_dialog->AddSettingsPage();
    }
    // The dialog goes before the record it was made from.
    ~HeldEditDialog() override { m_dialog.reset(); }

private:
    std::unique_ptr<CtrlPanelParam> m_param;
};

AnalysisSettingsDialog *MakeEdit(const AnalysisDialogArgs &args)
{
    // A position outside the measurement list opens nothing.
    if (args.index < 0 || args.index >= args.param.listMeasItem.size())
        return nullptr;
    // The dialog gets a pointer to this private copy, so args.param may change or go away while
    // the dialog is open.
    return new HeldEditDialog(std::make_unique<CtrlPanelParam>(args.param), args.index, args);
}

// The math dialog reads its own copy of the record; the facade asks it for its settings.
class HeldMathDialog : public HeldDialog<JxMathSettings>
{
public:
    explicit HeldMathDialog(const AnalysisDialogArgs &args)
        : HeldDialog<JxMathSettings>(nullptr), m_param(std::make_unique<CtrlPanelParam>(args.param))
    {
        m_dialog.reset(new JxMathSettings(args.font, m_param.get(), args.applyMath, args.update, nullptr));
    }
    _MATH_SETTINGS GetMathSettings() const override { return m_dialog->GetSettings(); }
    void SetCtrlParam(const CtrlPanelParam &param) override { m_dialog->UpdateCtrlParam(param); }
    // Members of this class are destroyed before those of the base, so without the reset m_param
    // would be gone while the dialog still exists.
    ~HeldMathDialog() override { m_dialog.reset(); }

private:
    std::unique_ptr<CtrlPanelParam> m_param;
};

AnalysisSettingsDialog *MakeMath(const AnalysisDialogArgs &args)
{
    return new HeldMathDialog(args);
}

class HeldFFTDialog : public HeldDialog<JxFFTSettings>
{
public:
    explicit HeldFFTDialog(const AnalysisDialogArgs &args)
        : HeldDialog<JxFFTSettings>(nullptr), m_param(std::make_unique<CtrlPanelParam>(args.param))
    {
        m_dialog.reset(new JxFFTSettings(args.font, m_param.get(), args.applyFFT, args.update, nullptr));
    }
    _FFT_SETTINGS GetFFTSettings() const override { return m_dialog->GetSettings(); }
    ~HeldFFTDialog() override { m_dialog.reset(); }

private:
    std::unique_ptr<CtrlPanelParam> m_param;
};

AnalysisSettingsDialog *MakeFFT(const AnalysisDialogArgs &args)
{
    return new HeldFFTDialog(args);
}

} // namespace

void RegisterScopecalcDialogs()
{
    // The pictures are set up before a registered maker can be called, since the dialogs load
    // icons from resource paths.
    InitPictures();
    RegisterAnalysisDialog(AnalysisDialogKind::MeasPicker, MakePicker);
    RegisterAnalysisDialog(AnalysisDialogKind::MeasEdit, MakeEdit);
    RegisterAnalysisDialog(AnalysisDialogKind::Math, MakeMath);
    RegisterAnalysisDialog(AnalysisDialogKind::FFT, MakeFFT);
}
