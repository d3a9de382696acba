#pragma once

#include "tools/reader-check/ExitStatus.h"

namespace tavik::check {

// The exit status of a walk along the chain: the first step that failed
// names it.
class Walk {
  public:
    void fail(ExitStatus status) {
        if (status_ == ChainWorks) status_ = status;
    }
    int status() const { return status_; }

  private:
    ExitStatus status_ = ChainWorks;
};

}  // namespace tavik::check
