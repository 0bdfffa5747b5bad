#pragma once
// File and folder dialogs, through the modal service (tests script them).

#include "platform/vcl/component.h"
#include "platform/vcl/modal_service.h"

namespace vcl {

class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(TComponent* owner) : TComponent(owner) {}
  // The VCL form: "Text files (*.txt)|*.TXT".
  const AnsiString& Filter() const { return filter_; }
  void SetFilter(const AnsiString& value) { filter_ = value; }
  const AnsiString& FileName() const { return file_name_; }
  void SetFileName(const AnsiString& value) { file_name_ = value; }
  void SetInitialDir(const AnsiString& value) { initial_dir_ = value; }
  const AnsiString& Title() const { return title_; }
  void SetTitle(const AnsiString& value) { title_ = value; }
  void SetDefaultExt(const AnsiString& value) { default_ext_ = value; }
  // True when the user chose a file: FileName holds it then.
  bool Execute();

 protected:
  virtual FileDialogRequest::Kind Kind() const { return FileDialogRequest::Kind::kOpen; }

 private:
  AnsiString filter_;
  AnsiString file_name_;
  AnsiString initial_dir_;
  AnsiString title_;
  AnsiString default_ext_;
};

class TSaveDialog : public TOpenDialog {
 public:
  explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) {}

 protected:
  FileDialogRequest::Kind Kind() const override { return FileDialogRequest::Kind::kSave; }
};

// The folder dialog: true when a folder was chosen (then in `directory`).
bool SelectDirectory(const AnsiString& caption, const AnsiString& root, AnsiString& directory);

}  // namespace vcl
