#pragma once

// moc need not (and cannot) parse the C++20 library headers behind the contracts.
#ifndef Q_MOC_RUN
#include "logic/CalculatorPresenterIntfU.h"
#include "logic/CalculatorViewIntfU.h"
#include "logic/GUIControlsIntf.h"
#include "rtl/IntfPtr.h"
#include "rtl/NoRefCountObject.h"
#endif

#include <QObject>
#include <memory>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace calvaro::quick {

// The calculator window in Qt Quick: its controls come from CalculatorView.qml; this object
// shows what the presenter writes and hands every press of the button to the presenter. Not
// reference counted: the presenter's reference to it as the view neither keeps it alive nor
// frees it.
class TfrmCalculatorView : public QObject, public rtl::TNoRefCountObject<ICalculatorView> {
    Q_OBJECT

public:
    explicit TfrmCalculatorView(QQmlEngine& engine);
    ~TfrmCalculatorView() override;

    QQuickWindow* Window() const { return window_.get(); }

    std::u16string FirstOperand() override;
    std::u16string SecondOperand() override;
    void SetFirstOperand(const std::u16string& text) override;
    void SetSecondOperand(const std::u16string& text) override;
    rtl::IntfPtr<IGUISelectableList> GetOperator() override;
    void SetCalcResult(const std::u16string& text) override;
    void SetCalcResultReadOnly(bool readOnly) override;
    rtl::IntfPtr<IGUIEdit> Error() override;

private slots:
    void OnButton1Clicked();

private:
    QQuickItem* Control(const char* name) const;
    void FormCreate(QObject* sender);
    void Button1Click(QObject* sender);

    // The window and its controls, made from the description; owned here.
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* EditFirstOp;
    QQuickItem* EditSecondOp;
    QQuickItem* ComboOperators;
    QQuickItem* EditResult;
    QQuickItem* EditError;
    QQuickItem* Button1;
    // Members go in reverse declaration order: the references are dropped as FErrorEdit,
    // FOperatorList, FPresenter, then the window takes its controls along. Neither adapter
    // touches its control when destroyed.
    rtl::IntfPtr<ICalculatorPresenter> FPresenter;
    rtl::IntfPtr<IGUISelectableList> FOperatorList;
    rtl::IntfPtr<IGUIEdit> FErrorEdit;
};

} // namespace calvaro::quick
