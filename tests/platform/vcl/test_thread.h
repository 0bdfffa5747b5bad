#pragma once
// A TThread whose Execute() is a lambda, for tests.

#include <functional>
#include <utility>

#include "platform/vcl/thread.h"

namespace vcl_test {

class LambdaThread : public vcl::TThread {
 public:
  explicit LambdaThread(std::function<void(LambdaThread&)> body)
      : vcl::TThread(true), body_(std::move(body)) {}

 protected:
  void Execute() override { body_(*this); }

 private:
  std::function<void(LambdaThread&)> body_;
};

}  // namespace vcl_test
