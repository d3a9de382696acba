#pragma once

#include <memory>
#include <string>

namespace tavik::check {

// A started host writes its messages ("cannot load ...", "the library lacks
// ...") to the standard error it inherits: its caller's at the moment it
// starts. For the station that is nowhere (a Windows GUI program) or a journal
// nobody reads, and it never asks for more. A caller that wants to show them
// holds a HostErrorCapture while it calls the library: meanwhile this
// process's standard error, and so every host started, writes to a temporary
// file whose new text take() returns.
class HostErrorCapture {
  public:
    HostErrorCapture();
    ~HostErrorCapture();
    HostErrorCapture(const HostErrorCapture &) = delete;
    HostErrorCapture &operator=(const HostErrorCapture &) = delete;

    // What was written since the last take(); nothing when the temporary
    // file could not be made, and standard error was then left as it was.
    std::string take();

  private:
    struct Redirection;
    std::unique_ptr<Redirection> redirection_;
};

}  // namespace tavik::check
