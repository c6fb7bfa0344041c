#include "platform/EndRequests.h"

#include <csignal>

#include <QTest>

#include <gtest/gtest.h>

namespace polvane {
namespace {

// SIGTERM reaches the event loop as a request, once per signal, and the process lives on;
// once the object is gone the signal is as it was before.
TEST(EndRequests, SigtermBecomesARequestOnTheEventLoop)
{
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &before), 0);
    {
        EndRequests requests;
        ASSERT_TRUE(requests.Watching());
        int seen = 0;
        QObject::connect(&requests, &EndRequests::Requested, [&seen] { ++seen; });
        ASSERT_EQ(std::raise(SIGTERM), 0);
        // Not from inside the handler: only once the event loop runs.
        EXPECT_EQ(seen, 0);
        EXPECT_TRUE(QTest::qWaitFor([&seen] { return seen == 1; }, 60000));
        ASSERT_EQ(std::raise(SIGTERM), 0);
        EXPECT_TRUE(QTest::qWaitFor([&seen] { return seen == 2; }, 60000));
    }
    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

} // namespace
} // namespace polvane
