#pragma once
// The folder of the running test in the build's own test folder:
// build/test-folders/SUITE.TEST/NAME (a '/' of a parameterised name becomes
// '_'). A virtual phone's folder, a console run's state, what a test writes
// to look at: all of it goes there. The folder of a test that passes is
// removed when the test ends; a failed test's is kept for inspection.
// Scratch folders that nobody inspects are TempFolder's, under TMPDIR.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kestrin_test {

// build/test-folders/SUITE.TEST of a test.
inline std::string FolderOfTest(const ::testing::TestInfo& info) {
  std::string name = std::string(info.test_suite_name()) + "." + info.name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return std::string(KESTRIN_BINARY_DIR) + "/test-folders/" + name;
}

// The same for the running test.
inline std::string RunningTestFolder() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return info == nullptr ? std::string(KESTRIN_BINARY_DIR) + "/test-folders/no-test"
                         : FolderOfTest(*info);
}

// Removes the folder of each test that did not fail, once it has ended.
class RemoveFoldersOfPassedTests : public ::testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const ::testing::TestInfo& info) override {
    if (info.result() == nullptr || info.result()->Failed()) return;
    std::error_code ec;
    std::filesystem::remove_all(FolderOfTest(info), ec);
  }
};

inline bool InstallFolderRemoval() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new RemoveFoldersOfPassedTests);
  return true;
}
// Installed once per test program, before its tests run.
inline const bool kFolderRemovalInstalled = InstallFolderRemoval();

// A fresh, empty folder `name` in the running test's folder (the test's
// folder itself when `name` is empty).
inline std::string FreshTestFolder(const std::string& name = "") {
  const std::string folder = RunningTestFolder() + (name.empty() ? "" : "/" + name);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  return folder;
}

}  // namespace kestrin_test
