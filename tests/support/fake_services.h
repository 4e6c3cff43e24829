// Scripted fakes of the platform services and a fixture that installs them on an Engine.
// Each fake records what the game asked and completes only when the test says so.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "services/platform_services.h"
#include "support/game_fixture.h"

namespace fakes {

// Stands in for the platform services with objects that log each request in public vectors and
// counters, so a test reads what the game asked and then plays the platform's part. Callbacks
// passed in are stored, and the test fires them later through calls such as finish or
// completeSignIns; sign-ins by default and score reports answer at once. The fixture at the end
// builds one fake of each kind, hands ownership to the installed service set and keeps plain
// pointers for the test to script. Ads, captures and the fixture share one engine and one
// temporary folder.
class FakeAds : public services::AdsService {
 public:
  struct Show {
    std::string placement;
    std::function<void(services::ShowResult)> onResult;
  };
  std::vector<std::string> initializedWith;
  bool ready = true;
  std::vector<Show> shows;
  // Stays -1 until a show happens while `engine` is set, so a test can tell "no ad yet" from frame
  // 0.
  long frameOfLastShow = -1;
  engine::Engine* engine = nullptr;

  void initialize(const std::string& gameId) override { initializedWith.push_back(gameId); }
  bool isReady(const std::string&) const override { return ready; }
  void show(const std::string& placement,
            std::function<void(services::ShowResult)> onResult) override {
    shows.push_back({placement, std::move(onResult)});
    if (engine) frameOfLastShow = engine->time().frameCount;
  }
  // The index counts shows from 0 in the order asked; at() throws for a show that never happened.
  // The entry stays in the list afterwards, so later indexes do not shift.
  void finish(size_t index, services::ShowResult result) { shows.at(index).onResult(result); }
};

class FakeGamesClient : public services::GamesClient {
 public:
  std::vector<std::string> calls;
  bool signedIn = false;
  /// Outcome of the next sign-ins; held until completeSignIns() when not immediate.
  bool signInSucceeds = true;
  bool immediate = true;
  std::vector<std::function<void(bool)>> pendingSignIns;
  struct Report {
    std::int64_t score;
    std::string board;
  };
  std::vector<Report> reports;
  int boardsShown = 0;

  void initialize(const services::GamesClientConfig& config) override {
    calls.push_back("initialize " + config.applicationId);
  }
  void enableDebugLog() override { calls.emplace_back("debugLog"); }
  void activate() override { calls.emplace_back("activate"); }
  bool isSignedIn() const override { return signedIn; }
  void signIn(std::function<void(bool)> done) override {
    calls.emplace_back("signIn");
    pendingSignIns.push_back(std::move(done));
    // The callback is queued first even when immediate, so both modes go through completeSignIns
    // and behave alike.
    if (immediate) completeSignIns();
  }
  void completeSignIns() {
    // Takes the whole list before running any callback: one that signs in again adds to the
    // emptied member list, not to the vector being looped over.
    auto pending = std::move(pendingSignIns);
    pendingSignIns.clear();
    for (auto& done : pending) {
      // Set before the callback runs, so game code that asks isSignedIn() from inside it sees the
      // new state. A failed sign-in also leaves the player signed out.
      signedIn = signInSucceeds;
      done(signInSucceeds);
    }
  }
  void signOut() override {
    calls.emplace_back("signOut");
    signedIn = false;
  }
  void reportScore(std::int64_t score, const std::string& board,
                   std::function<void(bool)> done) override {
    reports.push_back({score, board});
    // The report is recorded even when signed out; only the answer differs, being true just when
    // signed in. An empty callback is allowed.
    if (done) done(signedIn);
  }
  void showLeaderboards() override { ++boardsShown; }

  /// The status each history row shows; the last refresh asked for each row, to answer.
  std::map<std::int64_t, RunStatus> statuses;
  std::map<std::int64_t, std::function<void()>> refreshes;
  std::optional<RunStatus> runStatus(std::int64_t historyId) override {
    const auto it = statuses.find(historyId);
    return it == statuses.end() ? std::nullopt : std::optional<RunStatus>(it->second);
  }
  void refreshRunStatus(std::int64_t historyId, const std::function<void()>& changed) override {
    // A second request for the same row replaces the first callback, so only the newest can be
    // answered.
    refreshes[historyId] = changed;
  }
};

/// A store whose operations stay pending until the test completes them.
class FakeReviewStore : public services::ReviewStore {
 public:
  std::vector<std::shared_ptr<services::ReviewOperation>> requests;
  std::vector<std::shared_ptr<services::ReviewOperation>> launches;
  std::vector<std::uint64_t> launchedTickets;
  int clientsCreated = 0;

  std::unique_ptr<services::ReviewClient> createClient() override {
    ++clientsCreated;
    return std::make_unique<Client>(*this);
  }

 private:
  struct Client : services::ReviewClient {
    explicit Client(FakeReviewStore& s) : store(s) {}
    // A reference back to the store that made the client, so the store must outlive its clients.
    FakeReviewStore& store;
    std::shared_ptr<const services::ReviewOperation> requestReviewFlow() override {
      // The operation is shared: the game gets a const view, while the test completes the same
      // object through the non-const pointer in `requests`.
      store.requests.push_back(std::make_shared<services::ReviewOperation>());
      return store.requests.back();
    }
    std::shared_ptr<const services::ReviewOperation> launchReviewFlow(
        services::ReviewTicket ticket) override {
      // Ticket and launch are added together, so launchedTickets[i] belongs to launches[i].
      store.launchedTickets.push_back(ticket.id);
      store.launches.push_back(std::make_shared<services::ReviewOperation>());
      return store.launches.back();
    }
  };
};

/// Captures only when the test says the frame has ended.
class FakeCapture : public services::ScreenCapture {
 public:
  std::string dataDir;
  std::vector<std::string> requested;
  void captureScreenshot(const std::string& fileName) override { requested.push_back(fileName); }
  /// Writes every requested file with `content`.
  void endFrame(const std::string& content) {
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // on disk before the next one is written.
    for (const auto& name : requested) std::ofstream(dataDir + "/" + name) << content;
    requested.clear();
  }
};

class FakeShareSheet : public services::ShareSheet {
 public:
  struct Share {
    std::string text, link, imagePath, imageContent;
  };
  std::vector<Share> shares;
  void share(const std::string& text, const std::string& link,
             const std::string& imagePath) override {
    // Read during the call, so imageContent shows what the file held at the moment of sharing; a
    // file not yet written gives an empty string.
    std::ifstream in(imagePath);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    shares.push_back({text, link, imagePath, content});
  }
};

class FakeUrlOpener : public services::UrlOpener {
 public:
  std::vector<std::string> opened;
  /// Acts as a system with no browser: every address fails.
  bool refuse = false;
  bool open(const std::string& url) override {
    // A refused address is not recorded, so `opened` lists successes only.
    if (refuse) return false;
    opened.push_back(url);
    return true;
  }
};

using TempDir = testing_support::TempDir;

/// An Engine with every service replaced by a fake, a temporary data folder and a quiet log.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousStderr_ = engine::setLogToStderr(false);
    engine::clearLog();
    auto set = std::make_unique<services::PlatformServices>();
    auto a = std::make_unique<FakeAds>();
    auto g = std::make_unique<FakeGamesClient>();
    auto r = std::make_unique<FakeReviewStore>();
    auto c = std::make_unique<FakeCapture>();
    auto s = std::make_unique<FakeShareSheet>();
    auto u = std::make_unique<FakeUrlOpener>();
    // The plain pointers must be taken before the moves below, which leave the local unique_ptrs
    // null.
    ads = a.get();
    games = g.get();
    review = r.get();
    capture = c.get();
    sheet = s.get();
    urls = u.get();
    ads->engine = &eng;
    // The same folder as the service set's dataDir, so a fake screenshot lands where the services
    // are told to keep their data.
    capture->dataDir = dir.str();
    set->ads = std::move(a);
    set->games = std::move(g);
    set->review = std::move(r);
    set->capture = std::move(c);
    set->shareSheet = std::move(s);
    set->urls = std::move(u);
    set->dataDir = dir.str();
    services::install(eng, std::move(set));
  }
  void TearDown() override { engine::setLogToStderr(previousStderr_); }

  // Declared before the engine, so it is destroyed after it and the folder still exists while the
  // engine shuts down.
  TempDir dir;
  engine::Engine eng;
  FakeAds* ads = nullptr;
  FakeGamesClient* games = nullptr;
  FakeReviewStore* review = nullptr;
  FakeCapture* capture = nullptr;
  FakeShareSheet* sheet = nullptr;
  FakeUrlOpener* urls = nullptr;

 private:
  bool previousStderr_ = true;
};

}  // namespace fakes
