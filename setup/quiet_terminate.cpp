// The run-time library's default handler for an uncaught exception names
// the exception's type, which links a whole symbol demangler into the
// program. quorvel throws nothing out of its run, so it just aborts.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
