#pragma once

// moc need not (and cannot) parse the C++20 library headers behind the contracts.
#ifndef Q_MOC_RUN
#include "logic/CalculatorPresenterIntfU.h"
#include "logic/CalculatorViewIntfU.h"
#include "logic/GUIControlsIntf.h"
#include "rtl/IntfPtr.h"
#include "rtl/NoRefCountObject.h"
#endif

#include "view/quick/ControlStates.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace calvaro::quick {

// The calculator window in Qt Quick. This object holds what the window shows, one state per
// control; CalculatorView.qml describes the controls and binds them to it, and hands every
// press of the button to Button1Click. The presenter writes through the view contract and the
// two adapters. Not reference counted: the presenter's reference to it as the view neither
// keeps it alive nor frees it.
class TfrmCalculatorView : public QObject, public rtl::TNoRefCountObject<ICalculatorView> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window is made in C++.")
    Q_PROPERTY(calvaro::quick::TTextBoxState* firstOperand READ FirstOperandBox CONSTANT)
    Q_PROPERTY(calvaro::quick::TTextBoxState* secondOperand READ SecondOperandBox CONSTANT)
    Q_PROPERTY(calvaro::quick::TListState* operators READ Operators CONSTANT)
    Q_PROPERTY(calvaro::quick::TTextBoxState* result READ ResultBox CONSTANT)
    Q_PROPERTY(calvaro::quick::TTextBoxState* error READ ErrorBox CONSTANT)

public:
    explicit TfrmCalculatorView(QQmlEngine& engine);
    ~TfrmCalculatorView() override;

    // The window's description, compiled into the program.
    static QUrl Description();

    QQuickWindow* Window() const { return window_.get(); }

    TTextBoxState* FirstOperandBox() { return &EditFirstOp; }
    TTextBoxState* SecondOperandBox() { return &EditSecondOp; }
    TListState* Operators() { return &ComboOperators; }
    TTextBoxState* ResultBox() { return &EditResult; }
    TTextBoxState* ErrorBox() { return &EditError; }

    std::u16string FirstOperand() override;
    std::u16string SecondOperand() override;
    void SetFirstOperand(const std::u16string& text) override;
    void SetSecondOperand(const std::u16string& text) override;
    rtl::IntfPtr<IGUISelectableList> GetOperator() override;
    void SetCalcResult(const std::u16string& text) override;
    void SetCalcResultReadOnly(bool readOnly) override;
    rtl::IntfPtr<IGUIEdit> Error() override;

    // The button's click, from the QML; a failure that escapes it goes to the application
    // object, which shows it and carries on.
    Q_INVOKABLE void Button1Click(QObject* sender);

private:
    void FormCreate(QObject* sender);

    // What the controls show. The window goes before them, and the references before the
    // window: they are dropped as FErrorEdit, FOperatorList, FPresenter. Neither adapter
    // touches its state when destroyed.
    TTextBoxState EditFirstOp;
    TTextBoxState EditSecondOp;
    TListState ComboOperators;
    TTextBoxState EditResult;
    TTextBoxState EditError;
    std::unique_ptr<QQuickWindow> window_;
    rtl::IntfPtr<ICalculatorPresenter> FPresenter;
    rtl::IntfPtr<IGUISelectableList> FOperatorList;
    rtl::IntfPtr<IGUIEdit> FErrorEdit;
};

} // namespace calvaro::quick
