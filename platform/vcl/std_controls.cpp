/*
 * Wraps Qt widgets as VCL-style controls. Most properties are read from and written to the widget
 * itself, and Qt signals are turned into the controls' events. Which signal is connected decides
 * whether a change made by code raises an event: textChanged reports both kinds, while clicked,
 * activated and textEdited report the user, so setters that must fire call Click themselves. Memo
 * lines and combo items are TStrings views that write through to the widget and keep no copy.
 */
#include "platform/vcl/std_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "platform/vcl/form.h"

namespace vcl {

namespace {

// fromStdString and toStdString use UTF-8, so the bytes of an AnsiString are taken as UTF-8 here.
// Bytes that are not valid UTF-8 do not survive a round trip.
QString Q(const AnsiString& s) {
  return QString::fromStdString(s.str());
}
AnsiString A(const QString& s) {
  return AnsiString(s.toStdString());
}

// Starts at the control itself and climbs the parents; null when no form is among them.
TForm* FormOf(TControl* control) {
  for (TControl* c = control; c; c = c->Parent()) {
    if (auto* form = dynamic_cast<TForm*>(c)) return form;
  }
  return nullptr;
}

// The lines of a text document, written through to it.
class DocumentLines : public TStrings {
 public:
  explicit DocumentLines(QTextDocument* doc) : doc_(doc) {}
  // An empty QTextDocument still has one block, so it is reported as 0 lines. A document whose
  // sole line is empty therefore counts 0 as well.
  int Count() const override { return doc_->isEmpty() ? 0 : doc_->blockCount(); }
  AnsiString Strings(int index) const override {
    CheckIndex(index, Count());
    return A(doc_->findBlockByNumber(index).text());
  }
  void Put(int index, const AnsiString& text) override {
    CheckIndex(index, Count());
    QTextCursor cursor(doc_->findBlockByNumber(index));
    // The selection stops before the line break, so insertText replaces the text and the line
    // stays separate from the next.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(Q(text));
  }
  void Insert(int index, const AnsiString& text) override {
    int count = Count();
    // One more than the count, because an index equal to the count appends.
    CheckIndex(index, count + 1);
    // The empty document's single block takes the text; adding a break as below would leave a
    // blank line.
    if (count == 0) {
      doc_->setPlainText(Q(text));
      return;
    }
    QTextCursor cursor(doc_);
    // The break goes before an appended line and after an inserted one. With lines a, b: Insert(2,
    // x) writes "\nx" at the end, and Insert(1, x) writes "x\n" in front of b.
    if (index == count) {
      cursor.movePosition(QTextCursor::End);
      cursor.insertText("\n" + Q(text));
    } else {
      cursor = QTextCursor(doc_->findBlockByNumber(index));
      cursor.insertText(Q(text) + "\n");
    }
  }
  void Delete(int index) override {
    int count = Count();
    CheckIndex(index, count);
    if (count == 1) {
      doc_->clear();
      return;
    }
    QTextBlock block = doc_->findBlockByNumber(index);
    QTextCursor cursor(block);
    if (index == count - 1) {
      // The last line: take the line break before it too.
      cursor.movePosition(QTextCursor::PreviousBlock);
      cursor.movePosition(QTextCursor::EndOfBlock);
      cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    } else {
      // Reaching the start of the next block selects the break too: with a, b, c, Delete(1)
      // removes "b\n". For Delete(2) the branch above selects "\nc" instead, as no break follows
      // c.
      cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
  }
  void Clear() override { doc_->clear(); }

 private:
  QTextDocument* doc_;
};

// The items of a combo box, written through to it.
class ComboItems : public TStrings {
 public:
  explicit ComboItems(QComboBox* combo) : combo_(combo) {}
  int Count() const override { return combo_->count(); }
  AnsiString Strings(int index) const override {
    CheckIndex(index, Count());
    return A(combo_->itemText(index));
  }
  void Put(int index, const AnsiString& text) override {
    CheckIndex(index, Count());
    combo_->setItemText(index, Q(text));
  }
  void Insert(int index, const AnsiString& text) override {
    CheckIndex(index, Count() + 1);
    // Qt makes the first item added to an empty combo current and copies its text to the edit box,
    // so the text is saved before the insertion. The index stays at that item, which is why
    // TComboBox::ItemIndex compares texts.
    QString current = combo_->currentText();
    bool editable = combo_->isEditable();
    combo_->insertItem(index, Q(text));
    // An edit box keeps its text; inserting must not choose an item.
    if (editable) combo_->setEditText(current);
  }
  void Delete(int index) override {
    CheckIndex(index, Count());
    combo_->removeItem(index);
  }
  void Clear() override { combo_->clear(); }
  void* Objects(int index) const override {
    CheckIndex(index, Count());
    // Objects are kept as integers wide enough for a pointer. An item without one has no data,
    // which converts to 0 and so to null. The combo does not own what they point to.
    return reinterpret_cast<void*>(combo_->itemData(index).value<quintptr>());
  }
  void PutObject(int index, void* object) override {
    CheckIndex(index, Count());
    combo_->setItemData(index, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
  }

 private:
  QComboBox* combo_;
};

}  // namespace

// ---- TLabel

TLabel::TLabel(TComponent* owner) : TControl(owner), label_(new QLabel) {
  SetWidget(label_, nullptr, true);
}

AnsiString TLabel::Caption() const {
  return A(label_->text());
}

void TLabel::SetCaption(const AnsiString& value) {
  label_->setText(Q(value));
  if (auto_size_) label_->adjustSize();
}

void TLabel::SetAutoSize(bool value) {
  auto_size_ = value;
  if (value) label_->adjustSize();
}

void TLabel::SetAlignment(TAlignment value) {
  Qt::Alignment a = Qt::AlignLeft;
  if (value == taRightJustify) a = Qt::AlignRight;
  if (value == taCenter) a = Qt::AlignHCenter;
  // setAlignment replaces both directions at once, so vertical centring has to be given again each
  // time.
  label_->setAlignment(a | Qt::AlignVCenter);
}

void TLabel::SetWordWrap(bool value) {
  label_->setWordWrap(value);
}

void TLabel::SetTransparent(bool value) {
  label_->setAttribute(Qt::WA_TranslucentBackground, value);
  label_->setAutoFillBackground(!value);
}

void TLabel::SetColor(TColor value) {
  TControl::SetColor(value);
  QPalette p = label_->palette();
  p.setColor(QPalette::Window, ToQColor(value));
  label_->setPalette(p);
  // The palette colour shows only when the background is filled. This also turns filling back on
  // after SetTransparent(true).
  label_->setAutoFillBackground(true);
}

// ---- TButton, TBitBtn

TButton::TButton(TComponent* owner) : TWinControl(owner), button_(new QPushButton) {
  SetWidget(button_);
  QObject::connect(button_, &QPushButton::clicked, button_, [this] { Click(); });
}

AnsiString TButton::Caption() const {
  return A(button_->text());
}
void TButton::SetCaption(const AnsiString& value) {
  button_->setText(Q(value));
}

void TButton::Click() {
  if (Destroying()) return;
  // OnClick runs first, so a handler can still change modal_result_ before it is read. A non-zero
  // value then replaces any result the handler gave the form.
  Fire(OnClick, this);
  if (modal_result_ != mrNone) {
    if (TForm* form = FormOf(this)) form->SetModalResult(modal_result_);
  }
}

void TBitBtn::SetKind(TBitBtnKind kind) {
  struct KindInfo {
    const char* caption;
    TModalResult result;
  };
  // Indexed by TBitBtnKind, so the rows must keep the enum's order: bkYes is 4 and row 4 is "&Yes"
  // with mrYes.
  static const KindInfo kKinds[] = {{"", mrNone},          {"OK", mrOk},       {"Cancel", mrCancel},
                                    {"&Help", mrNone},     {"&Yes", mrYes},    {"&No", mrNo},
                                    {"&Close", mrNone},    {"Abort", mrAbort}, {"&Retry", mrRetry},
                                    {"&Ignore", mrIgnore}, {"&All", mrAll}};
  kind_ = kind;
  // A custom button keeps the caption and modal result it already has.
  if (kind == bkCustom) return;
  SetCaption(kKinds[kind].caption);
  SetModalResult(kKinds[kind].result);
}

// ---- TEdit

TEdit::TEdit(TComponent* owner) : TWinControl(owner), edit_(new QLineEdit) {
  SetWidget(edit_);
  QObject::connect(edit_, &QLineEdit::textChanged, edit_, [this](const QString& text) {
    if (char_case_ != ecNormal) {
      QString cased = char_case_ == ecUpperCase ? text.toUpper() : text.toLower();
      if (cased != text) {
        int at = edit_->cursorPosition();
        // setText emits textChanged again, and that inner call finds the case right and fires
        // OnChange. The outer call returns, so typing "a" in an upper-case edit gives one event,
        // with "A". setText also moves the cursor to the end, hence the restore.
        edit_->setText(cased);
        edit_->setCursorPosition(at);
        return;
      }
    }
    Fire(OnChange, this);
  });
}

AnsiString TEdit::Caption() const {
  return A(edit_->text());
}
void TEdit::SetCaption(const AnsiString& value) {
  edit_->setText(Q(value));
}
bool TEdit::ReadOnly() const {
  return edit_->isReadOnly();
}
void TEdit::SetReadOnly(bool value) {
  edit_->setReadOnly(value);
}
void TEdit::SetMaxLength(int value) {
  // QLineEdit would take 0 as a real limit and accept no text; here 0 or less means its default
  // maximum.
  edit_->setMaxLength(value > 0 ? value : 32767);
}
void TEdit::Undo() {
  edit_->undo();
}

void TEdit::SetCharCase(TEditCharCase value) {
  // Stored before the text is converted, so textChanged already sees text in the right case and
  // fires OnChange directly.
  char_case_ = value;
  if (value == ecUpperCase) edit_->setText(edit_->text().toUpper());
  if (value == ecLowerCase) edit_->setText(edit_->text().toLower());
}

// ---- TMemo, TRichEdit

TCustomMemo::~TCustomMemo() {
  // Runs while lines_ and OnChange still exist; both are gone by the time the base destructor
  // starts.
  DestroyComponents();
}

AnsiString TCustomMemo::Caption() const {
  return PlainText();
}
void TCustomMemo::SetCaption(const AnsiString& value) {
  SetPlainText(value);
}

TMemo::TMemo(TComponent* owner) : TCustomMemo(owner), editor_(new QPlainTextEdit) {
  SetWidget(editor_, editor_->viewport());
  // The view keeps this document pointer, so the editor must not be given another document later.
  // Writing through Lines() changes the document and so raises OnChange as typing does.
  SetLines(std::make_unique<DocumentLines>(editor_->document()));
  QObject::connect(editor_, &QPlainTextEdit::textChanged, editor_,
                   [this] { Fire(OnChange, this); });
}

void TMemo::SetReadOnly(bool value) {
  editor_->setReadOnly(value);
}
AnsiString TMemo::PlainText() const {
  return A(editor_->toPlainText());
}
void TMemo::SetPlainText(const AnsiString& text) {
  editor_->setPlainText(Q(text));
}

TRichEdit::TRichEdit(TComponent* owner) : TCustomMemo(owner), editor_(new QTextEdit) {
  // Pasted formatted text is taken as plain text, in keeping with the plain-text reads and writes
  // below.
  editor_->setAcceptRichText(false);
  SetWidget(editor_, editor_->viewport());
  SetLines(std::make_unique<DocumentLines>(editor_->document()));
  QObject::connect(editor_, &QTextEdit::textChanged, editor_, [this] { Fire(OnChange, this); });
}

void TRichEdit::SetReadOnly(bool value) {
  editor_->setReadOnly(value);
}
AnsiString TRichEdit::PlainText() const {
  return A(editor_->toPlainText());
}
void TRichEdit::SetPlainText(const AnsiString& text) {
  editor_->setPlainText(Q(text));
}

// ---- TCheckBox, TRadioButton

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner), box_(new QCheckBox) {
  SetWidget(box_);
  // Qt does not emit clicked for setChecked, so this connection and the Click in SetChecked do not
  // both fire for one change.
  QObject::connect(box_, &QCheckBox::clicked, box_, [this] { Click(); });
}

AnsiString TCheckBox::Caption() const {
  return A(box_->text());
}
void TCheckBox::SetCaption(const AnsiString& value) {
  box_->setText(Q(value));
}
bool TCheckBox::Checked() const {
  return box_->isChecked();
}

void TCheckBox::SetChecked(bool value) {
  // Setting the present state again must not raise OnClick.
  if (value == box_->isChecked()) return;
  box_->setChecked(value);
  Click();
}

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner), button_(new QRadioButton) {
  SetWidget(button_);
  QObject::connect(button_, &QRadioButton::clicked, button_, [this] { Click(); });
}

AnsiString TRadioButton::Caption() const {
  return A(button_->text());
}
void TRadioButton::SetCaption(const AnsiString& value) {
  button_->setText(Q(value));
}
bool TRadioButton::Checked() const {
  return button_->isChecked();
}

void TRadioButton::SetChecked(bool value) {
  if (value == button_->isChecked()) return;
  // Unchecking returns without Click, and so do siblings that Qt unchecks, since they emit no
  // clicked.
  if (!value) {
    // Qt keeps one exclusive button checked; unchecking alone needs a pause.
    button_->setAutoExclusive(false);
    button_->setChecked(false);
    button_->setAutoExclusive(true);
    return;
  }
  button_->setChecked(true);
  Click();
}

// ---- TGroupBox, TPanel

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner), box_(new QGroupBox) {
  SetWidget(box_);
  WatchClientResize();
}

AnsiString TGroupBox::Caption() const {
  return A(box_->title());
}
void TGroupBox::SetCaption(const AnsiString& value) {
  box_->setTitle(Q(value));
}

TPanel::TPanel(TComponent* owner) : TWinControl(owner), frame_(new QFrame) {
  SetWidget(frame_, nullptr, true);
  caption_label_ = new QLabel(frame_);
  caption_label_->setAlignment(Qt::AlignCenter);
  // Lets mouse events over the caption reach the panel's frame.
  caption_label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  caption_label_->hide();
  SetBevelOuter(bvRaised);
  WatchClientResize();
}

AnsiString TPanel::Caption() const {
  return A(caption_label_->text());
}

void TPanel::SetCaption(const AnsiString& value) {
  caption_label_->setText(Q(value));
  caption_label_->setGeometry(frame_->rect());
  // Keeps the caption, which covers the whole frame, behind the controls placed on the panel.
  caption_label_->lower();
  caption_label_->setVisible(!value.IsEmpty());
}

void TPanel::SetBevelOuter(TPanelBevel value) {
  switch (value) {
    case bvNone:
      frame_->setFrameStyle(QFrame::NoFrame);
      break;
    case bvLowered:
      frame_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      break;
    case bvRaised:
      frame_->setFrameStyle(QFrame::Panel | QFrame::Raised);
      break;
  }
}

void TPanel::SetColor(TColor value) {
  TControl::SetColor(value);
  QPalette p = frame_->palette();
  p.setColor(QPalette::Window, ToQColor(value));
  frame_->setPalette(p);
  frame_->setAutoFillBackground(true);
}

// ---- TRadioGroup

TRadioGroup::TRadioGroup(TComponent* owner) : TWinControl(owner), box_(new QGroupBox) {
  SetWidget(box_);
  // The layout installs itself on box_; Rebuild casts box_->layout() back to this type, so it must
  // stay a grid.
  new QGridLayout(box_);
  items_.OnChange = [this] { Rebuild(); };
}

AnsiString TRadioGroup::Caption() const {
  return A(box_->title());
}
void TRadioGroup::SetCaption(const AnsiString& value) {
  box_->setTitle(Q(value));
}

// Runs on every change of the items and makes all buttons anew, so the index each button captures
// matches its item. It never calls Click, and setChecked emits no clicked, so OnClick stays
// silent.
void TRadioGroup::Rebuild() {
  auto* grid = static_cast<QGridLayout*>(box_->layout());
  for (QRadioButton* b : buttons_) delete b;
  buttons_.clear();
  int n = items_.Count();
  for (int i = 0; i < n; ++i) {
    auto* b = new QRadioButton(Q(items_.Strings(i)), box_);
    grid->addWidget(b, i, 0);
    QObject::connect(b, &QRadioButton::clicked, b, [this, i] { SetItemIndex(i); });
    buttons_.push_back(b);
  }
  // With index 2 and the list cut from three items to two, the choice becomes -1. A smaller index
  // is kept, even if another item now stands there.
  if (item_index_ >= n) item_index_ = -1;
  if (item_index_ >= 0) buttons_[static_cast<std::size_t>(item_index_)]->setChecked(true);
}

void TRadioGroup::SetItemIndex(int value) {
  // Out-of-range values mean no choice: with four items, 7 becomes -1.
  if (value < -1 || value >= items_.Count()) value = -1;
  if (value == item_index_) return;
  item_index_ = value;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    // Exclusive buttons refuse to leave none checked, which -1 requires, so exclusivity is paused
    // around each change. On a user click the button is already checked, and this only confirms
    // it.
    buttons_[i]->setAutoExclusive(false);
    buttons_[i]->setChecked(static_cast<int>(i) == value);
    buttons_[i]->setAutoExclusive(true);
  }
  Click();
}

// ---- TComboBox

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner), combo_(new QComboBox) {
  combo_->setEditable(true);
  // Otherwise pressing Enter in the edit box would add the typed text to the items.
  combo_->setInsertPolicy(QComboBox::NoInsert);
  SetWidget(combo_);
  items_ = std::make_unique<ComboItems>(combo_);
  // activated comes from a user's choice, not from setCurrentIndex, so SetItemIndex raises neither
  // event.
  QObject::connect(combo_, &QComboBox::activated, combo_, [this](int) {
    Fire(OnChange, this);
    Fire(OnSelect, this);
  });
  QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, combo_,
                   [this](const QString&) { Fire(OnChange, this); });
}

TComboBox::~TComboBox() {
  // Done while items_ and the event members are still alive, as in the memo's destructor.
  DestroyComponents();
}

int TComboBox::ItemIndex() const {
  if (style_ == csDropDownList) return combo_->currentIndex();
  int index = combo_->currentIndex();
  // Typed text can differ from the current item: with item "red" current and "re" in the box, the
  // result is -1.
  return (index >= 0 && combo_->itemText(index) == combo_->currentText()) ? index : -1;
}

void TComboBox::SetItemIndex(int value) {
  combo_->setCurrentIndex(value >= 0 && value < combo_->count() ? value : -1);
  // Typed text must not remain once the choice is taken away.
  if (value < 0 && combo_->isEditable()) combo_->setEditText(QString());
}

AnsiString TComboBox::Caption() const {
  return A(combo_->currentText());
}

void TComboBox::SetCaption(const AnsiString& value) {
  if (combo_->isEditable()) {
    combo_->setEditText(Q(value));
  } else {
    // findText gives -1 for a text that is not in the list, which leaves nothing selected.
    combo_->setCurrentIndex(combo_->findText(Q(value)));
  }
}

void TComboBox::SetStyle(TComboBoxStyle value) {
  style_ = value;
  bool editable = value != csDropDownList;
  // csDropDown and csSimple are both editable, so moving between them only stores the style.
  // Returning here also avoids connecting the same line edit twice.
  if (editable == combo_->isEditable()) return;
  combo_->setEditable(editable);
  if (editable) {
    combo_->setInsertPolicy(QComboBox::NoInsert);
    // setEditable(true) creates a new line edit, and the connection to the earlier one went with
    // it.
    QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, combo_,
                     [this](const QString&) { Fire(OnChange, this); });
  }
}

// ---- TProgressBar

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner), bar_(new QProgressBar) {
  bar_->setRange(0, 100);
  bar_->setValue(0);
  SetWidget(bar_);
}

void TProgressBar::SetMin(int value) {
  bar_->setMinimum(value);
}
void TProgressBar::SetMax(int value) {
  bar_->setMaximum(value);
}
void TProgressBar::SetPosition(int value) {
  // QProgressBar ignores a value outside its range, so it is clamped: 150 in a range of 0 to 100
  // shows 100. Qt moves the other bound when minimum and maximum would cross, so the limits given
  // to clamp stay in order.
  bar_->setValue(std::clamp(value, bar_->minimum(), bar_->maximum()));
}

}  // namespace vcl
