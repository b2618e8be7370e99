#pragma once

// moc need not (and cannot) parse the C++20 library headers behind the contracts.
#ifndef Q_MOC_RUN
#include "logic/CalculatorPresenterIntfU.h"
#include "logic/CalculatorViewIntfU.h"
#include "logic/GUIControlsIntf.h"
#include "rtl/IntfPtr.h"
#include "rtl/NoRefCountObject.h"
#endif

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmCalculatorView;
}

namespace calvaro::widgets {

// The calculator's only window: shows what the presenter writes and hands every press of its
// button to the presenter. Not reference counted: the presenter's reference to it as the view
// neither keeps it alive nor frees it.
class TfrmCalculatorView : public QWidget, public rtl::TNoRefCountObject<ICalculatorView> {
    Q_OBJECT

public:
    explicit TfrmCalculatorView(QWidget* parent = nullptr);
    ~TfrmCalculatorView() override;

    std::u16string FirstOperand() override;
    std::u16string SecondOperand() override;
    void SetFirstOperand(const std::u16string& text) override;
    void SetSecondOperand(const std::u16string& text) override;
    rtl::IntfPtr<IGUISelectableList> GetOperator() override;
    void SetCalcResult(const std::u16string& text) override;
    void SetCalcResultReadOnly(bool readOnly) override;
    rtl::IntfPtr<IGUIEdit> Error() override;

private:
    void FormCreate(QObject* sender);
    void Button1Click(QObject* sender);

    // The controls, made from the window's description; owned by this widget.
    std::unique_ptr<Ui::TfrmCalculatorView> ui;
    // Members go in reverse declaration order, so the references are dropped as FErrorEdit,
    // FOperatorList, FPresenter; the controls follow in ~QWidget. Neither adapter touches its
    // control when destroyed, and the presenter only releases its service and its
    // non-counting reference to this window, so no step reaches a destroyed object.
    rtl::IntfPtr<ICalculatorPresenter> FPresenter;
    rtl::IntfPtr<IGUISelectableList> FOperatorList;
    rtl::IntfPtr<IGUIEdit> FErrorEdit;
};

} // namespace calvaro::widgets
