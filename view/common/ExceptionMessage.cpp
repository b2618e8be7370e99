/*
 * Rethrows the stored failure so that the catch clauses, tried in order, can tell its type; the
 * pointer must not be null.
 */
#include "view/common/ExceptionMessage.h"

#include "rtl/Exception.h"

namespace calvaro {

QString ExceptionMessage(std::exception_ptr failure) {
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const rtl::Exception& e) {
        return QString::fromStdU16String(e.Message());
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

} // namespace calvaro
