// Shared test scaffolding: a fresh in-memory profile store, a fresh run state, a seeded
// generator (the context's) and a quiet log for every test that uses it.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "core/game_context.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/store.h"
#include "screens/hint_board.h"

namespace testing_support {

/// The shipped catalogs (data/), loaded once for the whole test program.
inline const Catalogs& shippedCatalogs() {
  static const Catalogs kCatalogs = Catalogs::load();
  return kCatalogs;
}

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previousStderr_ = engine::setLogToStderr(false);
    engine::clearLog();
    // The first-time hints would stop every battle; the hint tests clear them.
    HintBoard::markAllSeen(store_);
    context_ = std::make_unique<GameContext>(shippedCatalogs(), store_, Language::English);
    context_->random.seed(kSeed);
  }
  void TearDown() override {
    context_.reset();
    engine::setLogToStderr(previousStderr_);
  }
  /// What every test's generator starts from.
  static constexpr std::uint64_t kSeed = 12345;
  /// A fresh context over `store_` for each test, in English.
  GameContext& context() { return *context_; }
  engine::MemoryStore store_;

 private:
  std::unique_ptr<GameContext> context_;
  bool previousStderr_ = true;
};

/// A folder under the system temp dir, removed with the object.
class TempDir {
 public:
  TempDir() {
    auto base = std::filesystem::temp_directory_path();
    for (int i = 0;; ++i) {
      path_ = base / ("velmora-test-" + std::to_string(::getpid()) + "-" + std::to_string(i));
      if (std::filesystem::create_directory(path_)) break;
    }
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
