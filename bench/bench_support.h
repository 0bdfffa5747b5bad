#pragma once
// What the Google benchmarks share: the image sizes given on the command
// line. Their scratch folders are TempFolders (tests/platform/win).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

// Takes "--sizes=A,B,..." (MiB, each 1 ... 65536) out of the arguments, so
// that the rest go to the benchmark library. `defaults` when there is none;
// false (with the reason on standard error) for a bad list.
inline bool TakeSizes(int* argc, char** argv, const std::vector<uint64_t>& defaults,
                      std::vector<uint64_t>* sizes) {
  *sizes = defaults;
  const char kFlag[] = "--sizes=";
  int kept = 1;
  bool ok = true;
  for (int i = 1; i < *argc; ++i) {
    if (std::strncmp(argv[i], kFlag, sizeof kFlag - 1) != 0) {
      argv[kept++] = argv[i];
      continue;
    }
    sizes->clear();
    std::string list = argv[i] + sizeof kFlag - 1;
    size_t at = 0;
    while (ok && at <= list.size()) {
      const size_t comma = std::min(list.find(',', at), list.size());
      const std::string item = list.substr(at, comma - at);
      char* end = nullptr;
      const unsigned long long mib = std::strtoull(item.c_str(), &end, 10);
      if (item.empty() || *end != '\0' || mib < 1 || mib > 65536) {
        std::fprintf(stderr, "bad size in --sizes: \"%s\" (MiB, 1 to 65536)\n", item.c_str());
        ok = false;
      }
      sizes->push_back(mib);
      at = comma + 1;
    }
  }
  *argc = kept;
  argv[kept] = nullptr;
  return ok;
}

}  // namespace bench
