#include "tests/support/WriteFile.h"

#include <fstream>
#include <stdexcept>

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}
