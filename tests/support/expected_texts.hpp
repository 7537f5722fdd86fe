#pragma once
// What velko shows and writes, spelled out here byte for byte (code page
// 1252) and never taken from the programs' own constants, so that a wrong
// text in a program fails its tests.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvan::testing::expected {

// velko's own boxes: captions, texts and styles.
inline constexpr std::string_view velko_caption = "Velko";
inline constexpr std::string_view path_caption = "Il path completo del SAS \xE8";
inline constexpr std::string_view welcome = "Installazione Velko per SAS 9:\r\r    continuo?";
inline constexpr std::string_view choose =
    "Seleziona il sas.exe\r Nella prossima maschera cambia il tipo file a (*,*) \r"
    " e attraverso i folder seleziona il file sas.exe\r Continuo?";
inline constexpr std::string_view not_sas = "Il file selezionato non \xE8 sas.exe!\r continuo?";
inline constexpr std::string_view farewell = "A fine programma rispondi Si\r e attendi la fine del SaS";
inline constexpr std::uint32_t question_style = 36;
inline constexpr std::uint32_t information_style = 68;
inline constexpr std::uint32_t notice_style = 64;

// The box of velko /?, captioned "Velko", OK and an information icon.
inline std::string help(std::string_view version) {
    return "Velko " + std::string(version) +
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
}

// Where velko looks for sas.exe on a drive.
inline std::string searched_sas_path(char drive) {
    return std::string(1, drive) + ":\\Programmi\\SAS\\SAS 9.1\\sas.exe";
}
// The confirmation box's text up to its zero byte.
inline std::string confirmation(std::string_view path) { return std::string(path) + " \r\r         Continuo?"; }

// The file chooser, its give-up box, the end-of-run prompt, the failure report.
inline std::string chooser_title(int unit) { return "Open: Select File for Unit " + std::to_string(unit); }
inline constexpr std::string_view no_file_caption = "File Open Error";
inline constexpr std::string_view no_file_text = "A File Must be Selected\r\rTerminate Program?";
inline constexpr std::uint32_t no_file_style = 0x2134;
inline std::string end_of_run(int exit_code) {
    return "Program Terminated with exit code " + std::to_string(exit_code) + "\nExit Window?";
}
inline constexpr std::string_view run_time_error_caption = "run-time error ";
// Before the link that an output was refused through (6412, with
// administrator rights), in both programs' reports.
inline constexpr std::string_view link_refusal_lead = "refused with administrator rights, a link is in the way: ";
inline constexpr std::uint32_t run_time_error_style = 0x2010;

// The six lines velko appends to SAS's configuration.
inline constexpr std::string_view velko_appended =
    "  -nologo\r\n"
    "  -sascontrol nosystemmenu\r\n"
    "  -awstitle \"VELKO - Allocazione Multivariata\"\r\n"
    "  -SASINITIALFOLDER \"c:\\korvan\"\r\n"
    "  -initcmd \"af c=korvan.appl.primo.frame;toolclose;wwindowbar off;awsmaximize;\r\n"
    "   command close;\"\r\n";

// carica.bat: the command on its first line, then two blank lines.
inline std::string batch_command(std::string_view sas_path) {
    return " \"" + std::string(sas_path) + "\" c:\\korvan\\importa.sas";
}
inline const std::string batch_blank_lines = std::string(80, ' ') + "\r\n" + std::string(43, ' ') + "\r\n";
// carica.bat for a command that fits its first line, padded with blanks.
inline std::string carica_bat(std::string_view sas_path, int trailing_blanks) {
    return batch_command(sas_path) + std::string(trailing_blanks, ' ') + "\r\n" + batch_blank_lines;
}
inline constexpr std::size_t carica_bat_size = 209;

}  // namespace korvan::testing::expected
