#pragma once
// The standard controls: labels, buttons, edits, memos, check and radio
// boxes, group boxes, panels, radio groups, combo boxes and progress bars.

#include <memory>

#include "platform/vcl/control.h"
#include "platform/vcl/modal_service.h"
#include "platform/vcl/strings.h"

class QLabel;
class QPushButton;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QCheckBox;
class QRadioButton;
class QGroupBox;
class QFrame;
class QComboBox;
class QProgressBar;
class QVBoxLayout;

namespace vcl {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner);
  AnsiString Caption() const override;
  void SetCaption(const AnsiString& value) override;
  void SetAutoSize(bool value);
  void SetAlignment(TAlignment value);
  void SetWordWrap(bool value);
  void SetTransparent(bool value);
  void SetColor(TColor value) override;

 private:
  QLabel* label_;
  bool auto_size_ = true;
};

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);
  AnsiString Caption() const override;
  void SetCaption(const AnsiString& value) override;
  // A non-zero modal result is given to the button's form when clicked.
  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult value) { modal_result_ = value; }
  // Presses the button: OnClick, then the modal result.
  void Click() override;

 protected:
  QPushButton* button_;

 private:
  TModalResult modal_result_ = mrNone;
};

enum TBitBtnKind {
  bkCustom,
  bkOK,
  bkCancel,
  bkHelp,
  bkYes,
  bkNo,
  bkClose,
  bkAbort,
  bkRetry,
  bkIgnore,
  bkAll
};

class TBitBtn : public TButton {
 public:
  explicit TBitBtn(TComponent* owner) : TButton(owner) {}
  TBitBtnKind Kind() const { return kind_; }
  // Gives the kind's caption and modal result, as the VCL does.
  void SetKind(TBitBtnKind kind);

 private:
  TBitBtnKind kind_ = bkCustom;
};

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* owner);
  AnsiString Caption() const override;
  void SetCaption(const AnsiString& value) override;
  bool ReadOnly() const;
  void SetReadOnly(bool value);
  void SetMaxLength(int value);
  void SetCharCase(TEditCharCase value);
  // Takes back the last change (the Esc of the hex edits).
  void Undo();
  void Clear() { SetCaption(AnsiString()); }
  QLineEdit* LineEdit() const { return edit_; }

  TNotifyEvent OnChange;

 private:
  QLineEdit* edit_;
  TEditCharCase char_case_ = ecNormal;
};

// An edit with an edit mask. The mask is kept for the form code; entry is
// limited by MaxLength, CharCase and the form's key filter.
class TMaskEdit : public TEdit {
 public:
  explicit TMaskEdit(TComponent* owner) : TEdit(owner) {}
  const AnsiString& EditMask() const { return edit_mask_; }
  void SetEditMask(const AnsiString& value) { edit_mask_ = value; }

 private:
  AnsiString edit_mask_;
};

// A multi-line text: TMemo plain, TRichEdit over a rich-text editor.
class TCustomMemo : public TWinControl {
 public:
  explicit TCustomMemo(TComponent* owner) : TWinControl(owner) {}
  ~TCustomMemo() override;
  TStrings* Lines() const { return lines_.get(); }
  AnsiString Caption() const override;
  void SetCaption(const AnsiString& value) override;
  virtual void SetReadOnly(bool value) = 0;
  void Clear() { SetCaption(AnsiString()); }

  TNotifyEvent OnChange;

 protected:
  void SetLines(std::unique_ptr<TStrings> lines) { lines_ = std::move(lines); }
  virtual AnsiString PlainText() const = 0;
  virtual void SetPlainText(const AnsiString& text) = 0;

 private:
  std::unique_ptr<TStrings> lines_;
};

class TMemo : public TCustomMemo {
 public:
  explicit TMemo(TComponent* owner);
  void SetReadOnly(bool value) override;
  QPlainTextEdit* Editor() const { return editor_; }

 protected:
  AnsiString PlainText() const override;
  void SetPlainText(const AnsiString& text) override;

 private:
  QPlainTextEdit* editor_;
};

class TRichEdit : public TCustomMemo {
 public:
  explicit TRichEdit(TComponent* owner);
  void SetReadOnly(bool value) override;
  QTextEdit* Editor() const { return editor_; }

 protected:
  AnsiString PlainText() const override;
  void SetPlainText(const AnsiString& text) override;

 private:
  QTextEdit* editor_;
};

class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(TComponent* owner);
  AnsiString Caption() const override;
  void SetCaption(const AnsiString& value) override;
  bool Checked() const;
  // A change fires OnClick, as a click does.
  void SetChecked(bool value);

 private:
  QCheckBox* box_;
};

// Radio buttons with the same parent exclude each other.
class TRadioButton : public TWinControl {
 public:
  explicit TRadioButton(TComponent* owner);
  AnsiString Caption() const override;
  void SetCaption(const AnsiString& value) override;
  bool Checked() const;
  // Checking fires OnClick and unchecks the siblings.
  void SetChecked(bool value);

 private:
  QRadioButton* button_;
};

class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TComponent* owner);
  AnsiString Caption() const override;
  void SetCaption(const AnsiString& value) override;

 private:
  QGroupBox* box_;
};

enum TPanelBevel { bvNone, bvLowered, bvRaised };

class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* owner);
  AnsiString Caption() const override;
  void SetCaption(const AnsiString& value) override;
  void SetBevelOuter(TPanelBevel value);
  void SetColor(TColor value) override;

 private:
  QFrame* frame_;
  QLabel* caption_label_;
};

class TRadioGroup : public TWinControl {
 public:
  explicit TRadioGroup(TComponent* owner);
  AnsiString Caption() const override;
  void SetCaption(const AnsiString& value) override;
  TStrings* Items() { return &items_; }
  int ItemIndex() const { return item_index_; }
  // A change fires OnClick.
  void SetItemIndex(int value);

 private:
  // One column of radio buttons, one per item.
  void Rebuild();
  QGroupBox* box_;
  TStringList items_;
  std::vector<QRadioButton*> buttons_;
  int item_index_ = -1;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };

class TComboBox : public TWinControl {
 public:
  explicit TComboBox(TComponent* owner);
  ~TComboBox() override;
  TStrings* Items() const { return items_.get(); }
  int ItemIndex() const;
  void SetItemIndex(int value);
  AnsiString Caption() const override;
  void SetCaption(const AnsiString& value) override;
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle value);

  // A choice or an edit by the user.
  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;

 private:
  QComboBox* combo_;
  std::unique_ptr<TStrings> items_;
  TComboBoxStyle style_ = csDropDown;
};

class TProgressBar : public TWinControl {
 public:
  explicit TProgressBar(TComponent* owner);
  void SetMin(int value);
  void SetMax(int value);
  void SetPosition(int value);

 private:
  QProgressBar* bar_;
};

}  // namespace vcl
