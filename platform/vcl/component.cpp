/*
 * Keeps owner and owned components linked both ways: the constructor enters a component in its
 * owner's list and the destructor takes it out.
 */
#include "platform/vcl/component.h"

#include <algorithm>

namespace vcl {

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_) {
    auto& list = owner_->components_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

void TComponent::DestroyComponents() {
  destroying_ = true;
  // Each Free() ends in a destructor that removes the entry from this list, which is what ends the
  // loop.
  while (!components_.empty()) {
    components_.back()->Free();
  }
}

void TComponent::Free() {
  // The flag keeps BeforeDestruction() from running twice, and is set first so that Destroying()
  // is already true inside it.
  if (!destroying_) {
    destroying_ = true;
    BeforeDestruction();
  }
  delete this;
}

bool TComponent::Destroying() const {
  for (const TComponent* c = this; c; c = c->owner_) {
    if (c->destroying_) return true;
  }
  return false;
}

}  // namespace vcl
