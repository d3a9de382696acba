#pragma once

#include <string>
#include <vector>

// One ordered record of everything the fakes were asked, so that tests can
// check the order of reader calls and display changes together.
struct CallLog {
    std::vector<std::string> entries;

    void Add(std::string entry) { entries.push_back(std::move(entry)); }
    bool Contains(const std::string &entry) const;
    int Count(const std::string &prefix) const;
    // Position of the first entry equal to `entry`, or -1.
    int IndexOf(const std::string &entry) const;
};
