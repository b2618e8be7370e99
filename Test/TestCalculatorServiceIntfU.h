#pragma once

#include "logic/CalculatorServiceIntfU.h"
#include "rtl/IntfPtr.h"

#include <gtest/gtest.h>

namespace calvaro {

// Tests the calculator service on fixed tables of operands, and its division by zero.
class TestICalculatorService : public testing::Test {
public:
    // Registers the suite: its tests in the order below.
    static void Register();

    void TestDoSum();
    void TestDoDiff();
    void TestDoMul();
    void TestDoDiv();

protected:
    void SetUp() override;
    void TearDown() override;

private:
    void DivideTenByZero();

    rtl::IntfPtr<ICalculatorService> FCalculatorService;
};

} // namespace calvaro
