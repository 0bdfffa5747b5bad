// Console mode end to end against a virtual phone on a pty: download and
// format from configuration files, commands in order, the exit codes, the
// overrides and the performance record.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "console/config.h"
#include "console/download_command.h"
#include "console/performance_record.h"
#include "console_run.h"
#include "platform/win/copydata.h"
#include "platform/win/ports.h"
#include "platform/win/serial_port.h"

namespace console_test {
namespace {

class ConsoleDownloadTest : public ConsoleRun {
 protected:
  static std::string DeviceOf(int com) {
    std::error_code ec;
    return std::filesystem::canonical(win::ComEntryPath(com), ec).string();
  }

  void SetUp() override {
    ConsoleRun::SetUp();
    MakeLoad();
    StartPhone();
  }

  bool AllImagesInFlash() {
    const std::vector<Image> images = Images();
    if (images.empty()) return false;
    for (const Image& image : images) {
      if (!ImageInFlash(image)) return false;
    }
    return true;
  }
};

TEST_F(ConsoleDownloadTest, DownloadsTheListedImages) {
  const std::string path = WriteConfig(General() + Download({"BOOTLOADER", "ROM", "IMAGE_2"}));
  EXPECT_EQ(Run({"-v", "-i", path}), 0) << m_Output;
  EXPECT_TRUE(AllImagesInFlash());
  EXPECT_TRUE(Printed("DownloadCommand::Execute"));
  EXPECT_TRUE(Printed("[DownloadList List] of " + ScatterPath()));
  EXPECT_TRUE(Printed("    (v)ROM "));
  EXPECT_TRUE(Printed("COM port is open."));
  EXPECT_TRUE(Printed("Downloading DA..."));
  EXPECT_TRUE(Printed("100% of image data sent to the target."));
  EXPECT_TRUE(Printed("Download succeeded."));
  EXPECT_TRUE(Printed("All operations are done."));
}

TEST_F(ConsoleDownloadTest, ImagesTheListDoesNotNameStayUntouched) {
  const std::string path = WriteConfig(General() + Download({"IMAGE_2"}));
  EXPECT_EQ(Run({"-i", path}), 0) << m_Output;
  const std::vector<Image> images = Images();
  ASSERT_EQ(images.size(), 3u);
  EXPECT_FALSE(ImageInFlash(images[0]));
  EXPECT_FALSE(ImageInFlash(images[1]));
  EXPECT_TRUE(ImageInFlash(images[2]));
  EXPECT_TRUE(Printed("    (x)BOOTLOADER "));
  EXPECT_TRUE(Printed("    (x)ROM "));
  EXPECT_TRUE(Printed("    (v)IMAGE_2 "));
}

struct ListCase {
  const char* what;
  const char* list;  // the download-list element
  const char* refusal;
};

class DownloadListTest : public ConsoleDownloadTest,
                         public ::testing::WithParamInterface<ListCase> {};

// A list that names an image the load lacks (a typing error, another
// letter case) would leave that image unwritten while the run succeeds: it
// is refused, naming the item and the file, before the phone is reached.
TEST_P(DownloadListTest, NamesOnlyImagesOfTheLoad) {
  const std::string setting = "<download-setting><scatter-file-path>" + ScatterPath() +
                              "</scatter-file-path>" + GetParam().list + "</download-setting>";
  const std::string path = WriteConfig(General() + setting);
  EXPECT_EQ(Run({"-i", path}), 4) << m_Output;
  EXPECT_TRUE(Printed(std::string("[Error] ") + GetParam().refusal +
                      " (download-list of "
                      "download-setting in \"" +
                      path + "\")"))
      << m_Output;
  EXPECT_TRUE(Printed("\"" + ScatterPath() + "\"")) << m_Output;
  EXPECT_FALSE(Printed("DownloadCommand::Execute"));
  for (const Image& image : Images()) EXPECT_FALSE(ImageInFlash(image)) << image.name;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DownloadListTest,
    ::testing::Values(ListCase{"mistyped",
                               "<download-list><download-item>BOOTLOADER</download-item>"
                               "<download-item>NOPE</download-item></download-list>",
                               "The download item \"NOPE\""},
                      ListCase{"other_case",
                               "<download-list><download-item>rom</download-item></download-list>",
                               "The download item \"rom\""},
                      ListCase{"empty", "<download-list/>", "The download list"},
                      ListCase{"missing", "", "The download list"}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.what); });

TEST_F(ConsoleDownloadTest, EveryImageOfALargeLoadFollowsTheList) {
  // More images than the library's record arrays of 35 hold, each in a
  // region of its own, on a phone with room for them.
  m_Phone.reset();
  handset::Profile profile = SmallPhone();
  profile.flash_size = 4u << 20;
  StartPhone(profile);
  MakeLoad(40, 40 * 4096, "large");
  const std::vector<Image> images = Images();
  ASSERT_EQ(images.size(), 40u);
  const std::vector<std::string> named = {images[1].name, images[36].name, images[39].name};
  EXPECT_EQ(Run({"-i", WriteConfig(General() + Download(named))}), 0) << m_Output;
  for (size_t i = 0; i < images.size(); ++i) {
    const bool listed = i == 1 || i == 36 || i == 39;
    EXPECT_EQ(ImageInFlash(images[i]), listed) << images[i].name;
    EXPECT_TRUE(Printed(std::string("    (") + (listed ? "v" : "x") + ")" + images[i].name + " "))
        << images[i].name;
  }
}

TEST_F(ConsoleDownloadTest, DownloadsAConfigurationFileLoad) {
  MakeLoad(3, 48 * 1024, "config-load", true);
  const std::string path = WriteConfig(General() + Download({"BOOTLOADER", "ROM"}));
  EXPECT_EQ(Run({"-i", path}), 0) << m_Output;
  EXPECT_TRUE(Printed("[DownloadList List] of " + ScatterPath()));
  const std::vector<Image> images = Images();
  ASSERT_EQ(images.size(), 3u);
  EXPECT_TRUE(ImageInFlash(images[0]));
  EXPECT_TRUE(ImageInFlash(images[1]));
  EXPECT_FALSE(ImageInFlash(images[2]));
}

TEST_F(ConsoleDownloadTest, FormatsTheFlash) {
  const std::vector<Image> images = Images();
  const std::string download =
      WriteConfig(General() + Download({"BOOTLOADER", "ROM", "IMAGE_2"}), "4.0", "download.xml");
  ASSERT_EQ(Run({"-i", download}), 0) << m_Output;
  ASSERT_TRUE(ImageInFlash(images[1]));

  const std::string format = WriteConfig(
      General() +
          "<format-setting><format-setting-choice><format-action>TOTAL_FORMAT</format-action>"
          "</format-setting-choice></format-setting>",
      "4.0", "format.xml");
  EXPECT_EQ(Run({"-v", "-i", format}), 0) << m_Output;
  EXPECT_TRUE(Printed("FormatCommand::Execute"));
  EXPECT_TRUE(Printed("Format succeeded."));
  for (const Image& image : images) {
    EXPECT_EQ(Flash(image.begin, image.bytes.size()), std::string(image.bytes.size(), '\xFF'));
  }
}

TEST_F(ConsoleDownloadTest, AManualFormatErasesItsRangeOnly) {
  const std::vector<Image> images = Images();
  ASSERT_EQ(Run({"-i", WriteConfig(General() + Download({"BOOTLOADER", "ROM", "IMAGE_2"}))}), 0);
  const Image& rom = images[1];
  const std::string format = WriteConfig(
      General() + "<format-setting><manual-format-setting><storage>NOR</storage><begin-address>" +
          std::to_string(rom.begin) +
          "</begin-address><length>4096</length>"
          "</manual-format-setting></format-setting>",
      "1.0", "format.xml");
  EXPECT_EQ(Run({"-v", "-i", format}), 0) << m_Output;
  EXPECT_TRUE(Printed("Format NOR Address:0x" + [&] {
    char text[16];
    std::snprintf(text, sizeof text, "%x", rom.begin);
    return std::string(text);
  }() + ", Length:0x1000]..."));
  EXPECT_EQ(Flash(rom.begin, 4096), std::string(4096, '\xFF'));
  EXPECT_TRUE(ImageInFlash(images[0]));
  EXPECT_TRUE(ImageInFlash(images[2]));
}

TEST_F(ConsoleDownloadTest, CommandsRunInOrderUntilOneFails) {
  // The second command's format fails on the phone; the third never runs.
  m_Phone->handset().faults().FailNext("format", 3015);
  const std::string path = WriteConfig(
      General() + Download({"ROM"}) +
      "<format-setting><format-setting-choice><format-action>TOTAL_FORMAT</format-action>"
      "</format-setting-choice></format-setting>" +
      Download({"BOOTLOADER"}));
  EXPECT_EQ(Run({"-i", path}), 3) << m_Output;
  const std::vector<Image> images = Images();
  EXPECT_TRUE(ImageInFlash(images[1]));
  EXPECT_FALSE(ImageInFlash(images[0]));
  EXPECT_TRUE(Printed("Download succeeded."));
  EXPECT_TRUE(Printed("Format failed: "));
  const size_t failed = m_Output.find("Format failed: ");
  EXPECT_EQ(m_Output.find("DownloadCommand::Execute", failed), std::string::npos);
  EXPECT_FALSE(Printed("All operations are done."));
}

TEST_F(ConsoleDownloadTest, AFailedDownloadEndsWithThree) {
  m_Phone->handset().faults().FailNext("write", 3014);
  const std::string path = WriteConfig(General() + Download({"ROM"}));
  EXPECT_EQ(Run({"-i", path}), 3) << m_Output;
  EXPECT_TRUE(Printed("Download failed: "));
}

TEST_F(ConsoleDownloadTest, ANoPhoneOnThePortEndsWithThree) {
  const std::string path = WriteConfig(General() + Download({"ROM"}));
  EXPECT_EQ(Run({"-i", path, "-p", "99"}), 3) << m_Output;
  EXPECT_TRUE(Printed("Download failed: "));
  EXPECT_FALSE(Printed("Download succeeded."));
}

TEST_F(ConsoleDownloadTest, APortInUseIsNamedWithItsHolder) {
  std::unique_ptr<win::SerialPort> held;
  ASSERT_EQ(win::SerialPort::OpenCom(m_Phone->com(), &held), win::SerialStatus::Ok);
  const std::string path = WriteConfig(General() + Download({"ROM"}));
  EXPECT_EQ(Run({"-i", path}), 3) << m_Output;
  const std::string line = "Download failed: S_COM_PORT_OPEN_FAIL. " + DeviceOf(m_Phone->com()) +
                           " (COM" + std::to_string(m_Phone->com()) +
                           ") is in use by another program (";
  EXPECT_TRUE(Printed(line)) << m_Output;
  EXPECT_TRUE(
      Printed(", pid " + std::to_string(getpid()) + "): end it, or choose another COM port.\n"))
      << m_Output;
}

TEST_F(ConsoleDownloadTest, AMissingPortPointsAtTheListing) {
  const std::string path = WriteConfig(General() + Download({"ROM"}));
  EXPECT_EQ(Run({"-i", path, "-p", "99"}), 3) << m_Output;
  EXPECT_TRUE(
      Printed("Download failed: S_COM_PORT_OPEN_FAIL. COM99 is not there: plug the phone in"))
      << m_Output;
}

struct ExitCase {
  const char* what;
  std::vector<std::string> arguments;  // CONFIG: a valid configuration
  int code;
  const char* printed;
};

class ExitCodeTest : public ConsoleDownloadTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitCodeTest, EndsWithItsCode) {
  std::vector<std::string> arguments = GetParam().arguments;
  for (std::string& argument : arguments) {
    if (argument == "CONFIG") argument = WriteConfig(General() + Download({"ROM"}));
  }
  EXPECT_EQ(Run(arguments), GetParam().code) << m_Output;
  EXPECT_NE(m_Output.find(GetParam().printed), std::string::npos) << m_Output;
  // Nothing reached the phone unless the run got as far as its commands.
  if (GetParam().code != 0 && GetParam().code != 3) {
    EXPECT_FALSE(ImageInFlash(Images()[1]));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ExitCodeTest,
    ::testing::Values(
        ExitCase{"success", {"-i", "CONFIG"}, 0, "All operations are done.\n"},
        ExitCase{"help", {"-h"}, 0, "Usage: kestrin OPTION..."},
        ExitCase{"unknown option", {"-i", "CONFIG", "-x"}, -1, "  -h    display this help"},
        ExitCase{"option without argument", {"-i"}, -1, "Usage: kestrin OPTION..."},
        ExitCase{"no configuration",
                 {"-p", "7"},
                 4,
                 "[Error] Please specify a configuration file with the -i option\n"},
        ExitCase{"missing configuration", {"-i", "/nowhere/config.xml"}, 4, "[Error] Syntax error"},
        ExitCase{"missing scatter",
                 {"-i", "CONFIG", "-s", "/nowhere/s.txt"},
                 4,
                 "[Error] The scatter file \"/nowhere/s.txt\" (-s) does not exist"},
        ExitCase{"bad port", {"-i", "CONFIG", "-p", "COM7"}, 4, "[Error] Invalid value"}),
    [](const ::testing::TestParamInfo<ExitCase>& info) {
      std::string name = info.param.what;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

TEST_F(ConsoleDownloadTest, QuietRunsWriteNoMessages) {
  EXPECT_EQ(Run({"-q", "-p", "7"}), 4);
  EXPECT_EQ(m_Output, "");
  EXPECT_EQ(Run({"-q", "-i", WriteConfig(General() + Download({"ROM"}))}), 0);
  EXPECT_EQ(m_Output.find("Download succeeded."), std::string::npos);
  EXPECT_EQ(m_Output.find("[General setting]"), std::string::npos);
}

TEST_F(ConsoleDownloadTest, ABrokenScatterNeverReachesThePhone) {
  const std::string broken = m_Dir + "/broken.txt";
  PutFile(broken, "this is not a scatter file\n");
  EXPECT_EQ(Run({"-i", WriteConfig(General() + Download({"ROM"})), "-s", broken}), 4);
  EXPECT_TRUE(Printed("Invalid scatter/config file\n"));
  EXPECT_TRUE(Printed("[Error] Invalid scatter/config file \"" + broken + "\""));
  EXPECT_FALSE(Printed("DownloadCommand::Execute"));
}

TEST_F(ConsoleDownloadTest, AMissingImageNeverReachesThePhone) {
  std::filesystem::remove(LoadPath("ROM.bin"));
  EXPECT_EQ(Run({"-i", WriteConfig(General() + Download({"BOOTLOADER", "ROM"}))}), 4) << m_Output;
  EXPECT_TRUE(Printed("[Error] The load of \"" + ScatterPath() + "\""));
  EXPECT_TRUE(Printed("ROM"));
  EXPECT_FALSE(Printed("DownloadCommand::Execute"));
}

TEST_F(ConsoleDownloadTest, OverridesTakeThePortTheDaAndTheScatter) {
  const std::string firstScatter = ScatterPath();
  MakeLoad(3, 48 * 1024, "other", false, 7);
  // The file names a wrong port and the first load; the command line puts
  // the phone's port and the other load in.
  const std::string general =
      "<general-setting><download-agent-file-path>/nowhere/da.bin"
      "</download-agent-file-path><com-port>99</com-port>"
      "</general-setting>";
  const std::string path = WriteConfig(general + Download({"ROM"}, "", firstScatter));
  EXPECT_EQ(
      Run({"-i", path, "-p", std::to_string(m_Phone->com()), "-d", DaPath(), "-s", ScatterPath()}),
      0)
      << m_Output;
  EXPECT_TRUE(ImageInFlash(Images()[1]));
}

TEST_F(ConsoleDownloadTest, RunsConfigurationsOfEveryVersion) {
  for (const char* version : {"1.0", "2.0", "3.0", "3.1", "3.2", "4.0"}) {
    const std::string path = WriteConfig(General() + Download({"ROM"}), version, "c.xml");
    EXPECT_EQ(Run({"-i", path}), 0) << version << m_Output;
  }
  EXPECT_TRUE(ImageInFlash(Images()[1]));
}

TEST_F(ConsoleDownloadTest, SecureRoDataBesideTheScatterIsDownloaded) {
  std::string secureRo(512, '\0');
  for (size_t i = 0; i < secureRo.size(); ++i) secureRo[i] = static_cast<char>(i * 7 + 3);
  PutFile(LoadPath("SECURE_RO"), secureRo);
  EXPECT_EQ(Run({"-i", WriteConfig(General() + Download({"ROM", "SECURE_RO"}))}), 0) << m_Output;
  EXPECT_EQ(FileBytes(m_Dir + "/phone/sec_ro.bin").substr(0, secureRo.size()), secureRo);
}

TEST(SecureRoPathTest, LiesInTheScattersFolder) {
  EXPECT_EQ(ConsoleMode::SecureRoPathBeside("/loads/a/scatter.txt"), "/loads/a/SECURE_RO");
  // A scatter path without a folder: the current folder, not the root.
  EXPECT_EQ(ConsoleMode::SecureRoPathBeside("scatter.txt"), "SECURE_RO");
  EXPECT_EQ(ConsoleMode::SecureRoPathBeside("load\\scatter.txt"), "load/SECURE_RO");
}

TEST_F(ConsoleDownloadTest, TheSavedConfigurationRunsAgain) {
  const std::string path = WriteConfig(General() + Download({"BOOTLOADER", "ROM"}), "2.0");
  std::string saved;
  {
    CoutCapture capture;
    ConsoleMode::Config config(ConsoleMode::CommandLineArguments({"kestrin", "-i", path}));
    saved = m_Dir + "/saved.xml";
    config.Save(saved);
  }
  EXPECT_EQ(Run({"-i", saved}), 0) << m_Output;
  const std::vector<Image> images = Images();
  EXPECT_TRUE(ImageInFlash(images[0]));
  EXPECT_TRUE(ImageInFlash(images[1]));
}

TEST_F(ConsoleDownloadTest, ThePerformanceRecordReachesTheReportWindow) {
  std::string error;
  auto receiver = win::CopyDataReceiver::Bind("Stelbo", &error);
  ASSERT_NE(receiver, nullptr) << error;
  const std::string path = WriteConfig(General() + Download({"ROM"}));
  ASSERT_EQ(Run({"-i", path, "-P", "plat9", "-C", "a test", "-S", "step2", "-B", "base"}), 0)
      << m_Output;

  win::CopyDataMessage message;
  ASSERT_TRUE(receiver->Receive(&message, std::chrono::milliseconds(5000)));
  EXPECT_EQ(message.identifier, 100u);
  EXPECT_EQ(message.wparam, 1000u);
  ASSERT_EQ(message.bytes.size(), ConsoleMode::kPerformanceRecordSize);
  const ConsoleMode::PerformanceRecord record =
      ConsoleMode::ParsePerformanceRecord(message.bytes.data());
  EXPECT_EQ(record.m_Marker, 1);
  EXPECT_EQ(record.m_ProcessId, static_cast<int32_t>(getpid()));
  EXPECT_STREQ(record.m_Platform, "plat9");
  EXPECT_STREQ(record.m_TestDescription, "a test");
  EXPECT_STREQ(record.m_TestStep, "step2");
  EXPECT_STREQ(record.m_CodeBase, "base");
  EXPECT_EQ(std::string(record.m_DaVersion, 3), "DAv");
  EXPECT_GT(record.m_ElapsedSeconds, 0.0);
}

TEST_F(ConsoleDownloadTest, AFailedRunSendsNoPerformanceRecord) {
  std::string error;
  auto receiver = win::CopyDataReceiver::Bind("Stelbo", &error);
  ASSERT_NE(receiver, nullptr) << error;
  m_Phone->handset().faults().FailNext("write", 3014);
  ASSERT_EQ(Run({"-i", WriteConfig(General() + Download({"ROM"}))}), 3);
  win::CopyDataMessage message;
  EXPECT_FALSE(receiver->Receive(&message, std::chrono::milliseconds(0)));
}

TEST_F(ConsoleDownloadTest, ACertificateThatDoesNotLoadFailsTheCommand) {
  const std::string bad = m_Dir + "/bad.cert";
  PutFile(bad, "not a certificate\n");
  const std::string path = WriteConfig(
      General("<rootcert-file-path>" + bad + "</rootcert-file-path>") + Download({"ROM"}));
  EXPECT_EQ(Run({"-i", path}), 3) << m_Output;
  EXPECT_TRUE(Printed("Create RootCert"));
  EXPECT_TRUE(Printed("Fail to create RootCert"));
  EXPECT_TRUE(Printed("Download failed: the root certificate \"" + bad + "\" cannot be loaded"));
  EXPECT_FALSE(ImageInFlash(Images()[1]));
}

TEST_F(ConsoleDownloadTest, EveryCommandAsksForTheDataCardSwitchOnceWhenBuilt) {
  // No data card is published here: the switch gives no handle, and the
  // commands go on without one.
  const std::string path =
      WriteConfig(General("<enable-usb-datacard-download>true</enable-usb-datacard-download>") +
                  Download({"ROM"}) + "<format-setting/>");
  EXPECT_EQ(Run({"-i", path}), 0) << m_Output;
  size_t switches = 0;
  for (size_t at = m_Output.find("Enable Pelvotool"); at != std::string::npos;
       at = m_Output.find("Enable Pelvotool", at + 1)) {
    ++switches;
  }
  EXPECT_EQ(switches, 2u);
  EXPECT_LT(m_Output.rfind("Enable Pelvotool"), m_Output.find("DownloadCommand::Execute"));
  EXPECT_FALSE(Printed("Disable Pelvotool"));
}

class ConsoleSecurityTest : public ConsoleRun {
 protected:
  void SetUp() override {
    ConsoleRun::SetUp();
    MakeLoad();
    handset::Profile profile = SmallPhone();
    profile.auth_required = true;
    profile.cert_required = true;
    profile.rootcert_required = true;
    StartPhone(profile);
  }
  std::string Certificates() const {
    return "<authentication-file-path>" + LoadPath("AUTH.bin") +
           "</authentication-file-path><certification-file-path>" + LoadPath("SCERT.cert") +
           "</certification-file-path><rootcert-file-path>" + LoadPath("ROOTCERT.bin") +
           "</rootcert-file-path>";
  }
};

TEST_F(ConsoleSecurityTest, APhoneThatAsksForCertificatesGetsThem) {
  EXPECT_EQ(Run({"-i", WriteConfig(General() + Download({"ROM"}), "4.0", "bare.xml")}), 3)
      << m_Output;
  EXPECT_FALSE(ImageInFlash(Images()[1]));

  const std::string path = WriteConfig(General(Certificates()) + Download({"ROM"}) +
                                       "<reset-to-factory-default-setting/>");
  EXPECT_EQ(Run({"-i", path}), 0) << m_Output;
  EXPECT_TRUE(Printed("Create RootCert"));
  EXPECT_TRUE(Printed("Create SCTRL_CERT"));
  EXPECT_TRUE(Printed("Download succeeded."));
  EXPECT_TRUE(Printed("Reset-to-factory-default succeeded."));
  EXPECT_TRUE(Printed("Destroy RootCert"));
  EXPECT_TRUE(ImageInFlash(Images()[1]));
}

// A stream buffer that keeps what is written and lets another thread wait
// until a text has been written.
class WatchedOutput : public std::streambuf {
 public:
  bool WaitFor(const std::string& text, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Written.wait_for(lock, timeout,
                              [&] { return m_Text.find(text) != std::string::npos; });
  }
  std::string Text() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Text;
  }

 protected:
  int overflow(int c) override {
    if (c != EOF) {
      const char ch = static_cast<char>(c);
      xsputn(&ch, 1);
    }
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    {
      std::lock_guard<std::mutex> lock(m_Mutex);
      m_Text.append(s, static_cast<size_t>(n));
    }
    m_Written.notify_all();
    return n;
  }

 private:
  std::mutex m_Mutex;
  std::condition_variable m_Written;
  std::string m_Text;
};

class ConsoleUsbTest : public ConsoleRun {
 protected:
  void SetUp() override {
    ConsoleRun::SetUp();
    MakeLoad();
    handset::PhoneServer::Options server;
    server.usb = true;
    server.powered = false;
    StartPhone(SmallPhone(), "", server);
  }

  // Runs console mode; the user plugs the phone in once the console writes
  // `searching`.
  int RunPluggingIn(const std::vector<std::string>& arguments, const std::string& searching) {
    WatchedOutput output;
    std::streambuf* old = std::cout.rdbuf(&output);
    std::thread user([&] {
      if (!output.WaitFor(searching, std::chrono::seconds(30))) return;
      // The moment of plugging in, a little after the console began to wait.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      m_Phone->server().PowerOn();
    });
    const int code = ConsoleModeMain(ProgramArguments(arguments));
    user.join();
    std::cout.rdbuf(old);
    m_Output = output.Text();
    return code;
  }

  std::string UsbGeneral() const {
    return "<general-setting><download-agent-file-path>" + DaPath() +
           "</download-agent-file-path><com-port>USB</com-port></general-setting>";
  }
};

TEST_F(ConsoleUsbTest, DownloadWaitsForThePhonesUsbPort) {
  const std::string path = WriteConfig(UsbGeneral() + Download({"ROM"}));
  EXPECT_EQ(RunPluggingIn({"-i", path}, "Searching for a newly created USB COM port..."), 0)
      << m_Output;
  EXPECT_TRUE(Printed("USB COM port detected: COM" + std::to_string(m_Phone->com())));
  EXPECT_TRUE(ImageInFlash(Images()[1]));
}

TEST_F(ConsoleUsbTest, EngineeringModeConnectsOverTheUsbPort) {
  const std::string path = WriteConfig(UsbGeneral() + "<reset-to-factory-default-setting/>");
  EXPECT_EQ(RunPluggingIn({"-i", path}, "Searching for newly created USB COM port"), 0) << m_Output;
  EXPECT_TRUE(Printed("USB COM port detected: COM" + std::to_string(m_Phone->com())));
  EXPECT_TRUE(Printed("Reset-to-factory-default succeeded."));
}

}  // namespace
}  // namespace console_test
