/*
 * Describes one call of a mock, in either role: expected or recorded. The setters return the
 * object itself so that they can be chained. Matches is called on the expected entry and is not
 * symmetric; results and exception classes play no part in it.
 */
#include "testlib/mock/MockMethod.h"

#include "rtl/IntegerText.h"
#include "testlib/mock/MockExceptions.h"

#include <utility>

namespace calvaro::mock {

TMockMethod::TMockMethod(std::u16string name, int expectedCalls)
    : name_(std::move(name))
    , expectedCalls_(expectedCalls) {}

TMockMethod& TMockMethod::SetArgs(std::vector<TVariant> args) {
    args_ = std::move(args);
    return *this;
}

TMockMethod& TMockMethod::SetResult(TVariant value) {
    result_ = std::move(value);
    return *this;
}

TMockMethod& TMockMethod::SetException(testkit::ExceptionClass exceptionClass) {
    exception_ = exceptionClass;
    return *this;
}

void TMockMethod::RaiseException() const {
    if (!exception_)
        throw EMockException(u"Call to '" + name_ + u"' has no exception class to raise.");
    exception_->Raise(u"");
}

const TVariant& TMockMethod::GetResult() const {
    // Null means not set, so a result explicitly set to null raises here as well.
    if (result_.IsNull())
        throw EMockException(u"Function '" + name_ +
                             u"' was called but no return value has been set.");
    return result_;
}

bool TMockMethod::Matches(const TMockMethod& recorded) const {
    if (name_ != recorded.name_)
        return false;
    if (args_.empty())
        return true;
    if (args_.size() != recorded.args_.size())
        return false;
    // The sizes are equal here, so one index serves both lists. Expected (1, Null) accepts (1, 7)
    // but not (2, 7).
    for (std::size_t i = 0; i < args_.size(); ++i)
        if (!args_[i].IsNull() && !(args_[i] == recorded.args_[i]))
            return false;
    return true;
}

std::u16string TMockMethod::CallText() const {
    std::u16string text = name_;
    if (!args_.empty()) {
        text += u"(";
        for (std::size_t i = 0; i < args_.size(); ++i)
            text += (i ? u", " : u"") + args_[i].ToString();
        text += u")";
    }
    return text;
}

std::u16string TMockMethod::ExpectationText() const {
    std::u16string text = CallText();
    if (expectedCalls_ != 1)
        text += u" x" + rtl::IntToStr(expectedCalls_);
    // The exception class hides a result set beside it, just as TMockCalls::AddCall raises before
    // it copies the result.
    if (exception_)
        text += u" raises " + std::u16string(exception_->Name());
    else if (!result_.IsNull())
        text += u" returns " + result_.ToString();
    return text;
}

} // namespace calvaro::mock
