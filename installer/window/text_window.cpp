/*
 * Shows the standard streams in a multiline edit control inside the frame and reads typed replies
 * from it. The logic thread writes and reads through window_streams, which sends wm_output and
 * wm_read to the frame so that the edit control is created and changed on the frame's thread.
 * While a reply is awaited, edit_messages confines typing to the text after input_start. Enter
 * hands the typed line to the waiting reader through reply, under reply_lock and reply_ready.
 */
#include "installer/window/text_window.hpp"

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>

#include "installer/window/display.hpp"

namespace korvan::installer::text_window {
namespace {

HWND owner = nullptr;  // the frame
HWND edit = nullptr;
WNDPROC edit_proc = nullptr;
// A value of -1 means no reply is awaited; edit_messages filters keys only while this is at least
// 0.
int input_start = -1;  // where the reply begins while one is awaited

// The reply handed from the frame's thread to the logic thread.
std::mutex reply_lock;
std::condition_variable reply_ready;
std::string reply;
// Cleared by the reader before each request and set by finish_reply, so the reader's wait ends
// only on a fresh reply.
bool reply_given = false;

int text_length() { return GetWindowTextLengthA(edit); }

// The caret is moved to the end and the empty selection is replaced, so text is always added at
// the end wherever the user had selected.
void append_text(std::string_view bytes) {
    const std::string text(bytes);
    const int end = text_length();
    SendMessageA(edit, EM_SETSEL, end, end);
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

// Any selection that starts before the reply is collapsed to the end, so typing never changes
// earlier output.
void caret_to_input() {
    DWORD from = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), 0);
    if (static_cast<int>(from) < input_start) {
        const int end = text_length();
        SendMessageA(edit, EM_SETSEL, end, end);
    }
}

// For example, with the prompt "Name? " (length 6) and "abc" typed, the text is "Name? abc", the
// line is "abc" and the reply is "abc\r\n". The control is made read-only again before the reader
// is woken.
void finish_reply() {
    std::string all(static_cast<std::size_t>(text_length()) + 1, '\0');
    all.resize(static_cast<std::size_t>(GetWindowTextA(edit, all.data(), static_cast<int>(all.size()))));
    const std::string line = all.substr(static_cast<std::size_t>(input_start));
    input_start = -1;
    append_text("\r\n");
    SendMessageA(edit, EM_SETREADONLY, TRUE, 0);
    {
        std::lock_guard hold(reply_lock);
        reply = line + "\r\n";
        reply_given = true;
    }
    // The waiter is notified after the lock is released, and it rechecks reply_given under the
    // lock.
    reply_ready.notify_all();
}

// Only the reply being typed can be changed; Enter hands it over.
LRESULT CALLBACK edit_messages(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (input_start >= 0) {
        switch (message) {
            case WM_CHAR:
                if (w == '\r') {
                    finish_reply();
                    return 0;
                }
                caret_to_input();
                if (w == '\b') {
                    DWORD from = 0, to = 0;
                    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
                    // Backspace with no selection at or before the reply's start is swallowed, so
                    // the prompt cannot be erased.
                    if (from == to && static_cast<int>(from) <= input_start) return 0;
                }
                break;
            case WM_KEYDOWN:
                // Only the key press is swallowed; the Enter character that TranslateMessage
                // produced still arrives as WM_CHAR and finishes the reply.
                if (w == VK_RETURN) return 0;
                if (w == VK_DELETE) caret_to_input();
                break;
            case WM_PASTE:
            case WM_CUT:
            case WM_CLEAR: caret_to_input(); break;
            default: break;
        }
    }
    return CallWindowProcA(edit_proc, window, message, w, l);
}

// The stock fixed-pitch font, grown with the display's scale like the rest
// of the frame; at 96 dpi the stock font itself.
HFONT scaled_fixed_font() {
    const auto stock = static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
    const int dpi = display::screen_dpi();
    LOGFONTA look{};
    // Returns the stock font unchanged at 96 dpi or when its description cannot be read.
    if (dpi == 96 || GetObjectA(stock, sizeof look, &look) != sizeof look) return stock;
    look.lfHeight = MulDiv(look.lfHeight, dpi, 96);
    look.lfWidth = MulDiv(look.lfWidth, dpi, 96);
    const HFONT scaled = CreateFontIndirectA(&look);
    return scaled != nullptr ? scaled : stock;
}

// Creates the edit control read-only, subclasses it with edit_messages, and then sends the frame
// WM_SIZE so that lay_out sizes the new control at once.
void create(HWND frame) {
    edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                           WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, 0, 0, 0, 0,
                           frame, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (edit == nullptr) return;
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(scaled_fixed_font()), FALSE);
    edit_proc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&edit_messages)));
    RECT area;
    GetClientRect(frame, &area);
    SendMessageA(frame, WM_SIZE, SIZE_RESTORED, MAKELPARAM(area.right, area.bottom));
}

// Runs on the logic thread. SendMessageA blocks until the frame's thread has handled the message,
// which keeps the string_view that write passes by address alive while it is read.
class window_streams final : public standard_streams {
public:
    // Both streams show in the one text window.
    int write(output_stream, std::string_view bytes) override {
        SendMessageA(owner, wm_output, 0, reinterpret_cast<LPARAM>(&bytes));
        return 0;
    }
    input_kind input() override { return input_kind::console; }

    // A reply is fetched only when nothing is left over. A reply larger than capacity is handed
    // out over several calls; with capacity 2, "abc\r\n" comes back as "ab", then "c\r", then
    // "\n".
    long read_input(char* buffer, std::size_t capacity) override {
        if (pending_.empty()) {
            {
                std::lock_guard hold(reply_lock);
                // Cleared before the request is sent so that an earlier reply cannot satisfy this
                // wait.
                reply_given = false;
            }
            SendMessageA(owner, wm_read, 0, 0);
            std::unique_lock hold(reply_lock);
            // The predicate keeps the wait going through spurious wake-ups until finish_reply has
            // set reply_given.
            reply_ready.wait(hold, [] { return reply_given; });
            pending_ = std::move(reply);
        }
        const std::size_t n = std::min(capacity, pending_.size());
        pending_.copy(buffer, n);
        pending_.erase(0, n);
        return static_cast<long>(n);
    }

private:
    std::string pending_;
};

}  // namespace

void on_output(HWND frame, LPARAM bytes) {
    // The edit control is created lazily, on the first output or read.
    if (edit == nullptr) create(frame);
    if (edit != nullptr) append_text(*reinterpret_cast<const std::string_view*>(bytes));
}

void attach(HWND frame) { owner = frame; }

void on_read(HWND frame) {
    if (edit == nullptr) create(frame);
    if (edit == nullptr) return;
    // The reply starts at the current end of the text, and editing is allowed only from this point
    // until Enter is pressed.
    input_start = text_length();
    SendMessageA(edit, EM_SETSEL, input_start, input_start);
    SendMessageA(edit, EM_SETREADONLY, FALSE, 0);
    SetFocus(edit);
}

void fit(int width, int height) {
    if (edit != nullptr) MoveWindow(edit, 0, 0, width, height, TRUE);
}

HWND handle() { return edit; }

standard_streams& streams() {
    static window_streams s;
    return s;
}

}  // namespace korvan::installer::text_window
