// Runs one of the built command-line tools as its own process, without a shell: the given bytes
// on its standard input, its standard output and error caught in files, and how much memory it
// held at most.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace zandrel::test {

struct ToolRun {
    int status = -1;  // the exit status; -1 when the tool did not exit by itself
    std::string out;  // empty when standard output went to a path of the caller's
    std::string err;
    // The most memory the process held. The kernel counts the copy of the test process it
    // started as, too, so only a comparison with another run from the same test tells much.
    long maxResidentKb = 0;
};

// What the tool reads: `text`, `times` over (so a long input needs no memory here).
struct ToolInput {
    ToolInput(std::string_view text = {}, std::size_t times = 1) : text(text), times(times) {}
    ToolInput(const char* text) : ToolInput(std::string_view(text)) {}
    ToolInput(const std::string& text) : ToolInput(std::string_view(text)) {}
    std::string_view text;
    std::size_t times;
};

inline std::string ToolPath(const std::string& name) {
    return std::string(ZANDREL_TOOLS_DIR) + "/" + name;
}

// `stdoutPath` sends standard output there (for example /dev/full) instead of catching it.
inline ToolRun RunTool(const std::string& name, const std::vector<std::string>& args,
                       const ToolInput& input = {}, const char* stdoutPath = nullptr) {
    ToolRun run;
    const std::string path = ToolPath(name);
    // Test processes run side by side: each run catches the output in files of its own.
    static int runs = 0;
    const std::string stem = name + "_" + std::to_string(getpid()) + "_" + std::to_string(++runs);
    const std::filesystem::path dir = ::testing::TempDir();
    const std::string outFile = (dir / (stem + "_out.txt")).string();
    const std::string errFile = (dir / (stem + "_err.txt")).string();
    const std::string outTarget = stdoutPath != nullptr ? stdoutPath : outFile;

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    int feed[2];
    if (pipe(feed) != 0) {
        ADD_FAILURE() << "no pipe";
        return run;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outTarget.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(feed[0], 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(126);
        close(feed[0]);
        close(feed[1]);
        std::signal(SIGPIPE, SIG_DFL);
        // A tool that never stops is ended after a minute of work rather than hang the tests.
        const rlimit cpu = {60, 60};
        setrlimit(RLIMIT_CPU, &cpu);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    close(feed[0]);
    if (pid < 0) {
        close(feed[1]);
        ADD_FAILURE() << "cannot start " << path;
        return run;
    }
    // The tool may stop reading early; its closed end must not end the test.
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    for (std::size_t time = 0, stopped = 0; time < input.times && !stopped; ++time) {
        for (std::string_view rest = input.text; !rest.empty();) {
            const ssize_t n = write(feed[1], rest.data(), rest.size());
            if (n <= 0) {
                stopped = 1;
                break;
            }
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    close(feed[1]);
    sigaction(SIGPIPE, &previous, nullptr);

    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    }
    run.maxResidentKb = usage.ru_maxrss;
    const auto slurp = [](const std::string& file) {
        std::stringstream text;
        text << std::ifstream(file, std::ios::binary).rdbuf();
        return text.str();
    };
    if (stdoutPath == nullptr) run.out = slurp(outFile);
    run.err = slurp(errFile);
    std::error_code ignored;
    std::filesystem::remove(outFile, ignored);
    std::filesystem::remove(errFile, ignored);
    return run;
}

}  // namespace zandrel::test
