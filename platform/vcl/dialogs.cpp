/*
 * Copies the dialog's settings into a request for the modal service and takes the file name back
 * only on success, so a cancelled dialog keeps its earlier FileName.
 */
#include "platform/vcl/dialogs.h"

namespace vcl {

bool TOpenDialog::Execute() {
  FileDialogRequest request;
  request.kind = Kind();
  request.title = title_;
  request.filter = filter_;
  request.initial_dir = initial_dir_;
  request.file_name = file_name_;
  request.default_ext = default_ext_;
  if (!GetModalService().ExecuteFileDialog(request)) return false;
  file_name_ = request.file_name;
  return true;
}

bool SelectDirectory(const AnsiString& caption, const AnsiString& root, AnsiString& directory) {
  return GetModalService().SelectDirectory(caption, root, directory);
}

}  // namespace vcl
