#pragma once
// TFormatOption: " Format Options", what a format run does (Format button)
// or what is done after a download (menu "Format FAT ..."). Shown modeless;
// each showing lays the panels out for the memory type and the role, and
// Hide() puts the recorded layout back.

#include <cstdint>

#include "platform/vcl/vcl.h"

class TFormatOption : public vcl::TForm {
 public:
  explicit TFormatOption(vcl::TComponent* owner);

  void OnShowForm(vcl::TObject* Sender);
  void btn_FormatOKClick(vcl::TObject* Sender);
  void btn_FormatCancelClick(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void m_Radio_DisableFormatClick(vcl::TObject* Sender);
  void m_Radio_ResetToFactoryDefaultClick(vcl::TObject* Sender);
  void m_Radio_AutoFormatClick(vcl::TObject* Sender);
  void m_Radio_ManualFormatClick(vcl::TObject* Sender);
  void m_Radio_TotalFormatClick(vcl::TObject* Sender);
  void m_FormatValidationClick(vcl::TObject* Sender);
  void FormatStartAddr_BP1Exit(vcl::TObject*) { EmmcEditExit(0, 0); }
  void FormatLength_BP1Exit(vcl::TObject*) { EmmcEditExit(0, 1); }
  void FormatStartAddr_GP1Exit(vcl::TObject*) { EmmcEditExit(1, 0); }
  void FormatLength_GP1Exit(vcl::TObject*) { EmmcEditExit(1, 1); }
  void FormatStartAddr_UAExit(vcl::TObject*) { EmmcEditExit(2, 0); }
  void FormatLength_UAExit(vcl::TObject*) { EmmcEditExit(2, 1); }
  void m_CheckBox_NoFormat_BP1Click(vcl::TObject*) { NoFormatClick(0); }
  void m_CheckBox_NoFormat_GP1Click(vcl::TObject*) { NoFormatClick(1); }
  void m_CheckBox_NoFormat_UAClick(vcl::TObject*) { NoFormatClick(2); }
  void m_CheckBox_Entire_BP1Click(vcl::TObject*) { EntireClick(0); }
  void m_CheckBox_Entire_GP1Click(vcl::TObject*) { EntireClick(1); }
  void m_CheckBox_Entire_UAClick(vcl::TObject*) { EntireClick(2); }

  // Hides the dialog and puts the recorded layout back.
  void Hide();

  vcl::TGroupBox* GroupBox1 = nullptr;
  vcl::TPanel* m_Panel_DisableFormat1 = nullptr;
  vcl::TPanel* m_Panel_DisableFormat2 = nullptr;
  vcl::TPanel* m_Panel_ResetToFactoryDefault1 = nullptr;
  vcl::TPanel* m_Panel_ResetToFactoryDefault2 = nullptr;
  vcl::TPanel* m_Panel_AutoFormat1 = nullptr;
  vcl::TPanel* m_Panel_AutoFormat2 = nullptr;
  vcl::TPanel* m_Panel_TotalFormat1 = nullptr;
  vcl::TPanel* m_Panel_TotalFormat2 = nullptr;
  vcl::TPanel* m_Panel_ManualFormat1 = nullptr;
  vcl::TPanel* m_Panel_ManualFormat2 = nullptr;
  vcl::TPanel* m_Panel_ManualFormat_EMMC = nullptr;
  vcl::TRadioButton* m_Radio_DisableFormat = nullptr;
  vcl::TRadioButton* m_Radio_ResetToFactoryDefault = nullptr;
  vcl::TRadioButton* m_Radio_AutoFormat = nullptr;
  vcl::TRadioButton* m_Radio_TotalFormat = nullptr;
  vcl::TRadioButton* m_Radio_ManualFormat = nullptr;
  vcl::TEdit* FormatStartAddr = nullptr;
  vcl::TEdit* FormatLength = nullptr;
  vcl::TRadioGroup* m_Group_EraseFlag = nullptr;
  // BP1, GP1, UA.
  vcl::TEdit* m_EmmcBegin[3] = {};
  vcl::TEdit* m_EmmcLength[3] = {};
  vcl::TCheckBox* m_EmmcNoFormat[3] = {};
  vcl::TCheckBox* m_EmmcEntire[3] = {};
  vcl::TEdit*& FormatStartAddr_BP1 = m_EmmcBegin[0];
  vcl::TEdit*& FormatStartAddr_GP1 = m_EmmcBegin[1];
  vcl::TEdit*& FormatStartAddr_UA = m_EmmcBegin[2];
  vcl::TEdit*& FormatLength_BP1 = m_EmmcLength[0];
  vcl::TEdit*& FormatLength_GP1 = m_EmmcLength[1];
  vcl::TEdit*& FormatLength_UA = m_EmmcLength[2];
  vcl::TCheckBox*& m_CheckBox_NoFormat_BP1 = m_EmmcNoFormat[0];
  vcl::TCheckBox*& m_CheckBox_NoFormat_GP1 = m_EmmcNoFormat[1];
  vcl::TCheckBox*& m_CheckBox_NoFormat_UA = m_EmmcNoFormat[2];
  vcl::TCheckBox*& m_CheckBox_Entire_BP1 = m_EmmcEntire[0];
  vcl::TCheckBox*& m_CheckBox_Entire_GP1 = m_EmmcEntire[1];
  vcl::TCheckBox*& m_CheckBox_Entire_UA = m_EmmcEntire[2];
  vcl::TCheckBox* m_FormatValidation = nullptr;
  vcl::TButton* btn_FormatOK = nullptr;
  vcl::TButton* btn_FormatCancel = nullptr;
  vcl::TPanel* m_ButtonPanel = nullptr;

  // Set by the opener: 1 to run a format, 0 to choose the after-download option.
  bool m_FormatOperation = false;
  int m_DisablePanelsShift = 0;
  // BP1 begin, BP1 length, GP1 begin, GP1 length, UA begin, UA length.
  uint64_t m_EmmcFormatValues[6] = {};

 private:
  void CreatePanels();
  void SelectOnly(vcl::TRadioButton* radio);
  void EmmcEditExit(int partition, int which);
  void NoFormatClick(int partition);
  void EntireClick(int partition);
  void UseEditValues(int partition);
  void Grow(int by);
  void MoveBelowDisable(int by);
  void HidePanel(vcl::TPanel* panel);
  void ShowPanel(vcl::TPanel* panel);

  static constexpr int kRadioPanelCount = 10;
  vcl::TPanel* m_RadioPanels[kRadioPanelCount] = {};
  int m_SavedGroupHeight = 0;
  int m_SavedFormHeight = 0;
  int m_SavedManual2Height = 0;
  int m_SavedTops[kRadioPanelCount] = {};
  bool m_LayoutSaved = false;
};

extern TFormatOption* FormatOption;
