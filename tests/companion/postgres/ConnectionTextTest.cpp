#include "companion/postgres/ConnectionText.h"

#include "companion/DatabaseError.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kintar::companion::postgres {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string valueOf(const ConnectionText::Parameters& parameters, const std::string& keyword) {
    const auto found = std::ranges::find_if(
        parameters, [&](const auto& parameter) { return parameter.first == keyword; });
    return found == parameters.end() ? "(not set)" : found->second;
}

std::string refusal(const std::string& text) {
    try {
        const ConnectionText read(text);
    } catch (const DatabaseError& error) {
        return error.what();
    }
    return "no error";
}

TEST(ConnectionText, IsToldFromAFileByItsBeginning) {
    EXPECT_TRUE(isConnectionText("postgresql://host/name"));
    EXPECT_TRUE(isConnectionText("postgres://"));
    EXPECT_FALSE(isConnectionText("site.db"));
    EXPECT_FALSE(isConnectionText("/postgresql://x"));
}

TEST(ConnectionText, OfOneHostIsOneAttempt) {
    const ConnectionText text("postgresql://alice@db.example:5433/site?sslmode=verify-full");
    ASSERT_EQ(text.attempts().size(), 1U);
    const auto& only = text.attempts().front();
    EXPECT_EQ(valueOf(only, "host"), "db.example");
    EXPECT_EQ(valueOf(only, "port"), "5433");
    EXPECT_EQ(valueOf(only, "user"), "alice");
    EXPECT_EQ(valueOf(only, "dbname"), "site");
    EXPECT_EQ(valueOf(only, "sslmode"), "verify-full");
    EXPECT_EQ(text.shownName(), "site on db.example");
}

TEST(ConnectionText, OfSeveralHostsIsOneAttemptForEachAtTheOneThatWrites) {
    const ConnectionText text("postgresql://a:1,b:2/site");
    ASSERT_EQ(text.attempts().size(), 2U);
    EXPECT_EQ(valueOf(text.attempts()[1], "host"), "b");
    EXPECT_EQ(valueOf(text.attempts()[1], "port"), "2");
    EXPECT_EQ(valueOf(text.attempts()[0], "target_session_attrs"), "read-write");
}

TEST(ConnectionText, WithAPasswordIsRefusedWithoutShowingIt) {
    for (const char* text :
         {"postgresql://alice:s3cret@host/site", "postgresql://host/site?password=s3cret",
          "postgresql://host/site?sslpassword=s3cret"}) {
        EXPECT_THAT(refusal(text), HasSubstr("password file")) << text;
        EXPECT_THAT(refusal(text), Not(HasSubstr("s3cret"))) << text;
    }
}

TEST(ConnectionText, MaySetOnlyWhatASiteMaySay) {
    EXPECT_THAT(refusal("postgresql://host/site?options=-cfsync%3Doff"), HasSubstr("options"));
    EXPECT_THAT(refusal("postgresql://host/site?service=other"), HasSubstr("service"));
    EXPECT_THAT(refusal("postgresql://host/site?client_encoding=LATIN1"),
                HasSubstr("client_encoding"));
    EXPECT_THAT(refusal("postgresql://host/site?keepalives=0"), HasSubstr("keepalives"));
}

TEST(ConnectionText, ThatIsNoneIsRefusedWithoutQuotingIt) {
    for (const std::string& text :
         {std::string("postgresql://host/site?nothing=xyzzy"),
          std::string("postgresql://[::1/xyzzy"), std::string("postgresql://ho%zzst/xyzzy"),
          "postgresql://xyzzy/" + std::string(9000, 'x'),
          std::string("postgresql://xyzzy/a\0b", 22), std::string("xyzzy")}) {
        EXPECT_THAT(refusal(text), HasSubstr("cannot be read"));
        EXPECT_THAT(refusal(text), Not(HasSubstr("xyzzy")));
    }
}

TEST(ConnectionText, HasAsManyPortsAsHosts) {
    EXPECT_THAT(refusal("postgresql:///site?host=a,b,c&port=1,2"), HasSubstr("equally many"));
    EXPECT_EQ(refusal("postgresql:///site?host=a,b,c&port=1"), "no error");
}

} // namespace
} // namespace kintar::companion::postgres
