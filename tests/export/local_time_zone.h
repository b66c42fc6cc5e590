#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace kavrix::testing {

// Sets the process's local time zone for one test and puts the old one back afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) _old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (_old)
            setenv("TZ", _old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> _old;
};

// Three hours ahead of UTC all year, like Türkiye; a POSIX rule, so no zone database is needed.
inline constexpr const char* kTurkeyTime = "<+03>-3";

}  // namespace kavrix::testing
