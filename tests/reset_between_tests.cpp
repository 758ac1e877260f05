// Linked into every test program: after each case (its fixture already gone) the run-wide
// state goes back to how a fresh process has it, so the cases pass in one process, in any
// order, as they do one per process under ctest. A case never opens a real browser: one
// that opens a page without a recording opener of its own fails.
#include <gtest/gtest.h>

#include <string>

#include "platform/browser.h"
#include "platform/test_reset.h"

namespace {

class ResetBetweenTests : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        rt::setURLOpener([](const std::string& url) {
            ADD_FAILURE() << "the case opened " << url << " with no recording opener of its own";
            return false;
        });
    }
    void OnTestEnd(const ::testing::TestInfo&) override { rt::resetRunWideStateForTests(); }
};

[[maybe_unused]] const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests);
    return true;
}();

}  // namespace
