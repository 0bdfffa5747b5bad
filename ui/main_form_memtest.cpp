#include "ui/main_form_memtest.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

#include "platform/vcl/color.h"
#include "platform/vcl/page_control.h"
#include "platform/vcl/std_controls.h"
#include "ui/main_form.h"

namespace {

// The page's texts end their lines with "\r\n" or a lone "\r". A line
// added at the end brings its own break, so one break at the end of the
// text is dropped there.
QString Paragraphs(const vcl::AnsiString& text, bool as_line) {
  QString s = QString::fromUtf8(text.c_str());
  s.replace("\r\n", "\n");
  s.replace('\r', '\n');
  if (as_line && s.endsWith('\n')) s.chop(1);
  return s;
}

void InsertAtEnd(QTextEdit* editor, const QString& text, bool new_line) {
  QTextCursor cursor(editor->document());
  cursor.movePosition(QTextCursor::End);
  if (new_line && !editor->document()->isEmpty()) cursor.insertBlock();
  QTextCharFormat format;
  format.setForeground(editor->textColor());
  cursor.insertText(text, format);
  editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->maximum());
}

bool IsChecked(const vcl::TCheckBox* box) {
  return box != nullptr && box->Checked();
}

}  // namespace

MainFormMemoryTest::MainFormMemoryTest(TMainForm& form) {
  vcl::TComponent* owner = &form;
  if (form.PageControl1 != nullptr) {
    ts_MemoryTest = new vcl::TTabSheet(form.PageControl1);
    ts_MemoryTest->SetName("ts_MemoryTest");
    ts_MemoryTest->SetCaption("Memory Test");
    owner = ts_MemoryTest;
  }
  const struct {
    vcl::TCheckBox** box;
    const char* name;
    const char* caption;
    bool checked;
  } boxes[] = {
      {&RAMCheckBox, "RAMCheckBox", "RAM Test", false},
      {&cb_MT_RAM_Data_Bus_Test, "cb_MT_RAM_Data_Bus_Test", "Data Bus Test", true},
      {&cb_MT_RAM_Addr_Bus_Test, "cb_MT_RAM_Addr_Bus_Test", "Address Bus Test", true},
      {&cb_MT_RAM_Pattern_Test, "cb_MT_RAM_Pattern_Test", "RAM Pattern Test", true},
      {&cb_MT_RAM_Inc_Dec_Test, "cb_MT_RAM_Inc_Dec_Test", "Increment/Decrement Test", true},
      {&NORCheckBox, "NORCheckBox", "NOR Test", false},
      {&cb_MT_NOR_Addr_Bus_Test, "cb_MT_NOR_Addr_Bus_Test", "Address Bus Test", true},
      {&cb_MT_NOR_Pattern_Test, "cb_MT_NOR_Pattern_Test", "Pattern Test", true},
      {&NANDCheckBox, "NANDCheckBox", "NAND Test", false},
      {&cb_MT_NAND_Pattern_Test, "cb_MT_NAND_Pattern_Test", "Pattern Test", true},
  };
  for (const auto& b : boxes) {
    *b.box = new vcl::TCheckBox(owner);
    (*b.box)->SetName(b.name);
    (*b.box)->SetCaption(b.caption);
    (*b.box)->SetChecked(b.checked);
  }
  m_MT_ResultRichEditor = new vcl::TRichEdit(owner);
  m_MT_ResultRichEditor->SetName("m_MT_ResultRichEditor");
  m_MT_ResultRichEditor->SetReadOnly(true);
  QTextEdit* editor = m_MT_ResultRichEditor->Editor();
  editor->setFontFamily("Courier New");
  editor->setLineWrapMode(QTextEdit::NoWrap);
  editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  SetMemoryTestPage(this);
}

MainFormMemoryTest::~MainFormMemoryTest() {
  if (GetMemoryTestPage() == this) SetMemoryTestPage(nullptr);
}

MemoryTestChoice MainFormMemoryTest::Choice() const {
  MemoryTestChoice c;
  c.m_Ram = IsChecked(RAMCheckBox);
  c.m_Nor = IsChecked(NORCheckBox);
  c.m_Nand = IsChecked(NANDCheckBox);
  c.m_RamDataBus = IsChecked(cb_MT_RAM_Data_Bus_Test);
  c.m_RamAddrBus = IsChecked(cb_MT_RAM_Addr_Bus_Test);
  c.m_RamPattern = IsChecked(cb_MT_RAM_Pattern_Test);
  c.m_RamIncDec = IsChecked(cb_MT_RAM_Inc_Dec_Test);
  c.m_NorAddrBus = IsChecked(cb_MT_NOR_Addr_Bus_Test);
  c.m_NorPattern = IsChecked(cb_MT_NOR_Pattern_Test);
  c.m_NandPattern = IsChecked(cb_MT_NAND_Pattern_Test);
  return c;
}

void MainFormMemoryTest::ClearResult() {
  m_MT_ResultRichEditor->Editor()->clear();
  m_MT_ResultRichEditor->Editor()->repaint();
}

void MainFormMemoryTest::AppendResultLine(const vcl::AnsiString& text, vcl::TColor color) {
  QTextEdit* editor = m_MT_ResultRichEditor->Editor();
  editor->setTextColor(vcl::ToQColor(color));
  InsertAtEnd(editor, Paragraphs(text, true), true);
}

void MainFormMemoryTest::AppendToLastLine(const vcl::AnsiString& text) {
  InsertAtEnd(m_MT_ResultRichEditor->Editor(), Paragraphs(text, false), false);
}
