// Tests of the running program's path and of running programs.

#include <gtest/gtest.h>
#include <platform/Process.h>

#include <filesystem>
#include <fstream>

namespace {

// Starts programs through RunProgram and checks which of three outcomes comes back: ended, stopped
// at the time limit, or not started. The limit is a setting of the whole process, so TimeoutGuard
// reads it on construction and restores it when the test leaves, even after a failed assertion.
struct TimeoutGuard {
  int prima = platform::GetProcessTimeout();
  ~TimeoutGuard() { platform::SetProcessTimeout(prima); }
};

TEST(Process, ModuleFileNameIsTheRunningProgram) {
  const std::string path = platform::GetModuleFileName();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  // This is the name of the test executable, so renaming the build target breaks the check.
  EXPECT_EQ(std::filesystem::path(path).filename(), "platform_test");
}

TEST(Process, ProgramEndsOrIsKilledAtTheLimit) {
  TimeoutGuard guard;
  platform::SetProcessTimeout(5000);
  // An exit code of 3 still counts as Terminato: the outcome tells that the program ended, not
  // that it succeeded.
  EXPECT_EQ(platform::RunProgram("/bin/sh", {"sh", "-c", "exit 3"}),
            platform::EsitoProcesso::Terminato);
  platform::SetProcessTimeout(200);
  // exec replaces the shell with sleep, so stopping the started process leaves no child running.
  EXPECT_EQ(platform::RunProgram("/bin/sh", {"sh", "-c", "exec sleep 30"}),
            platform::EsitoProcesso::Scaduto);
}

TEST(Process, NothingStartsForABadProgram) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "platform_process";
  std::filesystem::create_directories(dir);
  const std::string testo = (dir / "testo").string();
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // permissions change.
  std::ofstream(testo) << "#!/bin/sh\n";
  std::filesystem::permissions(
      testo, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // In order: no name, a bare name that is not looked up on PATH, a relative path, a missing file,
  // a directory, and a script without execute permission.
  const std::string cases[] = {"", "sh", "bin/sh", (dir / "assente").string(), dir.string(), testo};
  for (const std::string& program : cases) {
    SCOPED_TRACE(program);
    EXPECT_EQ(platform::RunProgram(program, {"x"}), platform::EsitoProcesso::NonAvviato);
  }
  // The argument list has to hold at least the program's own name.
  EXPECT_EQ(platform::RunProgram("/bin/sh", {}), platform::EsitoProcesso::NonAvviato);
  EXPECT_TRUE(platform::DeleteFile(testo));
  EXPECT_FALSE(platform::DeleteFile(testo));
  std::filesystem::remove_all(dir);
}

}  // namespace
