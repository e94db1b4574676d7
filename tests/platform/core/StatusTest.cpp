// Status and Result: what callers rely on beyond the obvious.

#include "platform/core/Status.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kestrel::platform {
namespace {

// Failure is a state of its own and can't be read from the text: a quiet error and Ok may both
// have an empty message.
TEST(Status, AnErrorWithoutAMessageIsStillAnError) {
    const Status quiet = Status::Error("");
    EXPECT_FALSE(quiet);
    EXPECT_FALSE(quiet.IsOk());
    EXPECT_TRUE(Status::Ok());
    EXPECT_EQ(Status::Ok().Message(), "");
}

TEST(Result, GivesAMoveOnlyValueOutOrCarriesTheError) {
    Result<std::unique_ptr<int>> made = std::make_unique<int>(7);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made.GetStatus());
    // Value is called on an rvalue because a unique_ptr can't be copied; ownership passes to
    // taken.
    const std::unique_ptr<int> taken = std::move(made).Value();
    EXPECT_EQ(*taken, 7);

    // A failed Result is made straight from a Status and keeps its message unchanged.
    const Result<std::unique_ptr<int>> failed = Status::Error("data.json: object \"A\", field \"b\": bad");
    EXPECT_FALSE(failed);
    EXPECT_FALSE(failed.GetStatus());
    EXPECT_EQ(failed.Message(), "data.json: object \"A\", field \"b\": bad");
}

} // namespace
} // namespace kestrel::platform
