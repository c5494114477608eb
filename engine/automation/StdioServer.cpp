/*
 * Serves JSON commands read line by line from one stream and writes one answer line for each to
 * another. takeStdoutForAnswers goes first: it moves the real standard output to a private
 * descriptor, so later prints land on standard error instead of among the answers. The loop then
 * parses a line, hands valid JSON to the driver, flushes the answer and only afterwards asks
 * whether to stop.
 */
#include "engine/automation/StdioServer.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/automation/Driver.h"

namespace engine::automation {
namespace {

/// An output stream buffer over a file descriptor of its own.
class FdBuffer : public std::streambuf {
  public:
    explicit FdBuffer(int fd) : fd_(fd) { setp(buf_, buf_ + sizeof buf_); }
    ~FdBuffer() override {
        sync();
        ::close(fd_);
    }

  protected:
    int overflow(int c) override {
        if (sync() != 0)
            return traits_type::eof();
        if (c != traits_type::eof()) {
            *pptr() = static_cast<char>(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override {
        const char* p = pbase();
        while (p < pptr()) {
            // write may take only part of the data: with 100 bytes pending and 60 taken, the next
            // pass offers the remaining 40.
            const ssize_t n = ::write(fd_, p, static_cast<std::size_t>(pptr() - p));
            if (n <= 0)
                return -1;
            p += n;
        }
        setp(buf_, buf_ + sizeof buf_);
        return 0;
    }

  private:
    int fd_;
    char buf_[4096];
};

class FdStream : public std::ostream {
  public:
    // The base is constructed before buffer_, so it starts without a buffer; rdbuf then attaches
    // it and clears the bad state a null buffer sets.
    explicit FdStream(int fd) : std::ostream(nullptr), buffer_(fd) { rdbuf(&buffer_); }

  private:
    FdBuffer buffer_;
};

}  // namespace

int runStdioServer(Driver& driver, std::istream& in, std::ostream& out) {
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // With exceptions off, bad text, an empty line included, yields a discarded value instead
        // of a throw.
        const nlohmann::json command = nlohmann::json::parse(line, nullptr, false);
        const nlohmann::json answer =
            command.is_discarded()
                ? nlohmann::json{{"ok", false}, {"error", "malformed line: not one JSON value"}}
                : driver.handle(command);
        // Replace, never throw, on text that is not UTF-8 (an object name from a broken file).
        out << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n'
            << std::flush;
        if (driver.quitAsked() || driver.ended() || !out)
            break;  // asked to, the run was ended, or nobody reads the answers any more
    }
    return 0;
}

std::unique_ptr<std::ostream> takeStdoutForAnswers() {
    std::fflush(stdout);
    std::cout.flush();
    // Must come before dup2 replaces descriptor 1, or the real output could no longer be reached.
    const int answers = ::dup(STDOUT_FILENO);
    if (answers < 0)
        return std::make_unique<std::ostream>(std::cout.rdbuf());
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    return std::make_unique<FdStream>(answers);
}

}  // namespace engine::automation
