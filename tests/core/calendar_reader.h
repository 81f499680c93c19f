// A small reader of iCalendar files for the tests: the lines unfolded, each
// event's properties by name; every physical line at most 75 octets and
// ended by CRLF, as RFC 5545 has them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace test {

inline std::vector<std::map<std::string, std::string>> ReadCalendarEvents(const std::string& file) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = file.substr(start, end - start);
        EXPECT_LE(line.size(), 75u) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << "a bare line feed";
        if (!line.empty() && line[0] == ' ' && !lines.empty())
            lines.back() += line.substr(1);
        else
            lines.push_back(line);
    }
    EXPECT_EQ(start, file.size()) << "CRLF at the end of every line";
    std::vector<std::map<std::string, std::string>> events;
    for (const std::string& line : lines) {
        if (line == "BEGIN:VEVENT")
            events.emplace_back();
        else if (!events.empty() && line != "END:VEVENT")
            events.back()[line.substr(0, line.find(':'))] = line.substr(line.find(':') + 1);
    }
    return events;
}

}  // namespace test
