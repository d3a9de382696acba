#include <unistd.h>

#include <cstdio>

#include "tools/reader-check/HostErrorCapture.h"

namespace tavik::check {

struct HostErrorCapture::Redirection {
    std::FILE *file = nullptr;
    int savedError = -1;
    long readOffset = 0;
};

HostErrorCapture::HostErrorCapture() : redirection_(std::make_unique<Redirection>()) {
    std::fflush(stderr);
    redirection_->file = std::tmpfile();
    if (redirection_->file == nullptr) {
        return;
    }
    redirection_->savedError = dup(STDERR_FILENO);
    if (redirection_->savedError < 0 ||
        dup2(fileno(redirection_->file), STDERR_FILENO) != STDERR_FILENO) {
        std::fclose(redirection_->file);
        redirection_->file = nullptr;
    }
}

HostErrorCapture::~HostErrorCapture() {
    if (redirection_->file == nullptr) {
        return;
    }
    std::fflush(stderr);
    dup2(redirection_->savedError, STDERR_FILENO);
    close(redirection_->savedError);
    std::fclose(redirection_->file);
}

std::string HostErrorCapture::take() {
    std::string text;
    if (redirection_->file == nullptr) {
        return text;
    }
    std::fflush(stderr);
    // The file's offset is shared with standard error, which writes at its
    // end: read at our own offset with pread, leaving it alone.
    char chunk[4096];
    ssize_t got = 0;
    while ((got = pread(fileno(redirection_->file), chunk, sizeof chunk,
                        redirection_->readOffset)) > 0) {
        text.append(chunk, static_cast<size_t>(got));
        redirection_->readOffset += got;
    }
    return text;
}

}  // namespace tavik::check
