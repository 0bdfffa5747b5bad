#pragma once
// What the layer's tests share: a Qt application for widget tests and
// a scripted modal service whose surprises fail the running test.

#include <gtest/gtest.h>

#include <string>

#include "platform/vcl/application.h"
#include "platform/vcl/scripted_modal_service.h"

namespace vcl_test {

class QtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { vcl::EnsureQtApplication(); }
};

inline vcl::ScriptedModalService::FailureHandler FailTest() {
  return [](const std::string& message) { ADD_FAILURE() << message; };
}

// A scripted service installed for the life of a test.
class Script : public vcl::ScriptedModalService {
 public:
  Script() : vcl::ScriptedModalService(FailTest()), scope_(*this) {}
  ~Script() override { EXPECT_EQ(Remaining(), 0u) << "scripted answers left unused"; }

 private:
  vcl::ScopedModalService scope_;
};

}  // namespace vcl_test
