// The configuration file: versions, schemas, refusals, overrides, dump and
// save; and the setting classes behind it.

#include "console/config.h"

#include <gtest/gtest.h>

#include "case_name.h"
#include "console/command_settings.h"
#include "console/download_handle.h"
#include "console/logger.h"
#include "console_run.h"
#include "platform/win/ports.h"
#include "xml/document.h"

namespace console_test {
namespace {

using ConsoleMode::CommandLineArguments;
using ConsoleMode::Config;

class ConfigTest : public ConsoleRun {
 protected:
  void SetUp() override {
    ConsoleRun::SetUp();
    MakeLoad();
    ConsoleMode::g_Logger.SetVerbosity(1);
  }

  // Loads `path` as console mode does; the error text, or empty.
  std::string LoadError(const std::vector<std::string>& arguments) {
    CoutCapture capture;
    try {
      Config config(CommandLineArguments(ProgramArguments(arguments)));
    } catch (const std::exception& error) {
      m_Output = capture.Text();
      return error.what();
    }
    m_Output = capture.Text();
    return std::string();
  }
};

TEST_F(ConfigTest, ReadsTheSettingsInFileOrder) {
  const std::string path =
      WriteConfig(General() + Download({"ROM"}) + "<format-setting/>" + Download({"BOOTLOADER"}));
  CoutCapture capture;
  Config config(CommandLineArguments({"kestrin", "-i", path}));
  ASSERT_EQ(config.GetCommandSettings().size(), 3u);
  auto* first = dynamic_cast<ConsoleMode::DownloadSetting*>(config.GetCommandSettings()[0].get());
  auto* last = dynamic_cast<ConsoleMode::DownloadSetting*>(config.GetCommandSettings()[2].get());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_NE(dynamic_cast<ConsoleMode::FormatSetting*>(config.GetCommandSettings()[1].get()),
            nullptr);
  EXPECT_EQ(ConsoleMode::GetDownloadList(*first), std::vector<std::string>{"ROM"});
  EXPECT_EQ(ConsoleMode::GetDownloadList(*last), std::vector<std::string>{"BOOTLOADER"});
  // The loader's own lines, then the dumps of the settings as they are read.
  const std::string out = capture.Text();
  EXPECT_LT(out.find("-NEW General Setting---------------------"), out.find("[General setting]"));
  EXPECT_LT(out.find("-After new---------------------"), out.find("[Download setting]"));
  EXPECT_NE(out.find("-After Config-------------"), std::string::npos);
}

struct VersionCase {
  const char* version;
  const char* commands;
  size_t count;
};

class VersionTest : public ConfigTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionTest, LoadsEveryVersion) {
  const VersionCase& c = GetParam();
  std::string commands = c.commands;
  const std::string scatter = "@SCATTER@";
  for (size_t at = commands.find(scatter); at != std::string::npos;
       at = commands.find(scatter, at + 1)) {
    commands.replace(at, scatter.size(), ScatterPath());
  }
  const std::string path = WriteConfig(General() + commands, c.version);
  EXPECT_EQ(LoadError({"-i", path}), "") << m_Output;
  CoutCapture capture;
  Config config(CommandLineArguments({"kestrin", "-i", path}));
  EXPECT_EQ(config.GetCommandSettings().size(), c.count);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, VersionTest,
    ::testing::Values(
        VersionCase{"1.0",
                    "<download-setting><scatter-file-path>@SCATTER@</scatter-file-path>"
                    "<manual-format-setting><storage>NOR</storage><begin-address>0</begin-address>"
                    "<length>0x1000</length></manual-format-setting></download-setting>"
                    "<format-setting><auto-format-FAT-setting/></format-setting>",
                    2},
        VersionCase{"2.0",
                    "<download-setting><scatter-file-path>@SCATTER@</scatter-file-path>"
                    "<check-fat-range-before-download>false</check-fat-range-before-download>"
                    "</download-setting>",
                    1},
        VersionCase{"3.0",
                    "<reset-to-factory-default-setting><enable-watchdog-timer>true"
                    "</enable-watchdog-timer></reset-to-factory-default-setting>"
                    "<backup-setting><backup-directory-path>C:\\backup\\b</backup-directory-path>"
                    "</backup-setting>",
                    2},
        VersionCase{"3.1",
                    "<format-setting><format-setting-choice><format-action>TOTAL_FORMAT"
                    "</format-action></format-setting-choice></format-setting>"
                    "<restore-setting/>",
                    2},
        VersionCase{"3.2",
                    "<download-setting><scatter-file-path>@SCATTER@</scatter-file-path>"
                    "<backup-linux-nvram-partition>LNP_NONE</backup-linux-nvram-partition>"
                    "</download-setting>",
                    1},
        VersionCase{"4.0",
                    "<download-setting><scatter-file-path>@SCATTER@</scatter-file-path>"
                    "</download-setting><format-setting/><reset-to-factory-default-setting/>"
                    "<backup-setting/><restore-setting/>",
                    5}),
    [](const auto& info) { return CaseName(std::string("version ") + info.param.version); });

struct RefusalCase {
  const char* what;
  std::string file;  // the whole file; GENERAL stands for a valid general setting
  const char* message;
};

class RefusalTest : public ConfigTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, RefusesWithAMessage) {
  std::string file = GetParam().file;
  const size_t at = file.find("GENERAL");
  if (at != std::string::npos) file.replace(at, 7, General());
  const std::string path = m_Dir + "/config.xml";
  PutFile(path, file);
  const std::string error = LoadError({"-i", path});
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

const char kHead[] = "<?xml version=\"1.0\"?>\n";

INSTANTIATE_TEST_SUITE_P(
    Files, RefusalTest,
    ::testing::Values(
        RefusalCase{"no file", "", "Syntax error"},
        RefusalCase{"does not parse", std::string(kHead) + "<kestrin-config version=\"4.0\">\n<a>",
                    "Syntax error: line "},
        RefusalCase{"wrong root", std::string(kHead) + "<config version=\"4.0\">GENERAL</config>",
                    "not \"kestrin-config\""},
        RefusalCase{"no version", std::string(kHead) + "<kestrin-config>GENERAL</kestrin-config>",
                    "No configuration version specified"},
        RefusalCase{"empty version",
                    std::string(kHead) + "<kestrin-config version=\"\">GENERAL</kestrin-config>",
                    "No configuration version specified"},
        RefusalCase{"unknown version",
                    std::string(kHead) + "<kestrin-config version=\"5.0\">GENERAL</kestrin-config>",
                    "Unrecognized configuration version: 5.0"},
        RefusalCase{"unknown setting element",
                    std::string(kHead) +
                        "<kestrin-config version=\"4.0\">GENERAL<upload-setting/></kestrin-config>",
                    "upload-setting"},
        RefusalCase{"unknown key",
                    std::string(kHead) + "<kestrin-config version=\"4.0\">GENERAL<format-setting>"
                                         "<speed>9</speed></format-setting></kestrin-config>",
                    "speed"},
        RefusalCase{"unknown value",
                    std::string(kHead) +
                        "<kestrin-config version=\"4.0\">GENERAL<format-setting>"
                        "<format-setting-choice><format-action>REGION_FORMAT</format-action>"
                        "</format-setting-choice></format-setting></kestrin-config>",
                    "REGION_FORMAT"},
        RefusalCase{"key of a later version",
                    std::string(kHead) + "<kestrin-config version=\"2.0\">GENERAL<format-setting>"
                                         "<enable-watchdog-timer>true</enable-watchdog-timer>"
                                         "</format-setting></kestrin-config>",
                    "enable-watchdog-timer"},
        RefusalCase{"a comment among the settings",
                    std::string(kHead) + "<kestrin-config version=\"4.0\">GENERAL<!-- x -->"
                                         "<format-setting/></kestrin-config>",
                    "Unrecognized setting: #comment"},
        RefusalCase{"no command",
                    std::string(kHead) + "<kestrin-config version=\"4.0\">GENERAL</kestrin-config>",
                    "no command"},
        RefusalCase{"general setting not first",
                    std::string(kHead) +
                        "<kestrin-config version=\"4.0\"><format-setting/>GENERAL</kestrin-config>",
                    "general-setting"}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST_F(ConfigTest, AMissingSchemaFileIsAnError) {
  XML::Document document(WriteConfig(General() + "<format-setting/>"));
  try {
    document.Validate(m_Dir + "/ConsoleMode_v9_9.xsd");
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()).rfind("[Schema] Syntax error", 0), 0u) << error.what();
  }
}

TEST_F(ConfigTest, ErrorsSayWhatAndWhere) {
  const std::string path = WriteConfig(General() + "<format-setting><bogus/></format-setting>");
  const std::string error = LoadError({"-i", path});
  // The schema's complaint names the file and the line.
  EXPECT_NE(error.find("config.xml"), std::string::npos) << error;
  EXPECT_NE(error.find("bogus"), std::string::npos) << error;
}

struct MissingFileCase {
  const char* what;
  const char* general;   // inside the general setting
  const char* commands;  // SCATTER: the load's scatter file
  const char* message;
};

class MissingFileTest : public ConfigTest, public ::testing::WithParamInterface<MissingFileCase> {};

TEST_P(MissingFileTest, RefusesTheConfiguration) {
  const MissingFileCase& c = GetParam();
  std::string commands = c.commands;
  const size_t at = commands.find("SCATTER");
  if (at != std::string::npos) commands.replace(at, 7, ScatterPath());
  const std::string path = WriteConfig(General(c.general) + commands);
  const std::string error = LoadError({"-i", path});
  EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, MissingFileTest,
    ::testing::Values(
        MissingFileCase{"scatter", "",
                        "<download-setting><scatter-file-path>/nowhere/s.txt</scatter-file-path>"
                        "</download-setting>",
                        "The scatter file \"/nowhere/s.txt\" (scatter-file-path of "
                        "download-setting in"},
        MissingFileCase{"authentication file",
                        "<authentication-file-path>/nowhere/a.auth</authentication-file-path>",
                        "<format-setting/>", "\"/nowhere/a.auth\" (authentication-file-path"},
        MissingFileCase{"root certificate",
                        "<rootcert-file-path>/nowhere/r.cert</rootcert-file-path>",
                        "<reset-to-factory-default-setting/>", "\"/nowhere/r.cert\""},
        MissingFileCase{"certificate",
                        "<certification-file-path>/nowhere/c.cert</certification-file-path>",
                        "<backup-setting/>", "\"/nowhere/c.cert\""}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST_F(ConfigTest, AMissingDaIsRefusedOnlyWhenACommandLoadsIt) {
  const std::string reset = WriteConfig(General() + "<reset-to-factory-default-setting/>");
  EXPECT_EQ(LoadError({"-i", reset, "-d", "/nowhere/da.bin"}), "");
  const std::string format = WriteConfig(General() + "<format-setting/>", "4.0", "format.xml");
  // The value came from the command line, and the message says so.
  EXPECT_NE(LoadError({"-i", format, "-d", "/nowhere/da.bin"})
                .find("The download agent file \"/nowhere/da.bin\" (-d) does not exist"),
            std::string::npos);
}

struct FileKindCase {
  const char* what;
  const char* general;   // inside the general setting
  const char* commands;  // the command settings
  const char* message;
};

class FileKindTest : public ConfigTest, public ::testing::WithParamInterface<FileKindCase> {
 protected:
  // DIR: a folder, BIG: a file of 5 MiB, SCATTER: the load's scatter file.
  std::string Fill(std::string text) const {
    const std::pair<std::string, std::string> marks[] = {
        {"DIR", m_Dir + "/folder"}, {"BIG", m_Dir + "/big.bin"}, {"SCATTER", ScatterPath()}};
    for (const auto& [mark, value] : marks) {
      for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
        text.replace(at, mark.size(), value);
        at += value.size();
      }
    }
    return text;
  }
};

// A file that is no regular file, or is larger than any file of its kind,
// is refused by name before anything reads it: a device would never end,
// a folder is called a folder.
TEST_P(FileKindTest, RefusesWhatIsNoFileOfItsKind) {
  std::filesystem::create_directories(m_Dir + "/folder");
  PutFile(m_Dir + "/big.bin", "");
  std::filesystem::resize_file(m_Dir + "/big.bin", 5u << 20);
  const FileKindCase& c = GetParam();
  const std::string path = WriteConfig(General(Fill(c.general)) + Fill(c.commands));
  const std::string error = LoadError({"-i", path});
  EXPECT_NE(error.find(Fill(c.message)), std::string::npos) << error;
  EXPECT_NE(error.find("\"" + path + "\""), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileKindTest,
    ::testing::Values(
        FileKindCase{"scatter_folder", "",
                     "<download-setting><scatter-file-path>DIR</scatter-file-path>"
                     "</download-setting>",
                     "The scatter file \"DIR\" (scatter-file-path of download-setting in"},
        FileKindCase{"scatter_device", "",
                     "<download-setting><scatter-file-path>/dev/zero</scatter-file-path>"
                     "</download-setting>",
                     "The scatter file \"/dev/zero\" (scatter-file-path of download-setting in"},
        FileKindCase{"scatter_too_large", "",
                     "<download-setting><scatter-file-path>BIG</scatter-file-path>"
                     "</download-setting>",
                     "\"BIG\" (scatter-file-path of download-setting in"},
        FileKindCase{"ini_device", "",
                     "<backup-setting><ini-file-path>/dev/zero</ini-file-path></backup-setting>",
                     "The BACKUP.INI file \"/dev/zero\" (ini-file-path of backup-setting in"},
        FileKindCase{"ini_folder", "",
                     "<restore-setting><ini-file-path>DIR</ini-file-path></restore-setting>",
                     "The BACKUP.INI file \"DIR\" (ini-file-path of restore-setting in"},
        FileKindCase{"root_certificate_folder", "<rootcert-file-path>DIR</rootcert-file-path>",
                     "<reset-to-factory-default-setting/>",
                     "The root certificate file \"DIR\" (rootcert-file-path of general-setting"}),
    [](const ::testing::TestParamInfo<FileKindCase>& info) {
      return std::string(info.param.what);
    });

TEST_F(ConfigTest, FileKindsAreNamedWithWhatTheyAre) {
  std::filesystem::create_directories(m_Dir + "/folder");
  const std::string big = m_Dir + "/big.bin";
  PutFile(big, "");
  std::filesystem::resize_file(big, 5u << 20);
  const std::string download = WriteConfig(General() + Download({"ROM"}), "4.0", "d.xml");
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"-i", m_Dir + "/folder"},
       "The configuration file \"" + m_Dir + "/folder\" (-i) is a folder, not a file"},
      {{"-i", "/dev/zero"}, "The configuration file \"/dev/zero\" (-i) is not a regular file"},
      {{"-i", download, "-d", m_Dir + "/folder"},
       "The download agent file \"" + m_Dir + "/folder\" (-d) is a folder, not a file"},
      {{"-i", download, "-s", big}, "The scatter file \"" + big + "\" (-s) is larger than 4 MiB"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadError(c.arguments), c.message);
  }
}

TEST_F(ConfigTest, ASecureRoFileThatIsNoFileIsRefused) {
  std::filesystem::create_directories(LoadPath("SECURE_RO"));
  const std::string path = WriteConfig(General() + Download({"ROM", "SECURE_RO"}));
  EXPECT_EQ(LoadError({"-i", path}),
            "The secure RO file \"" + LoadPath("SECURE_RO") +
                "\" (SECURE_RO of the download list of download-setting in \"" + path +
                "\") is a folder, not a file");
}

struct PortCase {
  const char* port;
  const char* message;  // empty: accepted
};

class PortTest : public ConfigTest, public ::testing::WithParamInterface<PortCase> {};

TEST_P(PortTest, TakesOnlyUsbOrAPortTheLibraryCanOpen) {
  const std::string path = WriteConfig(General() + "<reset-to-factory-default-setting/>");
  const std::string error = LoadError({"-i", path, "-p", GetParam().port});
  if (GetParam().message[0] == '\0') {
    EXPECT_EQ(error, "");
  } else {
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    // The port came from the command line, not from the file.
    EXPECT_NE(error.find("(-p)"), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(Ports, PortTest,
                         ::testing::Values(PortCase{"USB", ""}, PortCase{"12", ""},
                                           PortCase{"255", ""}, PortCase{"usb", "usb"},
                                           PortCase{"COM5", "COM5"},
                                           PortCase{"263", "COM port 263 is beyond COM255"}),
                         [](const auto& info) { return CaseName(info.param.port); });

TEST_F(ConfigTest, APortOptionThatIsNoNumberIsBlamedOnTheOption) {
  const std::string path = WriteConfig(General() + "<reset-to-factory-default-setting/>");
  std::string error = LoadError({"-i", path, "-p", "COM5"});
  EXPECT_NE(error.find("\"COM5\" is not \"USB\" or a COM port number (-p)"), std::string::npos)
      << error;
  EXPECT_EQ(error.find(path), std::string::npos) << "the file is not to blame: " << error;
  EXPECT_NE(error.find("kestrin-ports lists the COM number of each serial device"),
            std::string::npos)
      << error;
  EXPECT_NE(LoadError({"-i", path, "-p", "263"}).find("COM port 263 is beyond COM255 (-p)"),
            std::string::npos);

  // A device the ports know: the error says its number.
  StartPhone();
  std::error_code ec;
  const std::string device =
      std::filesystem::canonical(win::ComEntryPath(m_Phone->com()), ec).string();
  error = LoadError({"-i", path, "-p", device});
  EXPECT_NE(error.find(device + " is COM" + std::to_string(m_Phone->com()) + ": give " +
                       std::to_string(m_Phone->com())),
            std::string::npos)
      << error;
}

TEST_F(ConfigTest, OverridesChangeTheSettingsButNotTheFile) {
  MakeLoad(3, 48 * 1024, "other");
  const std::string otherScatter = ScatterPath();
  const std::string otherDa = DaPath();
  MakeLoad();
  const std::string path =
      WriteConfig(General() + Download({"ROM"}) + "<format-setting/>" + Download({"ROM"}));
  const std::string before = FileBytes(path);
  CoutCapture capture;
  Config config(
      CommandLineArguments({"kestrin", "-i", path, "-p", "12", "-d", otherDa, "-s", otherScatter}));
  const GeneralKestrinParameter& general = config.GetGeneralSetting()->GetParameter();
  EXPECT_EQ(general.GetString("com-port"), "12");
  EXPECT_EQ(general.GetString("download-agent-file-path"), otherDa);
  const auto& settings = config.GetCommandSettings();
  for (size_t i : {0u, 2u}) {
    auto* download = dynamic_cast<ConsoleMode::DownloadSetting*>(settings[i].get());
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(download->GetParameter().GetString("scatter-file-path"), otherScatter);
  }
  auto* format = dynamic_cast<ConsoleMode::FormatSetting*>(settings[1].get());
  EXPECT_EQ(format->GetParameter().GetString("scatter-file-path"), "");
  EXPECT_EQ(FileBytes(path), before);
}

TEST_F(ConfigTest, SavedConfigurationValidatesAndLoadsAgain) {
  const std::string path =
      WriteConfig(General("<emi-setting><bank0-auto>false</bank0-auto></emi-setting>") +
                      Download({"BOOTLOADER", "ROM"},
                               "<manual-format-setting><storage>NAND</storage><begin-address>0x400"
                               "</begin-address></manual-format-setting>") +
                      "<backup-setting><backup-directory-path>C:\\backup\\b</"
                      "backup-directory-path></backup-setting>",
                  "3.0");
  CoutCapture capture;
  Config first(CommandLineArguments({"kestrin", "-i", path}));
  const std::string saved = m_Dir + "/saved.xml";
  first.Save(saved);

  XML::Document document(saved);
  EXPECT_EQ(document.GetRootNode().GetAttribute("version"), "4.0");
  document.Validate("ConsoleMode_v4_0.xsd");

  Config second(CommandLineArguments({"kestrin", "-i", saved}));
  const KestrinParameter& a = first.GetGeneralSetting()->GetParameter();
  const KestrinParameter& b = second.GetGeneralSetting()->GetParameter();
  ASSERT_EQ(a.GetCount(), b.GetCount());
  for (size_t i = 0; i < a.GetCount(); ++i) {
    EXPECT_EQ(a.GetKeyAt(i), b.GetKeyAt(i));
    // Integers come back as their text; "com-port-filter" stays empty.
    EXPECT_EQ(a.GetVariantAt(i).ToText(), b.GetVariantAt(i).ToText()) << a.GetKeyAt(i);
  }
  ASSERT_EQ(second.GetCommandSettings().size(), 2u);
  auto* download =
      dynamic_cast<ConsoleMode::DownloadSetting*>(second.GetCommandSettings()[0].get());
  ASSERT_NE(download, nullptr);
  const DownloadKestrinParameter& p = download->GetParameter();
  EXPECT_EQ(ConsoleMode::GetDownloadList(*download),
            (std::vector<std::string>{"BOOTLOADER", "ROM"}));
  EXPECT_EQ(p.GetString("format-setting-choice$format-action"), "NORMAL_MANUAL_FORMAT");
  EXPECT_EQ(p.GetString("format-setting-choice$storage"), "HW_STORAGE_NAND");
  EXPECT_EQ(p.GetString("format-setting-choice$begin-address"), "0x400");
  EXPECT_EQ(p.GetString("scatter-file-path"), ScatterPath());
}

TEST_F(ConfigTest, QuietRunsStillWriteTheLoadersOwnLines) {
  const std::string path = WriteConfig(General() + "<format-setting/>");
  ConsoleMode::g_Logger.SetVerbosity(0);
  LoadError({"-i", path});
  ConsoleMode::g_Logger.SetVerbosity(1);
  EXPECT_NE(m_Output.find("-NEW General Setting---------------------\n"), std::string::npos);
  EXPECT_NE(m_Output.find("-After new---------------------\n"), std::string::npos);
  EXPECT_EQ(m_Output.find("[General setting]"), std::string::npos);
}

// The parameter sets know no logger: their traces reach the process's one
// through the log sink, as lines of level 3 whose level then holds.
TEST_F(ConfigTest, ParameterTracesGoThroughTheLoggerAndLeaveItsLevel) {
  const std::string path = WriteConfig(General() + "<format-setting/>");
  ConsoleMode::g_Logger.SetVerbosity(3);
  LoadError({"-i", path});
  ConsoleMode::g_Logger.SetVerbosity(1);
  EXPECT_NE(m_Output.find("GeneralKestrinParameter::Init()\n["), std::string::npos) << m_Output;
  EXPECT_NE(m_Output.find("FormatKestrinParameter::Init()\n["), std::string::npos) << m_Output;

  CoutCapture capture;
  ConsoleMode::g_Logger.SetVerbosity(2);
  GeneralKestrinParameter set;
  set.Init();
  ConsoleMode::g_Logger << "at the trace's level" << std::endl;
  ConsoleMode::g_Logger.SetLevel(1) << "shown" << std::endl;
  ConsoleMode::g_Logger.SetVerbosity(1);
  EXPECT_EQ(capture.Text().find("at the trace's level"), std::string::npos) << capture.Text();
  EXPECT_NE(capture.Text().find("shown"), std::string::npos) << capture.Text();
}

// ------------------------------------------------------- setting classes

std::unique_ptr<XML::Document> Element(const std::string& xml) {
  return XML::Document::FromText(xml, "setting.xml");
}

TEST_F(ConfigTest, ADownloadSettingKeepsTheDefaultsItDoesNotName) {
  CoutCapture capture;
  auto doc = Element(
      "<download-setting><scatter-file-path>s.txt</scatter-file-path>"
      "</download-setting>");
  ConsoleMode::DownloadSetting setting(doc->GetRootNode());
  const DownloadKestrinParameter& p = setting.GetParameter();
  EXPECT_EQ(p.GetString("scatter-file-path"), "s.txt");
  EXPECT_EQ(p.GetInt("packet-length"), 4096);
  EXPECT_EQ(p.GetString("format-setting-choice$format-action"), "NOT_FORMAT");
  EXPECT_EQ(p.GetString("format-setting-choice$storage"), "HW_STORAGE_NOR");
  EXPECT_EQ(p.GetString("backup-linux-nvram-partition"), "LNP_BACKUP_RESTORE");
  EXPECT_EQ(capture.Text().find("[Download setting]"), 0u);
  EXPECT_NE(capture.Text().find("* scatter-file-path : s.txt\n"), std::string::npos);
}

TEST_F(ConfigTest, SettingsWriteTheirKeysAsNestedElements) {
  CoutCapture capture;
  auto doc = Element(
      "<download-setting><download-list><download-item/><download-item>ROM"
      "</download-item></download-list></download-setting>");
  ConsoleMode::DownloadSetting download(doc->GetRootNode());
  auto general = Element("<general-setting/>");
  ConsoleMode::GeneralSetting generalSetting(general->GetRootNode());

  XML::Document out("1.0", "UTF-8", "kestrin-config");
  XML::Node root = out.GetRootNode();
  generalSetting.SaveXML(root);
  download.SaveXML(root);
  const std::string text = out.ToText();
  EXPECT_NE(text.find("<com-port-filter/>"), std::string::npos);
  EXPECT_NE(text.find("<scatter-file-path>true</scatter-file-path>"), std::string::npos);
  EXPECT_NE(text.find("<download-list><download-item>true</download-item>"
                      "<download-item>ROM</download-item></download-list>"),
            std::string::npos);
  EXPECT_NE(text.find("<format-setting-choice><begin-address>0</begin-address>"
                      "<format-action>NOT_FORMAT</format-action>"
                      "<length>33554432</length><storage>HW_STORAGE_NOR</storage>"
                      "</format-setting-choice>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<emi-setting><bank0-auto>true</bank0-auto>"), std::string::npos);
}

TEST_F(ConfigTest, ACloneIsAnIndependentCopy) {
  CoutCapture capture;
  auto doc = Element(
      "<backup-setting><backup-directory-path>a</backup-directory-path>"
      "</backup-setting>");
  ConsoleMode::BackupSetting setting(doc->GetRootNode());
  std::unique_ptr<ConsoleMode::CommandSetting> clone(setting.Clone());
  setting.GetParameter().SetString("backup-directory-path", "b");
  auto* copy = dynamic_cast<ConsoleMode::BackupSetting*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetParameter().GetString("backup-directory-path"), "a");
  EXPECT_EQ(copy->GetParameter().m_FileProgress.callback,
            setting.GetParameter().m_FileProgress.callback);
  EXPECT_NE(copy->GetParameter().m_FileProgress.callback, nullptr);
}

TEST_F(ConfigTest, ACertificateThatDoesNotLoadLeavesNoHandle) {
  CoutCapture capture;
  PutFile(m_Dir + "/bad.cert", "not a certificate");
  auto doc = Element("<general-setting><rootcert-file-path>" + m_Dir +
                     "/bad.cert</rootcert-file-path></general-setting>");
  ConsoleMode::GeneralSetting setting(doc->GetRootNode());
  EXPECT_FALSE(setting.LoadRootCert());
  EXPECT_EQ(setting.m_RootCert, nullptr);
  EXPECT_FALSE(setting.LoadRootCert());
  const std::string out = capture.Text();
  const size_t first = out.find("Create RootCert");
  ASSERT_NE(first, std::string::npos);
  EXPECT_LT(first, out.find("Fail to create RootCert"));
  EXPECT_NE(out.find("Create RootCert", out.find("Fail to create RootCert")), std::string::npos);
}

TEST_F(ConfigTest, AnEmptyDownloadListIsRefused) {
  DownloadKestrinParameter parameter;
  parameter.Init();
  parameter.SetString("scatter-file-path", ScatterPath());
  parameter["download-list$download-item"] = Variant(std::vector<Variant>{});
  ConsoleMode::DownloadSetting setting(parameter);
  CoutCapture capture;
  try {
    ConsoleMode::DownloadHandle handle(setting);
    FAIL() << "an empty list was taken";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()),
              "The download list (download-list of download-setting) names no image; the load \"" +
                  ScatterPath() + "\" holds BOOTLOADER, ROM, IMAGE_2");
  }
}

TEST_F(ConfigTest, APercentageAbove100DoesNotStopTheRun) {
  CoutCapture capture;
  auto doc = Element("<download-setting/>");
  ConsoleMode::DownloadSetting setting(doc->GetRootNode());
  const DownloadCallbacks& callbacks = setting.GetParameter().m_Callbacks;
  auto general = Element("<general-setting/>");
  ConsoleMode::GeneralSetting generalSetting(general->GetRootNode());
  for (uint8_t percent : {uint8_t{101}, uint8_t{255}}) {
    EXPECT_EQ(callbacks.m_DownloadFlash.callback(percent, 0, 0, nullptr), 0);
    EXPECT_EQ(callbacks.m_DownloadBootloader.callback(percent, 0, 0, nullptr), 0);
    EXPECT_EQ(callbacks.m_PreFormat.callback(percent, nullptr), 0);
    EXPECT_EQ(
        generalSetting.GetParameter().m_Callbacks.m_DownloadDa.callback(percent, 0, 0, nullptr), 0);
  }
}

}  // namespace
}  // namespace console_test
