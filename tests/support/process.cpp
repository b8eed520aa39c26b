#include "tests/support/process.h"

#include "tests/support/files.h"

#include <cstdio>
#include <memory>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// A nameless file that stands for one of a child's standard streams.
class STREAM {
public:
    explicit STREAM(std::string_view contents = "") {
        if (!m_file || std::fwrite(contents.data(), 1, contents.size(), m_file.get()) != contents.size())
            throw std::runtime_error("Cannot create a temporary file");
        std::rewind(m_file.get());
    }

    int descriptor() const { return fileno(m_file.get()); }
    std::string contents() const { return read_file("/proc/self/fd/" + std::to_string(descriptor())); }

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_file{std::tmpfile(), std::fclose};
};

std::vector<char*> null_ended(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

PROCESS_RESULT run_process(std::vector<std::string> const& command, std::string_view input,
                           std::vector<std::string> const& environment) {
    std::vector<std::string> words;
    if (!environment.empty())
        words.emplace_back("env");
    words.insert(words.end(), environment.begin(), environment.end());
    words.insert(words.end(), command.begin(), command.end());

    STREAM const streams[] = {STREAM(input), STREAM(), STREAM()};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int const standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_adddup2(&actions, streams[standard].descriptor(), standard);

    pid_t child = 0;
    int const error =
        posix_spawnp(&child, words[0].c_str(), &actions, nullptr, null_ended(words).data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (error != 0 || waitpid(child, &status, 0) != child)
        throw std::runtime_error("Cannot run " + words[0]);

    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
            streams[STDOUT_FILENO].contents(), streams[STDERR_FILENO].contents()};
}

PROCESS_RESULT run_hostsh(std::string_view script, std::vector<std::string> options) {
    options.insert(options.begin(), build_path("bin/hostsh"));
    options.push_back(write_file("script.tcl", script));
    return run_process(options);
}
