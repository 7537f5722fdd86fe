// How the run-time library ends quorvel on a failure quorvel does not handle.
#include <cstdlib>
#include <new>

// The default handler for an uncaught exception names the exception's type,
// which links a whole symbol demangler into the program. quorvel throws
// nothing out of its run, so it just aborts.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

// The library's throw helpers live in one object, whose logic_error and
// friends are built from a second, copy-on-write string: linked, they cost
// quorvel some 85 KB. quorvel catches only running out of memory; every
// other library error could only reach the terminate handler above, so it
// aborts at once.
namespace std {
void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_bad_cast() { abort(); }
void __throw_bad_typeid() { abort(); }
void __throw_bad_exception() { abort(); }
void __throw_logic_error(const char*) { abort(); }
void __throw_domain_error(const char*) { abort(); }
void __throw_invalid_argument(const char*) { abort(); }
void __throw_length_error(const char*) { abort(); }
void __throw_out_of_range(const char*) { abort(); }
void __throw_out_of_range_fmt(const char*, ...) { abort(); }
void __throw_runtime_error(const char*) { abort(); }
void __throw_range_error(const char*) { abort(); }
void __throw_overflow_error(const char*) { abort(); }
void __throw_underflow_error(const char*) { abort(); }
}  // namespace std
