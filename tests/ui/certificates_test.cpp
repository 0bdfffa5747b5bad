#include "window_fixture.h"

namespace {

class CertificateSlots : public WindowFixture {
 protected:
  struct Slot {
    const char* name;
    const char* file;  // written by kestrin-mkload with --certs
    void (TMainForm::*choose)(TObject*);
    uint8_t* loaded;
    AnsiString* loaded_path;
    vcl::TEdit* TMainForm::*edit;
    const char* failure;
  };
  static std::vector<Slot> Slots() {
    return {
        {"auth", "AUTH.bin", &TMainForm::tb_OpenAuthFileClick, &g_AuthLoaded, &g_AuthFilePath,
         &TMainForm::ed_AUTH_File, " Load AUTH file "},
        {"cert", "SCERT.cert", &TMainForm::tb_OpenSCertFileClick, &g_ScertLoaded, &g_ScertFilePath,
         &TMainForm::ed_SCERT_File, " Load CERT file "},
        {"rootcert", "ROOTCERT.bin", &TMainForm::tb_OpenRootCertFileClick, &g_RootCertLoaded,
         &g_RootCertFilePath, &TMainForm::ed_ROOTCERT_File, " Load ROOTCERT file "},
    };
  }
  std::string CertFolder() {
    mkload::LoadSpec spec;
    spec.folder = work_ + "/certs";
    spec.certificates = true;
    spec.images = mkload::PlainImages(1, 1024);
    std::string error;
    EXPECT_TRUE(mkload::WriteLoad(spec, &error)) << error;
    return spec.folder;
  }
};

TEST_F(CertificateSlots, ASoundFileLoadsAndIsShown) {
  WritePreset();
  CreateForms();
  const std::string folder = CertFolder();
  for (const Slot& slot : Slots()) {
    const std::string path = folder + "/" + slot.file;
    script_.Expect(vcl::ScriptedAnswer::File(path.c_str()));
    (MainForm->*slot.choose)(nullptr);
    EXPECT_EQ(*slot.loaded, 1) << slot.name;
    EXPECT_EQ(*slot.loaded_path, path.c_str()) << slot.name;
    EXPECT_EQ((MainForm->*slot.edit)->Text(), path.c_str()) << slot.name;
  }
}

TEST_F(CertificateSlots, ADamagedFileIsToldAndLeavesTheSlotEmpty) {
  WritePreset();
  CreateForms();
  const std::string damaged = work_ + "/damaged.bin";
  std::ofstream(damaged) << std::string(100, 'x');
  for (const Slot& slot : Slots()) {
    script_.Expect(vcl::ScriptedAnswer::File(damaged.c_str()));
    const std::string message = std::string(slot.failure) + "\"" + damaged + "\" fail!";
    script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, message.c_str()));
    (MainForm->*slot.choose)(nullptr);
    EXPECT_EQ(script_.Asked().back().text, message.c_str()) << slot.name;
    EXPECT_EQ(*slot.loaded, 0) << slot.name;
    EXPECT_TRUE(slot.loaded_path->IsEmpty()) << slot.name;
    EXPECT_TRUE((MainForm->*slot.edit)->Text().IsEmpty()) << slot.name;
  }
}

TEST_F(CertificateSlots, CancellingUnloadsTheFileThatWasLoaded) {
  WritePreset();
  CreateForms();
  const std::string folder = CertFolder();
  for (const Slot& slot : Slots()) {
    script_.Expect(vcl::ScriptedAnswer::File((folder + "/" + slot.file).c_str()));
    (MainForm->*slot.choose)(nullptr);
    script_.Expect(vcl::ScriptedAnswer::FileCancel());
    (MainForm->*slot.choose)(nullptr);
    EXPECT_EQ(*slot.loaded, 0) << slot.name;
    EXPECT_TRUE((MainForm->*slot.edit)->Text().IsEmpty()) << slot.name;
  }
}

}  // namespace
