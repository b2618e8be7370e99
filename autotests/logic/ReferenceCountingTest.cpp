/*
 * Checks how long reference-counted objects live and what they answer to a query by identifier.
 * Two watched subclasses add one to a counter in their destructors, so a test sees the moment of
 * destruction, while RefCount on the concrete class shows how many references are held. The
 * lifetime tests hand objects to pointers, a vector, a list control or a presenter, then drop the
 * holders one by one and compare both numbers at each step. The query tests ask objects for the
 * contracts in one shared table and expect a yes for the right ones alone.
 */
#include "autotests/fakes/MemoryView.h"
#include "logic/CalculatorPresenterU.h"
#include "logic/CalculatorServiceU.h"
#include "logic/CommonTypes.h"
#include "rtl/Supports.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace calvaro;

// A pair that tells when it is destroyed.
class WatchedPair : public TSSKeyValue {
public:
    explicit WatchedPair(int& destroyed)
        : destroyed_(destroyed) {}
    // Runs when the last release deletes the object, so a counter of 1 means destroyed exactly
    // once and 2 would mean a double delete.
    ~WatchedPair() override { ++destroyed_; }

private:
    // A reference to the test's own local, which is why each test declares the counter before the
    // pointers that hold the object: locals die in reverse order, and the destructor still writes
    // here.
    int& destroyed_;
};

class WatchedService : public TCalculatorService {
public:
    explicit WatchedService(int& destroyed)
        : destroyed_(destroyed) {}
    ~WatchedService() override { ++destroyed_; }

private:
    int& destroyed_;
};

// The cast is unchecked, so the pointer must refer to a TSSKeyValue or a class derived from it.
// The pointer comes in by reference, so asking for the count does not change it.
std::int32_t CountOf(const rtl::IntfPtr<ISSKeyValue>& pair) {
    return static_cast<TSSKeyValue*>(pair.get())->RefCount();
}

TEST(ReferenceCounting, DestroysAPairWithItsLastReference) {
    int destroyed = 0;
    // Nothing owns the object until the first counted pointer takes it. The raw pointer adds no
    // reference and may be used only up to the reset below; after that just the counter is read.
    auto* raw = new WatchedPair(destroyed);
    EXPECT_EQ(raw->RefCount(), 0) << "a new object starts at zero";

    rtl::IntfPtr<ISSKeyValue> first(raw);
    EXPECT_EQ(raw->RefCount(), 1);
    {
        rtl::IntfPtr<ISSKeyValue> copy = first;
        // The copy raises the count from 1 to 2 and the move hands that reference on, leaving the
        // source empty. At the end of the block one release brings it back to 1; a move that also
        // counted would show 3 here.
        rtl::IntfPtr<ISSKeyValue> moved = std::move(copy);
        EXPECT_EQ(raw->RefCount(), 2) << "moving takes no reference";
    }
    EXPECT_EQ(destroyed, 0);
    auto& same = first;
    // With a count of 1, an assignment that released the old object before taking the new one
    // would reach zero and destroy the pair it is about to keep.
    first = same; // self-assignment keeps the reference
    EXPECT_EQ(raw->RefCount(), 1);
    first.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(ReferenceCounting, KeepsAPairThatAListHoldsUntilTheListDropsIt) {
    int destroyed = 0;
    std::vector<rtl::IntfPtr<ISSKeyValue>> list;
    {
        rtl::IntfPtr<ISSKeyValue> pair(new WatchedPair(destroyed));
        // The vector stores its own counted copy, so the count is 2 here, 1 after the block and 0
        // once the vector is cleared.
        list.push_back(pair);
    }
    EXPECT_EQ(destroyed, 0) << "the list still holds it";
    list.clear();
    EXPECT_EQ(destroyed, 1);
}

TEST(ReferenceCounting, LetsACallerKeepTheSelectedPairAfterTheListIsCleared) {
    auto list = rtl::MakeIntf<IGUISelectableList, fakes::MemoryList>();
    list->AddPair(u"+", u"Add");
    list->SetValue(u"+");
    auto pair = list->GetSelected();
    EXPECT_EQ(CountOf(pair), 2) << "the list's own pair, not a copy";

    list->Clear();
    // Clearing the list gives up its reference, which leaves the caller's as the only one. The
    // pair must then stay readable even when the list itself is gone.
    EXPECT_EQ(CountOf(pair), 1);
    list.reset();
    EXPECT_EQ(pair->GetKey(), u"+");
    EXPECT_EQ(pair->GetValue(), u"Add");
}

TEST(NewPair, HandsTheOnlyReferenceToAPairWithTheKeyFirst) {
    const auto empty = TSSKeyValue::NewPair(u"", u"");
    EXPECT_EQ(CountOf(empty), 1);
    EXPECT_EQ(empty->GetKey(), u"");
    EXPECT_EQ(empty->GetValue(), u"");

    const auto add = TSSKeyValue::NewPair(u"+", u"Add");
    EXPECT_EQ(add->GetKey(), u"+");
    EXPECT_EQ(add->GetValue(), u"Add");
    // The const above applies to the pointer, not to the pair, so the setters can still be called
    // through it.
    add->SetKey(u"-");
    add->SetValue(u"Sub");
    EXPECT_EQ(add->GetKey(), u"-");
    EXPECT_EQ(add->GetValue(), u"Sub");
}

TEST(ReferenceCounting, DestroysThePresenterAndItsServiceButNotTheView) {
    int destroyed = 0;
    fakes::MemoryView view;
    rtl::IntfPtr<ICalculatorService> service(new WatchedService(destroyed));
    auto presenter =
        rtl::MakeIntf<ICalculatorPresenter, TCalculatorPresenter>(view.AsView(), service);
    // One reference belongs to the local variable and one to the presenter. Dropping the local
    // first shows that the presenter's reference alone keeps the service alive.
    EXPECT_EQ(static_cast<WatchedService*>(service.get())->RefCount(), 2);

    service.reset();
    EXPECT_EQ(destroyed, 0) << "the presenter shares the service";
    // Written before the presenter goes, so that reading it afterwards shows the view was neither
    // destroyed nor changed along with the presenter.
    view.result = u"kept";
    presenter.reset();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(view.result, u"kept");
    EXPECT_EQ(view.first, u"0");
    EXPECT_FALSE(view.ErrorBox().Visible());
}

TEST(ReferenceCounting, CountsNothingForAViewThatTheTestOwns) {
    fakes::MemoryView view;
    rtl::IInterface& asInterface = view;
    // The view lives on the stack and answers -1 in place of a count. If it counted, the two
    // pointers in the block below would bring it to zero on leaving and delete an object that was
    // never allocated with new.
    EXPECT_EQ(asInterface._AddRef(), -1);
    EXPECT_EQ(asInterface._Release(), -1);
    {
        auto a = view.AsView();
        auto b = view.AsView();
    }
    view.first = u"still here";
    EXPECT_EQ(view.FirstOperand(), u"still here");
}

// ---- the query by identifier -------------------------------------------------------------

struct Answered {
    // Compared as text with the name passed to ExpectAnswersExactly, so both must be spelled
    // alike.
    const char* contract;
    rtl::TGUID iid;
};

const Answered kContracts[] = {
    {"IInterface", rtl::IInterface::IID},
    {"ISSKeyValue", ISSKeyValue::IID},
    {"IGUIBaseInterface", IGUIBaseInterface::IID},
    {"IGUIEdit", IGUIEdit::IID},
    {"IGUISelectableList", IGUISelectableList::IID},
    {"ICalculatorService", ICalculatorService::IID},
    {"ICalculatorView", ICalculatorView::IID},
    {"ICalculatorPresenter", ICalculatorPresenter::IID},
};

// Expects obj to answer for IInterface and `own` alone, each answer a counted reference to
// the same object (when the object counts references at all).
template <class Object>
void ExpectAnswersExactly(Object* obj, rtl::IInterface* asInterface, const std::string& own) {
    // Decided at compile time for each Object type. A class without RefCount still compiles,
    // because the branches that use the count are then discarded, and the release that goes with
    // them too.
    constexpr bool counted = requires {
        obj->RefCount();
    };
    for (const auto& c : kContracts) {
        SCOPED_TRACE(c.contract);
        const bool expected = own == c.contract || std::string(c.contract) == "IInterface";
        // Starts as a non-null address, its own, so that a refused query has to write null. Had it
        // started as null, a query that left it untouched would pass the check.
        void* out = reinterpret_cast<void*>(&out);
        std::int32_t before = 0;
        if constexpr (counted)
            before = obj->RefCount();
        EXPECT_EQ(asInterface->QueryInterface(c.iid, &out), expected);
        if (!expected) {
            EXPECT_EQ(out, nullptr) << "not supported";
            continue;
        }
        ASSERT_NE(out, nullptr);
        if constexpr (counted) {
            EXPECT_EQ(obj->RefCount(), before + 1) << "the answer is a counted reference";
            // Gives back the reference the answer carried, so the next contract starts from the
            // same count and the object is not leaked. Casting from void* works only if the stored
            // address is valid as an IInterface pointer, whichever contract was asked for.
            static_cast<rtl::IInterface*>(out)->_Release();
        }
    }
}

TEST(QueryByIdentifier, AnswersExactlyTheContractsEachClassImplements) {
    auto pair = TSSKeyValue::NewPair(u"k", u"v");
    ExpectAnswersExactly(static_cast<TSSKeyValue*>(pair.get()), pair.get(), "ISSKeyValue");

    auto service = rtl::MakeIntf<ICalculatorService, TCalculatorService>();
    ExpectAnswersExactly(static_cast<TCalculatorService*>(service.get()), service.get(),
                         "ICalculatorService");

    fakes::MemoryView view;
    auto presenter = rtl::MakeIntf<ICalculatorPresenter, TCalculatorPresenter>(view.AsView());
    ExpectAnswersExactly(static_cast<TCalculatorPresenter*>(presenter.get()), presenter.get(),
                         "ICalculatorPresenter");

    // The control contracts share a base that is never answered for.
    auto edit = rtl::MakeIntf<IGUIEdit, fakes::MemoryEdit>();
    ExpectAnswersExactly(static_cast<fakes::MemoryEdit*>(edit.get()), edit.get(), "IGUIEdit");
    auto list = rtl::MakeIntf<IGUISelectableList, fakes::MemoryList>();
    ExpectAnswersExactly(static_cast<fakes::MemoryList*>(list.get()), list.get(),
                         "IGUISelectableList");
    ExpectAnswersExactly(&view, static_cast<rtl::IInterface*>(&view), "ICalculatorView");
}

TEST(QueryByIdentifier, GivesTheSameObjectThroughEveryContract) {
    auto pair = TSSKeyValue::NewPair(u"+", u"Add");
    const auto asInterface = rtl::Supports<rtl::IInterface>(pair);
    const auto again = rtl::Supports<ISSKeyValue>(asInterface);
    ASSERT_TRUE(asInterface);
    EXPECT_EQ(again, pair);
    // Compares addresses after going from pair to IInterface and back, so an answer that wrapped
    // or copied the object would fail.
    EXPECT_EQ(static_cast<rtl::IInterface*>(again.get()), asInterface.get());
}

TEST(QueryByIdentifier, ReportsAnUnsupportedContractWithoutRaisingOrRaisesWhenAsked) {
    auto pair = TSSKeyValue::NewPair(u"+", u"Add");
    EXPECT_FALSE(rtl::Supports<IGUIEdit>(pair));
    // The cast gives the null a type, which the template needs to deduce its argument. A null
    // pointer counts as unsupported and raises nothing.
    EXPECT_FALSE(rtl::Supports<IGUIEdit>(static_cast<rtl::IInterface*>(nullptr)));
    EXPECT_EQ(CountOf(pair), 1) << "a refused query takes no reference";
    try {
        rtl::QueryIntf<IGUIEdit>(pair);
        FAIL() << "no exception";
    } catch (const rtl::EIntfCastError& e) {
        EXPECT_EQ(e.Message(), u"Interface not supported");
    }
    EXPECT_TRUE(rtl::QueryIntf<ISSKeyValue>(pair));
    // The pointer returned by the successful query was a temporary that has already released its
    // reference, so only the local one remains.
    EXPECT_EQ(CountOf(pair), 1);
}

} // namespace
