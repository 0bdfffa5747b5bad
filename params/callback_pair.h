#pragma once
// A library callback and the user value that goes with it.

template <typename Fn>
struct CallbackPair {
  Fn callback = nullptr;
  void* user = nullptr;
};
