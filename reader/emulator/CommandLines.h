#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rr3036::emulator {

// The longest command line kept; a full field's `tags` line takes about 5 KB.
inline constexpr size_t kMaxCommandLength = 64 * 1024;

// Cuts standard input into command lines, looking at each byte once. A line
// longer than kMaxCommandLength is not kept: it comes out as too long.
class CommandLines {
  public:
    struct Line {
        std::string text;  // without the line break (LF or CR LF)
        bool tooLong = false;
    };

    // The lines that these bytes complete.
    std::vector<Line> feed(std::string_view bytes);

  private:
    std::string partial_;
    bool tooLong_ = false;
};

}  // namespace rr3036::emulator
