/*
 * Finds a failure's text by rethrowing it and catching by type.
 */
#include "view/rules/ExceptionMessage.h"

#include "rtl/Exception.h"
#include "rtl/Utf.h"

namespace calvaro {

std::u16string ExceptionMessage(std::exception_ptr failure) {
    try {
        // The pointer must hold an exception: rethrowing a null one is undefined.
        std::rethrow_exception(std::move(failure));
    } catch (const rtl::Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return rtl::Utf8ToUtf16(e.what());
    } catch (...) {
        return u"Unknown exception";
    }
}

} // namespace calvaro
