#pragma once
// The option dialogs on their own, offscreen, with a scripted modal service
// whose surprises fail the test. There is no main window: what a dialog
// starts is tested with the application's windows (dialog_starts_test.cpp).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/tool_state.h"
#include "platform/vcl/vcl.h"

class DialogFixture : public testing::Test {
 protected:
  DialogFixture()
      : script_([](const std::string& message) { ADD_FAILURE() << message; }), scope_(script_) {}

  void SetUp() override {
    vcl::EnsureQtApplication();
    app_ = std::make_unique<vcl::TApplication>();
    app_->Initialize();
  }

  void TearDown() override {
    EXPECT_EQ(script_.Remaining(), 0u) << "scripted answers left unused";
    app_.reset();
  }

  // Expects one plain message box with exactly this text.
  void ExpectMessage(const std::string& text) {
    script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, text));
  }

  // The control of `dialog` with that name (tables of cases name them), or
  // null.
  template <typename Control>
  static Control* Named(vcl::TComponent* dialog, const char* name) {
    return dynamic_cast<Control*>(FindNamed(dialog, name));
  }
  static vcl::TComponent* FindNamed(vcl::TComponent* owner, const char* name) {
    for (int i = 0; i < owner->ComponentCount(); ++i) {
      vcl::TComponent* child = owner->Components(i);
      if (child->Name() == name) return child;
      if (vcl::TComponent* found = FindNamed(child, name)) return found;
    }
    return nullptr;
  }

  vcl::ScriptedModalService script_;
  vcl::ScopedModalService scope_;
  std::unique_ptr<vcl::TApplication> app_;
};
