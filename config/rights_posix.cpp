// Administrator rights on POSIX: the superuser.
#include <unistd.h>

#include "config/platform.hpp"

namespace korvan::platform {

bool has_administrator_rights() { return ::geteuid() == 0; }

}  // namespace korvan::platform
