#include "TestWatchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace vane::testing {
namespace {

constexpr int kDefaultSeconds = 60;

std::chrono::seconds CaseLimit() {
  const char* text = std::getenv("VANE_TEST_CASE_SECONDS");
  const int seconds = text == nullptr ? kDefaultSeconds : std::atoi(text);
  return std::chrono::seconds(seconds > 0 ? seconds : kDefaultSeconds);
}

std::mutex& ReportLock() {
  static std::mutex lock;
  return lock;
}

HangReport& Report() {
  static HangReport report;
  return report;
}

// Arms a deadline as each test case starts and disarms it as the case ends. One thread watches
// for the whole run; it never touches the test's own objects.
class Watchdog final : public ::testing::EmptyTestEventListener {
 public:
  Watchdog() : limit_(CaseLimit()), thread_([this] { Watch(); }) {}
  ~Watchdog() override {
    {
      const std::lock_guard guard(lock_);
      stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  void OnTestStart(const ::testing::TestInfo& test) override {
    {
      const std::lock_guard guard(lock_);
      name_ = std::string(test.test_suite_name()) + "." + test.name();
      deadline_ = std::chrono::steady_clock::now() + limit_;
      armed_ = true;
    }
    changed_.notify_all();
  }

  void OnTestEnd(const ::testing::TestInfo& /*test*/) override {
    {
      const std::lock_guard guard(lock_);
      armed_ = false;
    }
    changed_.notify_all();
  }

 private:
  void Watch() {
    std::unique_lock guard(lock_);
    for (;;) {
      if (stop_) return;
      if (!armed_) {
        changed_.wait(guard);
        continue;
      }
      const auto deadline = deadline_;
      if (changed_.wait_until(guard, deadline) == std::cv_status::timeout && armed_ &&
          deadline_ == deadline) {
        Fire(name_);
      }
    }
  }

  [[noreturn]] void Fire(const std::string& name) const {
    std::fprintf(stderr, "\n[  HUNG    ] %s ran longer than %lld s: aborting the test binary\n",
                 name.c_str(), static_cast<long long>(limit_.count()));
    std::fflush(stderr);
    HangReport report;
    {
      const std::lock_guard guard(ReportLock());
      report = Report();
    }
    if (report) {
      const std::string text = report();
      std::fprintf(stderr, "%s\n", text.c_str());
    }
    std::fflush(stderr);
    std::abort();
  }

  std::chrono::seconds limit_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::string name_;
  std::chrono::steady_clock::time_point deadline_;
  bool armed_ = false;
  bool stop_ = false;
  std::thread thread_;
};

// Registered before main runs: every binary that links this file is watched.
[[maybe_unused]] const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
  return true;
}();

}  // namespace

void SetHangReport(HangReport report) {
  const std::lock_guard guard(ReportLock());
  Report() = std::move(report);
}

}  // namespace vane::testing
