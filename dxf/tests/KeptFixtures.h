#pragma once
// The kept fixtures of tests/data, read as bytes. With TARVELINA_WRITE_DUMPS
// set, a kept fixture is first rewritten with the text the present code
// gives, so the comparison passes and the change shows in the working tree.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::filesystem::path fixturePath(const std::string& name) {
  return std::filesystem::path(TEST_DATA_DIR) / name;
}

inline std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline bool rewritingFixtures() { return std::getenv("TARVELINA_WRITE_DUMPS") != nullptr; }

// The kept text of the fixture `name`; empty when there is none.
inline std::string keptFixture(const std::string& name, const std::string& actual) {
  if (rewritingFixtures()) std::ofstream(fixturePath(name), std::ios::binary) << actual;
  return slurp(fixturePath(name));
}
