#pragma once
// A modal service for tests: each question is answered by the next entry of
// a script, in order. A question the script does not expect (none left, or
// another kind, or a text that does not match) is reported to the failure
// handler with the question's text and caption, and answered with a cancel.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/modal_service.h"

namespace vcl {

struct ScriptedAnswer {
  enum class Kind { kMessageBox, kModalForm, kFileDialog, kFolderDialog };
  Kind kind = Kind::kMessageBox;
  // Message box: IDOK, IDYES, ... Modal form: the modal result, used when the
  // form action leaves ModalResult at mrNone.
  int result = IDOK;
  // When not empty, the question's text must contain it.
  AnsiString expected_text;
  // File or folder dialog: the chosen path; `accept` false is a cancel.
  AnsiString path;
  bool accept = true;
  // Modal form: runs while the form is shown (fill edits, press buttons).
  std::function<void(TForm&)> on_form;

  static ScriptedAnswer Message(int result, const AnsiString& expected_text = AnsiString());
  static ScriptedAnswer Form(TModalResult result, std::function<void(TForm&)> on_form = nullptr);
  static ScriptedAnswer File(const AnsiString& path);
  static ScriptedAnswer FileCancel();
  static ScriptedAnswer Folder(const AnsiString& path);
  static ScriptedAnswer FolderCancel();
};

class ScriptedModalService : public ModalService {
 public:
  using FailureHandler = std::function<void(const std::string& message)>;

  struct Question {
    ScriptedAnswer::Kind kind;
    AnsiString text;     // message text, form caption or dialog title
    AnsiString caption;  // message box caption
    int flags = 0;
    AnsiString proposed_file;  // file dialog: the name it proposed
    // File dialog: what it was asked with (kind, name, filter, folder, ...).
    FileDialogRequest file_request;
  };

  // Without a handler a failure is written to standard error and aborts.
  explicit ScriptedModalService(FailureHandler on_failure = nullptr);

  ScriptedModalService& Expect(ScriptedAnswer answer);
  std::size_t Remaining() const { return script_.size(); }
  const std::vector<Question>& Asked() const { return asked_; }

  int MessageBox(const AnsiString& text, const AnsiString& caption, int flags) override;
  TModalResult ShowModal(TForm& form) override;
  bool ExecuteFileDialog(FileDialogRequest& request) override;
  bool SelectDirectory(const AnsiString& caption, const AnsiString& root,
                       AnsiString& directory) override;

 private:
  // The next answer for `question`, or null after reporting the failure.
  const ScriptedAnswer* Next(const Question& question);
  void Fail(const std::string& message);

  FailureHandler on_failure_;
  std::deque<ScriptedAnswer> script_;
  ScriptedAnswer current_;
  std::vector<Question> asked_;
};

}  // namespace vcl
