#pragma once
// TStrings: a list of texts, each with an optional object pointer, as the
// Items, Lines and SubItems properties of controls hand them out.
// TStringList keeps them in memory; controls have their own lists that
// write through to their widgets.

#include <functional>
#include <utility>
#include <vector>

#include "platform/vcl/ansi_string.h"

namespace vcl {

class TStrings {
 public:
  virtual ~TStrings() = default;
  virtual int Count() const = 0;
  virtual AnsiString Strings(int index) const = 0;
  virtual void Put(int index, const AnsiString& text) = 0;
  virtual void Insert(int index, const AnsiString& text) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  virtual void* Objects(int index) const;
  virtual void PutObject(int index, void* object);

  int Add(const AnsiString& text);
  int AddObject(const AnsiString& text, void* object);
  // Case-insensitive, as the VCL's; -1 when absent.
  int IndexOf(const AnsiString& text) const;
  // The lines joined with "\n" (each line ends with one).
  AnsiString Text() const;
  // Splits on "\n" (a "\r" before it is dropped).
  void SetText(const AnsiString& text);
  void Assign(const TStrings& other);
  void AddStrings(const TStrings& other);
  AnsiString operator[](int index) const { return Strings(index); }

 protected:
  // Throws EListError ("List index out of bounds (n)") outside 0..limit-1.
  void CheckIndex(int index, int limit) const;
};

class TStringList : public TStrings {
 public:
  TStringList() = default;
  TStringList(const TStringList& other) : TStrings(), items_(other.items_) {}
  TStringList& operator=(const TStringList& other) {
    items_ = other.items_;
    Changed();
    return *this;
  }

  int Count() const override { return static_cast<int>(items_.size()); }
  AnsiString Strings(int index) const override;
  void Put(int index, const AnsiString& text) override;
  void Insert(int index, const AnsiString& text) override;
  void Delete(int index) override;
  void Clear() override;
  void* Objects(int index) const override;
  void PutObject(int index, void* object) override;

  // Called after every change (controls redraw from it).
  std::function<void()> OnChange;

 private:
  void Changed() {
    if (OnChange) OnChange();
  }
  std::vector<std::pair<AnsiString, void*>> items_;
};

}  // namespace vcl
