#pragma once
// Pictures the tests keep for a person to look at: build/artifacts/NAME.

#include <QString>
#include <filesystem>
#include <string>
#include <system_error>

namespace vcl_test {

// The path of the artifact `name`, its folder made when missing.
inline std::string ArtifactPath(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(KESTRIN_BINARY_DIR) / "artifacts";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return (dir / name).string();
}

// Saves `picture` (a QImage or a QPixmap) as the PNG artifact `name`; false
// when it cannot be written.
template <typename Picture>
bool SaveArtifact(const Picture& picture, const std::string& name) {
  return picture.save(QString::fromStdString(ArtifactPath(name)), "PNG");
}

}  // namespace vcl_test
