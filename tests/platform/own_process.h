// For a case that needs a process of its own (one that reads what a program builds only
// once per run, such as the first load of the main art library): the case runs a disabled
// case of this same test program in a new process, with extra environment, and checks
// its exit status.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testutil {

struct OwnProcessRun {
    int status = -1;  // as std::system answers it; 0 when every check of the case passed
    std::string log;  // what the case wrote
};

// Runs the case named test (e.g. "Suite.DISABLED_Case") with env ("NAME='value' ...")
// before the program; its output goes to logFile, which is read back.
inline OwnProcessRun runInOwnProcess(const std::string& test, const std::string& env, const std::string& logFile) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = env + " '" + self + "' --gtest_also_run_disabled_tests --gtest_filter=" + test +
                                " > '" + logFile + "' 2>&1";
    OwnProcessRun run;
    run.status = std::system(command.c_str());
    std::ifstream in(logFile);
    run.log.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

}  // namespace testutil
