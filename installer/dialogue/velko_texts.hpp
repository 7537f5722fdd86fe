#pragma once
// velko's own constants: the texts, captions and styles of its boxes, the
// drives it searches and the files it writes. Texts are code page 1252.
#include <array>
#include <cstdint>
#include <string_view>

#include "config/rewriter.hpp"  // velko_config_name

namespace korvan::installer {

// Styles of message_box.
inline constexpr std::uint32_t style_question = 36;     // Yes, No, question icon
inline constexpr std::uint32_t style_information = 68;  // Yes, No, information icon
inline constexpr std::uint32_t style_notice = 64;       // OK, information icon

inline constexpr std::string_view velko_caption = "Velko";
inline constexpr std::string_view path_caption = "Il path completo del SAS \xE8";

inline constexpr std::string_view welcome_text = "Installazione Velko per SAS 9:\r\r    continuo?";
inline constexpr std::string_view choose_text =
    "Seleziona il sas.exe\r Nella prossima maschera cambia il tipo file a (*,*) \r"
    " e attraverso i folder seleziona il file sas.exe\r Continuo?";
inline constexpr std::string_view not_sas_text = "Il file selezionato non \xE8 sas.exe!\r continuo?";
inline constexpr std::string_view farewell_text = "A fine programma rispondi Si\r e attendi la fine del SaS";

// Follows the offered path and its blank in the confirmation box: two
// carriage returns, nine blanks, the question and the zero byte that ends it.
inline constexpr std::string_view confirm_tail{"\r\r         Continuo?\0", 21};

// Searched first, in this order; a, b, j, k, w, x and y never are.
inline constexpr std::string_view drive_letters = "dcefghilmnopqrstuvz";
// The first character is replaced by the drive letter.
inline constexpr std::string_view sas_path_template = " :\\Programmi\\SAS\\SAS 9.1\\sas.exe";
inline constexpr std::string_view sas_file_name = "sas.exe";
// Searched after the drives, in this order: the folders Windows itself names
// for programs, whatever their name in the user's language.
inline constexpr std::array<std::string_view, 3> program_folder_variables{"ProgramFiles", "ProgramFiles(x86)",
                                                                          "ProgramW6432"};
// sas.exe below each of those folders.
inline constexpr std::string_view sas_below_program_folder = "SAS\\SAS 9.1\\sas.exe";

inline constexpr std::int32_t chooser_unit = 777;
inline constexpr std::int32_t batch_unit = 12;
inline constexpr std::string_view batch_file_name = "c:\\korvan\\carica.bat";
// What the batch file runs sas.exe on, after the quoted path.
inline constexpr std::string_view sas_program_argument = " c:\\korvan\\importa.sas";
// Velko's own SAS program, which must be in place before an unattended run.
inline constexpr std::string_view sas_program_name = "c:\\korvan\\importa.sas";
// The folder of Velko's files, which an unattended run warns of when others may change it.
inline constexpr std::string_view korvan_folder = "c:\\korvan";

// What velko /U removes, in this order; importa.sas and the folder stay.
inline constexpr std::array<std::string_view, 2> removed_files{velko_config_name, batch_file_name};

// The switches, each a whole argument in any letter case.
inline constexpr std::string_view unattended_switch = "/S";
inline constexpr std::string_view removal_switch = "/U";
inline constexpr std::string_view log_switch = "/LOG=";  // the log file's name follows
inline constexpr std::string_view help_switch = "/?";

// A command line refused on standard error before anything is created: /S
// with more than one name besides its switches, /U with any. "/S takes at
// most one name besides its switches, the sas.exe to use; found: "and",
// "Settings\x\velko.log"", then the line about quotes.
inline constexpr std::string_view unattended_names_refused =
    "/S takes at most one name besides its switches, the sas.exe to use; found: ";
inline constexpr std::string_view removal_names_refused = "/U takes no name besides its switches; found: ";
inline constexpr std::string_view refused_name_quote = "\"";
inline constexpr std::string_view refused_name_separator = ", ";
inline constexpr std::string_view blanks_need_quotes =
    "a path with blanks needs double quotes around it, as in \"/LOG=C:\\Documents and Settings\\x\\velko.log\"";

// The box of /?: "Velko", the version, then this text.
inline constexpr std::string_view help_before_version = "Velko ";
inline constexpr std::string_view help_after_version =
    " - installazione di Velko per SAS 9.1\r\r"
    "Uso: velko.exe [/S] [/LOG=file] [percorso di sas.exe]\r"
    "     velko.exe /U [/S] [/LOG=file]\r\r"
    "sas.exe viene cercato in \\Programmi\\SAS\\SAS 9.1 sui dischi d, c, e ... z, poi in SAS\\SAS 9.1 "
    "nelle cartelle dei programmi indicate da Windows (ProgramFiles, ProgramFiles(x86), ProgramW6432).\r\r"
    "/S - installa senza mostrare finestre e senza fare domande. Usa il sas.exe "
    "indicato sulla riga di comando, altrimenti il primo trovato. Richiede c:\\korvan\\importa.sas "
    "e il SASV9.CFG accanto a sas.exe. Un percorso con spazi va tra virgolette, anche con /LOG=.\r"
    "/U - toglie c:\\korvan\\korvan.cfg e c:\\korvan\\carica.bat, mai importa.sas n\xE9 la cartella; "
    "con /S senza mostrare finestre.\r"
    "/LOG=file - scrive il log dell'esecuzione nel file indicato: un file nuovo, uno vuoto o il log di "
    "un'esecuzione precedente, che viene sostituito.\r"
    "/? - mostra questo messaggio.\r\r"
    "/S usa solo un SAS trovato che soltanto gli amministratori possono modificare. "
    "Con i diritti di amministratore Velko non scrive n\xE9 toglie nulla attraverso un collegamento.\r\r"
    "Codici di uscita:\r"
    "0 - korvan.cfg e carica.bat sono stati scritti, o con /U non ci sono pi\xF9 "
    "(senza /S anche ogni altra fine normale).\r"
    "1 - non \xE8 stato possibile leggere, scrivere o togliere un file o il log, o il log indica un file "
    "di Velko o del SAS o un file che non \xE8 un log (con /S anche: manca importa.sas o il SASV9.CFG "
    "accanto a sas.exe, o c'\xE8 pi\xF9 di un nome oltre alle opzioni; con /U anche: c'\xE8 un nome; "
    "senza /S anche: nessun file scelto, finestra chiusa prima della fine).\r"
    "2 - solo con /S: nessun sas.exe da usare; non \xE8 stato scritto nulla.";

}  // namespace korvan::installer
