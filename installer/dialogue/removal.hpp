#pragma once
// velko /U: its own files removed, nothing asked, on the logic thread (or,
// with /S, the first).
#include "installer/dialogue/dialog_services.hpp"

namespace korvan::installer {

// Removes c:\korvan\korvan.cfg, then c:\korvan\carica.bat, never importa.sas
// or the folder, telling of each, then stops with 0. A file already gone
// counts as removed; with administrator rights nothing is removed through a
// link. A failure ends the run through the report (1), the files after it
// left as they are.
void velko_removal(dialog_services& services);

}  // namespace korvan::installer
