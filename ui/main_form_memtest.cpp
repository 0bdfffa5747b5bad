#include "ui/main_form_memtest.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

#include "platform/vcl/color.h"
#include "platform/vcl/page_control.h"
#include "platform/vcl/std_controls.h"
#include "ui/main_form.h"
#include "ui/page_builder.h"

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

constexpr int kTestLeft = 32;
constexpr int kRow = 24;

}  // namespace

MainFormMemoryTest::MainFormMemoryTest(TMainForm& form) {
  ts_MemoryTest = pages::AddPage(form.PageControl1, "ts_MemoryTest", "Memory Test");
  gb_MT_Method =
      pages::AddGroup(ts_MemoryTest, "gb_MT_Method", "Select Memory Test Method ", 8, 6, 250, 334);
  struct Box {
    vcl::TCheckBox** box;
    const char* name;
    const char* caption;
    bool group;
  };
  const Box boxes[] = {
      {&RAMCheckBox, "RAMCheckBox", "RAM", true},
      {&cb_MT_RAM_Data_Bus_Test, "cb_MT_RAM_Data_Bus_Test", "Data Bus Test", false},
      {&cb_MT_RAM_Addr_Bus_Test, "cb_MT_RAM_Addr_Bus_Test", "Addr Bus Test", false},
      {&cb_MT_RAM_Pattern_Test, "cb_MT_RAM_Pattern_Test", "Dedicated Pattern Test", false},
      {&cb_MT_RAM_Inc_Dec_Test, "cb_MT_RAM_Inc_Dec_Test", "Inc/Dec Pattern Test", false},
      {&NORCheckBox, "NORCheckBox", "NOR Flash", true},
      {&cb_MT_NOR_Addr_Bus_Test, "cb_MT_NOR_Addr_Bus_Test", "Addr Bus Test", false},
      {&cb_MT_NOR_Pattern_Test, "cb_MT_NOR_Pattern_Test", "Dedicated Pattern Test", false},
      {&NANDCheckBox, "NANDCheckBox", "NAND Flash", true},
      {&cb_MT_NAND_Pattern_Test, "cb_MT_NAND_Pattern_Test", "Dedicated Pattern Test", false},
  };
  int top = 22;
  for (const Box& b : boxes) {
    if (b.group && top > 22) top += 8;
    const int left = b.group ? 12 : kTestLeft;
    *b.box = pages::AddCheckBox(gb_MT_Method, b.name, b.caption, left, top, 230 - left);
    top += kRow;
    if (b.group) {
      m_Groups.push_back({*b.box, {}});
    } else {
      // Every test is chosen, and waits for its group.
      (*b.box)->SetChecked(true);
      (*b.box)->SetEnabled(false);
      m_Groups.back().tests.push_back(*b.box);
    }
  }
  for (Group& g : m_Groups) {
    vcl::TCheckBox* group = g.box;
    group->OnClick = [this, group](vcl::TObject*) { GroupClick(group); };
    for (vcl::TCheckBox* test : g.tests) {
      test->OnClick = [this, test](vcl::TObject*) { TestClick(test); };
    }
  }
  bt_MT_SelectAll = pages::AddButton(gb_MT_Method, "bt_MT_SelectAll", "Select All", 12, 296, 100);
  bt_MT_SelectAll->OnClick = [this](vcl::TObject*) { bt_MT_SelectAllClick(); };

  m_MT_ResultRichEditor = new vcl::TRichEdit(ts_MemoryTest);
  m_MT_ResultRichEditor->SetName("m_MT_ResultRichEditor");
  m_MT_ResultRichEditor->SetBounds(268, 12, 460, 328);
  m_MT_ResultRichEditor->SetReadOnly(true);
  QTextEdit* editor = m_MT_ResultRichEditor->Editor();
  editor->setFontFamily("Courier New");
  editor->setLineWrapMode(QTextEdit::NoWrap);
  editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  lb_MT_Warning = pages::AddLabel(
      ts_MemoryTest, "lb_MT_Warning",
      "WARNING: QN410B and QN403 must test  external RAM and Flash separately!", 8, 348, 500);
  vcl::TFont warning = lb_MT_Warning->Font();
  warning.Color = vcl::clRed;
  lb_MT_Warning->SetFont(warning);
  m_MT_StartButton = pages::AddButton(ts_MemoryTest, "m_MT_StartButton", "START", 538, 346, 90);
  m_MT_StopButton = pages::AddStopButton(ts_MemoryTest, "m_MT_StopButton", 638, 346);
  TMainForm* f = &form;
  m_MT_StartButton->OnClick = [f](vcl::TObject* s) { f->m_MT_StartButtonClick(s); };
  m_MT_StopButton->OnClick = [f](vcl::TObject* s) { f->m_MT_StopButtonClick(s); };
  SetMemoryTestPage(this);
}

MainFormMemoryTest::~MainFormMemoryTest() {
  if (GetMemoryTestPage() == this) SetMemoryTestPage(nullptr);
}

MainFormMemoryTest::Group* MainFormMemoryTest::GroupOf(const vcl::TCheckBox* box) {
  for (Group& g : m_Groups) {
    if (g.box == box || std::find(g.tests.begin(), g.tests.end(), box) != g.tests.end()) return &g;
  }
  return nullptr;
}

void MainFormMemoryTest::GroupClick(vcl::TCheckBox* group) {
  Group* g = GroupOf(group);
  if (g == nullptr) return;
  const bool on = group->Checked();
  for (vcl::TCheckBox* test : g->tests) test->SetEnabled(on);
  if (!on) return;
  // A group chosen again after its last test was taken off runs them all.
  const bool any = std::any_of(g->tests.begin(), g->tests.end(),
                               [](const vcl::TCheckBox* t) { return t->Checked(); });
  if (!any) {
    for (vcl::TCheckBox* test : g->tests) test->SetChecked(true);
  }
}

void MainFormMemoryTest::TestClick(vcl::TCheckBox* test) {
  Group* g = GroupOf(test);
  if (g == nullptr || test->Checked() || !g->box->Checked()) return;
  const bool any = std::any_of(g->tests.begin(), g->tests.end(),
                               [](const vcl::TCheckBox* t) { return t->Checked(); });
  if (!any) g->box->SetChecked(false);
}

void MainFormMemoryTest::bt_MT_SelectAllClick() {
  for (Group& g : m_Groups) {
    g.box->SetChecked(true);
    for (vcl::TCheckBox* test : g.tests) test->SetChecked(true);
  }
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
