// velko_tour <route> <velko.exe> [--shots]
// Walks velko through one route of its dialogue as its user would, for the
// gallery, the demonstration and the package check:
//   gallery  Yes, No to the sas.exe found, Yes to choosing, sas.exe picked in
//            the open-file dialog, OK, Yes: every box and the dialog once;
//   yes      Yes to every question, the sas.exe found used;
//   no       No to the first question;
//   prompt   velko started with an argument of blanks: Yes, No to the sas.exe
//            found, Yes to choosing, sas.exe's path typed at the typed prompt
//            in the text window, OK, Yes.
// With --shots it writes "shot <name> <left> <top> <right> <bottom>" (the
// frame and the open dialog on the screen) before each answer and waits for
// a line on its standard input, so that a script can take a picture.
// Exit status 0 when the route went as planned and velko ended with 0.
#include <algorithm>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui_driver.hpp"

namespace {

namespace ui = korvan::testing::ui;

constexpr int file_type_list_id = 0x470;  // the open-file dialog's type list
constexpr int all_files_type = 2;         // "All Files(*.*)"

const std::string welcome = "Installazione Velko per SAS 9:\r\r    continuo?";
const std::string path_caption = "Il path completo del SAS \xE8";
const std::string choose_prefix = "Seleziona il sas.exe";
const std::string farewell = "A fine programma rispondi Si\r e attendi la fine del SaS";
const std::string end_prompt = "Program Terminated with exit code 0\nExit Window?";
const std::string chooser_title = "Open: Select File for Unit 777";
const std::string typed_prompt = "File name missing or blank - please enter file name\r\nUNIT 777? ";
const std::string sas_folder = "d:\\Programmi\\SAS\\SAS 9.1";

class tour {
public:
    tour(const std::string& velko, const std::string& arguments, bool shots)
        : shots_(shots), velko_(velko, options(velko, arguments)) {
        frame_ = velko_.frame();
        if (frame_ == nullptr) throw std::runtime_error("velko shows no frame");
    }

    // Waits for the box, checks its text begins as expected, shows it, answers.
    void answer(const std::string& caption, const std::string& text, const std::string& button,
                const std::string& shot_name) {
        const ui::dialog box = velko_.wait_for_box(caption);
        if (box.window == nullptr) throw std::runtime_error("no box \"" + caption + "\"");
        if (box.text().compare(0, text.size(), text) != 0)
            throw std::runtime_error("box \"" + caption + "\" shows \"" + box.text() + "\"");
        shot(shot_name, box.window);
        if (!box.press(button)) throw std::runtime_error("no " + button + " in \"" + caption + "\"");
        if (!ui::wait_until([&] { return !box.is_open(); })) throw std::runtime_error("\"" + caption + "\" stays open");
    }

    // Opens SAS's folder in the open-file dialog, shows every file and picks sas.exe.
    void choose_sas() {
        ui::dialog chooser = velko_.wait_for_chooser(chooser_title);
        if (chooser.window == nullptr) throw std::runtime_error("no file chooser");
        chooser.set_file_name(sas_folder);
        chooser.press("&Open");
        Sleep(1000);
        HWND types = GetDlgItem(chooser.window, file_type_list_id);
        SendMessageA(types, CB_SETCURSEL, all_files_type, 0);
        SendMessageA(chooser.window, WM_COMMAND, MAKEWPARAM(file_type_list_id, CBN_SELENDOK),
                     reinterpret_cast<LPARAM>(types));
        chooser.set_file_name("sas.exe");
        Sleep(500);
        shot("chooser", chooser.window);
        if (!chooser.press("&Open")) throw std::runtime_error("no Open in the file chooser");
        if (!ui::wait_until([&] { return !chooser.is_open(); })) throw std::runtime_error("the chooser stays open");
    }

    // Types sas.exe's path at the typed prompt, shown before Enter hands it over.
    void type_sas_path() {
        if (!ui::wait_until([&] { return velko_.text_window_text() == typed_prompt; }))
            throw std::runtime_error("no typed prompt: \"" + velko_.text_window_text() + "\"");
        const HWND edit = velko_.text_window();
        for (char c : sas_folder + "\\sas.exe") SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
        shot("prompt", frame_);
        SendMessageA(edit, WM_CHAR, '\r', 1);
    }

    void expect_exit_zero() {
        const auto status = velko_.wait_for_exit();
        if (status != std::optional<DWORD>(0))
            throw std::runtime_error("velko ended with " + (status ? std::to_string(*status) : std::string("no exit")));
    }

private:
    static ui::start_options options(const std::string& velko, const std::string& arguments) {
        ui::start_options o;
        o.command_line = "\"" + velko + "\"" + arguments;
        return o;
    }

    void shot(const std::string& name, HWND dialog) {
        if (!shots_) return;
        Sleep(300);  // let the box finish drawing
        RECT a, b;
        GetWindowRect(frame_, &a);
        GetWindowRect(dialog, &b);
        std::cout << "shot " << name << ' ' << std::min(a.left, b.left) << ' ' << std::min(a.top, b.top) << ' '
                  << std::max(a.right, b.right) << ' ' << std::max(a.bottom, b.bottom) << std::endl;
        std::string taken;
        std::getline(std::cin, taken);
    }

    bool shots_;
    ui::velko_process velko_;
    HWND frame_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2) {
        std::cerr << "usage: velko_tour gallery|yes|no|prompt <velko.exe> [--shots]\n";
        return 2;
    }
    const std::string& route = args[0];
    try {
        tour t(args[1], route == "prompt" ? " \"   \"" : "", args.size() > 2 && args[2] == "--shots");
        if (route == "no") {
            t.answer("Velko", welcome, "&No", "welcome");
        } else {
            t.answer("Velko", welcome, "&Yes", "welcome");
            if (route == "gallery" || route == "prompt") {
                t.answer(path_caption, sas_folder + "\\sas.exe", "&No", "confirmation");
                t.answer("Velko", choose_prefix, "&Yes", "choosing");
                if (route == "gallery") {
                    t.choose_sas();
                } else {
                    t.type_sas_path();
                }
            } else {
                t.answer(path_caption, sas_folder + "\\sas.exe", "&Yes", "confirmation");
            }
            t.answer("Velko", farewell, "OK", "farewell");
        }
        t.answer("velko", end_prompt, "&Yes", "end");
        t.expect_exit_zero();
    } catch (const std::exception& e) {
        std::cerr << "velko_tour: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
