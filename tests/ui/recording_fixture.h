#pragma once
// The window as start-up builds it, with the one-button window's preset
// load, switched to Command-Recording Mode: a launch control then saves a
// console configuration through the scripted save dialog. The recorded
// file is compared with a golden file of tests/fixtures/recording (keys and
// values in document order; @WORK@, @STATE@, @CONFIG@ and @COM@ stand for
// the test's folders and COM number).

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <QTest>
#include <QWidget>

#include "app/window_road.h"
#include "control_clicks.h"
#include "engine/tboot.h"
#include "launch_fixture.h"
#include "menu_driver.h"
#include "platform/win/paths.h"
#include "ui/frm_formatoption.h"
#include "xml/document.h"

// The keys of a configuration, one line each in document order: the path of
// elements from the root, " = " and the text of a leaf element. The
// root's version attribute comes first.
inline std::vector<std::string> ConfigLines(const std::string& xml_text) {
  std::vector<std::string> lines;
  std::unique_ptr<XML::Document> document = XML::Document::FromText(xml_text, "configuration");
  XML::Node root = document->GetRootNode();
  lines.push_back(root.GetName() + " version=" + root.GetAttribute("version"));
  struct Walker {
    std::vector<std::string>& out;
    void Walk(const XML::Node& node, const std::string& path) {
      bool has_elements = false;
      for (size_t i = 0; i < node.GetNumChildNodes(); ++i) {
        XML::Node child = node.GetChildNode(i);
        if (child.GetName().rfind('#', 0) == 0) continue;
        has_elements = true;
        Walk(child, path.empty() ? child.GetName() : path + "/" + child.GetName());
      }
      if (!has_elements) out.push_back(path + " = " + node.GetText());
    }
  };
  Walker{lines}.Walk(root, "");
  return lines;
}

// Empty when `recorded` holds the lines of `golden`; else the lines that
// differ: "- " a golden line that is missing, "+ " a recorded line that is
// not in the golden file.
inline std::string Difference(const std::vector<std::string>& recorded,
                              const std::vector<std::string>& golden) {
  std::string text;
  if (recorded == golden) return text;
  for (const std::string& line : golden) {
    if (std::find(recorded.begin(), recorded.end(), line) == recorded.end()) {
      text += "- " + line + "\n";
    }
  }
  for (const std::string& line : recorded) {
    if (std::find(golden.begin(), golden.end(), line) == golden.end()) text += "+ " + line + "\n";
  }
  return text.empty() ? "the same lines in another order" : text;
}

class RecordingFixture : public LaunchFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    WritePreset();
    // Only the test's own phones are ports.
    std::filesystem::create_directories(root_ + "/ports");
    setenv("KESTRIN_PORT_DIR", (root_ + "/ports").c_str(), 1);
    std::filesystem::create_directories(win::ConfigFolder());
    std::ofstream(win::SettingsFilePath()) << "[FORM]\ncom=5\n" << settings_;
    app_->Initialize();
    CreateWindowForms(*app_);
    // As KESTRIN_SHOW_MAIN_WINDOW=1 shows it: its controls are clicked.
    MainForm->Show();
  }

  // Presses Ctrl+Alt+`key` in the main window.
  static void PressCtrlAlt(Qt::Key key) {
    if (!MainForm->Visible()) MainForm->Show();
    QWidget* window = MainForm->Widget();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << "the main window takes the keyboard";
    QTest::keyClick(window, key, Qt::ControlModifier | Qt::AltModifier);
  }

  // As the user switches Command-Recording Mode on and off.
  static void PressCtrlAltP() { PressCtrlAlt(Qt::Key_P); }

  void SwitchRecordingOn() {
    ASSERT_EQ(g_CommandRecordingMode, 0);
    PressCtrlAltP();
    ASSERT_EQ(g_CommandRecordingMode, 1) << "Ctrl+Alt+P switches recording on";
  }

  // Options > Backup and Restore > `item`; the restore items ask for the
  // folder to restore from, which is `folder`.
  void ChooseBackupRestore(const std::string& item, const std::string& folder = "") {
    if (!folder.empty()) script_.Expect(vcl::ScriptedAnswer::Folder(folder.c_str()));
    // A restore item shows its folder after its caption once chosen.
    std::string shown = item;
    for (int i = 0; i < MainForm->mi_BackupRestore->Count(); ++i) {
      const std::string caption = Plain(MainForm->mi_BackupRestore->Items(i));
      if (caption.rfind(item + " (", 0) == 0) shown = caption;
    }
    menu_driver::Choose(*MainForm, {"Options", Plain(MainForm->mi_BackupRestore), shown});
  }

  // Options > Format FAT ... : the dialog with `choice` checked (and, for a
  // manual format, the range typed in), then OK.
  void ChooseFormatAfterDownload(vcl::TRadioButton* TFormatOption::*choice,
                                 const char* begin = nullptr, const char* length = nullptr) {
    ASSERT_TRUE(menu_driver::Choose(*MainForm, {"Options", Plain(MainForm->mi_FormatFDM)}));
    ASSERT_TRUE(FormatOption->Visible()) << "Format FAT ... shows the format dialog";
    ChooseInTheFormatDialog(choice, begin, length);
  }

  // The format dialog's `choice` clicked, a manual range typed in, OK.
  static void ChooseInTheFormatDialog(vcl::TRadioButton* TFormatOption::*choice, const char* begin,
                                      const char* length) {
    ui_test::ClickControl(*(FormatOption->*choice));
    ASSERT_TRUE((FormatOption->*choice)->Checked());
    if (begin != nullptr) FormatOption->FormatStartAddr->SetText(begin);
    if (length != nullptr) FormatOption->FormatLength->SetText(length);
    ui_test::ClickControl(*FormatOption->btn_FormatOK);
  }

  // Options > Operation Methods > `method`.
  static void ChooseOperationMethod(const std::string& method) {
    menu_driver::Choose(*MainForm, {"Options", "Operation Methods", method});
  }

  // An item's caption as the menu shows it.
  static std::string Plain(const vcl::TMenuItem* item) {
    const std::string caption = item->Caption().str();
    std::string text;
    for (char c : caption) {
      if (c != '&') text += c;
    }
    return text;
  }

  // The save dialog answers `path`; then the Download button is pressed.
  void RecordDownloadInto(const std::string& path) {
    script_.Expect(vcl::ScriptedAnswer::File(path.c_str()));
    ui_test::ClickToolButton(*MainForm->tb_DL_StartButton);
  }

  // The Format button, the format dialog with the radio button `choice`
  // checked (and a manual range typed in), OK.
  static void FormatFromTheDialog(vcl::TRadioButton* TFormatOption::*choice,
                                  const char* begin = nullptr, const char* length = nullptr) {
    ui_test::ClickToolButton(*MainForm->tb_FormatButton);
    ASSERT_TRUE(FormatOption->Visible()) << "the Format button shows the format dialog";
    ChooseInTheFormatDialog(choice, begin, length);
  }

  // The same, with the save dialog answering `path`.
  void RecordFormatInto(vcl::TRadioButton* TFormatOption::*choice, const std::string& path,
                        const char* begin = nullptr, const char* length = nullptr) {
    script_.Expect(vcl::ScriptedAnswer::File(path.c_str()));
    FormatFromTheDialog(choice, begin, length);
  }

  // The golden file `name` with the test's folders put in.
  std::vector<std::string> Golden(const std::string& name) const {
    std::ifstream in(std::string(KESTRIN_SOURCE_DIR) + "/tests/fixtures/recording/" + name);
    EXPECT_TRUE(in.good()) << "no golden file " << name;
    if (!in.good()) return {};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Replace(text, "@WORK@", work_);
    Replace(text, "@STATE@", win::StateFolder());
    Replace(text, "@CONFIG@", win::ConfigFolder());
    Replace(text, "@COM@", std::to_string(g_ComPort.load()));
    return ConfigLines(text);
  }

  static std::vector<std::string> Recorded(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << "nothing recorded at " << path;
    if (!in.good()) return {};
    return ConfigLines(
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  }

  // More of the settings file the window starts with (after its [FORM]
  // section, which sets COM 5).
  std::string settings_;

  static void Replace(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
      text.replace(at, from.size(), to);
      at += to.size();
    }
  }
};
