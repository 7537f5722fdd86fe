// The command-line splitter on arbitrary bytes. Its arguments must equal
// those of a second, byte-at-a-time reading of the splitting rules, and a
// command line rebuilt from them by those rules must split into them again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/command_line.hpp"
#include "fuzz_support.hpp"

namespace korvan::fuzzing {
namespace {

using arguments = std::vector<std::string>;

constexpr char quote = '"';
constexpr char backslash = '\\';

bool is_separator(char c) { return c == ' ' || c == '\t'; }

// The rules read one byte at a time, backslashes counted until the byte after them.
arguments split_by_model(std::string_view line) {
    arguments result(1);
    std::size_t p = 0;
    if (!line.empty() && line[0] == quote) {
        const std::size_t close = line.find(quote, 1);
        result[0] = line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
        p = close == std::string_view::npos ? line.size() : close + 1;
    } else {
        while (p < line.size() && !is_separator(line[p])) result[0] += line[p++];
    }

    std::string current;
    bool started = false;
    bool quoted = false;
    std::size_t slashes = 0;
    for (; p < line.size(); ++p) {
        const char c = line[p];
        if (c == backslash) {
            ++slashes;
            started = true;
            continue;
        }
        if (c == quote) {
            current.append(slashes / 2, backslash);
            started = true;
            if (slashes % 2 == 1) {
                current += quote;
            } else if (quoted && p + 1 < line.size() && line[p + 1] == quote) {
                current += quote;
                quoted = false;
                ++p;
            } else {
                quoted = !quoted;
            }
            slashes = 0;
            continue;
        }
        current.append(slashes, backslash);
        slashes = 0;
        if (is_separator(c) && !quoted) {
            if (started) result.push_back(std::move(current));
            current.clear();
            started = false;
            continue;
        }
        current += c;
        started = true;
    }
    current.append(slashes, backslash);
    if (started) result.push_back(std::move(current));
    return result;
}

// An argument written so that the rules give it back: in quotes, each quote
// escaped, backslashes doubled where a quote follows them. When always_quote
// is off, an argument with no blank, tab or quote that is not empty goes bare.
std::string quoted_argument(std::string_view argument, bool always_quote) {
    if (!always_quote && !argument.empty() && argument.find_first_of(" \t\"") == std::string_view::npos) {
        return std::string(argument);
    }
    std::string text(1, quote);
    std::size_t slashes = 0;
    for (const char c : argument) {
        if (c == backslash) {
            ++slashes;
            continue;
        }
        if (c == quote) {
            text.append(2 * slashes + 1, backslash);
        } else {
            text.append(slashes, backslash);
        }
        slashes = 0;
        text += c;
    }
    text.append(2 * slashes, backslash);
    text += quote;
    return text;
}

// Argument 0 in quotes when it holds no quote (it then holds no blank or tab).
std::string rebuilt_line(const arguments& args, bool always_quote, char separator) {
    const std::string& name = args[0];
    std::string line = name.find(quote) == std::string::npos ? quote + name + quote : name;
    for (std::size_t i = 1; i < args.size(); ++i) {
        line += separator;
        line += quoted_argument(args[i], always_quote);
    }
    return line;
}

std::string shown(const arguments& args) {
    std::string text;
    for (const auto& a : args) text += a + '\n';
    return text;
}

}  // namespace
}  // namespace korvan::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korvan::fuzzing;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const arguments args = korvan::split_command_line(line);

    const arguments model = split_by_model(line);
    if (args != model) finding("the split differs from the rules read byte by byte", shown(model), shown(args));

    for (const bool always_quote : {true, false}) {
        for (const char separator : {' ', '\t'}) {
            const std::string rebuilt = rebuilt_line(args, always_quote, separator);
            const arguments again = korvan::split_command_line(rebuilt);
            if (again != args) finding("a command line rebuilt from the arguments splits otherwise", shown(args), shown(again));
        }
    }
    return 0;
}
