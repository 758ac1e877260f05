// Linked into every test program: after each case (its fixture already gone) the run-wide
// state goes back to how a fresh process has it, so the cases pass in one process, in any
// order, as they do one per process under ctest.
#include <gtest/gtest.h>

#include "platform/test_reset.h"

namespace {

class ResetBetweenTests : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { rt::resetRunWideStateForTests(); }
};

[[maybe_unused]] const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests);
    return true;
}();

}  // namespace
