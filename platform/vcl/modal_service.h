#pragma once
// Every modal interaction of the window code (message boxes, modal forms,
// file and folder dialogs) goes through one replaceable service. The default
// one shows Qt dialogs; tests install a ScriptedModalService that answers
// from a script and never blocks.

#include "platform/vcl/ansi_string.h"

namespace vcl {

class TForm;

// Buttons of a message box.
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_ABORTRETRYIGNORE = 0x2;
constexpr int MB_YESNOCANCEL = 0x3;
constexpr int MB_YESNO = 0x4;
constexpr int MB_RETRYCANCEL = 0x5;
constexpr int MB_TYPEMASK = 0xF;
// Icons.
constexpr int MB_ICONHAND = 0x10;
constexpr int MB_ICONERROR = MB_ICONHAND;
constexpr int MB_ICONSTOP = MB_ICONHAND;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONEXCLAMATION = 0x30;
constexpr int MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr int MB_ICONASTERISK = 0x40;
constexpr int MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr int MB_ICONMASK = 0xF0;
// Default button.
constexpr int MB_DEFBUTTON1 = 0x000;
constexpr int MB_DEFBUTTON2 = 0x100;
constexpr int MB_DEFBUTTON3 = 0x200;
constexpr int MB_DEFMASK = 0xF00;
// Results.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Modal results of forms (the same numbers as the message box results).
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = IDOK;
constexpr TModalResult mrCancel = IDCANCEL;
constexpr TModalResult mrAbort = IDABORT;
constexpr TModalResult mrRetry = IDRETRY;
constexpr TModalResult mrIgnore = IDIGNORE;
constexpr TModalResult mrYes = IDYES;
constexpr TModalResult mrNo = IDNO;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;

struct FileDialogRequest {
  enum class Kind { kOpen, kSave };
  Kind kind = Kind::kOpen;
  AnsiString title;
  // The VCL form: "Text files (*.txt)|*.TXT|All files (*.*)|*.*".
  AnsiString filter;
  AnsiString initial_dir;
  // In: the proposed name. Out: the chosen file.
  AnsiString file_name;
  AnsiString default_ext;
};

class ModalService {
 public:
  virtual ~ModalService() = default;
  // Returns IDOK, IDCANCEL, IDYES, IDNO, ...
  virtual int MessageBox(const AnsiString& text, const AnsiString& caption, int flags) = 0;
  // Shows `form` modally (form.BeginModal() ... form.CloseModal()) and
  // returns its modal result.
  virtual TModalResult ShowModal(TForm& form) = 0;
  // True when a file was chosen (then in request.file_name).
  virtual bool ExecuteFileDialog(FileDialogRequest& request) = 0;
  // True when a folder was chosen (then in `directory`).
  virtual bool SelectDirectory(const AnsiString& caption, const AnsiString& root,
                               AnsiString& directory) = 0;
};

// The service in force: the one installed last, or the Qt one.
ModalService& GetModalService();
// Installs `service` (null: back to the Qt one); returns the previous one.
ModalService* SetModalService(ModalService* service);

class ScopedModalService {
 public:
  explicit ScopedModalService(ModalService& service) : previous_(SetModalService(&service)) {}
  ~ScopedModalService() { SetModalService(previous_); }
  ScopedModalService(const ScopedModalService&) = delete;
  ScopedModalService& operator=(const ScopedModalService&) = delete;

 private:
  ModalService* previous_;
};

// Qt dialogs: QMessageBox, a modal event loop for forms, QFileDialog.
class QtModalService : public ModalService {
 public:
  int MessageBox(const AnsiString& text, const AnsiString& caption, int flags) override;
  TModalResult ShowModal(TForm& form) override;
  bool ExecuteFileDialog(FileDialogRequest& request) override;
  bool SelectDirectory(const AnsiString& caption, const AnsiString& root,
                       AnsiString& directory) override;
};

// "Text files (*.txt)|*.TXT|All (*.*)|*.*" as Qt name filters.
AnsiString QtNameFilters(const AnsiString& vcl_filter);

}  // namespace vcl
