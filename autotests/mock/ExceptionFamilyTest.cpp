#include "rtl/Exception.h"
#include "rtl/Utf.h"
#include "testlib/mock/MockExceptions.h"
#include "testlib/testkit/ExceptionClass.h"
#include "testlib/testkit/ExceptionClassName.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

using calvaro::testkit::ExceptionClass;

namespace {

// A member of the family as checks, mocks and reports see it.
struct Member {
    std::string name;
    ExceptionClass self;
    ExceptionClass base;
    // The message of one raised without a message; none when it cannot be.
    std::optional<std::u16string> defaultMessage;
    std::optional<std::u16string> (*messageWithoutOne)();
};

template <class E, class Base>
Member Declared(std::string name, std::optional<std::u16string> defaultMessage = std::nullopt) {
    return {std::move(name), ExceptionClass::Of<E>(), ExceptionClass::Of<Base>(),
            std::move(defaultMessage), []() -> std::optional<std::u16string> {
                if constexpr (std::is_default_constructible_v<E>)
                    return E().Message();
                else
                    return std::nullopt;
            }};
}

// Each row: a member that reports its base's name, derives from the wrong class, or loses (or
// gains) a message of its own.
// clang-format off
const Member kMembers[] = {
    Declared<calvaro::rtl::EConvertError, calvaro::rtl::Exception>("EConvertError"),
    Declared<calvaro::rtl::EArgumentOutOfRangeException, calvaro::rtl::Exception>("EArgumentOutOfRangeException", u"Argument out of range"),
    Declared<calvaro::rtl::EIntfCastError, calvaro::rtl::Exception>("EIntfCastError", u"Interface not supported"),
    Declared<calvaro::rtl::EExternal, calvaro::rtl::Exception>("EExternal"),
    Declared<calvaro::rtl::EMathError, calvaro::rtl::EExternal>("EMathError"),
    Declared<calvaro::rtl::EZeroDivide, calvaro::rtl::EMathError>("EZeroDivide"),
    Declared<calvaro::rtl::EIntError, calvaro::rtl::EExternal>("EIntError"),
    Declared<calvaro::rtl::EDivByZero, calvaro::rtl::EIntError>("EDivByZero"),
    Declared<calvaro::mock::EMockException, calvaro::rtl::Exception>("EMockException"),
    Declared<calvaro::mock::EMockVerifyException, calvaro::mock::EMockException>("EMockVerifyException"),
    Declared<calvaro::mock::EVariantTypeCastError, calvaro::mock::EMockException>("EVariantTypeCastError"),
};
// clang-format on

// Whether <ancestor> is <member> or one of the classes it derives from, by the table.
bool DerivesFrom(const Member& member, const Member& ancestor) {
    for (const Member* m = &member; m != nullptr;) {
        if (m->self == ancestor.self)
            return true;
        const Member* base = nullptr;
        for (const Member& row : kMembers)
            if (row.self == m->base)
                base = &row;
        m = base;
    }
    return false;
}

TEST(ExceptionFamily, EveryMemberHasItsNameBaseAndDefaultMessage) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(m.messageWithoutOne(), m.defaultMessage);
        EXPECT_FALSE(m.self == m.base);
        try {
            m.self.Raise(u"%s%n"); // a message that looks like a format is kept as it is
            ADD_FAILURE() << "nothing raised";
        } catch (const calvaro::rtl::Exception& e) {
            // The names that checks expect and reports give are one and the same.
            EXPECT_EQ(calvaro::testkit::ExceptionClassName(e), m.name);
            EXPECT_EQ(calvaro::rtl::Utf16ToUtf8(m.self.Name()), m.name);
            EXPECT_EQ(calvaro::rtl::Utf16ToUtf8(e.ClassName()), m.name);
            EXPECT_EQ(e.Message(), u"%s%n");
            EXPECT_TRUE(m.base.IsInstance(e));
            EXPECT_TRUE(
                calvaro::testkit::ExceptionClass::Of<calvaro::rtl::Exception>().IsInstance(e));
            // Every member is an instance of exactly its ancestors: a sibling (EDivByZero for
            // EZeroDivide) or a descendant never passes for it.
            for (const Member& other : kMembers)
                EXPECT_EQ(other.self.IsInstance(e), DerivesFrom(m, other)) << other.name;
        }
        try {
            m.base.Raise();
        } catch (const calvaro::rtl::Exception& e) {
            EXPECT_FALSE(m.self.IsInstance(e)) << "the base is not derived from its member";
        }
    }
}

TEST(ExceptionFamily, OtherExceptionsAreNamedByTheirType) {
    EXPECT_EQ(calvaro::testkit::ExceptionClassName(std::out_of_range("")), "std::out_of_range");
}

} // namespace
