#include "tests/doubles/reader-calls/CallLog.h"

#include <algorithm>

bool CallLog::Contains(const std::string &entry) const {
    return IndexOf(entry) >= 0;
}

int CallLog::Count(const std::string &prefix) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const auto &e) {
        return e.compare(0, prefix.size(), prefix) == 0;
    }));
}

int CallLog::IndexOf(const std::string &entry) const {
    const auto it = std::find(entries.begin(), entries.end(), entry);
    return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
}
