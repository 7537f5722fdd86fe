/*
 * Off Windows the text passes through unchanged.
 */
#include "installer/dialogue/oem_text.hpp"

namespace korvan::installer {

void convert_to_oem(std::string&) {}

}  // namespace korvan::installer
