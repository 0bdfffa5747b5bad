// The Options menu's target choices: the external clock, the baseband chip
// type and the operation method (the storage of the target).

#include "app/tool_state.h"
#include "platform/norvane/kolm.h"
#include "ui/main_form.h"

namespace {

void SelectClock(TMainForm& form, int clock) {
  g_ExternalClock = clock;
  form.UpdateStatusBar();
  form.RefreshMenuItems();
}

void SelectChip(TMainForm& form, int chip) {
  g_BBChipType = chip;
  form.UpdateStatusBar();
  form.RefreshMenuItems();
}

void SelectOperationMethod(TMainForm& form, int method) {
  if (g_OperationMethod == method) return;
  g_OperationMethod = method;
  form.RefreshMenuItems();
  form.UpdateStatusBar();
  form.UpdateReadbackList();
}

}  // namespace

// ----------------------------------------------------------- external clock

void TMainForm::m_AutoExtClockClick(TObject*) {
  g_ExternalClock = AUTO_DETECT_EXT_CLOCK;
  RefreshMenuItems();
}
void TMainForm::MCU_13MHzClick(TObject*) {
  SelectClock(*this, EXT_13M);
}
void TMainForm::MCU_26MHzClick(TObject*) {
  SelectClock(*this, EXT_26M);
}
void TMainForm::MCU_52MHzClick(TObject*) {
  SelectClock(*this, EXT_52M);
}

// ------------------------------------------------------ baseband chip type

void TMainForm::m_AutoBBCHIPClick(TObject*) {
  g_BBChipType = AUTO_DETECT_BBCHIP;
  RefreshMenuItems();
}
void TMainForm::BBCHIP_QN410BClick(TObject*) {
  SelectChip(*this, QN410B);
}
void TMainForm::BBCHIP_QN422BClick(TObject*) {
  SelectChip(*this, QN422B);
}
void TMainForm::BBCHIP_QN457Click(TObject*) {
  SelectChip(*this, QN457);
}
void TMainForm::BBCHIP_QN436Click(TObject*) {
  SelectChip(*this, QN436);
}
void TMainForm::BBCHIP_QN462Click(TObject*) {
  SelectChip(*this, QN462);
}
void TMainForm::BBCHIP_QN445Click(TObject*) {
  SelectChip(*this, QN445);
}
void TMainForm::BBCHIP_QN427Click(TObject*) {
  SelectChip(*this, QN427);
}
void TMainForm::BBCHIP_QN418Click(TObject*) {
  SelectChip(*this, QN418);
}
void TMainForm::BBCHIP_QN418MClick(TObject*) {
  SelectChip(*this, QN418M);
}
void TMainForm::BBCHIP_QN439Click(TObject*) {
  SelectChip(*this, QN439);
}
void TMainForm::BBCHIP_QN471Click(TObject*) {
  SelectChip(*this, QN471);
}
void TMainForm::BBCHIP_QN403Click(TObject*) {
  SelectChip(*this, QN403);
}
void TMainForm::BBCHIP_QN445DClick(TObject*) {
  SelectChip(*this, QN445D);
}
void TMainForm::BBCHIP_QN418DClick(TObject*) {
  SelectChip(*this, QN418D);
}
void TMainForm::BBCHIP_QN403PClick(TObject*) {
  SelectChip(*this, QN403P);
}
void TMainForm::BBCHIP_QN483Click(TObject*) {
  SelectChip(*this, QN483);
}
void TMainForm::BBCHIP_QN451Click(TObject*) {
  SelectChip(*this, QN451);
}
void TMainForm::BBCHIP_QN491AClick(TObject*) {
  SelectChip(*this, QN491A);
}
void TMainForm::BBCHIP_QN414Click(TObject*) {
  SelectChip(*this, QN414);
}
void TMainForm::BBCHIP_QN468TClick(TObject*) {
  SelectChip(*this, QN468T);
}
void TMainForm::BBCHIP_QN475TClick(TObject*) {
  SelectChip(*this, QN475T);
}
void TMainForm::BBCHIP_QN491BClick(TObject*) {
  SelectChip(*this, QN491B);
}

// ------------------------------------------------------- operation methods

void TMainForm::m_Menu_OPM_NORClick(TObject*) {
  SelectOperationMethod(*this, HW_STORAGE_NOR);
}
void TMainForm::m_Menu_OPM_NFBClick(TObject*) {
  SelectOperationMethod(*this, HW_STORAGE_NAND);
}
void TMainForm::m_Menu_OPM_EMMCClick(TObject*) {
  SelectOperationMethod(*this, HW_STORAGE_EMMC);
}
// The NAND item is hidden and does nothing.
void TMainForm::m_Menu_OPM_NANDClick(TObject*) {}
