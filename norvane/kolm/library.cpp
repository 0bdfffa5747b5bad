#include "norvane/kolm/library.h"

#include "platform/norvane/kolm_status.h"

namespace kolm {

Library& Library::Get() {
  static Library* library = new Library();  // lives until the process ends
  return *library;
}

std::vector<DlHandleListObject*> Library::Lists() {
  std::vector<DlHandleListObject*> lists;
  for (const auto& [object, kind] : live) {
    if (kind == HandleKind::DlList) {
      lists.push_back(static_cast<DlHandleListObject*>(const_cast<void*>(object)));
    }
  }
  return lists;
}

OperationScope::OperationScope() {
  std::lock_guard<std::mutex> lock(Library::Get().mu);
  if (Library::Get().busy) {
    status_ = S_KOLM_BUSY;
  } else {
    Library::Get().busy = true;
  }
}

OperationScope::~OperationScope() {
  if (status_ == 0) {
    std::lock_guard<std::mutex> lock(Library::Get().mu);
    Library::Get().busy = false;
  }
}

}  // namespace kolm
