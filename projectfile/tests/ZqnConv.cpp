// A stand-in for the outside converter, for the tests: called as
//   Zqn-Conv <file> /.ZZZ
// it writes its arguments, one a line, to "<file>.argv" and then does what
// the 4 bytes at offset 11 of <file> ask:
//   "COPY" writes the bytes from offset 16 on to "<file>.ZZZ";
//   "FAIL" writes nothing and ends with exit code 2;
//   "SLEE" writes the copy, then sleeps for a minute;
//   anything else writes nothing.
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  if (argc < 3) return 1;
  const std::string file = argv[1];
  {
    std::ofstream args(file + ".argv", std::ios::binary | std::ios::trunc);
    for (int i = 0; i < argc; ++i) args << argv[i] << '\n';
  }
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string cmd = bytes.size() >= 15 ? bytes.substr(11, 4) : std::string();
  if (cmd == "FAIL") return 2;
  if (cmd == "COPY" || cmd == "SLEE") {
    std::ofstream out(file + std::string(argv[2]).substr(1), std::ios::binary | std::ios::trunc);
    out << bytes.substr(16);
  }
  if (cmd == "SLEE") std::this_thread::sleep_for(std::chrono::minutes(1));
  return 0;
}
