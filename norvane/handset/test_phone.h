#pragma once
// A virtual phone for tests: serves a handset folder on a fresh pty pair,
// in-process, and publishes the slave as COM N in a private temporary port
// folder, which KESTRIN_PORT_DIR then names for the whole process.

#include <memory>
#include <string>

#include "norvane/handset/handset.h"
#include "norvane/handset/profile.h"
#include "norvane/handset/server.h"

namespace handset {

class TestPhone {
 public:
  struct Options {
    int com = 7;
    const Profile* profile = nullptr;  // written as handset.ini first when given
    PhoneServer::Options server;       // its com is set from `com`
    wire::LinkOptions link;            // the phone's side of the link
  };

  // Serves `folder`; null (with the reason in `error`) on failure.
  static std::unique_ptr<TestPhone> Start(const std::string& folder, const Options& options,
                                          std::string* error);
  static std::unique_ptr<TestPhone> Start(const std::string& folder, std::string* error) {
    return Start(folder, Options{}, error);
  }
  ~TestPhone();

  Handset& handset() { return *handset_; }
  PhoneServer& server() { return *server_; }
  int com() const { return com_; }
  const std::string& port_folder() const { return port_folder_; }
  // Stops serving (the folder's files stay).
  void Stop();

 private:
  TestPhone() = default;
  int com_ = 0;
  std::string port_folder_;
  std::unique_ptr<Handset> handset_;
  std::unique_ptr<PhoneServer> server_;
};

}  // namespace handset
