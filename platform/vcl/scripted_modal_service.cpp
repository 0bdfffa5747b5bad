/*
 * Answers modal questions from a queue of prepared entries. Each question method packs its
 * arguments into a Question and calls Next, which records it, takes the front entry and returns a
 * pointer to it, or null once a failure has been reported. A null becomes that method's own form
 * of cancel, so callers get a usable value even when the failure handler returns.
 */
#include "platform/vcl/scripted_modal_service.h"

#include <cstdio>
#include <cstdlib>

#include "platform/vcl/events.h"
#include "platform/vcl/form.h"

namespace vcl {

namespace {

const char* KindName(ScriptedAnswer::Kind kind) {
  switch (kind) {
    case ScriptedAnswer::Kind::kMessageBox:
      return "message box";
    case ScriptedAnswer::Kind::kModalForm:
      return "modal form";
    case ScriptedAnswer::Kind::kFileDialog:
      return "file dialog";
    case ScriptedAnswer::Kind::kFolderDialog:
      return "folder dialog";
  }
  return "question";
}

// Builds the name used in failure messages, such as: message box "Save?" (caption "Editor"). An
// empty caption drops the bracketed part.
std::string Describe(const ScriptedModalService::Question& q) {
  std::string text = std::string(KindName(q.kind)) + " \"" + q.text.str() + "\"";
  if (!q.caption.IsEmpty()) text += " (caption \"" + q.caption.str() + "\")";
  return text;
}

}  // namespace

ScriptedAnswer ScriptedAnswer::Message(int result, const AnsiString& expected_text) {
  ScriptedAnswer a;
  a.kind = Kind::kMessageBox;
  a.result = result;
  a.expected_text = expected_text;
  return a;
}

ScriptedAnswer ScriptedAnswer::Form(TModalResult result, std::function<void(TForm&)> on_form) {
  ScriptedAnswer a;
  a.kind = Kind::kModalForm;
  a.result = result;
  a.on_form = std::move(on_form);
  return a;
}

ScriptedAnswer ScriptedAnswer::File(const AnsiString& path) {
  ScriptedAnswer a;
  a.kind = Kind::kFileDialog;
  a.path = path;
  return a;
}

ScriptedAnswer ScriptedAnswer::FileCancel() {
  ScriptedAnswer a;
  a.kind = Kind::kFileDialog;
  a.accept = false;
  return a;
}

ScriptedAnswer ScriptedAnswer::Folder(const AnsiString& path) {
  ScriptedAnswer a;
  a.kind = Kind::kFolderDialog;
  a.path = path;
  return a;
}

ScriptedAnswer ScriptedAnswer::FolderCancel() {
  ScriptedAnswer a;
  a.kind = Kind::kFolderDialog;
  a.accept = false;
  return a;
}

ScriptedModalService::ScriptedModalService(FailureHandler on_failure)
    : on_failure_(std::move(on_failure)) {}

ScriptedModalService& ScriptedModalService::Expect(ScriptedAnswer answer) {
  script_.push_back(std::move(answer));
  return *this;
}

// With a handler set this returns, so the code after each call must still work.
void ScriptedModalService::Fail(const std::string& message) {
  if (on_failure_) {
    on_failure_(message);
    return;
  }
  std::fprintf(stderr, "ScriptedModalService: %s\n", message.c_str());
  std::abort();
}

const ScriptedAnswer* ScriptedModalService::Next(const Question& question) {
  // Recorded before any check, so Asked() also holds the questions that failed.
  asked_.push_back(question);
  if (script_.empty()) {
    Fail("unexpected " + Describe(question) + ": no scripted answer left");
    return nullptr;
  }
  if (script_.front().kind != question.kind) {
    // An entry of the wrong kind is used up. With a file entry then a message entry queued, a
    // message box fails and drops the file entry, and the next message box gets its answer.
    Fail("unexpected " + Describe(question) + ": the script expects a " +
         KindName(script_.front().kind));
    script_.pop_front();
    return nullptr;
  }
  // Moved into a member so that the returned pointer outlives the pop. It holds only until the
  // next question overwrites current_.
  current_ = std::move(script_.front());
  script_.pop_front();
  // Pos counts from 1, so 0 means not found. A mismatch is reported and the entry is still
  // returned.
  if (!current_.expected_text.IsEmpty() && question.text.Pos(current_.expected_text) == 0) {
    Fail(Describe(question) + " does not contain \"" + current_.expected_text.str() + "\"");
  }
  return &current_;
}

int ScriptedModalService::MessageBox(const AnsiString& text, const AnsiString& caption, int flags) {
  const ScriptedAnswer* answer =
      Next({ScriptedAnswer::Kind::kMessageBox, text, caption, flags, AnsiString(), {}});
  if (!answer) {
    // The mask removes icon and default-button bits: MB_YESNO | MB_ICONQUESTION gives MB_YESNO,
    // which has no cancel button, hence IDNO.
    int buttons = flags & MB_TYPEMASK;
    if (buttons == MB_YESNO) return IDNO;
    return buttons == MB_OK ? IDOK : IDCANCEL;
  }
  return answer->result;
}

TModalResult ScriptedModalService::ShowModal(TForm& form) {
  const ScriptedAnswer* answer =
      Next({ScriptedAnswer::Kind::kModalForm, form.Caption(), AnsiString(), 0, AnsiString(), {}});
  TModalResult scripted = answer ? answer->result : mrCancel;
  // Result and action are copied out first, because the action may ask further questions and so
  // replace current_.
  std::function<void(TForm&)> on_form = answer ? answer->on_form : nullptr;
  form.BeginModal();
  if (on_form) RunHandler([&] { on_form(form); });
  // Still visible means the action did not close the form: the scripted result fills in only for
  // mrNone. A form the action closed without a result counts as cancelled.
  if (form.Visible()) {
    if (form.ModalResult() == mrNone) form.SetModalResult(scripted);
    if (!form.CloseModal()) {
      Fail("modal form \"" + form.Caption().str() + "\" refused to close");
    }
  } else if (form.ModalResult() == mrNone) {
    form.SetModalResult(mrCancel);
  }
  TModalResult result = form.ModalResult();
  form.EndModal();
  return result;
}

bool ScriptedModalService::ExecuteFileDialog(FileDialogRequest& request) {
  // The filter takes the caption slot, so failure messages show it there. The request is recorded
  // before file_name changes, and a cancel leaves file_name as it was.
  const ScriptedAnswer* answer = Next({ScriptedAnswer::Kind::kFileDialog, request.title,
                                       request.filter, 0, request.file_name, request});
  if (!answer || !answer->accept) return false;
  request.file_name = answer->path;
  return true;
}

bool ScriptedModalService::SelectDirectory(const AnsiString& caption, const AnsiString& root,
                                           AnsiString& directory) {
  const ScriptedAnswer* answer =
      Next({ScriptedAnswer::Kind::kFolderDialog, caption, root, 0, AnsiString(), {}});
  if (!answer || !answer->accept) return false;
  directory = answer->path;
  return true;
}

}  // namespace vcl
