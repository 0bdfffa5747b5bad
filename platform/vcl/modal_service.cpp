/*
 * Runs message boxes, modal forms and file and folder dialogs through Qt, unless another service
 * is installed in g_service. QtModalService translates both ways: VCL flags and filter strings
 * into Qt settings, and the Qt outcome into VCL result codes or file names. A cancelled file or
 * folder dialog returns false and leaves the caller's data as it was.
 */
#include "platform/vcl/modal_service.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "platform/vcl/form.h"

namespace vcl {

namespace {

// Null means the Qt service. Not owned: an installed service must stay alive until another one
// replaces it.
ModalService* g_service = nullptr;

QString Q(const AnsiString& s) {
  return QString::fromStdString(s.str());
}

}  // namespace

ModalService& GetModalService() {
  static QtModalService qt_service;
  return g_service ? *g_service : qt_service;
}

// Returns the raw previous pointer, null included, so that ScopedModalService can nest and put
// back just what it found.
ModalService* SetModalService(ModalService* service) {
  ModalService* previous = g_service;
  g_service = service;
  return previous;
}

// Each field of flags is masked out and compared whole. MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2
// is 0x124: icon 0x20, type 0x4, and default 0x100 >> 8 = 1, which is choices[1], No.
int QtModalService::MessageBox(const AnsiString& text, const AnsiString& caption, int flags) {
  QMessageBox box;
  box.setWindowTitle(Q(caption));
  box.setText(Q(text));
  switch (flags & MB_ICONMASK) {
    case MB_ICONHAND:
      box.setIcon(QMessageBox::Critical);
      break;
    case MB_ICONQUESTION:
      box.setIcon(QMessageBox::Question);
      break;
    case MB_ICONEXCLAMATION:
      box.setIcon(QMessageBox::Warning);
      break;
    case MB_ICONASTERISK:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      break;
  }
  struct Choice {
    QMessageBox::StandardButton button;
    int result;
  };
  // The order here is the MB_DEFBUTTON numbering; Qt may lay the buttons out differently on
  // screen.
  std::vector<Choice> choices;
  switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
      choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_ABORTRETRYIGNORE:
      choices = {{QMessageBox::Abort, IDABORT},
                 {QMessageBox::Retry, IDRETRY},
                 {QMessageBox::Ignore, IDIGNORE}};
      break;
    case MB_YESNOCANCEL:
      choices = {
          {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_YESNO:
      choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
      break;
    case MB_RETRYCANCEL:
      choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    default:
      choices = {{QMessageBox::Ok, IDOK}};
      break;
  }
  for (const Choice& c : choices) box.addButton(c.button);
  std::size_t def = static_cast<std::size_t>((flags & MB_DEFMASK) >> 8);
  // A default past the last button, such as MB_DEFBUTTON2 with MB_OK, is ignored.
  if (def < choices.size()) box.setDefaultButton(choices[def].button);
  int pressed = box.exec();
  for (const Choice& c : choices) {
    if (pressed == c.button) return c.result;
  }
  // Closed without a button: Cancel where there is one, else the only answer.
  for (const Choice& c : choices) {
    if (c.result == IDCANCEL) return IDCANCEL;
  }
  // Several answers without a Cancel, as for MB_YESNO, give IDCANCEL here, which matches none of
  // the buttons.
  return choices.size() == 1 ? choices[0].result : IDCANCEL;
}

TModalResult QtModalService::ShowModal(TForm& form) {
  return form.RunModalLoop();
}

AnsiString QtNameFilters(const AnsiString& vcl_filter) {
  // "name|pattern;pattern|name|pattern" -> "name (pattern pattern);;name (pattern)"
  std::vector<std::string> parts;
  std::string rest = vcl_filter.str();
  std::size_t at;
  while ((at = rest.find('|')) != std::string::npos) {
    parts.push_back(rest.substr(0, at));
    rest = rest.substr(at + 1);
  }
  parts.push_back(rest);
  std::string out;
  // Takes the parts in pairs; a last name without a pattern is dropped, so an empty filter gives
  // an empty result.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string patterns = parts[i + 1];
    for (char& c : patterns) {
      if (c == ';') c = ' ';
    }
    std::string name = parts[i];
    // Cuts the name's own pattern list, since the real one is added below: "Text
    // (*.txt)|*.TXT;*.LOG" becomes "Text (*.TXT *.LOG)".
    std::size_t paren = name.find(" (");
    if (paren != std::string::npos) name = name.substr(0, paren);
    if (!out.empty()) out += ";;";
    out += name + " (" + patterns + ")";
  }
  return AnsiString(out);
}

bool QtModalService::ExecuteFileDialog(FileDialogRequest& request) {
  QFileDialog dialog(nullptr, Q(request.title), Q(request.initial_dir));
  bool save = request.kind == FileDialogRequest::Kind::kSave;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QString filters = Q(QtNameFilters(request.filter));
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters.split(";;"));
  }
  if (!request.default_ext.IsEmpty()) dialog.setDefaultSuffix(Q(request.default_ext));
  if (!request.file_name.IsEmpty()) dialog.selectFile(Q(request.file_name));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  request.file_name = AnsiString(dialog.selectedFiles().first().toStdString());
  return true;
}

bool QtModalService::SelectDirectory(const AnsiString& caption, const AnsiString& root,
                                     AnsiString& directory) {
  // root is only the starting folder when directory is empty; it does not confine the choice.
  QString start = Q(directory.IsEmpty() ? root : directory);
  QString chosen = QFileDialog::getExistingDirectory(nullptr, Q(caption), start);
  if (chosen.isEmpty()) return false;
  directory = AnsiString(chosen.toStdString());
  return true;
}

}  // namespace vcl
