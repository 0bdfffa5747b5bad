#pragma once
// TComponent: an object with an owner. The owner frees what it owns, newest
// first, when it is freed itself.

#include <vector>

#include "platform/vcl/ansi_string.h"
#include "platform/vcl/events.h"

namespace vcl {

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  ~TComponent() override;

  // Runs BeforeDestruction() (a form's OnDestroy) and deletes the object.
  void Free();

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const {
    return components_.at(static_cast<std::size_t>(index));
  }

  const AnsiString& Name() const { return name_; }
  void SetName(const AnsiString& name) { name_ = name; }

  // True from the start of Free() of this component or of one of its owners:
  // events are no longer delivered then.
  bool Destroying() const;

 protected:
  virtual void BeforeDestruction() {}
  // Frees every owned component now, newest first; destructors of classes
  // whose owned components refer back to them call it first.
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::vector<TComponent*> components_;
  AnsiString name_;
  bool destroying_ = false;
};

}  // namespace vcl
