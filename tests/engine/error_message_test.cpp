#include "engine/error_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kolm_error_table.h"
#include "platform/norvane/kolm_status.h"

namespace {

// A failed run with the Kolm library's real status names.
ErrorMessageInput KolmFailure(int32_t status, std::string hint = "routine text") {
  ErrorMessageInput input;
  input.status = status;
  input.hint = std::move(hint);
  input.kolm_status_name = KolmStatusName;
  return input;
}

// Readable test names: "status_6000", "status_minus_1".
template <typename Case>
std::string StatusCaseName(const testing::TestParamInfo<Case>& info) {
  const int32_t status = info.param.status;
  return (status < 0 ? "status_minus_" : "status_") + std::to_string(status < 0 ? -status : status);
}

std::string Explanation(int32_t status) {
  const KolmErrorRow* row = FindKolmErrorRow(status);
  return row ? row->explanation : "";
}

// ---- Headers ------------------------------------------------------------

struct HeaderCase {
  int32_t status;
  uint8_t nsp;
  const char* header;
};

class KolmHeader : public testing::TestWithParam<HeaderCase> {};

TEST_P(KolmHeader, StartsTheMessage) {
  ErrorMessageInput input = KolmFailure(GetParam().status);
  input.nsp_error_code = GetParam().nsp;
  const std::string message = MakeKolmErrorMessage(input);
  const std::string header = GetParam().header;
  EXPECT_EQ(message.substr(0, header.size() + 2), header + "\n\n") << message;
}

INSTANTIATE_TEST_SUITE_P(
    ByRange, KolmHeader,
    testing::Values(
        // The secure-platform code goes with every code of 6000 and above.
        HeaderCase{6000, 10,
                   " KESTRIN ERROR : S_SEC_VAXA_CHALLENGE_CHECK (6000) , NSP ERROE CODE : 0x0A. "},
        HeaderCase{6002, 0xFF,
                   " KESTRIN ERROR : S_SEC_AUTH_FILE_INVALID (6002) , NSP ERROE CODE : 0xFF. "},
        // A code above 6000 without a row or a name still takes that header.
        HeaderCase{6100, 0, " KESTRIN ERROR :  (6100) , NSP ERROE CODE : 0x00. "},
        HeaderCase{5116, 10, " KESTRIN ERROR : S_DL_TARSK_FLASH_TYPE_MISMATCH ( 5116 ) "},
        HeaderCase{5999, 10, " KESTRIN ERROR :  ( 5999 ) "},
        HeaderCase{1011, 0, " KESTRIN ERROR : S_COM_PORT_OPEN_FAIL ( 1011 ) "},
        // Negative codes other than the tool's own are library codes too.
        HeaderCase{-2, 7, " KESTRIN ERROR :  ( -2 ) "},
        HeaderCase{-1, 7, " KESTRIN ERROR : FROM UI "}),
    StatusCaseName<HeaderCase>);

TEST(KolmMessage, ToolsOwnFailureAsksTheLibraryNothing) {
  int asked = 0;
  ErrorMessageInput input = KolmFailure(-1, "");
  input.kolm_status_name = [&asked](int32_t) {
    ++asked;
    return "unexpected";
  };
  EXPECT_EQ(MakeKolmErrorMessage(input), " KESTRIN ERROR : FROM UI \n\n\n[HINT]:\n");
  EXPECT_EQ(asked, 0);
}

TEST(KolmMessage, AsksTheLibraryForTheNameOnce) {
  std::vector<int32_t> asked;
  ErrorMessageInput input = KolmFailure(6005);
  input.kolm_status_name = [&asked](int32_t status) {
    asked.push_back(status);
    return KolmStatusName(status);
  };
  MakeKolmErrorMessage(input);
  EXPECT_EQ(asked, std::vector<int32_t>{6005});
}

TEST(KolmMessage, TakesAnyNameWhole) {
  const std::string long_name(700, 'N');
  ErrorMessageInput input = KolmFailure(6001);
  input.kolm_status_name = [&long_name](int32_t) { return long_name.c_str(); };
  input.nsp_error_code = 0xAB;
  const std::string message = MakeKolmErrorMessage(input);
  EXPECT_EQ(
      message.rfind(" KESTRIN ERROR : " + long_name + " (6001) , NSP ERROE CODE : 0xAB. \n\n", 0),
      0u);

  input.kolm_status_name = [](int32_t) -> const char* { return nullptr; };
  EXPECT_EQ(MakeKolmErrorMessage(input).rfind(" KESTRIN ERROR :  (6001)", 0), 0u);
}

// ---- Ordinary rows --------------------------------------------------------

struct RowCase {
  int32_t status;
  const char* explanation;
};

class KolmRow : public testing::TestWithParam<RowCase> {};

TEST_P(KolmRow, ExplainsTheCodeBeforeTheHint) {
  const ErrorMessageInput input = KolmFailure(GetParam().status, "Failed to download.");
  const std::string message = MakeKolmErrorMessage(input);
  const size_t body = message.find("\n\n") + 2;
  EXPECT_EQ(message.substr(body),
            std::string(GetParam().explanation) + "\n[HINT]:\nFailed to download.");
}

INSTANTIATE_TEST_SUITE_P(
    Quoted, KolmRow,
    testing::Values(
        RowCase{
            2004,
            "[H/W] Failed to download DA to baseband chip's internal SRAM or external RAM! "
            "Possible "
            "reasons:\n"
            "                      1. There's an UART communication problem between Kestrin and "
            "BootROM.\n"
            "                      2. Target might be shutdown unexpectedly.\n"
            "                      \n"
            "                      [ACTION]\n"
            "                      1. Try again.\n"
            "                      2. Proceed H/W checking in download cable and target side UART "
            "path.\n"
            "                      3. Monitor if power-drop occured in target side."},
        RowCase{
            4008,
            "Failed to download bin to flash! Please press CTRL+ALT+T to turn on debug log, then "
            "reproduce it again!\n"
            "                      C:\\KOLM_DLL.log would be created and record more detail "
            "information."},
        RowCase{4092,
                "[User] User wants to restore linux NVRAM partition, but the restore file doesn't "
                "exist "
                "in the \"\\backup\" folder.\n"
                "                     \n"
                "                     [ACTION]\n"
                "                     Please back up the phone first, then try again."},
        RowCase{5002, "[User] This is an invalid DA file with wrong format! Please ask for help."},
        RowCase{
            5022,
            "[User] Resources  you selected to download are incomplete !\n"
            "                     Please select all the resource bins of this load in the download "
            "list."},
        RowCase{6003,
                "[User] VAXA challenge failed, please check your authentication file is correct\n"},
        RowCase{6010, "[User] The Tool configuration is locked down!"},
        // Codes between rows have no explanation.
        RowCase{1017, ""}, RowCase{2000, ""}, RowCase{5004, ""}, RowCase{6100, ""}),
    StatusCaseName<RowCase>);

TEST(KolmRows, PairedCodesShareOneText) {
  const std::pair<int32_t, int32_t> pairs[] = {{2024, 2025}, {3132, 3136}, {3133, 3137},
                                               {3135, 3139}, {5010, 5069}, {5058, 5060},
                                               {5059, 5061}, {6003, 6004}};
  for (auto [first, second] : pairs) {
    EXPECT_FALSE(Explanation(first).empty()) << first;
    EXPECT_EQ(Explanation(first), Explanation(second)) << first << " and " << second;
  }
}

// A code held by two rows would hide the second row's text.
TEST(KolmRows, NoCodeHasTwoRows) {
  for (const KolmErrorRow& row : KolmErrorRows()) {
    EXPECT_EQ(FindKolmErrorRow(row.status), &row) << row.status;
    if (row.second_status != 0) {
      EXPECT_EQ(FindKolmErrorRow(row.second_status), &row) << row.second_status;
    }
  }
}

// ---- Rows that do more than give a text ----------------------------------

TEST(KolmSpecialRows, ComPortRowsNameThePort) {
  struct Case {
    int32_t status;
    int com;
    const char* explanation;
  };
  const Case cases[] = {{1011, 5, "[COM] Failed to open COM 5"},
                        {1012, 5, "[COM] Failed to set COM5 timeout!"},
                        {1011, 1234, "[COM] Failed to open COM 1234"},
                        {1012, 0, "[COM] Failed to set COM0 timeout!"}};
  for (const Case& c : cases) {
    ErrorMessageInput input = KolmFailure(c.status, "hint");
    input.com_port = c.com;
    const std::string message = MakeKolmErrorMessage(input);
    EXPECT_NE(message.find(std::string("\n\n") + c.explanation + "\n[HINT]:\nhint"),
              std::string::npos)
        << message;
  }
}

TEST(KolmSpecialRows, BaudrateRowNamesTheRateOfTheRun) {
  struct Case {
    int baudrate;
    const char* explanation;
  };
  const Case cases[] = {
      {4, "Failed to change baudrate to 115200."},
      {1, "Failed to change baudrate to 921600."},
      {8, "Failed to change baudrate to 9600."},
      {13, "Failed to change baudrate to 110."},
      {0, "Failed to change baudrate to 0."},
      // Values outside the table are named, never read past it.
      {14, "Failed to change baudrate to an unknown rate (baud-rate value 14)."},
      {-3, "Failed to change baudrate to an unknown rate (baud-rate value -3)."},
  };
  for (const Case& c : cases) {
    ErrorMessageInput input = KolmFailure(4006, "hint");
    input.baudrate = c.baudrate;
    EXPECT_EQ(MakeKolmErrorMessage(input),
              std::string(" KESTRIN ERROR : S_DA_CHANGE_BAUDRATE_FAIL ( 4006 ) \n\n") +
                  c.explanation + "\n[HINT]:\nhint")
        << c.baudrate;
  }
}

TEST(KolmSpecialRows, FinishCommandShowsTheRoutinesTextFirst) {
  std::vector<std::string> shown;
  ErrorMessageInput input = KolmFailure(4012, "DA said: finish failed");
  input.show_message = [&shown](const std::string& text) { shown.push_back(text); };

  const std::string message = MakeKolmErrorMessage(input);

  EXPECT_EQ(shown, std::vector<std::string>{"DA said: finish failed"});
  EXPECT_EQ(message,
            " KESTRIN ERROR : S_DA_FINISH_CMD_FAIL ( 4012 ) \n\n"
            "Failed to run DA_FINISH_CMD command!\n[HINT]:\n");
}

TEST(KolmSpecialRows, FinishCommandWithoutTextShowsNoExtraBox) {
  std::vector<std::string> shown;
  ErrorMessageInput input = KolmFailure(4012, "");
  input.show_message = [&shown](const std::string& text) { shown.push_back(text); };
  EXPECT_EQ(MakeKolmErrorMessage(input),
            " KESTRIN ERROR : S_DA_FINISH_CMD_FAIL ( 4012 ) \n\n"
            "Failed to run DA_FINISH_CMD command!\n[HINT]:\n");
  EXPECT_TRUE(shown.empty());
}

TEST(KolmSpecialRows, FinishCommandWithNoWayToShowKeepsTheText) {
  const ErrorMessageInput input = KolmFailure(4012, "DA said: finish failed");
  EXPECT_EQ(MakeKolmErrorMessage(input),
            " KESTRIN ERROR : S_DA_FINISH_CMD_FAIL ( 4012 ) \n\n"
            "Failed to run DA_FINISH_CMD command!\n[HINT]:\nDA said: finish failed");
}

TEST(KolmSpecialRows, AdviceRowsReplaceTheRoutinesText) {
  const std::string advice_3143 =
      "\n  1. If the error always happen on at least two phones, please contact the load "
      "provider.\n"
      "     The load's configuration might need to be reviewed. \n"
      "  2. If the error only happen on some phones randomly, please contact the hardware "
      "provider.\n"
      "     Some phone's NAND/eMMC Flash might not have enough good blocks for Code Image "
      "Download.";
  EXPECT_EQ(
      MakeKolmErrorMessage(KolmFailure(3143, "dropped")),
      " KESTRIN ERROR : S_NAND_NOT_ENOUGH_GOOD_BLOCKS ( 3143 ) \n\n\n[HINT]:\n" + advice_3143);

  const std::string advice_3181 =
      "\nTarget has at least two flash devices. \n"
      " DA found that one of the flash devices has bootable header block. \n"
      " Please format the device with header block before download. \n"
      " For NOR/SF/NAND: please perform Total Format.\n"
      " For EMMC: please perform Manual Format on BP1 only.";
  EXPECT_EQ(MakeKolmErrorMessage(KolmFailure(3181, "dropped")),
            " KESTRIN ERROR : S_FLASH_SECOND_BOOT_HEADER ( 3181 ) \n\n\n[HINT]:\n" + advice_3181);
}

TEST(KolmSpecialRows, SdsRangeRowExplainsAndAdvises) {
  const std::string message = MakeKolmErrorMessage(KolmFailure(5080, "dropped"));
  EXPECT_EQ(message,
            " KESTRIN ERROR : S_DL_SDS_RANGE_MISMATCH ( 5080 ) \n\n"
            "[OMBRA] SDS range mismatched between target and ROM of this downloading load!\n"
            "           If you download this load to target, it may causes target's SDS corrupt."
            "\n[HINT]:\n"
            "This is caused from there is Secure Data Region or Backup Region in your target and "
            "your SDS region(address) in OMBRA load is different from the target.            In "
            "order to prevent user and customer erase the important calibration data and secure "
            "data in these regions, tool will stop user download and pop-up warning message to "
            "remind user.            If you make sure that you don't want to keep the data, please "
            "use \"Total format\" and Re-Download again");
}

// ---- GPS ----------------------------------------------------------------

TEST(GpsMessage, LoaderFailureExplainsAfterFourLineFeeds) {
  ErrorMessageInput input;
  input.status = 33;
  input.hint = "gps hint";
  EXPECT_EQ(MakeGpsErrorMessage(input),
            " GPS ERROR : ( 33 )\n\n\n\n"
            "[GPS FW] Download GPS Loader fails!\n\nPossible reasons:\n"
            "1. There doesn't exit GPS Module.\n"
            "2. GPIO_GPS_POWER_ON_PIN may be incorrectly defined!\n"
            "3. DL Cable is unstable, please try again."
            "\n[HINT]:\ngps hint");
}

TEST(GpsMessage, HeadersAndCodesWithoutRows) {
  struct Case {
    int32_t status;
    const char* message;
  };
  const Case cases[] = {
      {-1, " GPS MESSAGE : ( UI )\n\n\n\n\n[HINT]:\nh"},
      {29, " GPS ERROR : ( 29 )\n\n\n\n\n[HINT]:\nh"},
      {-7, " GPS ERROR : ( -7 )\n\n\n\n\n[HINT]:\nh"},
      {24,
       " GPS ERROR : ( 24 )\n\n\n\n[GPS FW] You select an invalid format GPS FW!\r\n"
       "Please select a correct GPS FW!\n[HINT]:\nh"},
  };
  for (const Case& c : cases) {
    ErrorMessageInput input;
    input.status = c.status;
    input.hint = "h";
    EXPECT_EQ(MakeGpsErrorMessage(input), c.message) << c.status;
  }
}

// ---- Final report ---------------------------------------------------------

ErrorMessageInput ReportInput(int32_t status) {
  ErrorMessageInput input = KolmFailure(status, "old message");
  input.zelto_status_name = [](int32_t) { return "ZELTO_FUNCTION_NOT_OFFERED"; };
  return input;
}

TEST(FinalReport, ZeltoFormForZeltoStatusesAboveZero) {
  EXPECT_EQ(MakeFinalReportMessage(2, ReportInput(31)),
            "ZELTO ERROR: ZELTO_FUNCTION_NOT_OFFERED\r\nold message");
}

TEST(FinalReport, ChoosesTheFormByDomain) {
  struct Case {
    int domain;
    int32_t status;
    const char* begins;
  };
  const Case cases[] = {
      {2, 31, "ZELTO ERROR: "},
      // A Zelto run that failed with a negative code takes the Kolm form.
      {2, -5, " KESTRIN ERROR :  ( -5 ) "},
      {3, 33, " GPS ERROR : ( 33 )"},
      {1, 5002, " KESTRIN ERROR : S_DA_INVALID_FORMAT ( 5002 ) "},
      {0, 5002, " KESTRIN ERROR : S_DA_INVALID_FORMAT ( 5002 ) "},
      {7, 6005, " KESTRIN ERROR : S_SEC_DAA_FAIL (6005) , NSP ERROE CODE : 0x00. "},
  };
  for (const Case& c : cases) {
    const std::string message = MakeFinalReportMessage(c.domain, ReportInput(c.status));
    EXPECT_EQ(message.rfind(c.begins, 0), 0u) << c.domain << "/" << c.status << ": " << message;
    EXPECT_TRUE(message.ends_with("old message")) << message;
  }
}

}  // namespace
