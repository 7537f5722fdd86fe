// The typed prompt with no argument left and no file chooser: standard input
// of arbitrary bytes, a console or a file, handed out in reads of random size.
// The name it gives, or its failure, and the prompts written must be those of
// a model of the replies; nothing past the line that gave the name is read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/naming.hpp"
#include "fuzz_support.hpp"

namespace korvan::fuzzing {
namespace {

constexpr std::size_t name_max = 259;
constexpr std::array<std::int32_t, 4> units{10, 11, 777, -5};

struct outcome {
    std::optional<std::string> name;  // nothing: the input ended, failure 6501
    bool too_long = false;
    int prompts = 0;
    std::string_view unread;
};

std::string_view without_trailing(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Each reply is a line without its LF and the CR before it (a last line
// without LF loses a final CR too, as the module does), up to its first NUL,
// without its blanks at both ends. More than 259 bytes left marks the name
// too long, and the buffer keeps the first 259 without trailing blanks. A
// name left empty, and not too long, asks again; an input with no line left
// fails.
outcome model_replies(std::string_view input) {
    outcome o;
    for (;;) {
        ++o.prompts;
        if (input.empty()) break;
        const std::size_t lf = input.find('\n');
        std::string_view reply = input.substr(0, lf);
        input.remove_prefix(lf == std::string_view::npos ? input.size() : lf + 1);
        if (reply.ends_with('\r')) reply.remove_suffix(1);
        reply = reply.substr(0, reply.find('\0'));
        while (!reply.empty() && reply.front() == ' ') reply.remove_prefix(1);
        reply = without_trailing(reply);
        o.too_long = reply.size() > name_max;
        reply = without_trailing(reply.substr(0, name_max));
        if (!reply.empty() || o.too_long) {
            o.name = std::string(reply);
            break;
        }
    }
    o.unread = input;
    return o;
}

std::string prompt_for(std::int32_t unit) {
    return "File name missing or blank - please enter file name\r\nUNIT " +
           std::to_string(static_cast<std::uint32_t>(unit)) + "? ";
}

}  // namespace
}  // namespace korvan::fuzzing

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    korvan::fuzzing::unwind_failures();
    korvan::install_file_chooser(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korvan::fuzzing;
    using kind = korvan::standard_streams::input_kind;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    piece_sizes choices(bytes);
    const bool console = choices.coin();
    const std::int32_t unit = units[choices.next(units.size()) - 1];
    fed_streams streams(bytes, console ? kind::console : kind::file_or_pipe, piece_sizes(bytes.substr(size / 2)));
    streams.one_line_per_read = console;  // a console read gives the line as typed
    korvan::install_standard_streams(&streams);
    korvan::set_command_arguments({"fuzz"});
    korvan::set_file_name("");

    std::optional<std::string> name;
    try {
        korvan::resolve_blank_name(unit);
        name = std::string(korvan::current_file_name());
    } catch (const raised& failure) {
        if (failure.number != korvan::error_number::input_ended || failure.operation != korvan::io_operation::opening ||
            !failure.name.empty()) {
            finding("the prompt failed with F" + std::to_string(failure.number) + " (" + failure.name + ")");
        }
    }
    korvan::install_standard_streams(nullptr);

    const outcome expected = model_replies(bytes);
    if (name.has_value() != expected.name.has_value()) {
        finding(name ? "a name came where the input ended" : "the input ended where a name was due",
                expected.name.value_or(""), name.value_or(""));
    }
    if (name && *name != *expected.name) finding("the name differs from the reply", *expected.name, *name);
    if (name && korvan::file_name_too_long() != expected.too_long)
        finding("a name too long is not marked so, or the other way round");

    std::string prompts;
    for (int i = 0; i < expected.prompts; ++i) prompts += prompt_for(unit);
    if (streams.output != prompts) finding("the prompts written differ", prompts, streams.output);
    if (!streams.error.empty()) finding("something was written to standard error", {}, streams.error);
    if (streams.rest != expected.unread) finding("the bytes left unread differ", expected.unread, streams.rest);
    if (korvan::argument_cursor != 1) finding("the argument cursor moved");
    return 0;
}
