#include "norvane/handset/test_phone.h"

#include <stdlib.h>

#include <filesystem>

namespace handset {

std::unique_ptr<TestPhone> TestPhone::Start(const std::string& folder, const Options& options,
                                            std::string* error) {
  std::unique_ptr<TestPhone> t(new TestPhone());
  t->com_ = options.com;
  std::string pattern =
      (std::filesystem::temp_directory_path() / "kestrin-test-ports-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    *error = "cannot make a temporary port folder";
    return nullptr;
  }
  t->port_folder_ = pattern;
  setenv("KESTRIN_PORT_DIR", t->port_folder_.c_str(), 1);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (options.profile != nullptr && !SaveProfile(folder, *options.profile, error)) return nullptr;
  if (!Handset::Open(folder, &t->handset_, error)) return nullptr;
  t->handset_->set_link_options(options.link);
  PhoneServer::Options so = options.server;
  so.com = options.com;
  if (!PhoneServer::Start(*t->handset_, so, &t->server_, error)) return nullptr;
  return t;
}

void TestPhone::Stop() {
  if (server_) server_->Stop();
}

TestPhone::~TestPhone() {
  Stop();
  server_.reset();
  std::error_code ec;
  if (!port_folder_.empty()) std::filesystem::remove_all(port_folder_, ec);
}

}  // namespace handset
