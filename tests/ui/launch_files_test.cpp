// A download launch checks the DA and the images on disk once more: a file
// changed since it was loaded is loaded again, and one that cannot be loaded
// ends the launch with a message that names it.
#include <filesystem>
#include <fstream>
#include <string>

#include "launch_fixture.h"

namespace {

void WriteBytes(const std::string& path, size_t size, char fill) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << std::string(size, fill);
}

using LaunchFiles = LaunchFixture;

TEST_F(LaunchFiles, AnImageOrDaThatCannotBeLoadedAgainIsNamed) {
  struct Case {
    const char* name;
    std::string file;  // under work/
    size_t size;       // 0: the file is removed
    // The message before and after the file's path.
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {"a removed image", "rom/ROM", 0, "Failed to load ROM from file \"", "\"!"},
      {"an image too large for its region", "rom/ROM", 64u << 20, "\"",
       "\" is too large and causes regions to overlap!"},
      {"a removed DA", "NRV_AllInOne_DA.bin", 0, "Failed to load DA \"", "\"!"},
      {"a DA that is no DA", "NRV_AllInOne_DA.bin", 100, " \"", "\" is not a valid DA format!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the loaded preset.
    TearDown();
    SetUp();
    const std::string path = work_ + "/" + c.file;
    if (c.size == 0) {
      std::filesystem::remove(path);
    } else {
      WriteBytes(path, c.size, 'x');
    }
    const std::string message = c.before + path + c.after;
    script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, message.c_str()));
    MainForm->Download1Click(MainForm);
    EXPECT_EQ(script_.Remaining(), 0u);
    EXPECT_FALSE(tboot_1::AnyAlive());
  }
}

}  // namespace
