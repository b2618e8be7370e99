/*
 * Names an exception for reports, asking the family's own classes for their name and demangling
 * the dynamic C++ type of others.
 */
#include "testlib/testkit/ExceptionClassName.h"

#include "rtl/Exception.h"
#include "rtl/Utf.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace calvaro::testkit {

std::string ExceptionClassName(const std::exception& e) {
    if (const auto* ours = dynamic_cast<const rtl::Exception*>(&e))
        return rtl::Utf16ToUtf8(ours->ClassName());
    const std::type_info& type = typeid(e);
    int status = 0;
    // The demangled name is allocated with malloc, hence free as the deleter; if demangling fails,
    // the raw type name is returned.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : type.name();
}

} // namespace calvaro::testkit
