#pragma once
// The wording of velko's log, one event a line after the time.
#include <string_view>

namespace korvan::installer::log_text {

// "velko 1.0.0, interactive run, command line: ..."
inline constexpr std::string_view start_program = "velko ";
inline constexpr std::string_view start_interactive = ", interactive run, command line: ";
inline constexpr std::string_view start_unattended = ", unattended run, command line: ";

// box "Velko": text (a carriage return shown as \r, a line feed as \n)
inline constexpr std::string_view box_shown = "box \"";
inline constexpr std::string_view box_not_shown_end = "\" (not shown): ";
inline constexpr std::string_view box_shown_end = "\": ";
inline constexpr std::string_view answer_shown = "answer: ";
inline constexpr std::string_view answer_unattended = "answer (unattended): ";
inline constexpr std::string_view answer_yes = "Yes";
inline constexpr std::string_view answer_no = "No";
inline constexpr std::string_view answer_ok = "OK";
inline constexpr std::string_view answer_none = "none, no box could be shown";

inline constexpr std::string_view chooser = "file chooser \"";
inline constexpr std::string_view chooser_name = "\": ";
inline constexpr std::string_view chooser_no_name = "\": no file chosen";

// looked for d:\Programmi\SAS\SAS 9.1\sas.exe: found sas.exe
inline constexpr std::string_view looked_for = "looked for ";
inline constexpr std::string_view found = ": found ";
inline constexpr std::string_view nothing_found = ": nothing there";
// looked for d:\Programmi\SAS\SAS 9.1\sas.exe: SAS.EXE: not sas.exe, letter case differs
inline constexpr std::string_view other_letter_case = ": not sas.exe, letter case differs";

inline constexpr std::string_view sas_exe_used = "sas.exe used: ";
inline constexpr std::string_view from_scan = " (found on the drives)";
// " (found in the folder ProgramFiles names)"
inline constexpr std::string_view from_folder_before = " (found in the folder ";
inline constexpr std::string_view from_folder_after = " names)";
inline constexpr std::string_view from_chooser = " (chosen in the file chooser)";
inline constexpr std::string_view from_argument = " (given on the command line)";
inline constexpr std::string_view from_prompt = " (typed at the prompt)";

// written c:\korvan\carica.bat: 209 bytes
inline constexpr std::string_view written = "written ";
inline constexpr std::string_view bytes = " bytes";

// Unattended: why no sas.exe is used. "no sas.exe to use: none found; looked
// for d:\Programmi\SAS\SAS 9.1\sas.exe, c:\Programmi\SAS\SAS 9.1\sas.exe, ..."
inline constexpr std::string_view none_found = "no sas.exe to use: none found; looked for ";
inline constexpr std::string_view place_separator = ", ";
inline constexpr std::string_view not_sas_exe_before = "no sas.exe to use: \"";
inline constexpr std::string_view not_sas_exe_after = "\" is not a file named sas.exe";

// Unattended: why the PC is not ready; nothing is written.
inline constexpr std::string_view sas_program_missing =
    "importa.sas is missing: Velko's own files must be in c:\\korvan first";
// "no SASV9.CFG beside the sas.exe used: d:\...\SASV9.CFG is not a file; ..."
inline constexpr std::string_view no_sas_config_before = "no SASV9.CFG beside the sas.exe used: ";
inline constexpr std::string_view no_sas_config_after =
    " is not a file; this SAS 9.1 needs its administrator, and none is created empty";

// Unattended: a sas.exe found that someone other than an administrator
// could have placed, passed over; the search goes on.
// "sas.exe not taken: c:\Programmi\SAS\SAS 9.1\sas.exe: c:\Programmi may be
// changed by Everyone; unattended, ..."
inline constexpr std::string_view answer_passed_over = "none, passed over";
inline constexpr std::string_view not_taken_before = "sas.exe not taken: ";
inline constexpr std::string_view not_taken_reason = ": ";
inline constexpr std::string_view not_taken_after =
    "; unattended, velko takes only a SAS that no one but an administrator could have placed";
// "no sas.exe to use: none that only an administrator could have placed; looked for ..."
inline constexpr std::string_view none_trusted =
    "no sas.exe to use: none that only an administrator could have placed; looked for ";
// A sas.exe given by name is taken all the same.
// "warning: the sas.exe given could have been placed by someone other than an administrator: ..."
inline constexpr std::string_view given_untrusted =
    "warning: the sas.exe given could have been placed by someone other than an administrator: ";
// c:\korvan open to others than administrators; the run goes on.
// "warning: c:\korvan may be changed by BUILTIN\Users: anyone can change importa.sas, ..."
inline constexpr std::string_view korvan_open_before = "warning: ";
inline constexpr std::string_view korvan_open_after =
    ": anyone can change importa.sas, which every analyst's SAS runs";

// Why a place is not trusted: the first file or folder found that someone
// other than an administrator could change.
// "c:\Programmi is owned by NT AUTHORITY\ANONYMOUS LOGON"
inline constexpr std::string_view owned_by = " is owned by ";
// "c:\Programmi\SAS may be changed by Everyone"
inline constexpr std::string_view changed_by = " may be changed by ";
// "d:\SAS: its owner and access cannot be read (system error 5)"
inline constexpr std::string_view unreadable = ": its owner and access cannot be read (";
inline constexpr std::string_view unreadable_end = ")";
inline constexpr std::string_view system_error = "system error ";
// Who may change a part, where no single account is named.
inline constexpr std::string_view no_access_list = "anyone, having no access list";
inline constexpr std::string_view group_writer = "the group ";
inline constexpr std::string_view others_writer = "every user";
inline constexpr std::string_view numbered_user = "user ";
inline constexpr std::string_view no_owner = "no account";

// /LOG= naming one of the run's own files, refused before anything is done.
inline constexpr std::string_view log_is_run_file_before = "the log cannot be ";
inline constexpr std::string_view log_is_run_file_after = ", one of velko's own files";
// ... naming the sas.exe the run takes or the SASV9.CFG beside it, refused
// once the search has found them and before anything is written.
inline constexpr std::string_view log_is_sas_file_after = ", a file of the SAS this run uses";
// ... naming an existing file that holds no earlier velko log.
inline constexpr std::string_view log_not_a_log_before = "the log cannot be ";
inline constexpr std::string_view log_not_a_log_after = ": it exists and holds no earlier velko log";

// /U: "removed c:\korvan\korvan.cfg", "nothing to remove: c:\korvan\carica.bat is not there"
inline constexpr std::string_view removed = "removed ";
inline constexpr std::string_view nothing_to_remove_before = "nothing to remove: ";
inline constexpr std::string_view nothing_to_remove_after = " is not there";

inline constexpr std::string_view exit_status = "exit status ";

}  // namespace korvan::installer::log_text
