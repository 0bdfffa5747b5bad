#pragma once
// A word that the main thread and the worker share: an atomic that a state
// record can also copy, so that `state = {}` puts it back to its default
// like every other member. A copy loads the source and stores into the
// target, each atomically; the copy as a whole is not one atomic step, so
// records are copied only while no worker runs.

#include <atomic>

template <typename T>
class SharedWord : public std::atomic<T> {
 public:
  constexpr SharedWord(T value) noexcept : std::atomic<T>(value) {}
  SharedWord(const SharedWord& other) noexcept : std::atomic<T>(other.load()) {}
  SharedWord& operator=(const SharedWord& other) noexcept {
    this->store(other.load());
    return *this;
  }
  using std::atomic<T>::operator=;
};
