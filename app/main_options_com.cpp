// The "COM Port" menu: rebuilt from the ports present each time the Options
// menu opens, and the choice of a port.

#include <algorithm>

#include "app/tool_state.h"
#include "platform/norvane/kolm.h"
#include "ui/main_form.h"

void TMainForm::Options1Click(TObject*) {
  // The menus are locked during a run, and the list stays as it was.
  if (g_UiLocked) return;
  uint16_t ports[255] = {};
  uint16_t count = 255;
  const int status = Kolm_GetCOMPortList(ports, &count);
  if (status == S_COM_PORT_NONE) {
    std::fill(std::begin(m_ComPorts), std::end(m_ComPorts), uint16_t{0});
    m_ComPortCount = 0;
    mi_COMPort->Clear();
    mi_COMPort->SetEnabled(false);
    return;
  }
  if (status != S_DONE) return;
  count = std::min<uint16_t>(count, 255);
  if (count == m_ComPortCount && std::equal(ports, ports + count, m_ComPorts)) return;

  std::copy(ports, ports + count, m_ComPorts);
  std::fill(m_ComPorts + count, std::end(m_ComPorts), uint16_t{0});
  m_ComPortCount = count;
  mi_COMPort->Clear();
  vcl::TMenuItem* current = nullptr;
  for (uint16_t i = 0; i < count; ++i) {
    vcl::TMenuItem* item = vcl::NewItem(this, "COM" + AnsiString(static_cast<int>(ports[i])));
    item->OnClick = vcl::Bind(this, &TMainForm::COMPortSubMenuClick);
    mi_COMPort->Add(item);
    if (ports[i] == g_ComPort.load()) current = item;
  }
  // A port that went away leaves its place to the first one.
  if (current == nullptr && count > 0) {
    current = mi_COMPort->Items(0);
    g_ComPort.store(ports[0]);
  }
  if (current != nullptr) current->SetChecked(true);
  // Ports found again after none were: the menu is offered again, unless a
  // USB mode holds it.
  if (!g_UsbDownload) mi_COMPort->SetEnabled(true);
  UpdateStatusBar();
}

void TMainForm::COMPortSubMenuClick(TObject* Sender) {
  auto* clicked = dynamic_cast<vcl::TMenuItem*>(Sender);
  if (clicked == nullptr) return;
  const int index = mi_COMPort->IndexOf(clicked);
  if (index < 0 || index >= m_ComPortCount) return;
  for (int i = 0; i < mi_COMPort->Count(); ++i) mi_COMPort->Items(i)->SetChecked(false);
  clicked->SetChecked(true);
  g_ComPort.store(m_ComPorts[index]);
  UpdateStatusBar();
}
