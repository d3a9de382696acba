#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace rr3036::testing {

// A program run with pipes on its standard input and output, spoken to line by line.
class ChildProcess {
  public:
    explicit ChildProcess(const std::vector<std::string> &command);
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    void writeLine(const std::string &line);
    // The next line of its output without the line break; empty at end of output
    // or when none has come for a long while (so that a broken child fails a
    // test instead of hanging it).
    std::string readLine();
    // Ends its standard input, as a driver that goes away does.
    void closeInput();
    // Closes its standard input and waits for it to end; its exit status.
    int finish();

  private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string pending_;
};

}  // namespace rr3036::testing
