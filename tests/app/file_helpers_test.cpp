#include "app/file_helpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "file_contents.h"
#include "platform/win/temp_folder.h"

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

struct LengthCase {
  const char* name;
  std::string content;  // "<none>": no file
  int result;
  uint32_t length;
};

class FileLength : public testing::TestWithParam<LengthCase> {};

TEST_P(FileLength, GivesResultAndEvenLength) {
  TempFolder dir;
  const std::string path = dir / "f.bin";
  if (GetParam().content != "<none>") WriteFile(path, GetParam().content);
  uint32_t length = 12345;
  std::time_t modified = 0;
  EXPECT_EQ(GetFileLength(path.c_str(), &length, &modified), GetParam().result);
  EXPECT_EQ(length, GetParam().length);
  if (GetParam().result == 0) {
    EXPECT_NE(modified, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FileLength,
                         testing::Values(LengthCase{"missing", "<none>", FILE_CANNOT_OPEN, 12345},
                                         LengthCase{"empty", "", FILE_EMPTY, 12345},
                                         LengthCase{"even", "abcd", FILE_OK, 4},
                                         LengthCase{"odd", "abc", FILE_OK, 4},
                                         LengthCase{"one_byte", "x", FILE_OK, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileLengthArguments, NullOrEmptyPathAndNullLengthAreRefused) {
  uint32_t length = 7;
  EXPECT_EQ(GetFileLength(nullptr, &length, nullptr), FILE_BAD_ARGUMENT);
  EXPECT_EQ(GetFileLength("", &length, nullptr), FILE_BAD_ARGUMENT);
  EXPECT_EQ(GetFileLength("/etc/hostname", nullptr, nullptr), FILE_BAD_ARGUMENT);
  EXPECT_EQ(length, 7u);
}

TEST(FileLengthArguments, AFolderIsNotAFileToRead) {
  TempFolder dir;
  uint32_t length = 0;
  // A folder opens on Linux but has no bytes to read: never a success.
  EXPECT_EQ(GetFileLength(dir.path().c_str(), &length, nullptr), FILE_CANNOT_OPEN);
}

TEST(ReadWholeFileTest, ReadsEveryByteOfAnOddSizedFileAndPadsWithZero) {
  TempFolder dir;
  const std::string path = dir / "odd.bin";
  WriteFile(path, std::string("\x01\x02\x03", 3));
  uint8_t* buffer = nullptr;
  uint32_t length = 0;
  ASSERT_EQ(ReadWholeFile(path.c_str(), &buffer, &length), FILE_OK);
  ASSERT_EQ(length, 4u);
  EXPECT_EQ(buffer[0], 1);
  EXPECT_EQ(buffer[2], 3);
  EXPECT_EQ(buffer[3], 0);
  delete[] buffer;
}

TEST(ReadWholeFileTest, ReplacesTheOldBufferOnSuccess) {
  TempFolder dir;
  const std::string path = dir / "data.bin";
  WriteFile(path, "new!");
  uint8_t* buffer = new uint8_t[2]{9, 9};
  uint32_t length = 2;
  ASSERT_EQ(ReadWholeFile(path.c_str(), &buffer, &length), FILE_OK);
  EXPECT_EQ(length, 4u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), length), "new!");
  delete[] buffer;
}

TEST(ReadWholeFileTest, AFailureLeavesTheCallersBufferAndLength) {
  TempFolder dir;
  WriteFile(dir / "empty.bin", "");
  // A sparse file whose even length is past 32 bits: refused before a byte
  // is read.
  WriteFile(dir / "huge.bin", "");
  std::filesystem::resize_file(dir / "huge.bin", UINT32_MAX);
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  uint8_t* const old = new uint8_t[2]{5, 6};
  struct Case {
    std::string path;
    int result;
  };
  for (const Case& c :
       {Case{dir / "missing.bin", FILE_CANNOT_OPEN}, Case{dir.path(), FILE_CANNOT_OPEN},
        Case{dir / "pipe", FILE_CANNOT_OPEN}, Case{dir / "empty.bin", FILE_EMPTY},
        Case{dir / "huge.bin", FILE_TOO_LARGE}, Case{"", FILE_BAD_ARGUMENT}}) {
    uint8_t* buffer = old;
    uint32_t length = 2;
    EXPECT_EQ(ReadWholeFile(c.path.c_str(), &buffer, &length), c.result) << c.path;
    EXPECT_EQ(buffer, old);
    EXPECT_EQ(length, 2u);
  }
  uint32_t length = 0;
  EXPECT_EQ(ReadWholeFile((dir / "empty.bin").c_str(), nullptr, &length), FILE_BAD_ARGUMENT);
  delete[] old;
}

TEST(SaveBufferToFileTest, WritesTheBytes) {
  TempFolder dir;
  const std::string path = dir / "out.bin";
  const uint8_t data[] = {0, 1, 2, 0xFF};
  ASSERT_EQ(SaveBufferToFile(path.c_str(), data, sizeof data), FILE_OK);
  EXPECT_EQ(FileBytes(path), std::string("\x00\x01\x02\xFF", 4));
}

TEST(SaveBufferToFileTest, RefusesBadArgumentsAndReportsFailures) {
  TempFolder dir;
  const uint8_t data[] = {1, 2};
  EXPECT_EQ(SaveBufferToFile(nullptr, data, 2), FILE_BAD_ARGUMENT);
  EXPECT_EQ(SaveBufferToFile("", data, 2), FILE_BAD_ARGUMENT);
  EXPECT_EQ(SaveBufferToFile((dir / "a").c_str(), nullptr, 2), FILE_BAD_ARGUMENT);
  EXPECT_EQ(SaveBufferToFile((dir / "a").c_str(), data, 0), FILE_BAD_ARGUMENT);
  EXPECT_EQ(SaveBufferToFile((dir / "no/such/folder/a").c_str(), data, 2), FILE_CANNOT_OPEN);
}

TEST(SaveBufferToFileTest, AFullDiskIsReportedNotTakenForSuccess) {
  const uint8_t data[] = {1, 2, 3, 4};
  // /dev/full accepts the open and the buffered write, and fails the flush.
  EXPECT_EQ(SaveBufferToFile("/dev/full", data, sizeof data), FILE_NO_STATUS);
}

TEST(FileOpenSentryTest, ClosesAndClearsThePointer) {
  TempFolder dir;
  WriteFile(dir / "x", "x");
  FILE* file = std::fopen((dir / "x").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  { file_open_sentry sentry(file); }
  EXPECT_EQ(file, nullptr);
  FILE* none = nullptr;
  { file_open_sentry sentry(none); }
  EXPECT_EQ(none, nullptr);
}

}  // namespace
