// A fresh save folder for each test, and a way to run some of a test in another process.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace engine::testing_support {

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "spotter-save-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        _dir = _root / "saves" / "slot";  // Open makes the missing folders
    }

    void TearDown() override {
        // Give back any permission a test took away, so that the folder can go.
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(_root, error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            chmod(it->path().c_str(), it->is_directory() ? 0755 : 0644);
        }
        std::filesystem::remove_all(_root, error);
    }

    std::filesystem::path file(const std::string& name) const { return _dir / name; }

    std::filesystem::path _root;
    std::filesystem::path _dir;
};

// Runs `body` in a forked child and returns its exit code (or 128 + the signal that ended it).
// The child reports failures through its exit code and stderr, never through the test's asserts.
inline int RunInChild(const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) {
        int code = 99;
        try {
            code = body();
        } catch (const std::exception& failure) {
            fprintf(stderr, "child failed: %s\n", failure.what());
        }
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

}  // namespace engine::testing_support
