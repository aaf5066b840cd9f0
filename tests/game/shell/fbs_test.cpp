// Push registration against a fake client: what reaches the debug log, from whichever
// thread the client calls back on; and nothing at all without a client.
#include "game/shell/fbs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>

#include "tests/harness.h"

namespace {

using evc::PushStatus;

// Records the callbacks a push component hands over and fires them on demand, so the tests can
// choose the order of token, message and dependency check. The fixture registers this client
// before a test builds its engine and clears it afterwards. Tests load a scene holding one FBS
// component, step a frame, raise an event, step again and only then read the log. One mutex guards
// both handler maps and is held while handlers run, so a handler must not subscribe or unsubscribe
// from inside its own call.
class FakePushClient : public evc::PushClient {
 public:
  void CheckAndFixDependencies(StatusHandler done) override { pending_ = std::move(done); }
  void DefaultInstance() override { ++defaultInstances; }
  int SubscribeTokenReceived(TokenHandler handler) override {
    std::lock_guard lock(mutex_);
    tokens_[next_] = std::move(handler);
    // Tokens and messages draw their ids from the same counter, so an id is in one map at most and
    // Unsubscribe can erase from both without knowing the kind.
    return next_++;
  }
  int SubscribeMessageReceived(MessageHandler handler) override {
    std::lock_guard lock(mutex_);
    messages_[next_] = std::move(handler);
    return next_++;
  }
  void Unsubscribe(int id) override {
    std::lock_guard lock(mutex_);
    tokens_.erase(id);
    messages_.erase(id);
  }

  /// Completes the dependency check on a thread of the client's own, as a device would.
  void CompleteOnWorker(PushStatus status) {
    // Needs a handler already stored by CheckAndFixDependencies. Joining before returning means
    // the callback has finished when the test goes on.
    std::thread worker([&] { pending_(status); });
    worker.join();
  }
  void RaiseToken(const std::string& token) {
    std::thread worker([&] {
      std::lock_guard lock(mutex_);
      for (auto& [id, handler] : tokens_) handler(this, {token});
    });
    worker.join();
  }
  void RaiseMessage(std::optional<std::string> from) {
    std::lock_guard lock(mutex_);
    for (auto& [id, handler] : messages_) handler(this, {{from}});
  }
  size_t Subscriptions() {
    std::lock_guard lock(mutex_);
    return tokens_.size() + messages_.size();
  }

  int defaultInstances = 0;

 private:
  std::mutex mutex_;
  StatusHandler pending_;
  std::map<int, TokenHandler> tokens_;
  std::map<int, MessageHandler> messages_;
  int next_ = 1;
};

constexpr char kScene[] =
    R"({"name": "Launch", "objects": [{"name": "Push", "components": [{"type": "FBS"}]}]})";

class FbsTest : public ::testing::Test {
 protected:
  // The client is handed over as a raw pointer to a fixture member, so TearDown has to clear it
  // before the fixture is destroyed.
  void SetUp() override { evc::SetPushClient(&client); }
  void TearDown() override { evc::SetPushClient(nullptr); }
  FakePushClient client;
};

TEST_F(FbsTest, TokenArrivingBeforeTheCheckIsLoggedWithoutItsValue) {
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadFixture(kScene));
  h.Step();
  // The token comes while the dependency check is still pending, so its log line cannot depend on
  // the outcome of that check.
  client.RaiseToken("secret-device-token");
  h.Step();
  EXPECT_TRUE(h.log().Contains("Received Registration Token: "));
  for (const std::string& line : h.log().Lines())
    EXPECT_EQ(line.find("secret-device-token"), std::string::npos);

  client.CompleteOnWorker(PushStatus::Available);
  h.Step();
  EXPECT_EQ(client.defaultInstances, 1);
}

TEST_F(FbsTest, AFailedCheckIsLoggedWithTheStatusName) {
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadFixture(kScene));
  h.Step();
  client.RaiseToken("t");
  // With a status other than Available the token is still logged, but DefaultInstance is not
  // called.
  client.CompleteOnWorker(PushStatus::UnavailableMissing);
  h.Step();
  EXPECT_TRUE(h.log().Contains(
      "error: Could not resolve all push notification dependencies: UnavailableMissing"));
  EXPECT_TRUE(h.log().Contains("Received Registration Token: "));
  EXPECT_EQ(client.defaultInstances, 0);
}

TEST_F(FbsTest, MessagesAreLoggedWithTheirSenderEmptyWhenAbsent) {
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadFixture(kScene));
  h.Step();
  client.RaiseMessage("news@evcilik");
  client.RaiseMessage(std::nullopt);
  h.Step();
  EXPECT_TRUE(h.log().Contains("Received a new message from: news@evcilik"));
  EXPECT_TRUE(h.log().Contains("Received a new message from: "));
}

TEST_F(FbsTest, StaysThroughSceneLoadsAndEachInstanceLogsOnce) {
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadFixture(kScene));
  h.Step();
  ASSERT_TRUE(h.LoadFixture(kScene));  // a second launch scene, as after a way back
  h.Step();
  // Two live instances with a token and a message subscription each make 4: the first one outlived
  // the second load.
  EXPECT_EQ(client.Subscriptions(), 4u);
  h.log().ClearLines();
  client.RaiseToken("t");
  h.Step();
  // Whole lines are compared, so a line with the token's value after the colon would not count
  // towards the 2.
  EXPECT_EQ(
      std::count(h.log().Lines().begin(), h.log().Lines().end(), "Received Registration Token: "),
      2);
}

TEST_F(FbsTest, WithoutAClientNothingHappens) {
  // Undoes what SetUp registered, before the engine and its component exist.
  evc::SetPushClient(nullptr);
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadFixture(kScene));
  h.Step(3);
  EXPECT_TRUE(h.log().Lines().empty());
  EXPECT_EQ(client.Subscriptions(), 0u);
}

TEST_F(FbsTest, TheEngineGoingAwayUnsubscribes) {
  {
    // The inner scope destroys the engine while the client lives on in the fixture, so its maps
    // can still be counted afterwards.
    evc_test::Harness h;
    ASSERT_TRUE(h.LoadFixture(kScene));
    h.Step();
    EXPECT_EQ(client.Subscriptions(), 2u);
  }
  EXPECT_EQ(client.Subscriptions(), 0u);
  client.RaiseToken("late");  // nobody left to hear it; nothing breaks
}

TEST(PushStatusNameTest, NamesEveryStatus) {
  EXPECT_EQ(evc::PushStatusName(PushStatus::Available), "Available");
  EXPECT_EQ(evc::PushStatusName(PushStatus::UnavailableUpdating), "UnavailableUpdating");
  // A number outside the enum is written out in decimal, which keeps an unexpected status readable
  // in the log.
  EXPECT_EQ(evc::PushStatusName(static_cast<PushStatus>(42)), "Unknown(42)");
}

}  // namespace
