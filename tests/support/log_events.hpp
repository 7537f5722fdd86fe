#pragma once
// velko's log read back: the events of its lines without their times. A
// line not of the form "YYYY-MM-DDThh:mm:ss event" CR LF is kept whole
// behind "out of shape: ", so that a comparison shows it.
#include <regex>
#include <string>
#include <vector>

namespace korvan::testing {

inline std::vector<std::string> log_events(std::string bytes) {
    static const std::regex line("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d ([^\r\n]*)\r\n");
    std::vector<std::string> events;
    std::smatch m;
    while (std::regex_search(bytes, m, line, std::regex_constants::match_continuous)) {
        events.push_back(m[1]);
        bytes = m.suffix();
    }
    if (!bytes.empty()) events.push_back("out of shape: " + bytes);
    return events;
}

}  // namespace korvan::testing
