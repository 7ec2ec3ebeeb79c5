// Registers the leftover-child check with every test program.
#include "tests/support/Children.h"

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::NoChildOutlivesItsTest);
    return true;
}();

}  // namespace
