#pragma once
// The running program's path, file deletion and starting another program,
// in place of the Windows process calls.

#include <platform/platform_export.h>

#include <string>
#include <vector>

namespace platform {

// The full path of the running executable (from the process's executable
// link); empty when it cannot be had.
PLATFORM_EXPORT std::string GetModuleFileName();

// Deletes a file; false when there was none or it could not be deleted.
PLATFORM_EXPORT bool DeleteFile(const std::string& path);

// True for an existing regular file that this process may execute.
PLATFORM_EXPORT bool IsExecutableFile(const std::string& path);

enum class EsitoProcesso {
  NonAvviato,  // the program could not be started
  Terminato,   // it ran and ended (whatever its exit code)
  Scaduto,     // it was still running at the limit, and was killed
};

// The time limit of RunProgram, milliseconds (10000 at start-up); the host
// and tests may change it. Values below 1 count as 1.
PLATFORM_EXPORT void SetProcessTimeout(int milliseconds);
PLATFORM_EXPORT int GetProcessTimeout();

// Starts the program at the absolute path `program` with `argv` (argv[0]
// included), no shell, the host's environment and current folder, and waits
// for it to end for at most the time limit; a program still running then is
// killed and reaped. Nothing is started for a path that is not absolute or
// not an executable regular file, or for an empty argv.
PLATFORM_EXPORT EsitoProcesso RunProgram(const std::string& program,
                                         const std::vector<std::string>& argv);

}  // namespace platform
